#!/usr/bin/env bash
# The console without a graphical display: one plain line and status 1, not
# Qt's abort; with an off-screen platform it still starts.
# Usage: no_display.sh <path of ztm4100>
set -u
program="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail=0

# No serial port and no settings of the user's are touched.
export XDG_CONFIG_HOME="$work"
for n in $(seq 1 15); do export "ZTM_COM$n=/nonexistent/ztm-port$n"; done

expect_refusal() { # name, expected line, env arguments...
  local name="$1" line="$2"
  shift 2
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE "$@" \
    "$program" >"$work/out" 2>"$work/err" </dev/null
  local status=$?
  if [ "$status" -ne 1 ] || [ "$(cat "$work/err")" != "$line" ] || [ -s "$work/out" ]; then
    echo "FAIL $name: status $status, stderr:"; cat "$work/err"
    fail=1
  else
    echo "ok   $name"
  fi
}

expect_refusal "no display" \
  "ztm4100: no graphical display found (DISPLAY is not set)"
display=":$((7000 + $$ % 1000))"
[ -e "/tmp/.X11-unix/X${display#:}" ] || expect_refusal "display that cannot be reached" \
  "ztm4100: no graphical display found (cannot connect to DISPLAY=$display)" DISPLAY="$display"

# Off screen the console runs on until it is stopped.
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen "$program" >"$work/out" 2>"$work/err" </dev/null &
pid=$!
sleep 2
if kill -0 "$pid" 2>/dev/null; then
  echo "ok   off-screen platform"
  kill "$pid"
  wait "$pid" 2>/dev/null
else
  wait "$pid"
  echo "FAIL off-screen platform: ended with status $?:"; cat "$work/err"
  fail=1
fi
exit "$fail"
