#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Zephyrion need; with
# --peers also the two games that `make bench` compares it with (noiz2sa, chromium-bsu).
# Does nothing (and asks for nothing) when every package is already installed.
set -euo pipefail

packages=(
  # build tools
  g++ make cmake ninja-build pkg-config clang clang-format clang-tidy libclang-rt-14-dev
  # the programs' command lines
  libcli11-dev
  # the game: SDL2 (window, input, audio device; built from Debian's source package, whose
  # back-ends' headers libsdl2-dev brings, and unpacked by dpkg-source), libmpg123 (music),
  # stb (PNG pictures), FreeType and fontconfig (text), Xlib (to hear that the X server has
  # gone away)
  libsdl2-dev dpkg-dev libmpg123-dev libstb-dev libfreetype-dev libfontconfig-dev libx11-dev
  fonts-ipafont-gothic nlohmann-json3-dev
  # the asset files' checks (the PNG chunks' CRC)
  zlib1g-dev
  # the asset generator: drawing, music rendering through a General MIDI soundfont, MP3 encoding
  libcairo2-dev libfluidsynth-dev musescore-general-soundfont libmp3lame-dev
  # tests and benchmarks (python3 edits and reads replays in the simulator and window tests)
  libgtest-dev libgmock-dev libbenchmark-dev python3 xvfb xdotool x11-utils imagemagick time
  # the benchmarks' window runs (pkill, taskset) and the full-disk tests (unshare, mount)
  procps util-linux mount
  # a window manager, so that the window tests see a full-screen window take the screen
  openbox
  # the validators of the installed desktop entry and AppStream metadata
  appstream desktop-file-utils
  # the web build (Emscripten, the font's subsetter) and its tests in the browser
  emscripten binaryen fonttools chromium nodejs
)

case "${1:-}" in
  "") ;;
  --peers) packages+=(noiz2sa chromium-bsu) ;;
  *) echo "usage: $0 [--peers]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  if [[ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" != "install ok installed" ]]; then
    missing+=("$p")
  fi
done
# Debian's nodejs leaves npm to a package of its own; other builds of node bring it along
# and provide the package in name only.
command -v npm >/dev/null || missing+=(npm)
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[[ "$(id -u)" -ne 0 ]] && sudo=(sudo)
# A machine that has never fetched its package lists cannot find anything yet.
if ! compgen -G '/var/lib/apt/lists/*_Packages*' >/dev/null; then
  "${sudo[@]}" apt-get update
fi
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
