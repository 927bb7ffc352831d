#!/usr/bin/env bash
# A command-line conversion waiting in its box for an answer ends on SIGTERM and on SIGINT with
# the exit code of a failed Word conversion (10), and leaves none of its private folders behind.
# The box waits only where it can be seen: the run is under Xvfb, skipped without it (77).
set -euo pipefail
. "$(dirname "$0")/SmokeSupport.sh"
mode=$1
program=$2
wait_steps=300  # tenths of a second

run_under_x() {
  for signal in TERM INT; do
    work=$(mktemp -d)
    mkdir "$work/tmp"
    mkdir -m 700 "$work/runtime"
    log=$work/QR70.log
    TMPDIR=$work/tmp XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work QT_QPA_PLATFORM=xcb \
      "$program" -wq "$work/missing.qvf" "$work/out.docx" 2>"$log" &
    pid=$!
    wait_while_running "$pid" grep -qF "message box:" "$log" || { cat "$log" >&2; fail "no box"; }
    kill -s "$signal" "$pid"
    wait_for eval "! kill -0 $pid 2>/dev/null" || { kill -9 "$pid"; fail "SIG$signal did not end the program"; }
    code=0
    wait "$pid" || code=$?
    expected=10
    [ "$code" -eq "$expected" ] || { cat "$log" >&2; fail "SIG$signal: exit code $code, not $expected"; }
    [ -z "$(ls -A "$work/tmp")" ] || fail "SIG$signal left $(ls -A "$work/tmp")"
    rm -rf "$work"
    echo "SIG$signal ended the waiting program with exit code $code"
  done
}

case $mode in
  x) rerun_under_xvfb "$program" ;;
  under-x) run_under_x ;;
  *) fail "unknown mode $mode" ;;
esac
