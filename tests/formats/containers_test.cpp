// Image and sound lists: layout, round trips, derived sizes and the reader's refusals.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "tests/formats/sample_assets.hpp"

namespace zephyrion::testing {
namespace {

using ::testing::HasSubstr;

// Yields just the characters, with no length prefix and no terminator, so a layout built from it
// has to state each name's length separately with U32Le.
Bytes Text(std::string_view text) {
  return {text.begin(), text.end()};
}

// Runs the reader or writer and returns its error message, or "" when it succeeded.
std::string ErrorOf(const std::function<void()>& action) {
  // Only AssetFormatError is turned into text; another exception type escapes and fails the
  // calling test. Since success gives "", a check for a non-empty substring also fails when
  // nothing was thrown.
  try {
    action();
  } catch (const AssetFormatError& e) {
    return e.what();
  }
  return "";
}

// Compares the writer with bytes put together field by field. A round trip alone would still pass
// if the writer and the reader agreed on the same wrong order. The colour is 1, 2, 3 so that
// swapped channels would show.
TEST(ImageList, LayoutIsMagicVersionCountThenItemFields) {
  ImageRecord item = MakeImage("Ab", 4, 2, 2, 1);
  item.transparent = true;
  item.transparentColor = {1, 2, 3};
  const Bytes expected = Concat({Text("ZDXG"),
                                 U32Le(1),
                                 U32Le(1),
                                 U32Le(2),
                                 Text("Ab"),
                                 U32Le(2),
                                 U32Le(1),
                                 {1},
                                 {1, 2, 3},
                                 U32Le(static_cast<uint32_t>(item.png.size())),
                                 item.png});
  EXPECT_EQ(SerializeImageList({item}), expected);
}

TEST(SoundList, LayoutIsMagicVersionCountThenNameAndWav) {
  const SoundRecord item = MakeSound("Hit", 2);
  const Bytes expected = Concat({Text("ZDXW"), U32Le(1), U32Le(1), U32Le(3), Text("Hit"),
                                 U32Le(static_cast<uint32_t>(item.wav.size())), item.wav});
  EXPECT_EQ(SerializeSoundList({item}), expected);
}

TEST(ImageList, RoundTripKeepsEveryField) {
  const std::vector<ImageRecord> items = SampleImages();
  const Bytes bytes = SerializeImageList(items);
  const std::vector<ImageRecord> back = ParseImageList(bytes);
  // Stops the test here on a wrong count, because the loop indexes back with the positions of
  // items.
  ASSERT_EQ(back.size(), items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(back[i].name, items[i].name);
    EXPECT_EQ(back[i].patternWidth, items[i].patternWidth);
    EXPECT_EQ(back[i].patternHeight, items[i].patternHeight);
    EXPECT_EQ(back[i].transparent, items[i].transparent);
    EXPECT_EQ(back[i].transparentColor, items[i].transparentColor);
    EXPECT_EQ(back[i].png, items[i].png);
  }
  // Writing the parsed records again must give the same bytes, which also covers anything the
  // field comparisons leave out. The empty list after it shows that a count of 0 is valid.
  EXPECT_EQ(SerializeImageList(back), bytes);
  EXPECT_TRUE(ParseImageList(SerializeImageList({})).empty());
}

TEST(SoundList, RoundTripKeepsEveryField) {
  const std::vector<SoundRecord> items = SampleSounds();
  const std::vector<SoundRecord> back = ParseSoundList(SerializeSoundList(items));
  ASSERT_EQ(back.size(), items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(back[i].name, items[i].name);
    EXPECT_EQ(back[i].wav, items[i].wav);
  }
  EXPECT_TRUE(ParseSoundList(SerializeSoundList({})).empty());
}

// The first four numbers are the input. The last three are what the record must derive from it:
// the size of one pattern, with 0 replaced by the picture's size, and the number of whole
// patterns. A 3x2 picture cut 1x0 has items of 1x2, so 3 columns times 1 row gives 3. A 5x5
// picture cut 2x2 gives 5/2 = 2 each way, so 4.
struct PatternCase {
  uint32_t pictureWidth, pictureHeight;
  int32_t patternWidth, patternHeight;
  int32_t itemWidth, itemHeight, patternCount;
};

TEST(ImageRecord, PatternCountCutsWholePatternsOnly) {
  const PatternCase cases[] = {
      {4, 2, 2, 2, 2, 2, 2},  // two patterns side by side
      {4, 2, 0, 0, 4, 2, 1},  // 0 stands for the whole picture
      {3, 2, 1, 0, 1, 2, 3},  // a strip of columns
      {5, 5, 2, 2, 2, 2, 4},  // the leftover column and row hold no pattern
      {16, 64, 16, 16, 16, 16, 4}, {7, 1, 7, 1, 7, 1, 1},
  };
  for (const PatternCase& c : cases) {
    const ImageRecord item =
        MakeImage("x", c.pictureWidth, c.pictureHeight, c.patternWidth, c.patternHeight);
    SCOPED_TRACE(std::to_string(c.pictureWidth) + "x" + std::to_string(c.pictureHeight) + " cut " +
                 std::to_string(c.patternWidth) + "x" + std::to_string(c.patternHeight));
    EXPECT_EQ(item.PictureWidth(), static_cast<int32_t>(c.pictureWidth));
    EXPECT_EQ(item.PictureHeight(), static_cast<int32_t>(c.pictureHeight));
    EXPECT_EQ(item.ItemWidth(), c.itemWidth);
    EXPECT_EQ(item.ItemHeight(), c.itemHeight);
    EXPECT_EQ(item.PatternCount(), c.patternCount);
    // The count must come out the same after a trip through the container, which stores the
    // pattern size but no count.
    EXPECT_EQ(ParseImageList(SerializeImageList({item}))[0].PatternCount(), c.patternCount);
  }
}

// One side that does not fit is enough: a width of 5 in a 4 wide picture gives 0 columns, and a
// height of 8 in a 4 high one gives 0 rows.
TEST(ImageRecord, PatternLargerThanPictureHoldsNoPatternAndIsNeverStored) {
  const ImageRecord wide = MakeImage("Wide", 4, 4, 5, 2);
  const ImageRecord tall = MakeImage("Tall", 4, 4, 0, 8);
  EXPECT_EQ(wide.PatternCount(), 0);
  EXPECT_EQ(tall.PatternCount(), 0);
  EXPECT_THAT(ErrorOf([&] { SerializeImageList({wide}); }),
              HasSubstr("larger than the 4x4 picture"));

  // A reader meets the same item with its pattern width patched in after writing.
  Bytes bytes = SerializeImageList({MakeImage("Wide", 4, 4, 2, 2)});
  // The pattern width sits at 20: 12 bytes of magic, version and count, 4 of name length, 4 of
  // "Wide". The writer refuses such an item, so a valid list has to be altered. The error quotes
  // offset 12, where the item starts, not the field's own offset.
  PutU32(bytes, 20, 5);
  EXPECT_THAT(ErrorOf([&] { ParseImageList(bytes); }),
              HasSubstr("item 0 at offset 12 ('Wide'): pattern 5x2 is larger than the 4x4"));
}

// The picture's size is read from the PNG bytes when asked for, so a record can hold junk until
// then, and the size methods must throw instead of returning 0.
TEST(ImageRecord, SizesOfAPictureWithoutHeaderAreAnError) {
  ImageRecord item;
  item.png = Text("not a png");
  EXPECT_THROW(item.PictureWidth(), AssetFormatError);
  EXPECT_THROW(item.PatternCount(), AssetFormatError);
}

struct DurationCase {
  Bytes wav;
  int32_t ms;
};

// The last MakeWav argument counts frames, not bytes: 44099 frames of 2 bytes over 88200 bytes a
// second is 999.98 ms, cut to 999. The hand-built file has 192000 data bytes at 48000 * 2 * 4 =
// 384000 a second, so 500 ms. Its LIST chunk has an odd length, which RIFF pads to an even one,
// and must be stepped over to reach the data.
TEST(SoundRecord, DurationIsDataBytesOverByteRateRoundedDown) {
  const DurationCase cases[] = {
      {MakeWav(44100, 1, 16, 44100), 1000},
      {MakeWav(22050, 2, 8, 11025), 500},
      {MakeWav(8000, 2, 24, 12000), 1500},
      {MakeWav(44100, 1, 16, 44099), 999},
      {MakeWav(44100, 1, 16, 0), 0},
      {RiffWave({RiffChunk("fmt ", FmtData(3, 2, 48000, 32)), RiffChunk("LIST", Bytes(5, 'x')),
                 RiffChunk("data", Bytes(24000 * 8, 0))}),
       500},
  };
  for (const DurationCase& c : cases) {
    // The extra parentheses are needed because the preprocessor would take the comma inside the
    // braces as a separator between macro arguments.
    EXPECT_EQ((SoundRecord{"x", c.wav}.DurationMs()), c.ms);
  }
}

// The change edits a copy of a valid list, the message is a part of the error it must cause, and
// what only labels a failed check.
struct Mutation {
  const char* what;
  std::function<void(Bytes&)> change;
  const char* message;
};

// One image "Ab" from a 2x2 picture: the name at 16, pattern width at 18, height at 22,
// flag at 26, colour at 27, picture length at 30, picture at 34.
TEST(ImageList, RejectsMalformedFieldsSayingWhatAndWhere) {
  const Bytes good = SerializeImageList({MakeImage("Ab", 2, 2)});
  // The list is 116 bytes long, so a count of 0 leaves 116 - 12 = 104 trailing bytes. The bytes C1
  // 81 are an overlong form of 'A'. A picture length of 2^32-1 added to offset 34 would wrap to 33
  // in 32 bits, so it has to be compared with the 82 bytes that remain. A length one byte short is
  // reported as a PNG error, ahead of the byte left over.
  const Mutation cases[] = {
      {"magic", [](Bytes& b) { b[3] = 'W'; }, "image list at offset 0: magic is not \"ZDXG\""},
      {"version", [](Bytes& b) { PutU32(b, 4, 2); }, "at offset 4: version 2 is not supported"},
      {"count 2^32-1", [](Bytes& b) { PutU32(b, 8, UINT32_MAX); },
       "at offset 8: 4294967295 items cannot fit"},
      {"count 0", [](Bytes& b) { PutU32(b, 8, 0); },
       "at offset 12: trailing data (104 bytes) after the last item"},
      {"trailing byte", [](Bytes& b) { b.push_back(0); }, "trailing data (1 bytes)"},
      {"empty name", [](Bytes& b) { PutU32(b, 12, 0); }, "item 0 at offset 12: name is empty"},
      {"long name", [](Bytes& b) { PutU32(b, 12, 256); }, "name length 256 is more than the 255"},
      {"name length 2^32-1", [](Bytes& b) { PutU32(b, 12, UINT32_MAX); },
       "name length 4294967295 is more than"},
      {"overlong UTF-8", [](Bytes& b) { b[16] = 0xC1, b[17] = 0x81; },
       "name is not valid UTF-8 at byte 0"},
      {"control character", [](Bytes& b) { b[17] = '\n'; }, "control character at byte 1"},
      {"negative width", [](Bytes& b) { PutU32(b, 18, UINT32_MAX); },
       "('Ab'): pattern width -1 is negative"},
      {"negative height", [](Bytes& b) { PutU32(b, 22, 0x80000000u); },
       "pattern height -2147483648 is negative"},
      {"transparency flag", [](Bytes& b) { b[26] = 2; }, "transparency flag 2 at offset 26"},
      {"picture length 2^32-1", [](Bytes& b) { PutU32(b, 30, UINT32_MAX); },
       "picture at offset 34 needs 4294967295 bytes but only 82 remain"},
      {"picture one byte short", [](Bytes& b) { PutU32(b, 30, GetU32(b, 30) - 1); },
       "picture at offset 34: PNG"},
      {"picture signature", [](Bytes& b) { b[35] = 'p'; },
       "item 0 at offset 12 ('Ab'): picture at offset 34: PNG signature is wrong"},
  };
  // The unchanged list must parse, or the refusals below would prove nothing about the changes.
  ASSERT_EQ(ErrorOf([&] { ParseImageList(good); }), "");
  for (const Mutation& c : cases) {
    Bytes bytes = good;
    c.change(bytes);
    EXPECT_THAT(ErrorOf([&] { ParseImageList(bytes); }), HasSubstr(c.message)) << c.what;
  }
}

TEST(ImageList, RejectsNamesThatDifferOnlyInCase) {
  Bytes bytes = SerializeImageList(SampleImages());
  // "SHIP" is as long as "Shot", so it can be written over the name without touching the length
  // field or moving later offsets. It then differs from item 0, "Ship", only in case.
  const Bytes shot = Text("Shot");
  auto at = std::search(bytes.begin(), bytes.end(), shot.begin(), shot.end());
  ASSERT_NE(at, bytes.end());
  std::copy_n("SHIP", 4, at);
  EXPECT_THAT(ErrorOf([&] { ParseImageList(bytes); }),
              HasSubstr("item 1 at offset 130 ('SHIP'): name duplicates item 0"));
}

// One sound "Hi": the wav length at 18, the wav at 22.
TEST(SoundList, RejectsMalformedFieldsSayingWhatAndWhere) {
  const Bytes good = SerializeSoundList({MakeSound("Hi", 1)});
  // Byte 25 is the last letter of RIFF, as the wav starts at 22. A lone 0x80 is a UTF-8
  // continuation byte with nothing before it; that error gives the item's offset without quoting
  // the name, while errors after a good name quote it.
  const Mutation cases[] = {
      {"image magic", [](Bytes& b) { b[3] = 'G'; }, "sound list at offset 0: magic is not"},
      {"count 2^32-1", [](Bytes& b) { PutU32(b, 8, UINT32_MAX); }, "items cannot fit"},
      {"trailing byte", [](Bytes& b) { b.push_back(0); }, "trailing data (1 bytes)"},
      {"bad name", [](Bytes& b) { b[17] = 0x80; }, "item 0 at offset 12: name is not valid UTF-8"},
      {"wav length 2^32-1", [](Bytes& b) { PutU32(b, 18, UINT32_MAX); },
       "sound at offset 22 needs 4294967295 bytes"},
      {"not RIFF", [](Bytes& b) { b[25] = 'X'; },
       "item 0 at offset 12 ('Hi'): sound at offset 22: WAV does not start with RIFF"},
  };
  ASSERT_EQ(ErrorOf([&] { ParseSoundList(good); }), "");
  for (const Mutation& c : cases) {
    Bytes bytes = good;
    c.change(bytes);
    EXPECT_THAT(ErrorOf([&] { ParseSoundList(bytes); }), HasSubstr(c.message)) << c.what;
  }
  EXPECT_THAT(ErrorOf([&] { ParseSoundList(SerializeImageList({})); }),
              HasSubstr("magic is not \"ZDXW\""));
}

// The offsets are those the item would have had in the output. "Hit" takes 4 + 3 + 4 bytes before
// its wav of 926, so the next sound starts at 12 + 937 = 949. In the last case the wav itself
// would start at 12 + 11 = 23.
TEST(Writers, RefuseItemsNoReaderWouldAccept) {
  ImageRecord noPicture = MakeImage("Blank", 1, 1);
  noPicture.png.clear();
  ImageRecord negative = MakeImage("Neg", 2, 2, -2, 0);
  ImageRecord unnamed = MakeImage("", 1, 1);
  EXPECT_THAT(ErrorOf([&] { SerializeImageList({noPicture}); }),
              HasSubstr("image list item 0 at offset 12 ('Blank') cannot be written: picture"));
  EXPECT_THAT(ErrorOf([&] { SerializeImageList({negative}); }),
              HasSubstr("pattern width -2 is negative"));
  EXPECT_THAT(ErrorOf([&] {
                SerializeImageList({MakeImage("a", 1, 1), unnamed});
              }),
              HasSubstr("item 1 at offset 105 cannot be written: name is empty"));
  EXPECT_THAT(ErrorOf([&] {
                SerializeSoundList({MakeSound("Hit"), MakeSound("hit")});
              }),
              HasSubstr("item 1 at offset 949 ('hit') cannot be written: name duplicates item 0"));
  EXPECT_THAT(ErrorOf([&] {
                SerializeSoundList({SoundRecord{"Hit", Text("RIFF")}});
              }),
              HasSubstr("cannot be written: sound at offset 23: WAV"));
}

}  // namespace
}  // namespace zephyrion::testing
