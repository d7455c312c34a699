// Plays a song through a General MIDI soundfont with FluidSynth, straight into memory
// (no audio device, no clock).
#pragma once

#include <filesystem>

#include "tools/assetgen/audio/song.hpp"
#include "tools/assetgen/audio/stereo_buffer.hpp"

namespace zephyrion::assetgen {

// The General MIDI soundfont of the Debian package musescore-general-soundfont: its strings
// and warm pad are sampled at full quality, where the small package's are cut down.
inline const std::filesystem::path kGeneralMidiSoundfont =
    "/usr/share/sounds/sf3/MuseScore_General_Full.sf3";

// The song played once at kMusicSampleRate, followed by ringOutFrames in which the last
// notes and the reverb die away. Throws std::runtime_error when the soundfont cannot be
// loaded or lacks a part's instrument.
StereoBuffer RenderSong(const Song& song, const std::filesystem::path& soundfont,
                        int64_t ringOutFrames);

}  // namespace zephyrion::assetgen
