#!/usr/bin/env bash
# What a desktop player expects of the real game in a window: "HIGHSCORE!" in the game's
# own window, closed by a key that the game then does not see; the high score on the
# title again after a restart; a damaged score file and a damaged settings file each
# reported, with a game that still plays; F11 filling a 1280 x 1024 screen at twice the
# size on black, and F11 again giving the window back; the sound off with --mute, on and
# off again with M, and silenced by the volumes of the settings.
#
#   desktop_test.sh ZEPHYRION ZEPHYRION_PACK DATA_DIR
set -uo pipefail
game=$1
pack=$2
data=$3
source "$(dirname "$0")/x_session.sh"

unpack_pictures
score_file=$XDG_DATA_HOME/zephyrion/highscore
settings_file=$XDG_CONFIG_HOME/zephyrion/settings.ini

start_x 1280x1024
start_window_manager || { echo "SKIP: no window manager (openbox)"; exit 77; }

# quit_game: Esc to the title, Esc on a HIGHSCORE! box if the game scored, Esc to the end;
# each press waits for the last to be seen (two presses within one tick count as one).
quit_game() {
  local i
  for ((i = 0; i < 3; ++i)); do
    xdotool key Escape 2>/dev/null
    eventually 1 game_ended && break
  done
  finish 5
}

# A first game: fire at the first wave for a few seconds, then Esc to the title.
launch --seed 1
focus
eventually 10 looks_like "$title" || fail "the title screen does not show"
press_until space 4 looks_like "$ship" "$ship_place" || fail "Space started no game"
for ((i = 0; i < 40; ++i)); do xdotool key space; sleep 0.12; done
xdotool key Escape
eventually 10 message_box_shows || fail "no HIGHSCORE! box after a game that scored"
grep -q 'HIGHSCORE!' "$work/game.log" || fail "the box is not HIGHSCORE!"
only_window || fail "the box is a second window: $(top_level_windows)"
[[ -f "$score_file" ]] || fail "the high score was not saved before the box"
score=$(cat "$score_file")
((score > 0)) || fail "the saved high score is $score"
# Space closes the box; were it seen by the game, its release would start a game.
xdotool key space
eventually 5 looks_like "$title" || fail "the title does not show after the box"
sleep 1
looks_like "$title" || fail "the key that closed the box started a game"
grab "$work/high-score-text.png" 122x16+270+0
xdotool key Escape
finish 5
[[ $status -eq 0 ]] || fail "Esc on the title ended the game with status $status"

# The next run shows the same high score on its title.
launch --seed 2
focus
eventually 10 looks_like "$title" || fail "the title does not show after a restart"
eventually 5 looks_like "$work/high-score-text.png" 122x16+270+0 ||
  fail "the title does not show the high score $score after a restart"
xdotool key Escape
finish 5

# A damaged score file and a damaged settings file: one line each on stderr, and a game.
printf 'garbage' >"$score_file"
mkdir -p "$(dirname "$settings_file")"
printf 'scale = 99\nnonsense\nfire = C\n' >"$settings_file"
launch --seed 3
focus
eventually 10 looks_like "$title" || fail "the title does not show with damaged files"
grep -q "ignoring the high score in $score_file: it is cut short" "$work/game.log" ||
  fail "the damaged score file is not reported"
grep -q "settings.ini, line 1: scale takes" "$work/game.log" &&
  grep -q "settings.ini, line 2: not a key = value line" "$work/game.log" ||
  fail "the damaged settings are not reported line by line"
# C fires, from the settings' good line.
press_until c 4 looks_like "$ship" "$ship_place" || fail "no game with damaged files"
quit_game

# F11: the desktop's own mode, the playfield twice as large in the middle, black around.
rm -f "$settings_file"
launch --seed 4
focus
eventually 10 looks_like "$title" || fail "the title does not show"
xdotool key F11
eventually 5 window_is 1280x1024+0+0 || fail "F11 did not take the screen ($(geometry))"
full_screen_title() {
  import -window root "$work/screen.png" &&
    convert "$work/screen.png" -crop 784x956+248+34 +repage -scale 50% "$work/full.png" &&
    awk -v d="$(difference "$title" "$work/full.png")" 'BEGIN { exit !(d != "" && d < 0.06) }'
}
eventually 5 full_screen_title || fail "the full screen does not show the title at twice its size"
for around in 240x1024+0+0 240x1024+1040+0 1280x30+0+0 1280x30+0+994; do
  [[ $(convert "$work/screen.png" -crop "$around" +repage -format '%[fx:maxima]' info:) == 0 ]] ||
    fail "the full screen is not black around the playfield ($around)"
done
xdotool key F11
eventually 5 window_is "392x478+*" || fail "F11 again did not give the window back ($(geometry))"
eventually 5 looks_like "$title" || fail "the window does not show the title again"
xdotool key Escape
finish 5

# Sound: the game plays into a file (SDL's disk audio driver); --mute starts silent, M
# brings the sound in and takes it away again, and the settings' volumes of 0 silence
# music and effects each.
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$work/sound.raw
sound_bytes() { stat -c %s "$work/sound.raw" 2>/dev/null || echo 0; }
# sounded_since OFFSET: some byte written after OFFSET is not silence.
sounded_since() { (($(tail -c +$(($1 + 1)) "$work/sound.raw" | tr -d '\0' | wc -c) > 0)); }
launch --seed 5 --mute
focus
eventually 10 looks_like "$title" || fail "the title does not show"
xdotool key space  # the stage music starts, and the shots sound
for ((i = 0; i < 8; ++i)); do xdotool key z; sleep 0.2; done
sounded_since 0 && fail "--mute did not start silent"
from=$(sound_bytes)
xdotool key m
eventually 10 sounded_since "$from" || fail "M did not bring the sound in"
xdotool key m
# Once the game has seen the key and the device has played what it had queued: a second
# of silence.
silent_second() {
  local from
  from=$(sound_bytes)
  sleep 1
  ! sounded_since "$from"
}
eventually 10 silent_second || fail "M again did not take the sound away"
quit_game

printf 'music_volume = 0\neffects_volume = 0\n' >"$settings_file"
launch --seed 6
focus
eventually 10 looks_like "$title" || fail "the title does not show"
xdotool key space
for ((i = 0; i < 8; ++i)); do xdotool key z; sleep 0.2; done
sounded_since 0 && fail "the settings' volumes of 0 do not silence the game"
quit_game
unset SDL_AUDIODRIVER SDL_DISKAUDIOFILE

echo "desktop: all checks passed"
