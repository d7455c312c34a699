/*
 * Turns a stereo float track into a complete MP3 held in memory. Encoder configures a LAME handle
 * that closes itself, and EncodeMp3 feeds it the track chunk by chunk, then flushes what LAME
 * still holds back. The tag frame comes last because its totals are settled by the flush. A failed
 * start, encode or tag throws, so a partial result is never returned.
 */
#include "tools/assetgen/audio/mp3_encoder.hpp"

#include <lame/lame.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace zephyrion::assetgen {
namespace {

struct LameDeleter {
  void operator()(lame_global_flags* flags) const { lame_close(flags); }
};

constexpr int kQuality = 5;  // LAME's "good quality, fast"
// A track of 20000 frames goes in as 8192, 8192 and 3616, through one output buffer of 10240 +
// 7200 = 17440 bytes.
constexpr size_t kChunkFrames = 8192;

std::unique_ptr<lame_global_flags, LameDeleter> Encoder(int bitRateKbps) {
  std::unique_ptr<lame_global_flags, LameDeleter> lame(lame_init());
  if (!lame) throw std::runtime_error("LAME could not start");
  lame_set_num_channels(lame.get(), 2);
  lame_set_in_samplerate(lame.get(), kMusicSampleRate);
  lame_set_out_samplerate(lame.get(), kMusicSampleRate);
  lame_set_mode(lame.get(), JOINT_STEREO);
  lame_set_VBR(lame.get(), vbr_off);
  lame_set_brate(lame.get(), bitRateKbps);
  lame_set_quality(lame.get(), kQuality);
  lame_set_bWriteVbrTag(lame.get(), 1);
  // An ID3 tag written here would sit ahead of the Info frame, which EncodeMp3 overwrites at
  // offset 0.
  lame_set_write_id3tag_automatic(lame.get(), 0);
  if (lame_init_params(lame.get()) < 0) throw std::runtime_error("LAME rejected its settings");
  return lame;
}

// Must run before a result is used as a byte count; 0 passes, as LAME may hold input back until a
// frame is full.
void Check(int result) {
  if (result < 0)
    throw std::runtime_error("LAME failed to encode (" + std::to_string(result) + ")");
}

}  // namespace

std::vector<uint8_t> EncodeMp3(const StereoBuffer& track, int bitRateKbps) {
  auto lame = Encoder(bitRateKbps);
  std::vector<uint8_t> out;
  // LAME's own bound for the output of one call: 1.25 bytes per frame and 7200 more.
  std::vector<uint8_t> chunk(kChunkFrames * 5 / 4 + 7200);
  for (size_t start = 0; start < track.Frames(); start += kChunkFrames) {
    const auto frames = static_cast<int>(std::min(kChunkFrames, track.Frames() - start));
    const int bytes = lame_encode_buffer_ieee_float(lame.get(), track.left.data() + start,
                                                    track.right.data() + start, frames,
                                                    chunk.data(), static_cast<int>(chunk.size()));
    Check(bytes);
    out.insert(out.end(), chunk.begin(), chunk.begin() + bytes);
  }
  const int bytes = lame_encode_flush(lame.get(), chunk.data(), static_cast<int>(chunk.size()));
  Check(bytes);
  out.insert(out.end(), chunk.begin(), chunk.begin() + bytes);

  // LAME left room for the tag in the first frame; now that it knows the totals it can fill it.
  std::vector<uint8_t> tag(2880);
  const size_t tagBytes = lame_get_lametag_frame(lame.get(), tag.data(), tag.size());
  // A result larger than the buffer is the size LAME needs, with nothing copied.
  if (tagBytes == 0 || tagBytes > tag.size() || tagBytes > out.size())
    throw std::runtime_error("LAME wrote no Info tag");
  std::copy_n(tag.begin(), tagBytes, out.begin());
  return out;
}

}  // namespace zephyrion::assetgen
