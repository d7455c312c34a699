#!/usr/bin/env bash
# The simulator and the pack tool with files they must not trust and disks that fill up:
# special files in place of the Data files or of the files they write, a full or small
# disk under everything they write, and too little memory. Each ends at once with a
# message and status 1, destroys nothing and never passes a cut file as a whole one.
#
#   files_test.sh ZEPHYRION_SIM ZEPHYRION_PACK DATA_DIR SANITIZERS
set -uo pipefail
sim=$1
pack=$2
data=$3
sanitizers=$4
source "$(dirname "$0")/../support/small_disk.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# refused WHAT MESSAGE COMMAND...: the command ends with status 1 and the message on
# stderr.
refused() {
  local what=$1 message=$2 err status
  shift 2
  err=$("$@" 2>&1 >/dev/null)
  status=$?
  [[ $status -eq 1 ]] || fail "$what: status $status, not 1 ($err)"
  [[ $err == *"$message"* ]] || fail "$what: the message does not say '$message': $err"
}

# Special files in place of the files the simulator writes: refused, and left as they were.
# (Without a limit, a write to a FIFO or a read from one would wait for ever.)
mkfifo "$work/fifo"
ln -s /dev/null "$work/null"
mkdir "$work/folder"
refused "--record to a FIFO" "cannot write '$work/fifo': it is a FIFO, not a regular file" \
  timeout 20 "$sim" --data "$data" --ticks 5 --record "$work/fifo"
refused "--trace to /dev/null" "'$work/null': it is a character device, not a regular file" \
  timeout 20 "$sim" --data "$data" --ticks 5 --trace "$work/null"
refused "--screenshot to a folder" "'$work/folder': it is a folder, not a regular file" \
  timeout 20 "$sim" --data "$data" --ticks 5 --screenshot "2:$work/folder"
[[ -p $work/fifo && -L $work/null && -d $work/folder ]] || fail "a special file was replaced"

# A Data file that is a FIFO or /dev/zero: a load failure, not a hang or a flood.
for special in fifo zero; do
  rm -rf "$work/data" && cp -r "$data" "$work/data"
  rm "$work/data/Images2.dxg"
  if [[ $special == fifo ]]; then mkfifo "$work/data/Images2.dxg"; else ln -s /dev/zero "$work/data/Images2.dxg"; fi
  kind=$([[ $special == fifo ]] && echo "a FIFO" || echo "a character device")
  refused "Images2.dxg as $special" "Images2.dxg': it is $kind, not a regular file" \
    timeout 20 "$sim" --data "$work/data" --ticks 5
done

# A full disk: nothing is taken for written that was not.
mkdir "$work/disk"
printf 'hold 3-4 Button1\nhold 10-3000 Button1,Left\n' >"$work/play.txt"
refused "--record on a disk that fills" "cannot write '$work/disk/run.zrp': " \
  small_disk "$work/disk" 16 "$sim" --data "$data" --seed 3 --ticks 3000 --input "$work/play.txt" \
  --record "$work/disk/run.zrp"
refused "--trace on a disk that fills" "cannot write '$work/disk/trace.jsonl': " \
  small_disk "$work/disk" 16 "$sim" --data "$data" --ticks 3000 --trace "$work/disk/trace.jsonl"
refused "--screenshot on a full disk" "cannot write '$work/disk/shot.png': " \
  small_disk "$work/disk" 0 "$sim" --data "$data" --ticks 5 --screenshot "2:$work/disk/shot.png"
refused "the simulator's summary on a full disk" "cannot write standard output: " \
  small_disk "$work/disk" 0 sh -c '"$@" >"$0/summary.txt"' "$work/disk" "$sim" --data "$data" --ticks 5
refused "list --json on a full disk" "cannot write standard output: " \
  small_disk "$work/disk" 0 sh -c '"$@" >"$0/list.json"' "$work/disk" "$pack" list --json "$data/Images3.dxg"
refused "unpack on a full disk" "cannot write '$work/disk/images/" \
  small_disk "$work/disk" 0 "$pack" unpack "$data/Images3.dxg" "$work/disk/images"
"$pack" unpack "$data/Images3.dxg" "$work/images" >/dev/null || fail "cannot unpack Images3.dxg"
# A failed pack leaves neither the list nor a piece of it.
mkdir "$work/packed"
out=$(small_disk "$work/packed" 64 sh -c '"$@"; echo "status $?"; ls -A "$0"' "$work/packed" \
  "$pack" pack "$work/images" "$work/packed/Images3.dxg" 2>&1)
[[ $out == *"cannot write '$work/packed/Images3.dxg': "*"status 1" ]] ||
  fail "pack on a disk that fills (nothing may be left): $out"

# Too little memory: whatever runs out first, the message says that memory ran out. (The
# sanitizers reserve more address space than any limit here allows.)
if [[ -z $sanitizers ]]; then
  for kb in $(seq 160000 -10000 20000); do
    err=$( (ulimit -v "$kb" && "$sim" --data "$data" --ticks 1) 2>&1 >/dev/null)
    status=$?
    ((status == 0)) && continue
    ((status == 127)) && break  # the libraries themselves did not fit
    [[ $status -eq 1 && $err == *"memory ran out"* ]] || fail "at $kb KB: status $status: $err"
    break
  done
fi
echo "files ($small_disk_kind): all checks passed"
