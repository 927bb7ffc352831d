#!/usr/bin/env bash
# Printing from the command line through real print queues of a private CUPS scheduler: "/p"
# without a default queue prints nothing and fails the run with exit code 1; "/p" on the default
# queue and "/pt" on a named one print the same pages in jobs named after the sheet; a queue that
# rejects jobs fails the run with exit code 1. Without CUPS the run is skipped (77). Every wait
# lasts while the scheduler runs: the test's timeout bounds it on a busy machine.
# Usage: PrintsThroughAQueue.sh QR70 SHEET
set -euo pipefail
. "$(dirname "$0")/SmokeSupport.sh"
program=$1
sheet=$2
if [ ! -x /usr/sbin/cupsd ] || ! command -v lpadmin >/dev/null || ! command -v pdftoppm >/dev/null; then
  echo "SKIP: the CUPS scheduler, its client or poppler-utils is not installed"
  exit 77
fi

root=$(mktemp -d)
mkdir -p "$root/spool" "$root/tmp" "$root/cache" "$root/state" "$root/log" "$root/config"
chmod 755 "$root"
cat >"$root/cupsd.conf" <<CONF
Listen $root/cups.sock
LogLevel warn
PreserveJobFiles Yes
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
cat >"$root/cups-files.conf" <<CONF
FileDevice Yes
ServerRoot $root
RequestRoot $root/spool
TempDir $root/tmp
CacheDir $root/cache
StateDir $root/state
ErrorLog $root/log/error_log
AccessLog $root/log/access_log
PageLog $root/log/page_log
CONF
/usr/sbin/cupsd -f -c "$root/cupsd.conf" -s "$root/cups-files.conf" &
scheduler=$!
trap 'kill "$scheduler" 2>/dev/null || true; wait "$scheduler" 2>/dev/null || true; rm -rf "$root"' EXIT
export CUPS_SERVER=$root/cups.sock
# "lpstat -r" ends with 0 also while the scheduler is not running yet: its words tell.
scheduler_running() { [ "$(LC_ALL=C lpstat -r 2>/dev/null)" = "scheduler is running" ]; }
wait_while_running "$scheduler" scheduler_running || fail "the scheduler did not start"
# Jobs stop in the queue, so that their files can be looked at.
for queue in open rejecting; do
  lpadmin -p "$queue" -v file:///dev/null -E || fail "the queue $queue could not be made"
  cupsdisable "$queue" || fail "the queue $queue could not be stopped"
done
cupsreject rejecting || fail "the queue rejecting could not be made to reject jobs"

cp "$sheet" "$root/問題用紙.qvf"
# The user's and the system's default destinations stay outside: the scheduler's is the only one.
mkdir -p "$root/home" "$root/client"
print() {
  env -u PRINTER -u LPDEST HOME="$root/home" CUPS_SERVERROOT="$root/client" XDG_CONFIG_HOME="$root/config" \
    QT_QPA_PLATFORM=offscreen "$program" "$@" 2>>"$root/log/QR70.log"
}
queued() { lpstat -W not-completed -o | wc -l; }

code=0
print /p "$root/問題用紙.qvf" || code=$?
[ "$code" -eq 1 ] || fail "/p without a default queue: exit code $code, not 1"
[ "$(queued)" -eq 0 ] || fail "/p without a default queue queued a job"
grep -q "there is no printer to print on" "$root/log/QR70.log" || fail "the missing default queue was not logged"
echo "/p without a default queue fails the run with exit code 1"

lpadmin -d open || fail "the queue open could not be made the default"
code=0
print /p "$root/問題用紙.qvf" || code=$?
[ "$code" -eq 0 ] || fail "/p: exit code $code"
code=0
print /pt "$root/問題用紙.qvf" open || code=$?
[ "$code" -eq 0 ] || fail "/pt: exit code $code"
[ "$(queued)" -eq 2 ] || fail "$(queued) jobs queued, not 2"

code=0
print /pt "$root/問題用紙.qvf" rejecting || code=$?
[ "$code" -eq 1 ] || fail "a queue that rejects jobs: exit code $code, not 1"
[ "$(queued)" -eq 2 ] || fail "the rejecting queue took a job"
grep -q "refused the job" "$root/log/QR70.log" || fail "the refusal was not logged"
echo "a queue that rejects jobs fails the run with exit code 1"

# The scheduler writes its jobs' records when it stops.
kill "$scheduler"
wait "$scheduler" 2>/dev/null || true
controls=("$root"/spool/c*)
[ "${#controls[@]}" -eq 2 ] || fail "${#controls[@]} job records, not 2"
for control in "${controls[@]}"; do
  grep -aq "問題用紙.qvf" "$control" || fail "the job in $control is not named after the sheet"
done
echo "/p and /pt queued a job each, named after the sheet"
documents=("$root"/spool/d*)
pdftoppm -r 72 -png "${documents[0]}" "$root/by-p"
pdftoppm -r 72 -png "${documents[1]}" "$root/by-pt"
for page in "$root"/by-p-*.png; do
  cmp -s "$page" "${page/by-p-/by-pt-}" || fail "/p and /pt printed $(basename "$page") differently"
done
echo "/p and /pt printed the same $(ls "$root"/by-p-*.png | wc -l) page(s)"
