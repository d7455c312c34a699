#!/usr/bin/env bash
# The simulator as a program: its summary line, its trace, a screenshot, a script error
# and a load failure, each with its exit status.
set -euo pipefail
sim=$1
data=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

printf 'hold 3-4 Button1\n' >"$work/start.txt"
out=$("$sim" --data "$data" --seed 7 --ticks 120 --input "$work/start.txt" \
  --trace "$work/trace.jsonl" --trace-every 50 --screenshot 100:"$work/shot.png")
[[ "$out" == "ticks=120 score="*" stage=0 playing=true sprites="* ]] || fail "summary: $out"
[[ $(wc -l <"$work/trace.jsonl") -eq 3 ]] || fail "ticks 50, 100 and the last are traced"
head -c 40 "$work/trace.jsonl" | grep -q '^{"tick":50,"lag":' || fail "trace line starts with tick and lag"
grep -q '"type":"music","player":"BGM1","op":"play"' "$work/trace.jsonl" || fail "events of untraced ticks are carried"
[[ $(head -c 8 "$work/shot.png" | od -An -tx1 | tr -d ' \n') == 89504e470d0a1a0a ]] || fail "screenshot is a PNG"

printf 'hold 1 Up\nhold 2 Sideways\n' >"$work/bad.txt"
set +e
err=$("$sim" --data "$data" --input "$work/bad.txt" 2>&1 >/dev/null); status=$?
set -e
[[ $status -eq 2 ]] || fail "a malformed script exits 2, not $status"
[[ "$err" == *"line 2"*"'Sideways' is no input state"* ]] || fail "error names the line: $err"

printf 'set 2 Lives 5\n' >"$work/set.txt"
set +e
err=$("$sim" --data "$data" --input "$work/set.txt" --record "$work/set.replay" 2>&1 >/dev/null); status=$?
set -e
[[ $status -eq 2 && "$err" == *"'set' cannot be recorded"* ]] || fail "a recording refuses set: $status $err"

printf 'hold 2 Button3\n' | "$sim" --data "$data" --input - --ticks 50 | grep -q '^ticks=2 ' \
  || fail "Esc on the title ends the run at once"

# A practice asked for wrongly is refused before anything is loaded or written.
printf 'hold 1 Up\n' >"$work/few.txt"
set +e
err=$("$sim" --data "$data" --input "$work/few.txt" --ships 2 --record "$work/wrong.replay" 2>&1 >/dev/null)
status=$?
set -e
[[ $status -eq 2 && "$err" == *"--ships goes with --practice"* && ! -e "$work/wrong.replay" ]] ||
  fail "--ships without --practice is refused first ($status: $err)"
set +e
err=$("$sim" --data "$data" --practice boss1 --replay "$work/none.replay" 2>&1 >/dev/null); status=$?
set -e
[[ $status -eq 2 && "$err" == *"--practice and --replay exclude each other"* ]] ||
  fail "--practice with --replay is refused ($status: $err)"

mkdir "$work/broken" && cp -r "$data"/. "$work/broken" && rm "$work/broken/Sounds.dxw"
set +e
"$sim" --data "$work/broken" --ticks 10 >/dev/null 2>&1; status=$?
set -e
[[ $status -eq 1 ]] || fail "a load failure exits 1, not $status"
# A recorded run plays back to the same game; a replay that differs is reported.
printf 'hold 3-4 Button1\nhold 10-700 Button1,Left\nhold 701-1300 Right,Button2\nhold 900 Button10\nclick 950\nfocus 1000 off\nfocus 1010 on\n' >"$work/play.txt"
"$sim" --data "$data" --seed 11 --ticks 1300 --input "$work/play.txt" --record "$work/run.replay" >"$work/recorded.txt"
played=$("$sim" --data "$data" --replay "$work/run.replay") || fail "the replay does not match its recording"
[[ "$played" == replayed=*" score=$(sed 's/.* score=\([0-9]*\).*/\1/' "$work/recorded.txt") "* ]] || fail "replay ends elsewhere: $played"
# Flip the fire button of one tick early in the run (a tick record is 13 bytes).
python3 - "$work/run.replay" <<'PY'
import sys
path = sys.argv[1]
data = bytearray(open(path, "rb").read())
header = 8 + 4 + 4 + 4 + int.from_bytes(data[16:20], "little")
at, ticks = header, 0
while at < len(data):
    tag = data[at]
    if tag == ord("T"):
        ticks += 1
        if ticks == 20:
            data[at + 3] ^= 1 << 4  # Button1 is state 4
            break
    at += {ord("C"): 1, ord("F"): 2, ord("T"): 13, ord("H"): 13}[tag]
open(path, "wb").write(data)
PY
set +e
err=$("$sim" --data "$data" --replay "$work/run.replay" 2>&1 >/dev/null); status=$?
set -e
[[ $status -eq 3 ]] || fail "a replay that differs exits 3, not $status"
[[ "$err" == *"differs from the recording by tick 600"* ]] || fail "the divergence is reported: $err"
# The recording game's name comes from the file: printed with its escape sequences
# escaped, it cannot clear the terminal or retitle its window.
python3 - "$work/run.replay" <<'PY'
import sys
path = sys.argv[1]
data = bytearray(open(path, "rb").read())
name = b"evil\x1b[2J\x1b]0;owned\x07"
at = 20 + int.from_bytes(data[16:20], "little")
open(path, "wb").write(data[:16] + len(name).to_bytes(4, "little") + name + data[at:])
PY
set +e
err=$("$sim" --data "$data" --replay "$work/run.replay" 2>&1 >/dev/null)
set -e
[[ "$err" == *'recorded by evil\x1b[2J\x1b]0;owned\x07,'* && "$err" != *$'\e'* ]] ||
  fail "the build name is not escaped: $err"

set +e
err=$("$sim" --data '' --ticks 5 2>&1 >/dev/null); status=$?
set -e
[[ $status -eq 2 && "$err" == *"--data"* ]] || fail "--data '' is an error, not the default folder ($status: $err)"

# Without a trace the events of the ticks are dropped: memory stays flat however long the
# run (it grew by 1.7 KB a tick; the margin is for the sanitizers' quarantine).
peak_kb() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1; }
short=$(peak_kb "$sim" --data "$data" --ticks 1000)
long=$(peak_kb "$sim" --data "$data" --ticks 100000)
((long - short < 50000)) || fail "100,000 ticks took $((long - short)) kB more than 1,000"

# Replays: a header, then records.
replay() {
  python3 - "$@" <<'PY'
import struct, sys
records = {"clicks": b"C" * 5_000_000,
           "stuck": b"F\x00" + b"T" + struct.pack("<HQbb", 17, 0, 0, 0),
           "early": b"H" + bytes(12)}[sys.argv[1]]
open(sys.argv[2], "wb").write(b"ZREPLAY\0" + struct.pack("<III", 1, 5, 0) + records)
PY
}
# A replay takes a small multiple of its file's memory, 5 MB of clicks: little more than
# their size, some more with the sanitizers (when each record was kept, 54 times the size).
replay clicks "$work/clicks.replay"
clicks=$(peak_kb "$sim" --data "$data" --replay "$work/clicks.replay")
((clicks - short < 60000)) || fail "a 5 MB replay took $((clicks - short)) kB"

# A playback always ends: a tick after the focus was lost can never be taken.
replay stuck "$work/stuck.replay"
set +e
err=$(timeout 10 "$sim" --data "$data" --replay "$work/stuck.replay" 2>&1 >/dev/null); status=$?
set -e
[[ $status -eq 3 ]] || fail "a replay the game cannot take exits 3, not $status"
[[ "$err" == *"cannot go on after tick 0: the window has lost the focus"* ]] || fail "no reason: $err"

# A checksum before any tick is a malformed file, named by its offset.
replay early "$work/early.replay"
set +e
err=$("$sim" --data "$data" --replay "$work/early.replay" 2>&1 >/dev/null); status=$?
set -e
[[ $status -eq 1 ]] || fail "a malformed replay exits 1, not $status"
[[ "$err" == *"offset 20: a checksum record before the first tick"* ]] || fail "no offset: $err"
echo "simulator: all checks passed"
