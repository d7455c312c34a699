#!/usr/bin/env bash
# The real game in a real window on a private X server, driven by real key presses and
# clicks: the title, a game with its ship, pause and resume, Esc to the title and Esc to
# the end; then a Data folder with a damaged file: the failure message in the game's own
# window, and an exit that is an error but no crash.
#
#   window_test.sh ZEPHYRION ZEPHYRION_PACK DATA_DIR
set -uo pipefail
game=$1
pack=$2
data=$3
source "$(dirname "$0")/x_session.sh"

unpack_pictures

start_x 1024x768

launch --seed 1
focus
eventually 10 looks_like "$title" || fail "the title screen does not show"

xdotool key space
eventually 10 looks_like "$ship" "$ship_place" || fail "Space started no game with a ship"
looks_like "$title" && fail "the title still shows in the game"

xdotool key Tab
eventually 5 caption_is PAUSE || fail "Tab did not pause (caption: $(xdotool getwindowname "$window"))"
xdotool mousemove --window "$window" 196 100 click 1
eventually 5 caption_is Zephyrion || fail "a click did not resume"

xdotool key Escape
eventually 5 looks_like "$title" || fail "Esc did not return to the title"
caption_is Zephyrion || fail "the caption on the title is not Zephyrion"

xdotool key Escape
finish 1
[[ $status -eq 0 ]] || fail "Esc on the title ended the game with status $status"

# A damaged image list: the game says inside its own window, in its own font, that its
# files could not be loaded, and stops when the box is closed.
mkdir "$work/broken"
cp -r "$data"/. "$work/broken"
head -c 100 "$data/Images2.dxg" >"$work/broken/Images2.dxg"
launch --data "$work/broken"
eventually 10 message_box_shows || fail "no message box in the window after a failed load"
grep -q 'データの読み込みに失敗しました。' "$work/game.log" || fail "the message is not the load failure"
only_window || fail "the message box is a second window: $(top_level_windows)"
grep -q 'has no glyph' "$work/game.log" && fail "the message lacks glyphs"
focus
xdotool key Return
finish 10
((status >= 128)) && fail "the game crashed after a failed load (status $status)"
[[ $status -ne 0 ]] || fail "a failed load ended with status 0"

echo "window: all checks passed"
