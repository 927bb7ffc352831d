#!/usr/bin/env bash
# The built Mendrel over a temporary install of older programs: a silent run without a display
# replaces both with the built QR70 and Orvik byte for byte, with the old modes and the table's
# date; the installed QR70 starts; a second run finds nothing to patch. The version notes are
# shown with readelf and strings, also after strip. Copies cut or damaged inside the carried
# programs, and runs that would ask without a display that opens, end with exit code 2 and change
# nothing. Copies that a killed run left are removed by the next run.
# Usage: RealPatch.sh MENDREL QR70 ORVIK OLD_QR70 OLD_ORVIK SMOKE_SCRIPT BUILD_DIR
set -euo pipefail
mendrel=$1 qr70=$2 orvik=$3 old_qr70=$4 old_orvik=$5 smoke=$6 build=$7

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
install=$root/install
mkdir -p "$install" "$root/config/Halvern Brennowick"
printf '[Software\\Halvern Brennowick\\QX70\\Path]\nEDITPATH="%s"\n' "$install" >"$root/config/Halvern Brennowick/QX70.ini"
# The installed QR70 is stripped: its note is still found.
strip -o "$install/QR70" "$old_qr70"
cp "$old_orvik" "$install/Orvik"
chmod 0750 "$install/QR70"
chmod 0755 "$install/Orvik"
cp -p "$install/QR70" "$root/QR70.installed"

# Runs the command with no display and the temporary install's configuration.
without_display() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_CONFIG_DIRS="$root/config" "$@"
}
patch() { without_display "$mendrel" /s; }

# Copies cut or damaged inside their carried programs fail as a patch without them, and change
# nothing. The section starts with the two sizes and the two digests, then the programs.
offset=$(readelf -SW "$mendrel" | sed -n 's/^.*\] //p' | awk '$1 == ".qr_patch_files" { print $4 }')
[ -n "$offset" ] || fail "no carried programs in $mendrel"
section=$((16#$offset))
first=$(od -An -t u8 -j "$section" -N 8 "$mendrel" | tr -d ' ')
payload=$((section + 16 + 128))
# damage NAME: a copy of Mendrel changed by the Python statement that follows, over its bytes b.
damage() {
  python3 - "$mendrel" "$root/$1" "$2" <<'PY'
import struct, sys
b = bytearray(open(sys.argv[1], "rb").read())
exec(sys.argv[3])
open(sys.argv[2], "wb").write(b)
PY
  chmod +x "$root/$1"
}
head -c $((section + 4096)) "$mendrel" >"$root/cut"
chmod +x "$root/cut"
damage flipped "b[$payload + $first // 2] ^= 0x40"
damage code-zeroed "b[$payload + 4096:$payload + 4096 + (1 << 20)] = bytes(1 << 20)"
damage orvik-zeroed "e = $payload + $first; b[e:e + (1 << 20)] = bytes(1 << 20)"
damage split-moved "s = struct.unpack_from('<QQ', b, $section); struct.pack_into('<QQ', b, $section, s[0] + 4096, s[1] - 4096)"
for copy in cut flipped code-zeroed orvik-zeroed split-moved; do
  code=0
  without_display "$root/$copy" /s || code=$?
  [ "$code" -eq 2 ] || fail "$copy copy: exit code $code, expected 2 (interrupted)"
  cmp "$install/QR70" "$root/QR70.installed" || fail "the $copy copy changed the installed QR70"
  cmp "$install/Orvik" "$old_orvik" || fail "the $copy copy changed the installed Orvik"
  echo "a $copy copy ends with exit code 2 and changes nothing"
done

# Asking needs a display that opens: without one, with one that does not answer, on a platform
# nobody can answer, however it is named or chosen (in any case, as the fallback of a list, by
# the -platform argument), or on one that starts without a screen (a frame buffer that is not
# there), the run says so in Japanese and ends before anything is done, within the probe's time.
# A case is the environment, then "|" and the arguments.
asks() {
  without_display $1 timeout 30 "$mendrel" $2 2>&1
}
for case in "|" "DISPLAY=:213|" "QT_QPA_PLATFORM=nonesuch|" "QT_QPA_PLATFORM=offscreen|" "QT_QPA_PLATFORM=Offscreen|" \
  "QT_QPA_PLATFORM=MINIMAL|" "DISPLAY=:213 QT_QPA_PLATFORM=xcb;offscreen|" "DISPLAY=:213|-platform offscreen" \
  "DISPLAY=:213 QT_QPA_PLATFORM=xcb|-platform Minimal" "QT_QPA_PLATFORM=linuxfb:fb=$root/no-framebuffer|"; do
  IFS='|' read -r environment arguments <<<"$case"
  code=0
  start=$SECONDS
  said=$(asks "$environment" "$arguments") || code=$?
  [ "$code" -eq 2 ] || fail "run with '$case': exit code $code, expected 2: $said"
  [ $((SECONDS - start)) -le 15 ] || fail "run with '$case' took $((SECONDS - start)) s"
  grep -q -- "画面.*/s" <<<"$said" || fail "run with '$case' said: $said"
  ! grep -qi "could not\|platform\|abort" <<<"$said" || fail "run with '$case' said Qt's words: $said"
  echo "display '$case': $said"
done

# Hidden copies that a run killed while writing left, full size with the programs' modes, go
# with the next run; a name the copy step does not make and a link of that name stay.
cp "$qr70" "$install/.QR70.k1LLed"
cp "$orvik" "$install/.Orvik.Zz9Zz9"
chmod 0755 "$install/.QR70.k1LLed" "$install/.Orvik.Zz9Zz9"
echo kept >"$install/.QR70.notours"
ln -s "$root/QR70.installed" "$install/.Orvik.L1nked"

code=0
patch || code=$?
[ "$code" -eq 0 ] || fail "first run: exit code $code, expected 0 (applied)"
cmp "$install/QR70" "$qr70" || fail "the installed QR70 differs from the built one"
cmp "$install/Orvik" "$orvik" || fail "the installed Orvik differs from the built one"
echo "first run: both programs replaced, equal to the built ones"
[ ! -e "$install/.QR70.k1LLed" ] && [ ! -e "$install/.Orvik.Zz9Zz9" ] || fail "leftover copies stay: $(ls -A "$install")"
[ -f "$install/.QR70.notours" ] && [ -L "$install/.Orvik.L1nked" ] || fail "a file not left by a copy went"
echo "leftover copies removed, other files kept"
[ "$(stat -c %a "$install/QR70")" = 750 ] && [ "$(stat -c %a "$install/Orvik")" = 755 ] || fail "modes not kept"
stamp=$(date -d '2006-02-14 00:00:00' +%s)
for program in QR70 Orvik; do
  [ "$(stat -c %Y "$install/$program")" = "$stamp" ] || fail "$program: modification time $(stat -c %y "$install/$program")"
done
echo "modes kept, modification times $(stat -c %y "$install/QR70")"

"$smoke" offscreen "$install/QR70" "$build"

code=0
patch || code=$?
[ "$code" -eq 1 ] || fail "second run: exit code $code, expected 1 (already up to date)"
echo "second run: nothing to patch"

strip -o "$root/QR70.stripped" "$install/QR70"
for file in "$install/QR70" "$root/QR70.stripped" "$install/Orvik"; do
  echo "$file:"
  readelf -n "$file" | grep -A2 'Halvern Brennowick' || fail "$file: no version note"
done
strings -a "$root/QR70.stripped" | grep -x '2\.10\.0000' >/dev/null || fail "strings: no 2.10.0000 in the stripped QR70"
strings -a "$install/Orvik" | grep -x '1\.30\.0000' >/dev/null || fail "strings: no 1.30.0000 in Orvik"
echo "version notes shown, also after strip"
