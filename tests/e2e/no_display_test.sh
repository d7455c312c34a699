#!/usr/bin/env bash
# The game without a display: nothing to connect to, a dead X server, a name that is no
# display. One line that says so, with SDL's reasons, and status 1 within a second; never
# a game that runs unseen until it is killed.
#
#   no_display_test.sh ZEPHYRION
set -uo pipefail
game=$1
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# No Wayland either: a runtime folder without a compositor's socket in it.
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR=$runtime
# Nor the settings, high score or font of the home folder.
export XDG_DATA_HOME=$runtime/data XDG_CONFIG_HOME=$runtime/config XDG_CACHE_HOME=$runtime/cache
# What it takes the program to start and end at all (a busy machine, the sanitizers): the
# second is counted beyond that.
start=${EPOCHREALTIME/[.,]/}
"$game" --version >/dev/null || fail "--version failed"
started_ms=$(((${EPOCHREALTIME/[.,]/} - start) / 1000))
# A display number with no server behind it.
dead=99
while [[ -e /tmp/.X11-unix/X$dead || -e /tmp/.X$dead-lock ]]; do dead=$((dead + 1)); done
for display in unset ":$dead" garbage; do
  start=${EPOCHREALTIME/[.,]/}
  if [[ $display == unset ]]; then
    err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 10 "$game" 2>&1 >/dev/null)
  else
    err=$(env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY="$display" timeout 10 "$game" 2>&1 >/dev/null)
  fi
  status=$?
  ms=$(((${EPOCHREALTIME/[.,]/} - start) / 1000))
  what="DISPLAY $display"
  [[ $status -eq 1 ]] || fail "$what: status $status, not 1 ($err)"
  ((ms < started_ms + 1000)) ||
    fail "$what: the game took $ms ms to give up (--version takes $started_ms ms)"
  [[ $err == "zephyrion: cannot open a display ("*"): "*"x11"* && $err != *$'\n'* ]] ||
    fail "$what: not one line with the reason: $err"
done

# Nor a home folder: the game says once that it keeps nothing, then why it cannot run.
err=$(env -u HOME -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u XDG_CACHE_HOME -u DISPLAY \
  -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 10 "$game" 2>&1 >/dev/null)
[[ $err == "zephyrion: no home folder is known (HOME is unset, or the XDG folders are relative): the high score and the settings are not kept"$'\n'"zephyrion: cannot open a display ("* ]] ||
  fail "without a home folder: $err"

echo "no display: all checks passed"
