#!/usr/bin/env bash
# The real game started with odd command lines on an 800 x 600 screen: none of them
# crashes it; 1, 01, +1 and $1 take the whole screen with the playfield centred, the
# others open the playfield's own window. Each run ends with Esc on the title. Options
# the game does not know end it at once with status 2.
#
#   first_argument_test.sh ZEPHYRION ZEPHYRION_PACK DATA_DIR
set -uo pipefail
game=$1
pack=$2
data=$3
source "$(dirname "$0")/../e2e/x_session.sh"

unpack_pictures

for options in "--scale abc" "--seed" "--nonsense" "--data"; do
  # shellcheck disable=SC2086  # the options are split on purpose
  "$game" $options >"$work/game.log" 2>&1
  status=$?
  [[ $status -eq 2 ]] || fail "zephyrion $options ended with status $status, not 2"
done

start_x 800x600
# A window manager gives a full-screen window the whole screen, as on a desktop.
if start_window_manager; then has_manager=1; else has_manager=0; fi

# run EXPECTED ARGS...: EXPECTED is "screen" or "window".
run() {
  local expected=$1
  shift
  launch "$@"
  local shown="zephyrion $(printf "'%s' " "${@:1:3}")"
  (($# > 3)) && shown+="... ($# arguments)"
  if [[ $expected == window ]]; then
    # The window's size once the game has drawn its first frame: a full-screen window is
    # already the screen's (or on its way there) by then.
    eventually 10 looks_like "$title" "$title_part" || fail "$shown: the title does not show"
    window_is "392x478+*" || fail "$shown: not the playfield's window ($(geometry))"
  elif ((has_manager)); then
    eventually 5 window_is 800x600+0+0 || fail "$shown: no full screen ($(geometry))"
    eventually 10 looks_like "$title" "$title_part" || fail "$shown: the title does not show in the middle"
  fi
  focus
  press_until Escape 3 game_ended || fail "$shown: Esc did not end the game"
  finish 5
  [[ $status -eq 0 ]] || fail "$shown ended with status $status"
}


for argument in 1 01 +1 '$1'; do
  run screen "$argument"
done
many=()
for ((i = 0; i < 2000; ++i)); do many+=("x$i"); done
run window
run window 0
run window 2
run window abc
run window ''
run window 99999999999999999999999999999999
run window "${many[@]}"
run screen 1 "${many[@]}"

((has_manager)) || echo "note: no window manager (openbox), full screen not measured"
echo "first argument: all checks passed"
