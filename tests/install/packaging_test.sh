#!/usr/bin/env bash
# Installs the build into a temporary prefix as `make install` does (stripped) and checks
# what a packager and a desktop need: the files in their places, the desktop entry and the
# AppStream metadata passing their validators, and the installed simulator playing from
# another folder (the installed game must find its Data folder by itself).
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" --strip >/dev/null
metainfo=share/metainfo/io.github.zephyrion.Zephyrion.metainfo.xml
for f in bin/zephyrion bin/zephyrion-sim share/zephyrion/Data/Images1.dxg share/zephyrion/Data/BGM1.mp3 \
         share/applications/zephyrion.desktop share/icons/hicolor/48x48/apps/zephyrion.png \
         share/icons/hicolor/256x256/apps/zephyrion.png share/man/man6/zephyrion.6 \
         share/man/man6/zephyrion-sim.6 "$metainfo" share/doc/zephyrion/COPYING \
         share/doc/zephyrion/examples/settings.ini; do
  [[ -f "$prefix/$f" ]] || fail "$f is not installed"
done
for program in zephyrion zephyrion-sim; do
  if readelf -S "$prefix/bin/$program" | grep -q '\.symtab'; then fail "$program is not stripped"; fi
done
grep -q '^Exec=zephyrion$' "$prefix/share/applications/zephyrion.desktop" || fail "desktop file runs zephyrion"
grep -q '^Icon=zephyrion$' "$prefix/share/applications/zephyrion.desktop" || fail "desktop file names the icon"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/zephyrion.desktop" || fail "the desktop file is not valid"
else
  echo "note: desktop-file-validate is not installed (desktop-file-utils)"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --pedantic "$prefix/$metainfo" || fail "the AppStream metadata is not valid"
else
  echo "note: appstreamcli is not installed (appstream)"
fi

cd /
out=$(printf 'hold 2-3 Button1\n' | "$prefix/bin/zephyrion-sim" --input - --ticks 120 --seed 3)
[[ "$out" == "ticks=120 "*"playing=true"* ]] || fail "the installed simulator plays from /: $out"
"$prefix/bin/zephyrion" --version | grep -q '^zephyrion [0-9]' || fail "zephyrion --version"
"$prefix/bin/zephyrion" --help | grep -q -- '--replay FILE' || fail "zephyrion --help lists the options"
echo "install: all checks passed"
