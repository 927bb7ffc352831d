#!/usr/bin/env bash
# On a platform nobody sees (offscreen, minimal) a command-line run whose sheet is missing or
# broken does not wait on its box: the message goes to the error output and the run ends with
# its failure code, 1 for "/p" and "/pt", 10 for "-wq", making no output file. A run still going
# after the bound below is a run waiting on a box.
# Usage: EndsWithoutAVisibleBox.sh QR70
set -euo pipefail
. "$(dirname "$0")/SmokeSupport.sh"
program=$1
bound=60  # seconds

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/tmp"
mkdir -m 700 "$work/runtime"
printf '<?xml version="1.0" encoding="Shift_JIS"?>\n<fo:root><unclosed>\n' >"$work/broken.xml"

# A case is the platform, the expected exit code, then the arguments; {} is the work folder.
for case in "offscreen 1 /p {}/missing.qvf" "offscreen 1 /pt {}/missing.qvf QUEUE" "offscreen 1 /p {}/broken.xml" \
  "offscreen 10 -wq {}/broken.xml {}/out.docx" "offscreen 10 -wq {}/missing.qvf {}/out.docx" \
  "minimal 1 /p {}/broken.xml" "minimal 10 -wq {}/missing.qvf {}/out.docx"; do
  read -r platform expected arguments <<<"${case//\{\}/$work}"
  code=0
  # shellcheck disable=SC2086
  TMPDIR=$work/tmp XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work QT_QPA_PLATFORM=$platform \
    timeout -s KILL "$bound" "$program" $arguments 2>"$work/log" || code=$?
  [ "$code" -ne 137 ] || { cat "$work/log" >&2; fail "'$case' still waited after $bound s"; }
  [ "$code" -eq "$expected" ] || { cat "$work/log" >&2; fail "'$case': exit code $code, not $expected"; }
  grep -qF "$work/" "$work/log" || { cat "$work/log" >&2; fail "'$case' did not say which file failed"; }
  [ ! -e "$work/out.docx" ] || fail "'$case' made an output file"
  echo "'$case' ended with exit code $code: $(grep -F "$work/" "$work/log" | head -1)"
done
