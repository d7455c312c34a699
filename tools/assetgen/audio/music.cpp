#include "tools/assetgen/audio/audio.hpp"
#include "tools/assetgen/audio/fluid_render.hpp"
#include "tools/assetgen/audio/loop_seam.hpp"
#include "tools/assetgen/audio/mp3_encoder.hpp"
#include "tools/assetgen/audio/music_track.hpp"
#include "tools/assetgen/audio/note_file.hpp"

namespace zephyrion::assetgen {

std::vector<uint8_t> RenderTrack(const std::filesystem::path& noteFile) {
  const Song song = LoadNoteFile(noteFile);
  const auto loopFrames = static_cast<size_t>(song.FrameAt(song.lengthTicks, kMusicSampleRate));
  const StereoBuffer rendered =
      RenderSong(song, kGeneralMidiSoundfont, kRingOutSeconds * kMusicSampleRate);
  return EncodeMp3(CloseLoop(rendered, loopFrames));
}

void MakeMusic(const std::filesystem::path& sourceDir, const std::filesystem::path& dataDir) {
  for (const MusicTrack& track : kMusicTracks) {
    WriteFileBytes(dataDir / track.mp3File, RenderTrack(sourceDir / track.noteFile));
  }
}

}  // namespace zephyrion::assetgen
