#!/usr/bin/env bash
# Runs every fuzzer for a while, a few at a time, and fails if any of them finds a crash.
#
#   tools/fuzz/run_fuzzers.sh BIN_DIR WORK_DIR SECONDS [PARALLEL]
#
# Each fuzzer starts from its committed corpus (tools/fuzz/corpus/<target>, seeds and the
# inputs of crashes found before) and keeps what it learns in WORK_DIR/corpus/<target>,
# so later runs in the same build folder go on from there. A crash leaves its input in
# WORK_DIR/crashes; once the bug is fixed, that input belongs in the committed corpus.
set -euo pipefail
bin=$1
work=$2
seconds=$3
parallel=${4:-2}
here=$(cd "$(dirname "$0")" && pwd)
# The replay fuzzer plays the real game: fontconfig's lifelong caches are no leak of ours.
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$here/../../tests/sanitizers/lsan.supp}
targets=(image-list sound-list input-script replay)

# Crashes of an earlier run are kept aside once: this run reports only its own.
rm -rf "$work/crashes.earlier"
[[ -d "$work/crashes" ]] && mv "$work/crashes" "$work/crashes.earlier"
mkdir -p "$work/crashes" "$work/logs"
run_one() {
  local target=$1
  mkdir -p "$work/corpus/$target"
  # -timeout catches an input that hangs a reader; the fuzzer adds new inputs to the
  # first folder only, so the committed corpus stays as it is.
  "$bin/zephyrion-fuzz-$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -dict="$here/dict/$target.dict" \
    -artifact_prefix="$work/crashes/$target-" \
    "$work/corpus/$target" "$here/corpus/$target" >"$work/logs/$target.log" 2>&1
}

running=0
for target in "${targets[@]}"; do
  run_one "$target" &
  if ((++running >= parallel)); then
    wait -n || true
    ((running--))
  fi
done
wait || true

failed=0
for target in "${targets[@]}"; do
  log=$work/logs/$target.log
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  crashes=$(find "$work/crashes" -name "$target-*" | sort)
  if [[ -n "$crashes" || -z "$runs" ]]; then
    failed=1
    echo "FAIL  $target: see $log" >&2
    grep -E 'ERROR|SUMMARY|broken promise|deadly signal|Test unit written' "$log" | head -20 >&2
    [[ -n "$crashes" ]] && printf '      input: %s\n' $crashes >&2
  else
    printf 'ok    %-13s %10s runs in %ss, corpus %s inputs\n' "$target" "$runs" "$seconds" \
      "$(find "$work/corpus/$target" "$here/corpus/$target" -type f | wc -l)"
  fi
done
exit $failed
