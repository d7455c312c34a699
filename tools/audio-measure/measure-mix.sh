#!/usr/bin/env bash
# Measures the game's real mix, as a player hears it: the game runs in a window under Xvfb
# with SDL's disk audio driver, which writes what the mixer puts out to a file, once on
# the title for a few seconds and once through the boss fight of boss-fight.txt (recorded
# here as a replay with the simulator, so that both looks play the same fight), in each
# look. zephyrion-measure-mix then takes the music out of each capture and prints how the
# effects stand against it in 1-8 kHz. docs/art-style.md holds the figures.
#
#   tools/audio-measure/measure-mix.sh [BUILD [DATA]]
#
# BUILD is a build folder with the game, the simulator and zephyrion-measure-mix (default
# build/release); DATA the Data folder to measure (default BUILD/bin/Data). Needs Xvfb.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build/release}
data=${2:-$build/bin/Data}
title_seconds=8
fight_ticks=1740

work=$(mktemp -d)
xvfb_pid=
cleanup() {
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# A display of its own: Xvfb writes the number of the first free one when it is ready.
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  [[ -s "$work/display" ]] && break
  sleep 0.1
done
[[ -s "$work/display" ]] || { echo "measure-mix.sh: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")"

"$build/bin/zephyrion-sim" --data "$data" --seed 2 --ticks "$fight_ticks" \
  --input "$here/boss-fight.txt" --record "$work/boss-fight.replay" >/dev/null

# Runs the game with the disk driver writing to FILE; the rest are the game's arguments.
capture() {
  local file=$1
  shift
  mkdir -p "$work/home"
  HOME="$work/home" XDG_CONFIG_HOME="$work/home" XDG_DATA_HOME="$work/home" \
    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$file" \
    "$build/bin/zephyrion" --data "$data" --no-save "$@" 2>/dev/null
}

for look in enhanced classic; do
  flags=()
  [[ "$look" == classic ]] && flags=(--classic)
  echo "== the $look look"
  # The title shows until the program is told to end.
  capture "$work/title-$look.raw" "${flags[@]}" & game=$!
  sleep "$title_seconds"
  kill -TERM "$game"
  wait "$game" || true
  echo "-- the title, ${title_seconds} s"
  "$build/tests/zephyrion-measure-mix" "$data" "$work/title-$look.raw"
  capture "$work/fight-$look.raw" "${flags[@]}" --replay "$work/boss-fight.replay"
  echo "-- the boss fight, $fight_ticks ticks"
  "$build/tests/zephyrion-measure-mix" "$data" "$work/fight-$look.raw"
done
