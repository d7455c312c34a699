#!/usr/bin/env bash
# Fetches and unpacks Debian source packages for the builds, without root and without
# touching the machine's own apt state: apt gets a private state folder and deb-src lines
# made from the machine's Debian deb lines. apt checks every file against the signed
# index, as it does for binary packages.
#
#   scripts/debian-source.sh CACHE_DIR PACKAGE[=VERSION]...
#
# Each package ends up unpacked in CACHE_DIR/PACKAGE (Debian's patches applied): exactly
# VERSION where one is given, else the newest version the mirror holds. CACHE_DIR/versions.txt
# records what was fetched, and the stamp CACHE_DIR/PACKAGE/.unpacked lists the unpacked
# files with their sizes. A package already there is fetched again when a file of its stamp
# is missing or has another size, or when it is of another version than the one given; a
# fetch that fails says why, leaves the cache as it was and ends with status 1.
set -euo pipefail

[ $# -ge 2 ] || { echo "usage: $0 CACHE_DIR PACKAGE[=VERSION]..." >&2; exit 2; }
cache=$(mkdir -p "$1" && cd "$1" && pwd)
shift
# The desktop and web builds may configure at once: one of them fetches, the other waits.
exec 9>"$cache/.lock"
flock 9

# The files of an unpacked package with their sizes, as its stamp lists them.
listing() {
  (cd "$1" && find . -type f ! -path ./.unpacked -printf '%s %P\n' | LC_ALL=C sort)
}

# Why the cached PACKAGE cannot be used as VERSION (as any version when that is empty);
# nothing when it can.
unusable() {
  local dir=$cache/$1 recorded
  if [ ! -f "$dir/.unpacked" ]; then
    echo "not in the cache"
  elif [ ! -s "$dir/.unpacked" ]; then
    echo "in the cache, but its stamp lists no files"
  elif [ -n "$(LC_ALL=C comm -23 "$dir/.unpacked" <(listing "$dir"))" ]; then
    echo "in the cache, but some of its files are missing or damaged"
  elif [ -n "$2" ]; then
    recorded=$(awk -v p="$1" '$1 == p { print $2 }' "$cache/versions.txt" 2>/dev/null || true)
    if [ -z "$recorded" ]; then
      echo "in the cache, but versions.txt records no version of it"
    elif [ "$recorded" != "$2" ]; then
      echo "in the cache as version '$recorded'"
    fi
  fi
}

packages=()
versions=()
for request in "$@"; do
  package=${request%%=*}
  version=
  [[ $request == *=* ]] && version=${request#*=}
  reason=$(unusable "$package" "$version")
  [ -n "$reason" ] || continue
  echo "debian-source: fetching $package ${version:-(the newest)}: it is $reason"
  packages+=("$package")
  versions+=("$version")
done
[ ${#packages[@]} -eq 0 ] && exit 0

apt_dir=$cache/.apt
mkdir -p "$apt_dir/etc/sources.list.d" "$apt_dir/state/lists/partial" \
  "$apt_dir/cache/archives/partial" "$apt_dir/download"
sources=$apt_dir/etc/sources.list.d/debian-src.sources
if [ -f /etc/apt/sources.list.d/debian.sources ]; then
  sed 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources >"$sources"
elif grep -qs '^deb ' /etc/apt/sources.list; then
  rm -f "$sources"
  sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >"$apt_dir/etc/sources.list"
else
  echo "$0: no Debian package source found in /etc/apt" >&2
  exit 1
fi
touch "$apt_dir/etc/sources.list"
options=(-o Dir::State="$apt_dir/state" -o Dir::Cache="$apt_dir/cache"
  -o Dir::Etc::SourceList="$apt_dir/etc/sources.list"
  -o Dir::Etc::SourceParts="$apt_dir/etc/sources.list.d"
  -o Debug::NoLocking=1 -o APT::Sandbox::User="$(id -un)")
apt=(apt-get -q "${options[@]}")
# The index is read anew for every fetch: an old one would not know a point release's
# version.
"${apt[@]}" update >"$apt_dir/update.log" 2>&1 || {
  cat "$apt_dir/update.log" >&2
  echo "$0: cannot read Debian's index of source packages (offline?)" >&2
  exit 1
}

# Downloads the files of one version of a source package into the download folder. Each
# file is checked against its hash in the signed index. The upstream signatures (.asc) are
# left out: some mirrors do not carry them, and the index vouches for the tarballs they sign.
download() {
  rm -rf "${apt_dir:?}/download/"*
  local uris
  uris=$("${apt[@]}" source --print-uris "$1" 2>/dev/null | grep "^'") || return 1
  while read -r uri name _size hash; do
    case $name in *.asc) continue ;; esac
    PATH=$PATH:/usr/lib/apt apt-helper -o APT::Sandbox::User="$(id -un)" \
      download-file "${uri//\'/}" "$apt_dir/download/$name" "$hash" >/dev/null || return 1
  done <<<"$uris"
}

for i in "${!packages[@]}"; do
  package=${packages[i]}
  offered=$(apt-cache "${options[@]}" showsrc "$package" 2>/dev/null |
            sed -n 's/^Version: //p' | sort -Vru)
  # The version asked for, or else the newest first: a mirror that lacks it (a security
  # update's sources, say) may still hold the release's.
  candidates=$offered
  if [ -n "${versions[i]}" ]; then
    candidates=${versions[i]}
    grep -qxF -- "$candidates" <<<"$offered" || {
      echo "$0: Debian's index holds no source of $package $candidates," \
        "only: ${offered//$'\n'/, }" >&2
      exit 1
    }
  fi
  fetched=
  for version in $candidates; do
    if download "$package=$version"; then fetched=$version; break; fi
    echo "debian-source: $package $version is not on the mirror"
  done
  [ -n "$fetched" ] || { echo "$0: cannot fetch the sources of $package" >&2; exit 1; }
  # Unpacked beside the cache and moved in whole, so that the cache never holds half a
  # package. The files have been checked; dpkg-source need not look for the uploader's key
  # (which the machine does not have).
  rm -rf "${apt_dir:?}/unpacked"
  dpkg-source --no-check --no-copy -x "$(ls "$apt_dir/download/"*.dsc)" \
    "$apt_dir/unpacked" >/dev/null
  listing "$apt_dir/unpacked" >"$apt_dir/unpacked/.unpacked"
  rm -rf "${cache:?}/$package"
  mv "$apt_dir/unpacked" "$cache/$package"
  { grep -v "^$package " "$cache/versions.txt" 2>/dev/null || true
    echo "$package $fetched"; } >"$cache/versions.txt.new"
  mv "$cache/versions.txt.new" "$cache/versions.txt"
  rm -rf "${apt_dir:?}/download/"*
done
