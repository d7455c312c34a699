#!/usr/bin/env bash
# Zephyrion side by side with two shoot-'em-ups that Linux players already run, Debian's
# noiz2sa (SDL, software) and chromium-bsu (OpenGL), in one run under one Xvfb display.
# Each round measures every game in turn, so that a machine that gets busier or quieter
# weighs on all of them alike:
#   - the time from its launch to its first non-black frame (seen by a small X11 poller
#     built here), once free to use every core and once pinned to one core;
#   - a game played with xdotool for a while: CPU seconds per second of play, peak
#     resident memory (VmHWM) and the shared libraries it maps, from /proc.
# Prints each figure's median over the rounds with its lowest and highest value, and last
# a line of key=value pairs (the medians, for make bench).
#
#   scripts/compare-peers.sh [--game PATH] [--rounds N] [--play SECONDS] [--cpu N]
#                            [--also 'NAME|COMMAND|START_KEY' ...]
#
# Zephyrion is measured in its enhanced look and in its classic look (--classic); --also
# adds another game (an older build, say). --cpu is the core of the pinned start-ups
# (default 0). scripts/install-deps.sh --peers installs the two peers when they are
# missing; nothing else installs them. Sound goes to SDL's dummy driver (chromium-bsu's
# OpenAL finds no device and stays silent).
set -euo pipefail

game=build/release/bin/zephyrion
rounds=5
play=20
cpu=0
also=()
while [ $# -gt 0 ]; do
  case "$1" in
    --also) also+=("$2"); shift 2 ;;
    --game) game=$2; shift 2 ;;
    --rounds) rounds=$2; shift 2 ;;
    --play) play=$2; shift 2 ;;
    --cpu) cpu=$2; shift 2 ;;
    *) echo "usage: $0 [--game PATH] [--rounds N] [--play SECONDS] [--cpu N] [--also 'NAME|COMMAND|KEY']" >&2; exit 2 ;;
  esac
done
[ -x "$game" ] || { echo "$0: no game at $game (make build)" >&2; exit 1; }

"$(dirname "$0")/install-deps.sh" --peers

work=$(mktemp -d)
xvfb_pid=
game_pid=
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Prints the wall-clock microseconds at which the screen first shows a pixel that is not
# black (or 0 after the timeout): a grab of the whole root window every millisecond.
cat >"$work/first-light.c" <<'EOF'
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <sys/time.h>
#include <unistd.h>
static long long now_us(void) {
  struct timeval tv;
  gettimeofday(&tv, NULL);
  return tv.tv_sec * 1000000LL + tv.tv_usec;
}
int main(void) {
  Display* d = XOpenDisplay(NULL);
  if (!d) return 1;
  Window root = DefaultRootWindow(d);
  XWindowAttributes a;
  XGetWindowAttributes(d, root, &a);
  printf("ready\n");
  fflush(stdout);
  long long give_up = now_us() + 10000000LL;
  while (now_us() < give_up) {
    long long seen = now_us();
    XImage* img = XGetImage(d, root, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
    int lit = 0;
    for (int y = 0; img && y < a.height && !lit; y += 2)
      for (int x = 0; x < a.width && !lit; x += 2)
        lit = (XGetPixel(img, x, y) & 0xFFFFFF) != 0;
    if (img) XDestroyImage(img);
    if (lit) {
      printf("%lld\n", seen);
      return 0;
    }
    usleep(1000);
  }
  printf("0\n");
  return 0;
}
EOF
cc -O2 -o "$work/first-light" "$work/first-light.c" -lX11

display=
for n in $(seq 91 140); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { display=:$n; break; }
done
[ -n "$display" ] || { echo "$0: no free display number" >&2; exit 1; }
Xvfb "$display" -screen 0 1024x768x24 -br -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.05; done
export DISPLAY=$display SDL_AUDIODRIVER=dummy

# name, command, the key that starts a game from its title screen
games=(
  "zephyrion|$game|z"
  "zephyrion-classic|$game --classic|z"
  "noiz2sa|/usr/games/noiz2sa -window|z"
  "chromium-bsu|/usr/games/chromium-bsu --window --vidmode 1|Return"
  ${also[@]+"${also[@]}"}
)

# launch [PIN...] -- COMMAND: starts a game in the background.
launch() {
  local pin=()
  while [ "$1" != -- ]; do pin+=("$1"); shift; done
  shift
  # shellcheck disable=SC2086  # the command carries its options
  "${pin[@]}" $1 >/dev/null 2>&1 &
  game_pid=$!
}
# A game that ended may wait on a message box of its own: that goes too, by its id.
stop() {
  pkill -KILL -P "$game_pid" 2>/dev/null || true
  kill "$game_pid" 2>/dev/null || true
  for _ in $(seq 20); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
  kill -KILL "$game_pid" 2>/dev/null || true
  wait "$game_pid" 2>/dev/null || true
  game_pid=
}
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# Milliseconds from the launch to the first non-black frame (nothing when none came).
first_light_ms() {
  coproc LIGHT { "$work/first-light"; }
  read -r _ <&"${LIGHT[0]}"
  local begin=${EPOCHREALTIME/./} lit
  launch "$@"
  read -r lit <&"${LIGHT[0]}"
  wait "$LIGHT_PID" 2>/dev/null || true
  [ "$lit" -gt 0 ] && echo $(((lit - begin) / 1000))
  sleep 0.5
  stop
  sleep 1  # the X server tears the last client down before the next start
}

# Plays a game for $play seconds; prints CPU-s per s, peak RSS in MB and mapped libraries.
play_figures() {
  launch -- "$1"
  local window
  window=$(xdotool search --sync --onlyvisible --pid "$game_pid" 2>/dev/null | head -1 || true)
  [ -n "$window" ] && xdotool windowfocus "$window" 2>/dev/null || true
  sleep 1
  xdotool key "$2"
  sleep 0.5
  local before from end after to hwm_kb libs
  before=$(cpu_ticks "$game_pid")
  from=${EPOCHREALTIME/./}
  xdotool keydown z
  end=$((SECONDS + play))
  while [ $SECONDS -lt $end ] && kill -0 "$game_pid" 2>/dev/null; do
    xdotool keydown Left; sleep 0.4; xdotool keyup Left
    xdotool keydown Right; sleep 0.4; xdotool keyup Right
  done
  xdotool keyup z
  after=$(cpu_ticks "$game_pid")
  to=${EPOCHREALTIME/./}
  hwm_kb=$(sed -n 's/^VmHWM:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$game_pid/status")
  libs=$(awk '$6 ~ /\.so(\.[0-9.]+)?$/ { print $6 }' "/proc/$game_pid/maps" | sort -u | wc -l)
  stop
  awk -v c=$((after - before)) -v hz="$(getconf CLK_TCK)" -v us=$((to - from)) -v kb="$hwm_kb" \
    -v libs="$libs" 'BEGIN { printf "%.3f %.1f %d\n", c / hz / (us / 1e6), kb / 1024, libs }'
}

for round in $(seq "$rounds"); do
  echo "round $round of $rounds" >&2
  for entry in "${games[@]}"; do
    IFS='|' read -r name command start_key <<<"$entry"
    first_light_ms -- "$command" >>"$work/$name.start" || true
    first_light_ms taskset -c "$cpu" -- "$command" >>"$work/$name.start1" || true
    play_figures "$command" "$start_key" >>"$work/$name.play"
  done
done

# "median (lowest–highest)" of a column of numbers.
spread() {
  sort -n | awk '{ v[NR] = $1 } END {
    if (NR == 0) { print "n/a"; exit }
    m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "%g (%g–%g)\n", m, v[1], v[NR] }'
}
median_of() { spread | cut -d' ' -f1; }

printf '%-17s %20s %20s %20s %20s %10s\n' game "start-up ms" "one core ms" "CPU-s per s" \
  "peak RSS MB" libraries
keys=()
for entry in "${games[@]}"; do
  name=${entry%%|*}
  printf '%-17s %20s %20s %20s %20s %10s\n' "$name" "$(spread <"$work/$name.start")" \
    "$(spread <"$work/$name.start1")" "$(cut -d' ' -f1 "$work/$name.play" | spread)" \
    "$(cut -d' ' -f2 "$work/$name.play" | spread)" "$(cut -d' ' -f3 "$work/$name.play" | median_of)"
  key=${name//-/_}
  keys+=("${key}_start=$(median_of <"$work/$name.start")"
    "${key}_start1=$(median_of <"$work/$name.start1")"
    "${key}_cpu=$(cut -d' ' -f1 "$work/$name.play" | median_of)"
    "${key}_rss=$(cut -d' ' -f2 "$work/$name.play" | median_of)"
    "${key}_libs=$(cut -d' ' -f3 "$work/$name.play" | median_of)")
done
echo "(medians of $rounds rounds, lowest–highest in brackets; $play s of play)"
echo "${keys[*]}"
