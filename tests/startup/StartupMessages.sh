#!/usr/bin/env bash
# Starts the program as a user does (a fresh home folder) on the current X display, waits for its
# main window, lets it run a few seconds, ends it, and fails when GTK wrote a warning on the way:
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
command -v xwininfo >/dev/null || missing "xwininfo missing (x11-utils)"

home=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null
  rm -rf "$home"
}
trap cleanup EXIT

HOME=$home XDG_CONFIG_HOME=$home/.config "$program" 2>"$home/stderr" >/dev/null &
pid=$!

shown=0
for _ in $(seq 1 150); do
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "FAIL: the program ended before its main window showed" >&2
    cat "$home/stderr" >&2
    exit 1
  fi
  if xwininfo -root -tree 2>/dev/null | grep -qF "$title"; then
    shown=1
    break
  fi
  sleep 0.2
done
if [ $shown -eq 0 ]; then
  echo "FAIL: no main window within 30 s" >&2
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
kill -TERM "$pid"
wait "$pid" 2>/dev/null
pid=

if grep -E 'pixbuf|Gtk-CRITICAL|Gtk-WARNING' "$home/stderr" >/dev/null; then
  echo "FAIL: GTK complained while the program started:" >&2
  cat "$home/stderr" >&2
  exit 1
fi
echo "main window shown; no GTK warnings"
