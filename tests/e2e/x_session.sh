# Helpers for tests that run the real game in a window: a private X server, the game
# started in it, its window found, screenshots, waiting with a deadline, and everything
# stopped when the test ends, whether it passes or not. Sourced by the test scripts.
#
# Needs Xvfb, xdotool and ImageMagick's import and compare; a script that finds one
# missing exits 77, which CTest reports as skipped.

for tool in Xvfb xdotool import compare; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (scripts/install-deps.sh installs it)"
    exit 77
  fi
done

work=$(mktemp -d)
# The game keeps its high score and its font and reads its settings here, not in the home
# folder.
export XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache
x_pids=()
game_pid=
cleanup() {
  [[ -n "$game_pid" ]] && kill "$game_pid" 2>/dev/null
  for pid in "${x_pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  if [[ -f "$work/game.log" ]]; then
    echo "--- the game's output:" >&2
    cat "$work/game.log" >&2
  fi
  exit 1
}

# unpack_pictures: the pictures the screens should show, from the game's own files: title
# (the title screen above its key lines, title_part, which the enhanced look writes anew),
# ship (the player's ship) and ship_place (where a new game puts it: centred, its bottom
# 200 px above the playfield's).
unpack_pictures() {
  "$pack" unpack "$data/ImagesSys.dxg" "$work/system" >/dev/null || fail "cannot unpack ImagesSys.dxg"
  "$pack" unpack "$data/Images1.dxg" "$work/player" >/dev/null || fail "cannot unpack Images1.dxg"
  title_part=392x340+0+0
  title=$work/title.png
  convert "$work/system/000-Title.png" -crop "$title_part" +repage "$title" ||
    fail "cannot cut the title picture"
  ship=$work/player/000-Player.png
  ship_place=32x32+180+246
}

# start_x WIDTHxHEIGHT: a new X server on the first free display; sets DISPLAY.
start_x() {
  local fifo=$work/display
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp -noreset 3>"$fifo" \
    >"$work/xvfb.log" 2>&1 &
  x_pids+=($!)
  local display
  read -r -t 20 display <"$fifo" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=:$display
}

# start_window_manager: openbox, when installed, so that a full-screen window gets the
# whole screen as it does on a desktop; returns 1 without one. A window mapped while
# openbox still starts up may never be shown (and SDL waits for it for ever): the game
# starts only once openbox runs its startup command, at the end of its start.
start_window_manager() {
  command -v openbox >/dev/null || return 1
  openbox --sm-disable --startup "touch $work/openbox-started" >"$work/openbox.log" 2>&1 &
  x_pids+=($!)
  eventually 20 test -e "$work/openbox-started" ||
    fail "openbox did not start: $(cat "$work/openbox.log")"
}

# now_ms: the wall clock in milliseconds.
now_ms() {
  local now=${EPOCHREALTIME/[.,]/}
  echo $((now / 1000))
}

# eventually SECONDS COMMAND...: runs the command until it succeeds or time is up.
eventually() {
  local deadline=$(($(now_ms) + $1 * 1000))
  shift
  until "$@"; do
    (($(now_ms) < deadline)) || return 1
    sleep 0.05
  done
}

# launch ARGS...: starts the game in the background, sets game_pid and, once its window
# is up, window and its position window_x, window_y. With game_wrapper set, the game is
# started through that command (it must exec the game).
launch() {
  ${game_wrapper:-} "$game" "$@" >"$work/game.log" 2>&1 &
  game_pid=$!
  window=
  has_window() { window=$(xdotool search --pid "$game_pid" 2>/dev/null | head -1) && [[ -n "$window" ]]; }
  local shown="zephyrion $*"
  eventually 30 has_window || fail "no window for: ${shown:0:80}"
  eventually 10 window_is_placed ||
    fail "the window of ${shown:0:80} was never shown ($(xwininfo -id "$window" 2>&1 | awk '/Map State/ { print $NF }'))"
}

# window_is_placed: the window is shown; sets window_x, window_y (on the screen, inside
# any frame a window manager adds), window_width and window_height.
window_is_placed() {
  local info
  info=$(xwininfo -id "$window" 2>/dev/null) && [[ $info == *IsViewable* ]] || return 1
  window_x=$(awk '/Absolute upper-left X/ { print $NF }' <<<"$info")
  window_y=$(awk '/Absolute upper-left Y/ { print $NF }' <<<"$info")
  window_width=$(awk '/Width:/ { print $NF }' <<<"$info")
  window_height=$(awk '/Height:/ { print $NF }' <<<"$info")
}

# focus: gives the window the keyboard. SDL reports a new focus 200 ms after the X server
# does (later on a busy machine), and the game reads no key before that: the first key of
# the game after a focus is pressed with press_until, which repeats a key that was lost.
focus() {
  xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowactivate --sync "$window"
}

# press_until KEY SECONDS CHECK...: presses KEY until CHECK holds, giving the game SECONDS
# to answer each press; five presses at most.
press_until() {
  local key=$1 seconds=$2 press
  shift 2
  for press in 1 2 3 4 5; do
    xdotool key "$key" 2>/dev/null
    eventually "$seconds" "$@" && return 0
  done
  return 1
}

# grab FILE [WxH+X+Y]: a screenshot of the playfield as the screen shows it, or of a part
# of it. The playfield is the window, or the middle of a full-screen window.
grab() {
  window_is_placed || return 1
  local part=${2:-392x478+0+0}
  local size=${part%%+*} offset=${part#*+}
  local x=$((window_x + (window_width - 392) / 2 + ${offset%%+*}))
  local y=$((window_y + (window_height - 478) / 2 + ${offset#*+}))
  import -window root -crop "${size}+${x}+${y}" +repage "$1"
}

# difference A B: the root-mean-square difference of two pictures of one size, 0..1.
difference() {
  compare -metric RMSE "$1" "$2" null: 2>&1 | sed -n 's/.*(\(.*\)).*/\1/p'
}

# looks_like PICTURE [PART]: the window (or a part of it) shows the picture, give or take
# the texts drawn over it.
looks_like() {
  grab "$work/shot.png" "${2:-}" || return 1
  local d
  d=$(difference "$1" "$work/shot.png")
  [[ -n "$d" ]] && awk -v d="$d" 'BEGIN { exit !(d < 0.06) }'
}

# message_box_shows: the game's message box (its frame and its OK button) is drawn under
# the texts of the end screens.
message_box_shows() {
  grab "$work/box.png" 40x1+110+322 || return 1
  # A row of the panel between its message line and its button: the dark blue body.
  [[ $(convert "$work/box.png" -scale 1x1\! -format '%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]' info:) == 20,24,52 ]]
}

# top_level_windows: the ids of the shown top-level windows with the game's caption.
top_level_windows() {
  local id
  for id in $(xdotool search --onlyvisible --name '^(Zephyrion|PAUSE)$' 2>/dev/null); do
    printf '%s ' "$id"
  done
}

# only_window: the game shows no window but its own (a message box is drawn inside it).
only_window() { [[ "$(top_level_windows)" == "$window " ]]; }

geometry() { printf '%sx%s+%s+%s' "$window_width" "$window_height" "$window_x" "$window_y"; }
# window_is PATTERN: the window's WxH+X+Y matches the pattern.
window_is() {
  window_is_placed || return 1
  # shellcheck disable=SC2053  # a pattern on purpose
  [[ $(geometry) == $1 ]]
}

caption_is() { [[ "$(xdotool getwindowname "$window" 2>/dev/null)" == "$1" ]]; }

# picture_differs PICTURE: the window shows something else than PICTURE.
picture_differs() {
  grab "$work/now.png" && [[ $(difference "$1" "$work/now.png") != 0 ]]
}

# playing_on: the game ticks unpaused. A game in play draws a new picture every tick, and a
# tick that pauses sets the caption before it draws: the caption reads Zephyrion before and
# after the picture has changed.
playing_on() {
  caption_is Zephyrion && grab "$work/before.png" || return 1
  eventually 5 picture_differs "$work/before.png" && caption_is Zephyrion
}

# resume: clicks until the pause is over. A click sets the caption to Zephyrion at once;
# when Tab was still held in the tick that paused, the first tick after it pauses again
# and another click is needed.
resume() {
  local click
  for click in 1 2 3 4 5; do
    xdotool mousemove --window "$window" 196 100 click 1
    eventually 5 caption_is Zephyrion && playing_on && return 0
  done
  return 1
}

game_ended() { ! kill -0 "$game_pid" 2>/dev/null; }

# finish SECONDS: waits that long at most for the game to end; sets status to its exit
# status.
finish() {
  eventually "$1" game_ended || fail "the game did not end within $1 s"
  status=0
  wait "$game_pid" 2>/dev/null || status=$?
  game_pid=
}

# replay_ticks FILE: the tick records of a recording as far as it has reached its file,
# one line each: its lag, and "fire" when Space or Z (Button1, input state 4) was held,
# "tab" when Tab (Button10, input state 13) was, else "-".
replay_ticks() {
  python3 - "$1" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
at = 20 + int.from_bytes(data[16:20], "little")
while at < len(data):
    tag = data[at]
    if tag == ord("T"):
        lag = int.from_bytes(data[at + 1:at + 3], "little")
        states = int.from_bytes(data[at + 3:at + 11], "little")
        held = [name for name, state in (("fire", 4), ("tab", 13)) if states >> state & 1]
        print(lag, ",".join(held) or "-")
    at += {ord("C"): 1, ord("F"): 2, ord("T"): 13, ord("H"): 13, ord("S"): 5}[tag]
PY
}

# recorded_ms FILE: the milliseconds of play (title included) that have reached the
# recording; the game writes it out after every second of play.
recorded_ms() {
  [[ -s $1 ]] || { echo 0; return; }
  replay_ticks "$1" | awk '{ ms += $1 } END { print ms + 0 }'
}

# recorded_at_least FILE MS: that much play has reached the recording. A busy machine's ticks
# come late: what was played is counted, not the wall clock.
recorded_at_least() { (($(recorded_ms "$1") >= $2)); }
