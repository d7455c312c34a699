// Whatever bytes the readers get, they either return items or throw AssetFormatError; they
// never crash, hang or read out of bounds (run these under the sanitizers too).
#include <gtest/gtest.h>

#include "tests/formats/sample_assets.hpp"

namespace zephyrion::testing {
namespace {

template <typename Parse>
void ExpectEveryPrefixRejected(Parse parse, const Bytes& bytes) {
  for (size_t length = 0; length < bytes.size(); ++length) {
    EXPECT_THROW(parse(std::span(bytes).first(length)), AssetFormatError) << length;
  }
}

// Flips each bit of the file in turn. What still parses must be exactly what the bytes say:
// writing it back gives the flipped bytes again.
template <typename Parse, typename Serialize>
void ExpectEveryBitFlipHandled(Parse parse, Serialize serialize, const Bytes& bytes) {
  size_t accepted = 0;
  for (size_t offset = 0; offset < bytes.size(); ++offset) {
    for (int bit = 0; bit < 8; ++bit) {
      Bytes flipped = bytes;
      flipped[offset] ^= static_cast<uint8_t>(1 << bit);
      try {
        EXPECT_EQ(serialize(parse(flipped)), flipped) << offset << ':' << bit;
        ++accepted;
      } catch (const AssetFormatError&) {
      }
    }
  }
  // Names, patterns and colours hold bits that may change freely.
  EXPECT_GT(accepted, 0u);
}

TEST(Robustness, ImageListPrefixesAndBitFlips) {
  const Bytes bytes = SerializeImageList(SampleImages());
  ExpectEveryPrefixRejected(ParseImageList, bytes);
  ExpectEveryBitFlipHandled(ParseImageList, SerializeImageList, bytes);
}

TEST(Robustness, SoundListPrefixesAndBitFlips) {
  const Bytes bytes = SerializeSoundList(SampleSounds());
  ExpectEveryPrefixRejected(ParseSoundList, bytes);
  ExpectEveryBitFlipHandled(ParseSoundList, SerializeSoundList, bytes);
}

// Every 32-bit field of a small list set to the largest value, one at a time: counts and
// lengths must be refused before anything is allocated for them.
TEST(Robustness, HugeCountsAndLengthsAreRefusedWithoutAllocating) {
  const Bytes images = SerializeImageList({MakeImage("Ab", 2, 2)});
  const Bytes sounds = SerializeSoundList({MakeSound("Ab", 1)});
  for (size_t offset = 0; offset + 4 <= images.size(); ++offset) {
    Bytes bytes = images;
    PutU32(bytes, offset, UINT32_MAX);
    EXPECT_THROW(ParseImageList(bytes), AssetFormatError) << offset;
  }
  for (size_t offset = 0; offset + 4 <= sounds.size(); ++offset) {
    Bytes bytes = sounds;
    PutU32(bytes, offset, UINT32_MAX);
    EXPECT_THROW(ParseSoundList(bytes), AssetFormatError) << offset;
  }
}

}  // namespace
}  // namespace zephyrion::testing
