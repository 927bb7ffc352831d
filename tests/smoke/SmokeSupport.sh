# Sourced by the smoke scripts; those that use wait_for set wait_steps (tenths of a second) first.

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Waits until the command succeeds; false after the bound.
wait_for() {
  for _ in $(seq "$wait_steps"); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# Waits until the command succeeds while the process $1 runs, however long a busy machine takes
# (the test's own timeout is the bound); false once the process has ended without it.
wait_while_running() {
  local pid=$1
  shift
  until "$@"; do
    kill -0 "$pid" 2>/dev/null || { "$@"; return; }
    sleep 0.1
  done
}

window_manager_ready() { xdotool get_num_desktops >/dev/null 2>&1; }

# Starts openbox logging to $1, kills it on exit after running $2, and waits for it as long as
# it runs; $3 is the failure said, after its log, when it ends first. Sets wm.
start_window_manager() {
  openbox --sm-disable >"$1" 2>&1 &
  wm=$!
  trap "kill \"\$wm\" 2>/dev/null; $2" EXIT
  wait_while_running "$wm" window_manager_ready || { cat "$1" >&2; fail "$3"; }
}

# Runs this script again under Xvfb in mode under-x with the given arguments; without Xvfb the
# run is skipped (exit code 77).
rerun_under_xvfb() {
  if ! command -v xvfb-run >/dev/null || ! command -v Xvfb >/dev/null; then
    echo "SKIP: Xvfb is not installed"
    exit 77
  fi
  xvfb-run -a -s "-screen 0 1600x1200x24" "$0" under-x "$@"
}
