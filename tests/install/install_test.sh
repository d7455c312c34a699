#!/usr/bin/env bash
# Installs the build into a temporary prefix and plays the installed simulator from
# another folder: the installed game must find its Data folder by itself.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/zephyrion bin/zephyrion-sim share/zephyrion/Data/Images1.dxg share/zephyrion/Data/BGM1.mp3 \
         share/applications/zephyrion.desktop share/icons/hicolor/48x48/apps/zephyrion.png \
         share/icons/hicolor/256x256/apps/zephyrion.png share/man/man6/zephyrion.6; do
  [[ -f "$prefix/$f" ]] || fail "$f is not installed"
done
grep -q '^Exec=zephyrion$' "$prefix/share/applications/zephyrion.desktop" || fail "desktop file runs zephyrion"
grep -q '^Icon=zephyrion$' "$prefix/share/applications/zephyrion.desktop" || fail "desktop file names the icon"

cd /
out=$(printf 'hold 2-3 Button1\n' | "$prefix/bin/zephyrion-sim" --input - --ticks 120 --seed 3)
[[ "$out" == "ticks=120 "*"playing=true"* ]] || fail "the installed simulator plays from /: $out"
"$prefix/bin/zephyrion" --version | grep -q '^zephyrion [0-9]' || fail "zephyrion --version"
"$prefix/bin/zephyrion" --help | grep -q -- '--replay FILE' || fail "zephyrion --help lists the options"
echo "install: all checks passed"
