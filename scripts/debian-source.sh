#!/usr/bin/env bash
# Fetches and unpacks Debian source packages for the web build, without root and without
# touching the machine's own apt state: apt gets a private state folder and deb-src lines
# made from the machine's Debian deb lines. apt checks every file against the signed
# index, as it does for binary packages.
#
#   scripts/debian-source.sh CACHE_DIR PACKAGE...
#
# Each package ends up unpacked in CACHE_DIR/PACKAGE (Debian's patches applied); a package
# already there is not fetched again. CACHE_DIR/versions.txt records what was fetched.
set -euo pipefail

[ $# -ge 2 ] || { echo "usage: $0 CACHE_DIR PACKAGE..." >&2; exit 2; }
cache=$(mkdir -p "$1" && cd "$1" && pwd)
shift

missing=()
for package in "$@"; do
  [ -f "$cache/$package/.unpacked" ] || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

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
# The index is read once per cache; a later package reuses it.
if [ ! -f "$apt_dir/state/updated" ]; then
  "${apt[@]}" update >"$apt_dir/update.log" 2>&1 ||
    { cat "$apt_dir/update.log" >&2; exit 1; }
  touch "$apt_dir/state/updated"
fi

# Downloads the files of one version of a source package into the download folder. Each
# file is checked against its hash in the signed index. The upstream signatures (.asc) are
# left out: some mirrors do not carry them, and the index vouches for the tarballs they sign.
download() {
  rm -rf "${apt_dir:?}/download/"*
  local uris
  uris=$("${apt[@]}" source --print-uris "$1" 2>/dev/null | grep "^'") || return 1
  while read -r uri name _size hash; do
    case $name in *.asc) continue ;; esac
    /usr/lib/apt/apt-helper -o APT::Sandbox::User="$(id -un)" \
      download-file "${uri//\'/}" "$apt_dir/download/$name" "$hash" >/dev/null || return 1
  done <<<"$uris"
}

for package in "${missing[@]}"; do
  echo "debian-source: fetching $package"
  rm -rf "${cache:?}/$package"
  # The newest version first; a mirror that lacks it (a security update's sources, say)
  # may still hold the release's.
  fetched=
  for version in $(apt-cache "${options[@]}" showsrc "$package" 2>/dev/null |
                   sed -n 's/^Version: //p' | sort -Vru); do
    if download "$package=$version"; then fetched=$version; break; fi
    echo "debian-source: $package $version is not on the mirror, trying an older version"
  done
  [ -n "$fetched" ] || { echo "$0: cannot fetch the sources of $package" >&2; exit 1; }
  dsc=$(ls "$apt_dir/download/"*.dsc)
  # The files have been checked; dpkg-source need not look for the uploader's key (which
  # the machine does not have).
  dpkg-source --no-check --no-copy -x "$dsc" "$cache/$package" >/dev/null
  sed -i "/^$package /d" "$cache/versions.txt" 2>/dev/null || true
  echo "$package $fetched" >>"$cache/versions.txt"
  touch "$cache/$package/.unpacked"
  rm -rf "${apt_dir:?}/download/"*
done
