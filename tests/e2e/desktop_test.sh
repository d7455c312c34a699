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

# shown: what the game shows: ended, box (a message box), title or play.
shown() {
  if game_ended; then echo ended
  elif message_box_shows; then echo box
  elif looks_like "$title" "$title_part"; then echo title
  else echo play
  fi
}
shown_is_not() { [[ $(shown) != "$1" ]]; }

# quit_game: Esc to the title, Esc on a HIGHSCORE! box if the game scored, Esc to the end;
# each press again only once the last has been seen (two presses within one tick count as
# one).
quit_game() {
  local before
  for _ in 1 2 3 4 5; do
    before=$(shown)
    [[ $before == ended ]] && break
    press_until Escape 3 shown_is_not "$before" || fail "Esc did nothing on the $before"
  done
  finish 5
}

# shots_recorded: the ticks of the recording that read the fire button held.
shots_recorded() { [[ -s $recording ]] && replay_ticks "$recording" | grep -c fire; }

# tap_fire MS SHOTS: taps Space eight times a second until the recording holds that many
# milliseconds of play and shots more (a busy machine's ticks come late, and two taps
# within one tick are one shot).
tap_fire() {
  local until_ms=$(($(recorded_ms "$recording") + $1)) until_shots=$(($(shots_recorded) + $2))
  local deadline=$(($(now_ms) + 90000))
  until recorded_at_least "$recording" "$until_ms" && (($(shots_recorded) >= until_shots)); do
    (($(now_ms) < deadline)) || fail "the recording did not reach $until_ms ms and $until_shots shots"
    for _ in 1 2 3 4 5 6 7 8; do
      xdotool key space
      sleep 0.12
    done
  done
}

# A first game: 40 shots at the first wave in five seconds of play, then Esc to the title.
recording=$work/first.zrp
launch --seed 1 --record "$recording"
focus
eventually 10 looks_like "$title" "$title_part" || fail "the title screen does not show"
press_until space 4 looks_like "$ship" "$ship_place" || fail "Space started no game"
tap_fire 5000 40
xdotool key Escape
eventually 10 message_box_shows || fail "no HIGHSCORE! box after a game that scored"
grep -q 'HIGHSCORE!' "$work/game.log" || fail "the box is not HIGHSCORE!"
only_window || fail "the box is a second window: $(top_level_windows)"
[[ -f "$score_file" ]] || fail "the high score was not saved before the box"
score=$(cat "$score_file")
((score > 0)) || fail "the saved high score is $score"
# Space closes the box; were it seen by the game, its release would start a game within a
# tick or two of the title's (nothing ticks while the box is up).
xdotool key space
eventually 5 looks_like "$title" "$title_part" || fail "the title does not show after the box"
# The file lags the play by less than a second: two more seconds in it are at least one
# played after the box.
closed_at=$(recorded_ms "$recording")
eventually 10 recorded_at_least "$recording" $((closed_at + 2000)) ||
  fail "the title does not tick after the box"
looks_like "$title" "$title_part" || fail "the key that closed the box started a game"
grab "$work/high-score-text.png" 122x16+270+0
quit_game
[[ $status -eq 0 ]] || fail "Esc on the title ended the game with status $status"

# The next run shows the same high score on its title.
launch --seed 2
focus
eventually 10 looks_like "$title" "$title_part" || fail "the title does not show after a restart"
eventually 5 looks_like "$work/high-score-text.png" 122x16+270+0 ||
  fail "the title does not show the high score $score after a restart"
quit_game

# A damaged score file and a damaged settings file: one line each on stderr, and a game.
printf 'garbage' >"$score_file"
mkdir -p "$(dirname "$settings_file")"
printf 'scale = 99\nnonsense\nfire = C\n' >"$settings_file"
launch --seed 3
focus
eventually 10 looks_like "$title" "$title_part" || fail "the title does not show with damaged files"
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
eventually 10 looks_like "$title" "$title_part" || fail "the title does not show"
press_until F11 5 window_is 1280x1024+0+0 || fail "F11 did not take the screen ($(geometry))"
full_screen_title() {
  import -window root "$work/screen.png" &&
    convert "$work/screen.png" -crop 784x680+248+34 +repage -scale 50% "$work/full.png" &&
    awk -v d="$(difference "$title" "$work/full.png")" 'BEGIN { exit !(d != "" && d < 0.06) }'
}
eventually 5 full_screen_title || fail "the full screen does not show the title at twice its size"
for around in 240x1024+0+0 240x1024+1040+0 1280x30+0+0 1280x30+0+994; do
  [[ $(convert "$work/screen.png" -crop "$around" +repage -format '%[fx:maxima]' info:) == 0 ]] ||
    fail "the full screen is not black around the playfield ($around)"
done
xdotool key F11
eventually 5 window_is "392x478+*" || fail "F11 again did not give the window back ($(geometry))"
eventually 5 looks_like "$title" "$title_part" || fail "the window does not show the title again"
quit_game

# Sound: the game plays into a file (SDL's disk audio driver); --mute starts silent, M
# brings the sound in and takes it away again, and the settings' volumes of 0 silence
# music and effects each.
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$work/sound.raw
sound_bytes() { stat -c %s "$work/sound.raw" 2>/dev/null || echo 0; }
# sounded_since OFFSET: some byte written after OFFSET is not silence.
sounded_since() { (($(tail -c +$(($1 + 1)) "$work/sound.raw" | tr -d '\0' | wc -c) > 0)); }
# played_a_second_past OFFSET: the device has written a second of sound (44,100 frames of
# two 16-bit samples) past OFFSET. It writes as fast as it plays, so whatever the game
# had sent it by OFFSET is in the file.
played_a_second_past() { (($(sound_bytes) >= $1 + 176400)); }
# silent_second: a second that the device has played after now holds only silence.
silent_second() {
  local from
  from=$(sound_bytes)
  eventually 5 played_a_second_past "$from" && ! sounded_since "$from"
}
# play_a_little: a game with its stage music and a few shots, played until the device has
# played a second past them.
play_a_little() {
  press_until space 4 looks_like "$ship" "$ship_place" || fail "Space started no game"
  local i from
  for ((i = 0; i < 8; ++i)); do xdotool key z; sleep 0.2; done
  from=$(sound_bytes)
  eventually 10 played_a_second_past "$from" || fail "the sound device wrote no second of sound"
}
launch --seed 5 --mute
focus
eventually 10 looks_like "$title" "$title_part" || fail "the title does not show"
play_a_little
sounded_since 0 && fail "--mute did not start silent"
from=$(sound_bytes)
xdotool key m
eventually 10 sounded_since "$from" || fail "M did not bring the sound in"
xdotool key m
# Once the game has seen the key and the device has played what it had queued.
eventually 10 silent_second || fail "M again did not take the sound away"
quit_game

printf 'music_volume = 0\neffects_volume = 0\n' >"$settings_file"
launch --seed 6
focus
eventually 10 looks_like "$title" "$title_part" || fail "the title does not show"
play_a_little
sounded_since 0 && fail "the settings' volumes of 0 do not silence the game"
quit_game
unset SDL_AUDIODRIVER SDL_DISKAUDIOFILE

echo "desktop: all checks passed"
