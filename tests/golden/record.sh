#!/usr/bin/env bash
# Records the golden replays again: each input script of goldens.txt is played by the
# simulator into its replay, and goldens.txt gets the line that the replay's playback
# prints. Only for a change that is meant to change the game (see CONTRIBUTING.md).
#
#   tests/golden/record.sh ZEPHYRION-SIM [DATA]     (make golden: the release build)
set -euo pipefail
sim=${1:?usage: record.sh ZEPHYRION-SIM [DATA]}
data=${2:-$(dirname "$sim")/Data}
here=$(cd "$(dirname "$0")" && pwd)
manifest=$here/goldens.txt

commit=$(git -C "$here" rev-parse --short HEAD)
changes=$(git -C "$here" status --porcelain --untracked-files=no -- ':/' ":(exclude,top)tests")  # the tests do not play the game
next=$(mktemp)
trap 'rm -f "$next"' EXIT
moved=0
while IFS= read -r line; do
  if [[ $line == "# Recorded at commit "* ]]; then continue; fi
  if [[ $line == "#"* || -z $line ]]; then
    echo "$line" >>"$next"
    continue
  fi
  read -r name seed slots before <<<"$line"
  "$sim" --data "$data" --seed "$seed" --ticks "$slots" --input "$here/$name.txt" \
    --record "$here/$name.replay" --checksum-every 30 >/dev/null
  after=$("$sim" --data "$data" --replay "$here/$name.replay")
  # Where the game ends (its stage, and whether it still runs) is what the script was
  # made to reach; the score may move.
  if [[ $before != "-" && "${before#* score=* }" != "${after#* score=* }" ]]; then
    echo "$name: it ended with '$before', now with '$after': its script no longer reaches its point" >&2
    moved=1
  fi
  printf '%-12s %-5s %-6s %s\n' "$name" "$seed" "$slots" "$after" >>"$next"
  echo "$name: $after"
done <"$manifest"
{
  echo "# Recorded at commit $commit${changes:+ with changes not yet committed}."
  cat "$next"
} >"$manifest"
exit $moved
