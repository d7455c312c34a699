#!/usr/bin/env bash
# Zephyrion side by side with two shoot-'em-ups that Linux players already run, Debian's
# noiz2sa (SDL, software) and chromium-bsu (OpenGL), in one run under one Xvfb display:
# each starts three times (time to its first non-black frame, seen by a small X11 poller
# built here), then is played for a while with xdotool (CPU seconds per second of play
# and peak RSS, both from /proc).
#
#   scripts/compare-peers.sh [--game PATH] [--play SECONDS] [--cpu N]
#
# scripts/install-deps.sh --peers installs the two peers when they are missing; nothing
# else installs them. --cpu pins every game to that one core. Sound goes to SDL's dummy
# driver (chromium-bsu's OpenAL finds no device and stays silent).
set -euo pipefail

game=build/release/bin/zephyrion
play=25
cpu=
while [ $# -gt 0 ]; do
  case "$1" in
    --game) game=$2; shift 2 ;;
    --play) play=$2; shift 2 ;;
    --cpu) cpu=$2; shift 2 ;;
    *) echo "usage: $0 [--game PATH] [--play SECONDS] [--cpu N]" >&2; exit 2 ;;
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

pin=()
[ -n "$cpu" ] && pin=(taskset -c "$cpu")

# name, command, the key that starts a game from its title screen
games=(
  "zephyrion|$game|z"
  "noiz2sa|/usr/games/noiz2sa -window|z"
  "chromium-bsu|/usr/games/chromium-bsu --window --vidmode 1|Return"
)

launch() {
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
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

printf '%-14s %14s %14s %22s\n' game "CPU-s per s" "peak RSS MB" "first non-black ms"
for entry in "${games[@]}"; do
  IFS='|' read -r name command start_key <<<"$entry"
  : >"$work/starts"
  for _ in 1 2 3; do
    coproc LIGHT { "$work/first-light"; }
    read -r _ <&"${LIGHT[0]}"
    begin=${EPOCHREALTIME/./}
    launch "$command"
    read -r lit <&"${LIGHT[0]}"
    wait "$LIGHT_PID" 2>/dev/null || true
    [ "$lit" -gt 0 ] && echo $(((lit - begin) / 1000)) >>"$work/starts"
    sleep 0.5
    stop
    sleep 1  # the X server tears the last client down before the next start
  done
  start_ms=$(median <"$work/starts")

  launch "$command"
  window=$(xdotool search --sync --onlyvisible --pid "$game_pid" 2>/dev/null | head -1 || true)
  [ -n "$window" ] && xdotool windowfocus "$window" 2>/dev/null || true
  sleep 1
  xdotool key "$start_key"
  sleep 0.5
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
  stop
  awk -v c=$((after - before)) -v hz="$(getconf CLK_TCK)" -v us=$((to - from)) -v kb="$hwm_kb" \
    -v n="$name" -v s="${start_ms:-n/a}" \
    'BEGIN { printf "%-14s %14.3f %14.1f %22s\n", n, c / hz / (us / 1e6), kb / 1024, s }'
done
