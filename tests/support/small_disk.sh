# small_disk DIR KB COMMAND...: runs COMMAND with DIR on a file system that holds KB
# kilobytes; with KB 0 it is full before COMMAND starts. Sourced by the test scripts.
#
# DIR is a tmpfs of that size, mounted in a mount namespace of COMMAND's own, when one can be
# made (as root, or in a user namespace): writes there fail with ENOSPC, as on a full disk,
# and the mount goes away with COMMAND, so COMMAND itself must look at what it left there.
# Elsewhere (a container that may not mount) COMMAND runs under a file size limit of KB
# (`ulimit -f`, SIGXFSZ ignored): its writes fail with EFBIG instead, but on every file it
# writes, so its output must go to pipes. small_disk_kind says which ("tmpfs" or "limit").

small_disk_namespace=()

small_disk_detect() {
  local probe
  probe=$(mktemp -d)
  if [[ $(id -u) -eq 0 ]]; then small_disk_namespace=(unshare -m); else small_disk_namespace=(unshare -rm); fi
  if "${small_disk_namespace[@]}" sh -c 'mount -t tmpfs -o size=4k tmpfs "$1"' _ "$probe" 2>/dev/null; then
    small_disk_kind=tmpfs
  else
    small_disk_kind=limit
  fi
  rmdir "$probe"
}

small_disk() {
  local dir=$1 kb=$2
  shift 2
  if [[ $small_disk_kind == tmpfs ]]; then
    # tmpfs gives whole pages: a full one is a page with a page-long file in it.
    "${small_disk_namespace[@]}" bash -c '
      dir=$1 kb=$2
      shift 2
      mount -t tmpfs -o "size=$((kb > 0 ? kb : 4))k" tmpfs "$dir" || exit 125
      ((kb > 0)) || head -c 4096 /dev/zero >"$dir/.filler" 2>/dev/null
      exec "$@"' small_disk "$dir" "$kb" "$@"
  else
    (
      ulimit -f "$kb"
      trap '' XFSZ
      exec "$@"
    )
  fi
}

small_disk_detect
