#include <future>

#include "platform/formats/file_io.hpp"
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
  StereoBuffer loop = CloseLoop(rendered, loopFrames);
  LimitLoop(loop, kMusicLevel);
  return EncodeMp3(loop);
}

// The tracks share nothing, so they render side by side; each comes out the same
// whatever the others do.
void MakeMusic(const std::filesystem::path& sourceDir, const std::filesystem::path& dataDir) {
  std::vector<std::future<std::vector<uint8_t>>> renders;
  for (const MusicTrack& track : kMusicTracks) {
    renders.push_back(std::async(std::launch::async, RenderTrack, sourceDir / track.noteFile));
  }
  for (size_t i = 0; i < renders.size(); ++i) {
    WriteFileBytes(dataDir / kMusicTracks[i].mp3File, renders[i].get());
  }
}

}  // namespace zephyrion::assetgen
