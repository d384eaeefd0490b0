# shellcheck shell=bash disable=SC2034  # LAUNCHED_PID and E2E_TOKEN are for the caller
# Helpers for driving fernbook's native window under Xvfb (sourced by tests/e2e/window-test and
# bench/window-startup). Each run gets a throw-away home folder and database.

E2E_TOKEN=e2e-token-5b3f0c1d9a7e4b2c8d6f

# start_xvfb DIR: starts a virtual screen on a free display; sets DISPLAY and XVFB_PID.
start_xvfb() {
  local dir=$1
  : >"$dir/display"
  Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
  XVFB_PID=$!
  local i
  for ((i = 0; i < 100; i++)); do
    if [[ -s $dir/display ]]; then
      DISPLAY=":$(tr -d '\n' <"$dir/display")"
      export DISPLAY
      return 0
    fi
    sleep 0.1
  done
  echo "Xvfb did not start: $(cat "$dir/xvfb.log")" >&2
  return 1
}

stop_xvfb() {
  [[ -n ${XVFB_PID:-} ]] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
  XVFB_PID=
}

# launch HOME OUT ERR COMMAND...: starts COMMAND in the background with everything of the user's
# and the network replaced, output to the files OUT and ERR; sets LAUNCHED_PID to COMMAND's own
# process. Without a session bus, GSettings keeps its values in memory and the accessibility
# bridge stays off; the leak checker of a sanitizer build is off because GTK, fontconfig and
# WebKit keep allocations for the life of the process.
launch() {
  local home=$1 out=$2 err=$3
  shift 3
  mkdir -p "$home/runtime" && chmod 700 "$home/runtime"
  env -u WAYLAND_DISPLAY -u FERNBOOK_PROFILE \
    HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_STATE_HOME="$home/.local/state" \
    XDG_DATA_HOME="$home/.local/share" XDG_CACHE_HOME="$home/.cache" \
    XDG_RUNTIME_DIR="$home/runtime" FERNBOOK_DB="$home/data/fernbook.db" \
    FERNBOOK_TOKEN="$E2E_TOKEN" FERNBOOK_API=http://127.0.0.1:9 \
    GDK_BACKEND=x11 GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1 \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    "$@" >"$out" 2>"$err" &
  LAUNCHED_PID=$!
}

# wait_for_line FILE TEXT SECONDS: true once FILE holds a line containing TEXT.
wait_for_line() {
  local file=$1 text=$2 seconds=$3 i
  for ((i = 0; i < seconds * 20; i++)); do
    grep -qF -- "$text" "$file" 2>/dev/null && return 0
    sleep 0.05
  done
  return 1
}

# wait_for_exit PID SECONDS: the exit status, or 124 (and the process killed) on time-out.
wait_for_exit() {
  local pid=$1 seconds=$2 i
  for ((i = 0; i < seconds * 20; i++)); do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid"
      return $?
    fi
    sleep 0.05
  done
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  return 124
}

# descendants PID: every process below PID (the web view's processes).
descendants() {
  local child
  for child in $(pgrep -P "$1"); do
    echo "$child"
    descendants "$child"
  done
}

# rss_kib PID...: the summed resident memory of the processes, in KiB.
rss_kib() {
  local total=0 pid kib
  for pid in "$@"; do
    kib=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2>/dev/null)
    total=$((total + ${kib:-0}))
  done
  echo "$total"
}
