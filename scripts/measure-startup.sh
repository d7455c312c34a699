#!/usr/bin/env bash
# Measures the game in a real window under its own Xvfb display: the time from process
# start to the first presented frame (the title), the CPU time of a run that ends there (perf
# stat), and the peak memory of a start-up and of a game played for a while
# (/usr/bin/time -v). The game reports its first presented frame itself when
# ZEPHYRION_MEASURE_FRAMES=N is set (and closes after N frames): no window-system tool
# sees the moment a frame is shown.
#
#   scripts/measure-startup.sh [--game PATH] [--runs N] [--cpu N] [--play SECONDS]
#
# Prints a table and, last, one line of key=value pairs (for make bench). Sound goes to
# SDL's dummy driver, so the mixer runs as it would with a sound card.
set -euo pipefail

game=build/release/bin/zephyrion
runs=9
cpu=0
play=20
while [ $# -gt 0 ]; do
  case "$1" in
    --game) game=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --cpu) cpu=$2; shift 2 ;;
    --play) play=$2; shift 2 ;;
    *) echo "usage: $0 [--game PATH] [--runs N] [--cpu N] [--play SECONDS]" >&2; exit 2 ;;
  esac
done
for tool in Xvfb xdotool /usr/bin/time taskset; do
  command -v "$tool" >/dev/null || { echo "$0: $tool is missing (scripts/install-deps.sh)" >&2; exit 1; }
done
[ -x "$game" ] || { echo "$0: no game at $game (make build)" >&2; exit 1; }

work=$(mktemp -d)
xvfb_pid=
game_pid=
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A display of our own, with a number no other server holds.
display=
for n in $(seq 91 140); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { display=:$n; break; }
done
[ -n "$display" ] || { echo "$0: no free display number" >&2; exit 1; }
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.05; done
export DISPLAY=$display SDL_AUDIODRIVER=dummy

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.1f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# One start-up: microseconds from the launch to the first presented frame.
first_frame_us() {
  local start=${EPOCHREALTIME/./}
  ZEPHYRION_MEASURE_FRAMES=1 taskset -c "$cpu" "$game" 2>"$work/stderr" >/dev/null
  local shown
  shown=$(sed -n 's/.*first frame presented at \([0-9]*\) us.*/\1/p' "$work/stderr")
  [ -n "$shown" ] || { echo "$0: the game reported no frame:" >&2; cat "$work/stderr" >&2; exit 1; }
  echo $((shown - start))
}

# A second between runs: right after a client quits, the X server and the kernel are
# still busy tearing it down, which adds some 20 ms to the next start.
first_frame_us >/dev/null  # warms the page cache and fontconfig's cache
for _ in $(seq "$runs"); do
  sleep 1
  first_frame_us
done >"$work/startup"
startup_ms=$(awk '{ printf "%.1f\n", $1 / 1000 }' "$work/startup" | median)
startup_all=$(awk '{ printf "%.1f ", $1 / 1000 }' "$work/startup")

# CPU time of runs that end at the first frame, the picture decoder included (perf stat;
# not everywhere allowed).
cpu_ms=n/a
if command -v perf >/dev/null &&
  ZEPHYRION_MEASURE_FRAMES=1 perf stat -x, -e task-clock -r "$runs" -o "$work/perf" \
    --post "sleep 1" taskset -c "$cpu" "$game" >/dev/null 2>&1; then
  cpu_ms=$(awk -F, '$3 == "task-clock" || $3 ~ /^task-clock/ { printf "%.1f", $1 }' "$work/perf")
  [ -n "$cpu_ms" ] || cpu_ms=n/a
fi

# Peak memory: the title for a second (/usr/bin/time -v), then a game started with F7
# that plays into the final battle, firing and weaving, for $play seconds.
ZEPHYRION_MEASURE_FRAMES=60 /usr/bin/time -v taskset -c "$cpu" "$game" 2>"$work/time-title" >/dev/null
title_kb=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time-title")

# The game may end while it is played, and then waits on a message box ("HIGHSCORE!"):
# its peak is read from /proc, and the game and its box are ended by their ids.
taskset -c "$cpu" "$game" 2>"$work/stderr-game" >/dev/null &
game_pid=$!
window=$(xdotool search --sync --onlyvisible --name '^Zephyrion$' | head -1)
xdotool windowfocus "$window" 2>/dev/null || true
sleep 0.5
xdotool key F7
sleep 0.2
xdotool keydown z
end=$((SECONDS + play))
while [ $SECONDS -lt $end ] && kill -0 "$game_pid" 2>/dev/null; do
  xdotool keydown Left; sleep 0.4; xdotool keyup Left
  xdotool keydown Right; sleep 0.4; xdotool keyup Right
done
xdotool keyup z
game_kb=$(sed -n 's/^VmHWM:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$game_pid/status")
pkill -KILL -P "$game_pid" 2>/dev/null || true
kill "$game_pid" 2>/dev/null || true
for _ in $(seq 20); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
kill -KILL "$game_pid" 2>/dev/null || true
wait "$game_pid" 2>/dev/null || true
game_pid=

cpu_model=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1)
printf '%-44s %s\n' "machine" "$cpu_model, $(nproc) cores (pinned to cpu $cpu)"
printf '%-44s %s ms (runs: %s)\n' "start-up to the first presented frame" "$startup_ms" "$startup_all"
printf '%-44s %s ms\n' "CPU time of a run ending at that frame (perf)" "$cpu_ms"
printf '%-44s %s MB\n' "peak memory, title" "$(awk -v k="$title_kb" 'BEGIN { printf "%.1f", k / 1024 }')"
printf '%-44s %s MB\n' "peak memory, ${play} s of play (F7)" "$(awk -v k="$game_kb" 'BEGIN { printf "%.1f", k / 1024 }')"
echo "startup_ms=$startup_ms cpu_ms=$cpu_ms title_kb=$title_kb game_kb=$game_kb"
