#!/usr/bin/env bash
# Starts the program as a user does (a fresh home folder) on the current X display, waits for its
# main window, lets it run a few seconds, closes the window as a window manager's close button
# does, and fails when the program does not end by itself, or when GTK wrote a warning on the way:
# a theme picture it could not load ("pixbuf loaders" missing) or a critical or warning message.
# Usage: StartupMessages.sh PROGRAM
set -u
program=${1:?usage: StartupMessages.sh PROGRAM}
title="Antenna Pointing Angles for Geostationary Satellites"

missing() {
  # CI installs everything: a missing tool there is a failure, elsewhere the test is skipped.
  if [ -n "${ORVANTA_CI:-}" ]; then
    echo "FAIL: $1 (scripts/setup.sh installs it)" >&2
    exit 1
  fi
  echo "SKIP: $1" >&2
  exit 77
}
[ -n "${DISPLAY:-}" ] || missing "no X display (run under xvfb-run)"
command -v xwininfo >/dev/null && command -v xprop >/dev/null || missing "xwininfo or xprop missing (x11-utils)"
[ -x /usr/bin/python3 ] || missing "/usr/bin/python3 missing (python3), which sends the close request"
closer=$(dirname "$0")/close_window.py

home=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null
  rm -rf "$home"
}
trap cleanup EXIT

HOME=$home XDG_CONFIG_HOME=$home/.config "$program" 2>"$home/stderr" >/dev/null &
pid=$!

window=
for _ in $(seq 1 150); do
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "FAIL: the program ended before its main window showed" >&2
    cat "$home/stderr" >&2
    exit 1
  fi
  # Other window tests may share this display with windows of the same title: take ours.
  for candidate in $(xwininfo -root -tree 2>/dev/null | grep -F "$title" | awk '{print $1}'); do
    if xprop -id "$candidate" _NET_WM_PID 2>/dev/null | grep -qE "= $pid\$"; then
      window=$candidate
      break
    fi
  done
  [ -n "$window" ] && break
  sleep 0.2
done
if [ -z "$window" ]; then
  echo "FAIL: no main window within 30 s" >&2
  cat "$home/stderr" >&2
  exit 1
fi
# The main window exists (unmapped) while the splash shows: wait until it is on the screen.
for _ in $(seq 1 150); do
  xwininfo -id "$window" 2>/dev/null | grep -q 'Map State: IsViewable' && break
  sleep 0.2
done
if ! xwininfo -id "$window" 2>/dev/null | grep -q 'Map State: IsViewable'; then
  echo "FAIL: the main window was not shown within 30 s" >&2
  cat "$home/stderr" >&2
  exit 1
fi
# Time to lay out, paint and resize: the late messages come then.
sleep 3
if ! kill -0 "$pid" 2>/dev/null; then
  echo "FAIL: the program ended by itself while its main window was up" >&2
  cat "$home/stderr" >&2
  exit 1
fi
/usr/bin/python3 "$closer" "$window" || exit 1
for _ in $(seq 1 300); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  echo "FAIL: the program did not end within 30 s of closing its main window" >&2
  cat "$home/stderr" >&2
  exit 1
fi
wait "$pid"
status=$?
pid=
if [ $status -ne 0 ]; then
  echo "FAIL: the program ended with status $status after its main window was closed" >&2
  cat "$home/stderr" >&2
  exit 1
fi

if grep -E 'pixbuf|Gtk-CRITICAL|Gtk-WARNING' "$home/stderr" >/dev/null; then
  echo "FAIL: GTK complained while the program started:" >&2
  cat "$home/stderr" >&2
  exit 1
fi
echo "main window shown and closed; no GTK warnings"
