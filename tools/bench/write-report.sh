#!/usr/bin/env bash
# Runs zephyrion-bench, scripts/measure-startup.sh and (unless PEERS=0)
# scripts/compare-peers.sh, and writes docs/performance.md from their figures followed by
# tools/bench/performance-notes.md (the record of what was changed and why).
#
#   tools/bench/write-report.sh BIN_DIR [OUTPUT]     (make bench calls it)
#
# Environment: CPU (the core everything is pinned to, default 0), REPS (repetitions of
# each benchmark, default 9), PEERS (0 skips the comparison with other games).
set -euo pipefail

bin=${1:?usage: $0 BIN_DIR [OUTPUT]}
out=${2:-docs/performance.md}
cpu=${CPU:-0}
reps=${REPS:-9}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "zephyrion-bench: $reps repetitions on cpu $cpu"
# Two runs: the CSV output wants the same counters in every row.
for set in '^(tick|frame)/' '^draw/'; do
  ZEPHYRION_DATA=$bin/Data taskset -c "$cpu" "$bin/zephyrion-bench" --benchmark_filter="$set" \
    --benchmark_repetitions="$reps" --benchmark_report_aggregates_only=true \
    --benchmark_format=csv 2>"$work/bench.err" >>"$work/bench.csv"
done
echo "start-up and memory in a window"
"$root/scripts/measure-startup.sh" --game "$bin/zephyrion" --cpu "$cpu" | tee "$work/startup"
if [ "${PEERS:-1}" != 0 ]; then
  echo "side by side with noiz2sa and chromium-bsu"
  "$root/scripts/compare-peers.sh" --game "$bin/zephyrion" | tee "$work/peers"
fi

# The median row of one benchmark: microseconds and the sprites counter.
median_of() {
  awk -F, -v want="\"$1/iterations:120/manual_time_median\"" -v plain="\"$1_median\"" '
    $1 == want || $1 == plain {
      t = $3; if ($5 == "ns") t /= 1000; if ($5 == "ms") t *= 1000
      printf "%s %s\n", t, ($NF == "" ? "-" : $NF)
    }' "$work/bench.csv"
}
# Microseconds with their shares of the 60 Hz and the 240 Hz frame: "114.3 (0.7 % / 2.7 %)".
with_shares() {
  awk -v us="$1" 'BEGIN { printf "%.1f (%.1f %% / %.1f %%)", us, us / 166.7, us / 41.7 }'
}

cpu_model=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1)
# The commands in the report run from any checkout: the programs by their path from the
# checkout when they were built inside it, the core as CPU picks it (0 unless given).
shown_bin=$bin
bin_path=$(cd "$bin" && pwd)
case "$bin_path/" in "$root"/*) shown_bin=${bin_path#"$root"/} ;; esac
pin='taskset -c ${CPU:-0}'
{
  echo "# Performance"
  echo
  echo "Written by \`make bench\` (tools/bench/write-report.sh) on $(date -u +%Y-%m-%d):"
  echo "$cpu_model, $(nproc) cores, $(uname -sr); everything pinned to one core (core"
  echo "$cpu here; \`make bench CPU=N\` picks another). Figures are medians of $reps repetitions;"
  echo "the frame budgets are 16.7 ms at 60 Hz and 4.2 ms at 240 Hz. The commands below run"
  echo "from the top of a checkout after \`make build\`."
  echo
  echo "## Tick and frame in the game's scenes"
  echo
  echo "\`ZEPHYRION_DATA=$shown_bin/Data $pin $shown_bin/zephyrion-bench --benchmark_repetitions=$reps\`"
  echo
  echo "Each repetition plays its scene afresh with the real form on the headless host and"
  echo "measures the 120 ticks that follow. *Tick*: \`MoveAll\` and \`SweepDead\` with the input"
  echo "read. *Frame*: the rest of the real \`DXTimerTimer\` (fill, banner, \`DrawAll\`, screens,"
  echo "heads-up texts, present) with the sprites held still, drawn by the software renderer."
  echo
  echo "Each figure in µs, with its share of the 60 Hz and of the 240 Hz frame in brackets."
  echo
  echo "| Scene | Sprites | Tick | Frame | Tick + frame |"
  echo "|---|---:|---:|---:|---:|"
  for scene in title stage6_busy boss5a_volleys final_last_core final_shield stress_2000; do
    read -r tick sprites < <(median_of "tick/$scene")
    read -r frame _ < <(median_of "frame/$scene")
    both=$(awk -v a="$tick" -v b="$frame" 'BEGIN { print a + b }')
    printf '| %s | %.0f | %s | %s | %s |\n' "$scene" "$sprites" "$(with_shares "$tick")" \
      "$(with_shares "$frame")" "$(with_shares "$both")"
  done
  echo
  echo "The scenes: the title screen; the last stage past StageProgress 350 with the ship"
  echo "firing; the fifth boss's fortress (TBoss5a) with its volleys; the open route's last"
  echo "core (TFinal) with about 50 winds, a star shower, the last bosses and the tower; the"
  echo "shield route with its six bosses; 2,000 small sprites under the root that circle and"
  echo "each run CheckHits every tick. The ship is kept out of harm (not Collidable) so that"
  echo "every repetition measures the same scene."
  echo
  echo "## Drawing primitives"
  echo
  echo "| Benchmark | µs (of 16.7 ms / of 4.2 ms) |"
  echo "|---|---:|"
  for name in draw/fill draw/title_picture draw/ship/255 draw/ship/128 draw/text; do
    read -r t _ < <(median_of "$name")
    printf '| %s | %s |\n' "$name" "$(with_shares "$t")"
  done
  echo
  echo "## Start-up and memory in a window"
  echo
  echo "\`scripts/measure-startup.sh --game $shown_bin/zephyrion --cpu \${CPU:-0}\` (a real window under"
  echo "Xvfb; \`ZEPHYRION_MEASURE_FRAMES\` makes the game report its first presented frame):"
  echo
  echo '```'
  grep -v '=' "$work/startup"
  echo '```'
  if [ -f "$work/peers" ]; then
    echo
    echo "## Side by side with other games"
    echo
    echo "\`scripts/compare-peers.sh --game $shown_bin/zephyrion\`: one Xvfb display, each game"
    echo "started three times and played with xdotool for 25 s, not pinned:"
    echo
    echo '```'
    cat "$work/peers"
    echo '```'
  fi
  echo
  cat "$here/performance-notes.md"
} >"$out"
echo "wrote $out"
