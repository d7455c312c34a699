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
source "$(dirname "$0")/../support/small_disk.sh"

unpack_pictures

start_x 1024x768

# With no sound device (ALSA with a configuration that names none) the game says so in
# one line of its own: ALSA's own lines about it stay unprinted.
: >"$work/no-sound.conf"
game_wrapper="env SDL_AUDIODRIVER=alsa ALSA_CONFIG_PATH=$work/no-sound.conf" launch --seed 1
focus
eventually 10 looks_like "$title" "$title_part" || fail "the title screen does not show"
said_no_sound() { grep -q '^zephyrion: no sound (ALSA: ' "$work/game.log"; }
eventually 5 said_no_sound || fail "the game did not say that it has no sound"
[[ $(grep -c . "$work/game.log") -eq 1 ]] || fail "more than the game's one line about the sound"

press_until space 4 looks_like "$ship" "$ship_place" || fail "Space started no game with a ship"
looks_like "$title" "$title_part" && fail "the title still shows in the game"

press_until Tab 4 caption_is PAUSE ||
  fail "Tab did not pause (caption: $(xdotool getwindowname "$window"))"
resume || fail "clicks did not resume"

xdotool key Escape
eventually 10 looks_like "$title" "$title_part" || fail "Esc did not return to the title"
caption_is Zephyrion || fail "the caption on the title is not Zephyrion"

xdotool key Escape
# Not a second: the sanitizers' leak check at the exit alone takes half of one, and more on
# a busy machine.
finish 5
[[ $status -eq 0 ]] || fail "Esc on the title ended the game with status $status"

# A recording reaches its file after every second of play (not only with the checksum of
# every 600th tick), so a game killed outright loses at most the last second of it.
launch --seed 2 --record "$work/killed.zrp"
focus
press_until space 4 looks_like "$ship" "$ship_place" || fail "Space started no game"
eventually 8 recorded_at_least "$work/killed.zrp" 1000 || fail "no second of play reached the recording"
eventually 8 recorded_at_least "$work/killed.zrp" 2000 || fail "no second second of play reached the recording"
{ kill -KILL "$game_pid" && wait "$game_pid"; } 2>/dev/null
game_pid=
recorded_at_least "$work/killed.zrp" 2000 || fail "the recording of a killed game cannot be read"

# A recording that cannot be written. On a full disk the game says so and does not start.
mkdir "$work/full"
err=$(small_disk "$work/full" 0 "$game" --record "$work/full/run.zrp" 2>&1 >/dev/null)
status=$?
[[ $status -eq 1 && $err == *"zephyrion: cannot write '$work/full/run.zrp': "* ]] ||
  fail "a recording on a full disk: status $status: $err"
# On a disk that fills during the game (a file size limit of 2 KB stands in for it) the
# recording stops there, the game goes on, and its end says what was lost.
small_file() {
  exec > >(cat) 2>&1  # the game's output goes to the log through a pipe, past the limit
  ulimit -f 2
  trap '' XFSZ
  exec "$@"
}
game_wrapper=small_file launch --seed 2 --record "$work/small.zrp"
focus
# The title's ticks are recorded too: the game must be playing before the file is full.
press_until space 4 looks_like "$ship" "$ship_place" || fail "Space started no game"
file_is_full() { [[ $(stat -c %s "$work/small.zrp" 2>/dev/null || echo 0) -ge 2048 ]]; }
eventually 20 file_is_full || fail "the recording never filled its 2 KB"
xdotool key Escape
eventually 10 looks_like "$title" "$title_part" || fail "Esc did not return to the title"
xdotool key Escape
finish 5
[[ $status -eq 1 ]] || fail "a recording cut short ended the game with status $status"
reported() { grep -q "^zephyrion: cannot write '$work/small.zrp': File too large$" "$work/game.log"; }
eventually 5 reported || fail "the cut recording is not reported"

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
press_until Return 5 game_ended || fail "Return did not close the failure message"
finish 10
((status >= 128)) && fail "the game crashed after a failed load (status $status)"
[[ $status -ne 0 ]] || fail "a failed load ended with status 0"

echo "window: all checks passed"
