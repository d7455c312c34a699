#!/usr/bin/env bash
# When scripts/debian-source.sh fetches a package again, on a cache of its own and a stand-in
# for Debian's mirror: apt-get, apt-cache, apt-helper and dpkg-source are shims first on the
# path that log their calls and unpack a small fake source, so the test needs no network.
# A damaged cache, or one of another version than the one asked for, is fetched again; a
# whole one of that version is not; a fetch that fails says why and leaves the cache as it was.
set -euo pipefail
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir "$work/bin"
export SHIM_LOG=$work/calls SHIM_OFFERED="2.26.5+dfsg-1" SHIM_OFFLINE='' SHIM_SLOW=''
cat >"$work/bin/apt-get" <<'SHIM'
#!/usr/bin/env bash
echo "apt-get $*" >>"$SHIM_LOG"
case " $* " in
  *" update "*) [ -z "$SHIM_OFFLINE" ] || { echo "E: cannot reach the mirror"; exit 100; } ;;
  *" source --print-uris "*)
    request=${*: -1} version=${request#*=}
    grep -qxF "$version" <<<"${SHIM_OFFERED// /$'\n'}" || exit 100
    echo "'http://mirror/libsdl2_$version.dsc' libsdl2_$version.dsc 10 SHA256:00" ;;
esac
SHIM
cat >"$work/bin/apt-cache" <<'SHIM'
#!/usr/bin/env bash
for version in $SHIM_OFFERED; do printf 'Package: libsdl2\nVersion: %s\n\n' "$version"; done
SHIM
# SHIM_SLOW holds a download long enough for a second fetch to start meanwhile.
cat >"$work/bin/apt-helper" <<'SHIM'
#!/usr/bin/env bash
[ -z "$SHIM_SLOW" ] || sleep 1
echo "${*: -3:1}" >"${*: -2:1}"
SHIM
# The unpacked source holds its version, so that the test sees which one is in the cache.
cat >"$work/bin/dpkg-source" <<'SHIM'
#!/usr/bin/env bash
dsc=${*: -2:1} dir=${*: -1}
mkdir -p "$dir/include" "$dir/src"
basename "$dsc" .dsc >"$dir/VERSION"
echo "#define SDL_MAJOR_VERSION 2" >"$dir/include/SDL_version.h"
seq 1000 >"$dir/src/SDL.c"
SHIM
chmod +x "$work/bin/"*
export PATH=$work/bin:$PATH
cache=$work/sources

# fetch PACKAGE[=VERSION]: runs the script on the cache, its output in $out, its status in $status.
fetch() {
  : >"$SHIM_LOG"
  status=0
  out=$("$script" "$cache" "$@" 2>&1) || status=$?
}
fetched() { grep -q -- "--print-uris libsdl2" "$SHIM_LOG"; }
cached_version() { cat "$cache/libsdl2/VERSION"; }

fetch libsdl2=2.26.5+dfsg-1
{ [[ $status -eq 0 ]] && fetched; } || fail "an empty cache is fetched: $out"
[[ $(cached_version) == libsdl2_2.26.5+dfsg-1 ]] || fail "the version asked for is unpacked"
grep -qx "libsdl2 2.26.5+dfsg-1" "$cache/versions.txt" || fail "versions.txt records the fetch"

fetch libsdl2=2.26.5+dfsg-1
[[ $status -eq 0 && ! -s $SHIM_LOG ]] || fail "a whole cache of the version asked for is kept: $out"
fetch libsdl2
[[ $status -eq 0 && ! -s $SHIM_LOG ]] || fail "a whole cache is kept when no version is asked for"

# Damage | what the script says.
damages=(
  "rm include/SDL_version.h|some of its files are missing or damaged"
  "truncate -s 10 src/SDL.c|some of its files are missing or damaged"
  ": >.unpacked|its stamp lists no files"
  "rm .unpacked|not in the cache"
  "rm ../versions.txt|versions.txt records no version of it"
)
for row in "${damages[@]}"; do
  damage=${row%%|*} said=${row#*|}
  (cd "$cache/libsdl2" && eval "$damage")
  fetch libsdl2=2.26.5+dfsg-1
  { [[ $status -eq 0 ]] && fetched; } || fail "after '$damage' the package is fetched again: $out"
  [[ $out == *"$said"* ]] || fail "after '$damage' the script says '$said': $out"
  [[ -f $cache/libsdl2/include/SDL_version.h && $(wc -l <"$cache/libsdl2/src/SDL.c") -eq 1000 ]] ||
    fail "after '$damage' the package is whole again"
done

# A point release: libsdl2-dev and the mirror move on to a new version.
SHIM_OFFERED="2.26.5+dfsg-1 2.26.5+dfsg-1+deb12u1"
fetch libsdl2=2.26.5+dfsg-1+deb12u1
{ [[ $status -eq 0 ]] && fetched; } || fail "a cache of another version is fetched again: $out"
[[ $out == *"in the cache as version '2.26.5+dfsg-1'"* ]] || fail "the script names the old version: $out"
[[ $(cached_version) == libsdl2_2.26.5+dfsg-1+deb12u1 ]] || fail "the new version is unpacked"
grep -qx "libsdl2 2.26.5+dfsg-1+deb12u1" "$cache/versions.txt" || fail "versions.txt records the new version"
[[ $(grep -c libsdl2 "$cache/versions.txt") -eq 1 ]] || fail "versions.txt keeps one line a package"

# Two configures at once (the desktop's and the web's) on a damaged cache: one fetches, the
# other waits and finds the package whole.
rm "$cache/libsdl2/src/SDL.c"
: >"$SHIM_LOG"
SHIM_SLOW=1 "$script" "$cache" libsdl2 >"$work/first.out" 2>&1 &
first=$!
SHIM_SLOW=1 "$script" "$cache" libsdl2 >"$work/second.out" 2>&1 || fail "a second fetch at once: $(cat "$work/second.out")"
wait "$first" || fail "a first fetch at once: $(cat "$work/first.out")"
[[ $(grep -c -- "--print-uris" "$SHIM_LOG") -eq 1 && -f $cache/libsdl2/src/SDL.c ]] ||
  fail "two fetches at once fetch once: $(cat "$SHIM_LOG")"

# Fetches that cannot give the version asked for: the reason, status 1, the cache untouched.
SHIM_OFFERED="2.26.5+dfsg-1" # a mirror without the security update's sources
fetch libsdl2=2.26.5+dfsg-1+deb12u2
[[ $status -eq 1 && $out == *"holds no source of libsdl2 2.26.5+dfsg-1+deb12u2, only: 2.26.5+dfsg-1"* ]] ||
  fail "a version the mirror lacks is named with what it holds (status $status): $out"
SHIM_OFFLINE=1
fetch libsdl2=2.26.5+dfsg-1+deb12u2
[[ $status -eq 1 && $out == *"cannot read Debian's index"* ]] || fail "offline, the script says so: $out"
[[ $(cached_version) == libsdl2_2.26.5+dfsg-1+deb12u1 ]] || fail "a failed fetch leaves the cache as it was"
fetch libsdl2=2.26.5+dfsg-1+deb12u1
[[ $status -eq 0 && ! -s $SHIM_LOG ]] || fail "offline, a whole cache of the version asked for serves"
echo "debian-source: all checks passed"
