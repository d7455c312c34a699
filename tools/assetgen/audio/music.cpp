/*
 * Turns note files into looping MP3 tracks. RenderLoop takes one track from notes to a levelled
 * loop, RenderTrack returns that loop encoded, and MakeMusic writes the whole set to disk,
 * rendering each track in its own thread.
 */
#include <future>

#include "platform/formats/file_io.hpp"
#include "tools/assetgen/audio/audio.hpp"
#include "tools/assetgen/audio/fluid_render.hpp"
#include "tools/assetgen/audio/loop_seam.hpp"
#include "tools/assetgen/audio/mp3_encoder.hpp"
#include "tools/assetgen/audio/music_track.hpp"
#include "tools/assetgen/audio/note_file.hpp"

namespace zephyrion::assetgen {

StereoBuffer RenderLoop(const std::filesystem::path& sourceDir, const MusicTrack& track) {
  const Song song = LoadNoteFile(sourceDir / track.noteFile);
  // RenderSong computes the song's length the same way, so what follows these frames is exactly
  // the ring-out that CloseLoop folds back.
  const auto loopFrames = static_cast<size_t>(song.FrameAt(song.lengthTicks, kMusicSampleRate));
  const StereoBuffer rendered =
      RenderSong(song, kGeneralMidiSoundfont, kRingOutSeconds * kMusicSampleRate);
  StereoBuffer loop = CloseLoop(rendered, loopFrames, track.seam);
  // Limiting comes after the fold, since the ring-out laid over the start can raise its peaks.
  LimitLoop(loop, track.level);
  return loop;
}

std::vector<uint8_t> RenderTrack(const std::filesystem::path& sourceDir, const MusicTrack& track) {
  return EncodeMp3(RenderLoop(sourceDir, track));
}

// The tracks share nothing, so they render side by side; each comes out the same
// whatever the others do.
void MakeMusic(const std::filesystem::path& sourceDir, const std::filesystem::path& dataDir,
               const std::optional<std::filesystem::path>& webDataDir) {
  std::vector<MusicTrack> tracks(std::begin(kMusicTracks), std::end(kMusicTracks));
  tracks.push_back(kTitleLoop);
  std::vector<std::future<void>> renders;
  for (const MusicTrack& track : tracks) {
    renders.push_back(std::async(std::launch::async, [&sourceDir, &dataDir, &webDataDir, track] {
      const StereoBuffer loop = RenderLoop(sourceDir, track);
      WriteFileBytes(dataDir / track.mp3File, EncodeMp3(loop));
      if (webDataDir)
        WriteFileBytes(*webDataDir / track.mp3File, EncodeMp3(loop, track.webBitRateKbps));
    }));
  }
  // A failed track rethrows here; the remaining futures then wait in their destructors, so no
  // thread outlives the paths it holds by reference.
  for (auto& render : renders)
    render.get();
}

}  // namespace zephyrion::assetgen
