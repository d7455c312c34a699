#!/usr/bin/env bash
# What a distribution's packager gets, on a fresh copy of the build with apt and the network
# failing (shims first on the path, and a proxy that leads nowhere):
# - a configure with no options at all succeeds on the system's SDL2 and fetches nothing;
# - the configure line of docs/packaging.md (no dev tools) builds the game, the simulator
#   and what generates Data, and nothing else; the game links the system's SDL2;
# - what it installs (into a staging folder, as a package build does) is in its places, the
#   desktop entry and the AppStream metadata pass their validators with and without a web
#   page, and the installed simulator plays from another folder (the installed game finds
#   its Data folder by itself).
#
#   packaging_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir "$work/shims"
for tool in apt apt-get apt-cache apt-helper dpkg-source; do
  printf '#!/bin/sh\necho "%s $*" >>"%s"\nexit 100\n' "$tool" "$work/fetches" >"$work/shims/$tool"
  chmod +x "$work/shims/$tool"
done
offline=(env PATH="$work/shims:$PATH" http_proxy=http://127.0.0.1:9 https_proxy=http://127.0.0.1:9)

"${offline[@]}" cmake -S "$source_dir" -B "$work/default" >"$work/default.log" 2>&1 ||
  { cat "$work/default.log"; fail "a configure with no options fails"; }
if grep -Ei 'fetch|debian-source' "$work/default.log"; then fail "a plain configure talks of fetching"; fi
[[ ! -s $work/fetches ]] || fail "a plain configure ran: $(cat "$work/fetches")"
grep -qx 'ZEPHYRION_BUNDLED_SDL2:BOOL=OFF' "$work/default/CMakeCache.txt" ||
  fail "a plain configure does not link the system's SDL2"

# The packaging line: the first command of the block after its mark, with this test's
# folders for its source and build folders.
line=$(awk '/<!-- the packaging test configures this line -->/ { found = 1; next }
            found && /^```/ { inside = 1; next }
            inside { print; if (!/\\$/) exit }' "$source_dir/docs/packaging.md" |
       sed 's/\\$//' | tr '\n' ' ')
[[ $line == "cmake -S . -B build/debian "* ]] || fail "docs/packaging.md holds no configure line: '$line'"
line=${line/"-S . -B build/debian"/-S "$source_dir" -B "$work/build"}
build=$work/build
eval "${offline[*]} $line" >"$work/packaging.log" 2>&1 ||
  { cat "$work/packaging.log"; fail "the packaging line does not configure"; }
"${offline[@]}" cmake --build "$build" -j "$(nproc)" >"$work/build.log" 2>&1 ||
  { tail -50 "$work/build.log"; fail "the packaging build fails"; }
[[ ! -s $work/fetches ]] || fail "the packaging build ran: $(cat "$work/fetches")"
built=$(cd "$build/bin" && find . -maxdepth 1 -type f -executable -printf '%P\n' | sort | tr '\n' ' ')
[[ $built == "zephyrion zephyrion-assetgen zephyrion-pack zephyrion-sim " ]] ||
  fail "the packaging build built: $built"
ldd "$build/bin/zephyrion" | grep -q 'libSDL2-2\.0\.so' || fail "the game does not link the system's SDL2"

root=$work/root
DESTDIR=$root cmake --install "$build" >/dev/null
usr=$root/usr
metainfo=share/metainfo/io.github.zephyrion.Zephyrion.metainfo.xml
for f in games/zephyrion games/zephyrion-sim share/games/zephyrion/Data/Images1.dxg \
         share/games/zephyrion/Data/BGM1.mp3 share/applications/zephyrion.desktop \
         share/icons/hicolor/48x48/apps/zephyrion.png share/icons/hicolor/256x256/apps/zephyrion.png \
         share/man/man6/zephyrion.6 share/man/man6/zephyrion-sim.6 "$metainfo" \
         share/doc/zephyrion/COPYING share/doc/zephyrion/examples/settings.ini; do
  [[ -f "$usr/$f" ]] || fail "$f is not installed"
done
installed=$(cd "$root" && find . -type f | wc -l)
grep -q '^Exec=zephyrion$' "$usr/share/applications/zephyrion.desktop" || fail "desktop file runs zephyrion"
grep -q '^Icon=zephyrion$' "$usr/share/applications/zephyrion.desktop" || fail "desktop file names the icon"

validate() {
  if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$usr/share/applications/zephyrion.desktop" || fail "the desktop file is not valid"
  else
    echo "note: desktop-file-validate is not installed (desktop-file-utils)"
  fi
  if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net --pedantic "$usr/$metainfo" || fail "the AppStream metadata is not valid"
  else
    echo "note: appstreamcli is not installed (appstream)"
  fi
}
validate
if grep -E '<url|<screenshot|example\.' "$usr/$metainfo"; then
  fail "the AppStream metadata names a page the game does not have"
fi
# With a web page, the metadata names it and the screenshots under it.
cmake -S "$source_dir" -B "$build" -DZEPHYRION_HOMEPAGE=https://zephyrion.games >/dev/null
DESTDIR=$root cmake --install "$build" >/dev/null
grep -q '<url type="homepage">https://zephyrion.games</url>' "$usr/$metainfo" || fail "the page is not named"
grep -q '<image>https://zephyrion.games/docs/screenshots/title.png</image>' "$usr/$metainfo" ||
  fail "the screenshots are not named"
validate

cd /
out=$(printf 'hold 2-3 Button1\n' | "$usr/games/zephyrion-sim" --input - --ticks 120 --seed 3)
[[ "$out" == "ticks=120 "*"playing=true"* ]] || fail "the installed simulator plays from /: $out"
"$usr/games/zephyrion" --version | grep -q '^zephyrion [0-9]' || fail "zephyrion --version"
"$usr/games/zephyrion" --help | grep -q -- '--replay FILE' || fail "zephyrion --help lists the options"
echo "packaging: all checks passed ($installed files installed)"
