#!/usr/bin/env bash
# Runs zephyrion-bench (its scenes, its drawing primitives and its whole games), the
# simulator over a whole final battle, scripts/measure-startup.sh and (unless PEERS=0)
# scripts/compare-peers.sh, and writes docs/performance.md from their figures, with the
# targets they meet or miss, followed by tools/bench/performance-notes.md (the record of
# what was changed and why).
#
#   tools/bench/write-report.sh BIN_DIR [OUTPUT]     (make bench calls it)
#
# Environment: CPU (the core everything is pinned to, default 0), REPS (repetitions of
# each benchmark, default 9), ROUNDS (rounds of the comparison, default 7: over five the
# start-ups' medians swung more than the games differ), ALSO (one more game for the
# comparison, as 'NAME|COMMAND|START_KEY': an older build, say), PEERS (0 skips the
# comparison with other games). The web build's figures come in when it has been built
# and tested (make web test-web).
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
# Three runs: the CSV output wants the same counters in every row. The whole games keep
# every repetition's row, for the longest slot of all of them.
for set in '^(tick|frame)/' '^draw/' '^play/'; do
  only_aggregates=true
  [ "$set" = '^play/' ] && only_aggregates=false
  ZEPHYRION_DATA=$bin/Data ZEPHYRION_GOLDEN=$root/tests/golden taskset -c "$cpu" \
    "$bin/zephyrion-bench" --benchmark_filter="$set" --benchmark_repetitions="$reps" \
    --benchmark_report_aggregates_only="$only_aggregates" \
    --benchmark_format=csv 2>"$work/bench.err" >>"$work/bench.csv"
done
# The simulator over the golden open-route final battle (F7 to the perfect clear): the
# processor time of the whole replay less that of its first 100 ticks (loading, the first
# pictures), over the ticks between. The least of the runs: what the machine's other work
# added is no cost of the game's.
echo "simulator throughput: $reps runs"
golden=$root/tests/golden
sim_ticks=$(awk '$1 == "final-core" { print $3 }' "$golden/goldens.txt")
sim_seconds() {
  perf stat -x, -e task-clock -o "$work/sim.perf" "$bin/zephyrion-sim" --data "$bin/Data" \
    --seed 7 --ticks "$1" --input "$golden/final-core.txt" >/dev/null 2>&1
  awk -F, '$3 ~ /^task-clock/ { printf "%.6f\n", $1 / 1000 }' "$work/sim.perf"
}
sim_rate=n/a
if command -v perf >/dev/null && sim_seconds 100 >/dev/null; then
  for _ in $(seq "$reps"); do sim_seconds "$sim_ticks"; done | sort -n >"$work/sim.whole"
  for _ in $(seq "$reps"); do sim_seconds 100; done | sort -n >"$work/sim.start"
  sim_rate=$(awk -v n="$sim_ticks" -v whole="$(head -1 "$work/sim.whole")" \
    -v start="$(head -1 "$work/sim.start")" 'BEGIN { printf "%.0f", (n - 100) / (whole - start) }')
fi

echo "start-up and memory in a window"
"$root/scripts/measure-startup.sh" --game "$bin/zephyrion" --cpu "$cpu" | tee "$work/startup"
if [ "${PEERS:-1}" != 0 ]; then
  echo "side by side with noiz2sa and chromium-bsu"
  "$root/scripts/compare-peers.sh" --game "$bin/zephyrion" --cpu "$cpu" --rounds "${ROUNDS:-7}" \
    ${ALSO:+--also "$ALSO"} | tee "$work/peers"
fi
web=$root/build/web
if [ -f "$web/zephyrion.wasm" ] && [ -d "$root/build/web-tests/node_modules" ]; then
  echo "the web build in headless Chromium"
  NODE_PATH=$root/build/web-tests/node_modules ZEPHYRION_WEB=$web \
    node "$root/tests/web/measure.js" | tee "$work/web"
fi

# The median row of one benchmark: microseconds and its last counter (the sprites, or the
# longest slot of a whole game).
median_of() {
  awk -F, -v want="^\"$1/iterations:[0-9]+/manual_time_median\"$" -v plain="\"$1_median\"" '
    $1 ~ want || $1 == plain {
      t = $3; if ($5 == "ns") t /= 1000; if ($5 == "ms") t *= 1000
      printf "%s %s\n", t, ($NF == "" ? "-" : $NF)
    }' "$work/bench.csv"
}
# The longest slot of a whole game in any of its repetitions, in milliseconds.
longest_of() {
  awk -F, -v want="^\"$1/iterations:[0-9]+/manual_time\"$" '
    $1 ~ want && $NF + 0 > most { most = $NF + 0 }
    END { printf "%.2f\n", most }' "$work/bench.csv"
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
  echo "| Scene | Sprites | Tick | Frame | Tick + frame | Tick + frame, enhanced look |"
  echo "|---|---:|---:|---:|---:|---:|"
  for scene in title stage6_busy boss5a_volleys final_last_core final_shield \
    bullets_500 bullets_1000 bullets_2000 bullets_3000; do
    read -r tick sprites < <(median_of "tick/$scene")
    read -r frame _ < <(median_of "frame/$scene")
    both=$(awk -v a="$tick" -v b="$frame" 'BEGIN { print a + b }')
    read -r tick_e _ < <(median_of "tick/$scene/enhanced")
    read -r frame_e _ < <(median_of "frame/$scene/enhanced")
    enhanced=$(awk -v a="$tick_e" -v b="$frame_e" 'BEGIN { print a + b }')
    declare "both_$scene=$both" "both_${scene}_enhanced=$enhanced"
    printf '| %s | %.0f | %s | %s | %s | %s |\n' "$scene" "$sprites" "$(with_shares "$tick")" \
      "$(with_shares "$frame")" "$(with_shares "$both")" "$(with_shares "$enhanced")"
  done
  echo
  echo "The scenes: the title screen; the last stage past StageProgress 350 with the ship"
  echo "firing; the fifth boss's fortress (TBoss5a) with its volleys; the open route's last"
  echo "core (TFinal) with about 50 winds, a star shower, the last bosses and the tower; the"
  echo "shield route with its six bosses; and bullet hell: 500 to 3,000 enemy shots drifting"
  echo "over the screen with the ship and 40 of its shots flying up through them (the sprites"
  echo "that check hits in play). The ship is kept out of harm (not Collidable) so that every"
  echo "repetition measures the same scene. Times are the processor time of the game's"
  echo "thread, so that what other programs take from the core does not count."
  echo
  echo "## The longest tick and frame of whole games"
  echo
  echo "The same program's \`play/\` benchmarks: a whole game on the headless host, each"
  echo "iteration one frame slot (its tick and its frame, with every first decode and load"
  echo "they bring), timed as above: the golden replays of the final battle (\`final-core\`,"
  echo "F7 to the perfect clear; \`final-dark\`, a whole game from the first stage through"
  echo "the six bosses and the stage after each to the dark route's end) and ten seconds of"
  echo "every stage from the title's keys, the key read in the title's second frame. The"
  echo "median slot, the median over the repetitions of each one's longest slot, and the"
  echo "longest of all repetitions, in ms; the budget is 8 ms."
  echo
  echo "| Game | Median, classic | Longest, classic | Median, enhanced | Longest, enhanced (of all) |"
  echo "|---|---:|---:|---:|---:|"
  longest_enhanced=0
  for game in final_core final_dark start_F1 start_F2 start_F3 start_F4 start_F5 start_F6 \
    start_F7; do
    read -r median longest < <(median_of "play/$game")
    read -r median_e longest_e < <(median_of "play/$game/enhanced")
    most_e=$(longest_of "play/$game/enhanced")
    longest_enhanced=$(awk -v a="$longest_enhanced" -v b="$most_e" 'BEGIN { print (b > a ? b : a) }')
    awk -v g="$game" -v m="$median" -v l="$longest" -v me="$median_e" -v le="$longest_e" \
      -v mo="$most_e" 'BEGIN { printf "| %s | %.3f | %.2f | %.3f | %.2f (%.2f) |\n", g, m / 1000, l, me / 1000, le, mo }'
  done
  echo
  echo "The longest slot of any game in the enhanced look: **$longest_enhanced ms**"
  echo "($(awk -v l="$longest_enhanced" 'BEGIN { print (l < 8 ? "within" : "over") }') the 8 ms budget)."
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
  echo
  echo "## The simulator"
  echo
  echo "\`zephyrion-sim --seed 7 --ticks $sim_ticks --input tests/golden/final-core.txt\`: the"
  echo "golden open-route final battle, F7 to the perfect clear, without a trace or a"
  echo "screenshot. The least processor time (\`perf stat -e task-clock\`) of $reps runs less the"
  echo "least of $reps runs cut after 100 ticks (loading, the first pictures), over the ticks"
  echo "between: **$sim_rate ticks/s**."
  if [ -f "$work/peers" ]; then
    echo
    echo "## Side by side with other games"
    echo
    echo "\`scripts/compare-peers.sh --game $shown_bin/zephyrion --cpu \${CPU:-0} --rounds ${ROUNDS:-7}\`:"
    echo "one Xvfb display; in each round every game is started twice (free to use every core,"
    echo "and pinned to one core) and timed to its first non-black frame, then played with"
    echo "xdotool for 20 s from its title (CPU, the peak of its resident memory and the shared"
    echo "libraries it maps, from /proc). Medians of the rounds, lowest–highest in brackets:"
    echo
    echo '```'
    # The table alone: the peers' installation, when it runs, prints before it.
    sed -n '/^game /,$p' "$work/peers" | grep -v '='
    echo '```'
    # shellcheck disable=SC2046  # the key=value pairs of the last line
    declare $(tail -1 "$work/peers")
    verdict() { awk "BEGIN { exit !($1) }" && echo met || echo "**missed**"; }
    echo
    echo "## Targets"
    echo
    echo "Zephyrion in its default, enhanced look, and (in brackets) in its classic look, which"
    echo "draws what the original drew."
    echo
    echo "| Figure | Target | This run | Enhanced | Classic |"
    echo "|---|---|---|---|---|"
    echo "| start-up to the first frame, free | below noiz2sa's ($noiz2sa_start ms) | $zephyrion_start ms (classic $zephyrion_classic_start ms) | $(verdict "$zephyrion_start < $noiz2sa_start") | $(verdict "$zephyrion_classic_start < $noiz2sa_start") |"
    echo "| start-up to the first frame, one core | below noiz2sa's ($noiz2sa_start1 ms) | $zephyrion_start1 ms ($zephyrion_classic_start1 ms) | $(verdict "$zephyrion_start1 < $noiz2sa_start1") | $(verdict "$zephyrion_classic_start1 < $noiz2sa_start1") |"
    echo "| peak memory over 20 s of play | below noiz2sa's ($noiz2sa_rss MB) | $zephyrion_rss MB ($zephyrion_classic_rss MB) | $(verdict "$zephyrion_rss < $noiz2sa_rss") | $(verdict "$zephyrion_classic_rss < $noiz2sa_rss") |"
    ratio() { awk -v a="$1" -v b="$noiz2sa_cpu" 'BEGIN { printf "%.2f", a / b }'; }
    echo "| CPU at 60 frames/s | at most 0.5 × noiz2sa's ($noiz2sa_cpu CPU-s/s) | $zephyrion_cpu CPU-s/s, $(ratio "$zephyrion_cpu") × ($zephyrion_classic_cpu, $(ratio "$zephyrion_classic_cpu") ×) | $(verdict "$zephyrion_cpu <= 0.5 * $noiz2sa_cpu") | $(verdict "$zephyrion_classic_cpu <= 0.5 * $noiz2sa_cpu") |"
    echo "| shared libraries mapped in play | fewer than noiz2sa ($noiz2sa_libs; chromium-bsu $chromium_bsu_libs) | $zephyrion_libs ($zephyrion_classic_libs) | $(verdict "$zephyrion_libs < $noiz2sa_libs") | $(verdict "$zephyrion_classic_libs < $noiz2sa_libs") |"
    echo "| simulator, whole final battle | at least 50,000 ticks/s | $sim_rate ticks/s | $(verdict "\"$sim_rate\" != \"n/a\" && $sim_rate >= 50000") | |"
    echo "| longest tick + frame, final battles and stage starts | below 8 ms | $longest_enhanced ms enhanced | $(verdict "$longest_enhanced < 8") | |"
    echo "| bullet hell, 3,000 shots, tick + frame | below 4.2 ms | $(awk -v us="$both_bullets_3000" 'BEGIN { printf "%.2f", us / 1000 }') ms classic, $(awk -v us="$both_bullets_3000_enhanced" 'BEGIN { printf "%.2f", us / 1000 }') ms enhanced ($(awk -v a="$both_bullets_3000" -v b="$both_bullets_500" 'BEGIN { printf "%.1f", a / b }') × the 500 shots) | $(verdict "$both_bullets_3000_enhanced < 4167") | $(verdict "$both_bullets_3000 < 4167") |"
  fi
  if [ -f "$work/web" ]; then
    echo
    echo "## The web build"
    echo
    echo "\`tests/web/measure.js\`: the files the page downloads from a local server, in bytes"
    echo "as they are and with gzip, and the time from the start of the page's load to its first"
    echo "frame on the canvas, in headless Chromium, not pinned: a first visit's, each in a fresh"
    echo "browser context (no cache), and the same visitor's next visit, once the service worker has"
    echo "kept every file (the service worker itself, \`sw.js\`, 4 KB, is fetched beside these):"
    echo
    echo '```'
    cat "$work/web"
    echo '```'
    echo
    echo "A first visit waits for the service worker to take the page over before it fetches the game"
    echo "(about 70 ms more than the 129 ms it took without one), so that the game's 5.9 MB are"
    echo "downloaded once, into the worker's cache, rather than again by the worker. The enhanced"
    echo "title's music loop goes to the page at 64 kbit/s (the game's tracks at 80), which keeps the"
    echo "download within 6 MB."
  fi
  echo
  cat "$here/performance-notes.md"
} >"$out"
echo "wrote $out"
