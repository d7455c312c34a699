#!/usr/bin/env bash
# The game when its X server goes away: one line that says so, status 1 at once, and the
# recording in progress written out before the game ends.
#
#   display_lost_test.sh ZEPHYRION DATA_DIR
set -uo pipefail
game=$1
data=$2

source "$(dirname "$0")/x_session.sh"

# The X server goes away during a pause. No tick has come since the pausing one, so no
# second of play has sent the recording to its file: what the file holds of the pause was
# written when the display was lost. The tick that read Tab is recorded before the next
# one pauses and sets the caption.
start_x 640x480
launch --data "$data" --seed 4 --record "$work/run.zrp"
focus
# A game is under way once the press that starts it has reached the recording, with a
# second of play written out.
fire_recorded() { [[ -s $work/run.zrp && $(replay_ticks "$work/run.zrp") == *fire* ]]; }
press_until space 4 fire_recorded || fail "Space did not reach the recording"
press_until Tab 4 caption_is PAUSE || fail "Tab did not pause"
# From the moment the server is gone: it may take a while to shut down.
kill "${x_pids[0]}" && wait "${x_pids[0]}"
finish 1
[[ $status -eq 1 ]] || fail "the game ended with status $status when the X server went away"
said=$(grep -v '^zephyrion: no sound' "$work/game.log")
[[ $said == "zephyrion: lost the connection to the display $DISPLAY (the X server has gone away)" ]] ||
  fail "not one clear line: $said"
ticks=$(replay_ticks "$work/run.zrp")
[[ $(tail -n 2 <<<"$ticks") == *tab* ]] || fail "the recording stops before the pause: $(tail -n 3 <<<"$ticks")"
echo "display: all checks passed"
