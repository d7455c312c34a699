// Image and sound lists: lookups by index and by name with their error texts, pattern
// cutting and drawing with transparency and opacity; texts in the Japanese font; saving
// a frame as PNG.
#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <filesystem>

#include "platform/formats/file_io.hpp"
#include "platform/headless_host.hpp"
#include "platform/image_list.hpp"
#include "platform/lookup_error.hpp"
#include "platform/sound_list.hpp"
#include "platform/surface.hpp"
#include "platform/text_renderer.hpp"
#include "tests/formats/sample_assets.hpp"

namespace zephyrion {
namespace {

// The process id in the name keeps test processes running side by side from overwriting each
// other's files. The file is not created here, and the caller removes it.
std::filesystem::path TempFile(const std::string& name) {
  return std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "-" + name);
}

// An RGB PNG of w x h whose left half is `left` and right half `right`.
std::vector<uint8_t> MakePng(int w, int h, Rgb left, Rgb right) {
  std::vector<uint8_t> rgb;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // The integer division gives the middle column of an odd width to the right half; at width
      // 4, columns 0 and 1 are left, 2 and 3 right.
      const Rgb c = x < w / 2 ? left : right;
      rgb.insert(rgb.end(), {c.r, c.g, c.b});
    }
  }
  std::vector<uint8_t> png;
  // stb hands over the encoded bytes through a C callback, so the lambda can capture nothing and
  // gets the vector as its void pointer. It appends, which stays right if the bytes come in
  // several pieces. The rows are packed without padding, hence a stride of w * 3.
  stbi_write_png_to_func(
      [](void* to, void* data, int size) {
        auto* bytes = static_cast<uint8_t*>(data);
        static_cast<std::vector<uint8_t>*>(to)->insert(
            static_cast<std::vector<uint8_t>*>(to)->end(), bytes, bytes + size);
      },
      &png, w, h, 3, rgb.data(), w * 3);
  return png;
}

Rgb PixelOf(const Picture& picture, int x, int y) {
  const SDL_Surface* s = picture.Native();
  // The pitch counts bytes and may include padding, so the row is found on a byte pointer before
  // the cast to pixels. This reads four bytes a pixel and fits only 32-bit surfaces.
  const uint32_t pixel =
      reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch)[x];
  Rgb c;
  SDL_GetRGB(pixel, s->format, &c.r, &c.g, &c.b);
  return c;
}

// The two test pictures go through the real path, serialized to a file and loaded from it, so each
// test also rests on the list format surviving the round trip.
class ListsTest : public ::testing::Test {
 protected:
  ListsTest() {
    // Two 8 x 8 patterns side by side: red, then green; black is see-through.
    ImageRecord strip{"Strip", 8, 8, true, {0, 0, 0}, MakePng(16, 8, {255, 0, 0}, {0, 255, 0})};
    // The left half is black as well, but transparency is off for this item, which lets a test
    // tell the item's flag from the colour alone.
    ImageRecord screen{"Screen", 0, 0, false, {}, MakePng(4, 4, {0, 0, 0}, {0, 0, 255})};
    const auto path = TempFile("list.dxg");
    WriteFileBytes(path, SerializeImageList({strip, screen}));
    images.LoadFromFile(path);
    // The tests draw after this, so the list has to work without its file once loaded.
    std::filesystem::remove(path);
  }
  HeadlessHost host;
  TDXImageList images{"DXImageList9"};
};

TEST_F(ListsTest, ItemsAreFoundByIndexAndByNameWithoutRegardToCase) {
  // Comparing addresses shows that both lookups give the very same item, not an equal copy.
  EXPECT_EQ(&images.ImageNamed("strip"), &images.ImageAt(0));
  EXPECT_EQ(&images.ImageNamed("STRIP"), &images.ImageAt(0));
  const TPictureCollectionItem& strip = images.ImageAt(0);
  EXPECT_EQ(strip.PatternCount(), 2);
  EXPECT_EQ(strip.ItemWidth(), 8);
  const TPictureCollectionItem& whole = images.ImageAt(1);
  EXPECT_EQ(whole.ItemWidth(), 4) << "no pattern size: the whole picture";
  EXPECT_EQ(whole.PatternCount(), 1);
}

TEST_F(ListsTest, MissingNamesAndIndexesRaiseTheirErrors) {
  try {
    images.ImageNamed("Bom");
    FAIL();
  } catch (const LookupError& e) {
    EXPECT_STREQ(e.what(), "画像 'Bom' が見つかりません");
  }
  // The list holds items 0 and 1, so 2 is the first index past the end.
  EXPECT_THROW(images.ImageAt(2), LookupError);
  EXPECT_THROW(images.ImageAt(-1), LookupError);

  TDXSound sound(host);
  TDXWaveList waves(sound);
  try {
    waves.SoundNamed("BossBom");
    FAIL();
  } catch (const LookupError& e) {
    EXPECT_STREQ(e.what(), "Wave 'BossBom' が見つかりません");
  }
  // Nothing was loaded into this list, so even index 0 is out of range.
  EXPECT_THROW(waves.SoundAt(0), LookupError);
}

// A picture whose chunks are whole but whose pixel data is no zlib stream passes the load;
// its first draw says which file and which item it is, the name made safe to print.
TEST(ImageList, APictureThatCannotBeDecodedIsNamedWhenDrawn) {
  using namespace testing;
  const Bytes damaged = Concat({PngSignature(), PngChunk("IHDR", IhdrData(4, 4)),
                                PngChunk("IDAT", {0xFF, 0xFF}), PngChunk("IEND", {})});
  const auto path = TempFile("Images9.dxg");
  WriteFileBytes(path, SerializeImageList(
                           {MakeImage("Fine", 4, 4), {"Enemy\u202e03", 0, 0, false, {}, damaged}}));
  HeadlessHost host;
  TDXImageList images{"DXImageList9"};
  // The load stands outside the try block: if it threw, the test would fail instead of taking the
  // error for that of the draw.
  images.LoadFromFile(path);
  std::filesystem::remove(path);
  try {
    images.ImageAt(1).DrawPattern(host.BackSurface(), 0, 0, 0);
    FAIL() << "drew a picture that cannot be decoded";
  } catch (const std::runtime_error& e) {
    // The doubled backslash expects the escape spelled out in plain characters, not the
    // right-to-left override itself, which could reorder the printed line. Only the start is
    // compared, leaving the decoder's own reason free to vary.
    EXPECT_THAT(e.what(), ::testing::StartsWith(path.filename().string() +
                                                " item 1 ('Enemy\\u202e03'): cannot decode PNG"));
  }
}

// 1 MB of PNG can hold a picture that takes gigabytes once decoded: the decoder refuses
// one above 4096 x 4096 from its header.
TEST(ImageList, TheDecoderRefusesAPictureTooLargeFromItsHeader) {
  EXPECT_NO_THROW(Picture(testing::MakePng(4096, 1), false, {}));
  // The limit holds for each side, not for the area: 4097 x 1 is only 4097 pixels and is still
  // refused.
  EXPECT_THROW(Picture(testing::MakePng(4097, 1), false, {}), AssetFormatError);
  EXPECT_THROW(Picture(testing::MakePng(1, 4097), false, {}), AssetFormatError);
  // Only the first four bytes of the PNG signature: data that ends before any header must raise
  // the same error type.
  EXPECT_THROW(Picture(std::vector<uint8_t>{0x89, 'P', 'N', 'G'}, false, {}), AssetFormatError);
}

TEST_F(ListsTest, PatternsDrawWithTransparencyAndOnlyInRange) {
  Surface& surface = host.BackSurface();
  // Neither picture contains this grey, so finding it later proves that a pixel was not drawn on.
  surface.Fill({9, 9, 9});
  const TPictureCollectionItem& strip = images.ImageAt(0);
  strip.DrawPattern(surface, 10, 10, 1);
  EXPECT_EQ(surface.PixelAt(10, 10), (Rgb{0, 255, 0}));
  // Unlike a bad item index, a bad pattern number raises nothing and draws nothing; with two
  // patterns, 2 is the first one out of range.
  strip.DrawPattern(surface, 30, 30, 2);  // no such pattern
  strip.DrawPattern(surface, 30, 30, -1);
  EXPECT_EQ(surface.PixelAt(30, 30), (Rgb{9, 9, 9}));
  // The see-through black of the second item's left half is not see-through there.
  images.ImageAt(1).DrawPattern(surface, 50, 50, 0);
  EXPECT_EQ(surface.PixelAt(50, 50), (Rgb{0, 0, 0}));
}

TEST_F(ListsTest, ScaledDrawingBlendsBelowFullOpacity) {
  Surface& surface = host.BackSurface();
  const TPictureCollectionItem& strip = images.ImageAt(0);
  struct Case {
    int alpha;
    bool drawn, blended;
  };
  // Pattern 0 is pure red and the surface pure blue, so red in the result means the picture was
  // drawn and blue means the background still shows. At 128 both are there, at 255 only red, at 0
  // only blue; 254 checks that blending goes on right up to full opacity.
  for (const Case& c : {Case{0, false, false}, Case{128, true, true}, Case{254, true, true},
                        Case{255, true, false}}) {
    surface.Fill({0, 0, 255});
    strip.DrawPatternScaled(surface, {0, 0, 32, 32}, 0, c.alpha);
    const Rgb p = surface.PixelAt(16, 16);
    EXPECT_EQ(p.r > 0, c.drawn) << c.alpha;
    EXPECT_EQ(p.b > 0, !c.drawn || c.blended) << c.alpha;
  }
}

TEST(Text, EveryJapaneseTextOfTheGameHasItsGlyphs) {
  TextRenderer text;
  for (const char* s :
       {"データの読み込みに失敗しました。", "最終決戦", "あなたは", "人目の制覇者です",
        "人目の完全制覇者です", "こうして", "人の", "挑戦者たちが散っていった",
        "画像 '' が見つかりません", "Wave '' が見つかりません", "HIGHSCORE!", "PAUSE", "FPS: 0",
        "HighScore: 0", "SCORE:0", "Bom:OK", "Bom:-", "STAGE7", "BOSS"}) {
    EXPECT_TRUE(text.HasAllGlyphs(s)) << s << " in " << text.FontFamily();
  }
}

TEST(Text, DrawsOnATransparentBackground) {
  HeadlessHost host;
  Surface& surface = host.BackSurface();
  surface.Fill({0, 0, 80});
  surface.DrawText(0, 0, "最終決戦", {255, 255, 255}, 12);
  // Blended pixels at the edges of strokes count as neither, so the two sums need not reach 64 x
  // 20 = 1280. The limits below are loose floors, as the exact counts depend on the font.
  int white = 0, background = 0;
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 64; ++x) {
      const Rgb p = surface.PixelAt(x, y);
      white += p == Rgb{255, 255, 255};
      background += p == Rgb{0, 0, 80};
    }
  }
  EXPECT_GT(white, 20);
  EXPECT_GT(background, 400);
}

// The enhanced look's texts: the strokes where the plain text has them, each with a dark
// rim that keeps it readable over a bright sky.
TEST(Text, AnOutlinedTextKeepsItsStrokesInPlaceOnADarkRim) {
  HeadlessHost host;
  Surface& surface = host.BackSurface();
  const Rgb sky{150, 170, 220};
  // Both calls read the same rectangle in the same order, so index i means the same place in
  // either result.
  auto draw = [&](bool outlined) {
    surface.Fill(sky);
    surface.DrawText(20, 30, "SCORE:1250", {255, 255, 255}, 12, {.outlined = outlined});
    std::vector<Rgb> pixels;
    for (int y = 20; y < 60; ++y) {
      for (int x = 10; x < 140; ++x)
        pixels.push_back(surface.PixelAt(x, y));
    }
    return pixels;
  };
  const std::vector<Rgb> plain = draw(false), outlined = draw(true);
  int strokes = 0, rim = 0, moved = 0;
  for (size_t i = 0; i < plain.size(); ++i) {
    const bool stroke = plain[i] == Rgb{255, 255, 255};
    strokes += stroke;
    moved += stroke && outlined[i] != plain[i];
    // The sky has blue 220 and the text 255, and any mix of them lies between, so blue below 60
    // can only come from a dark rim.
    rim += !stroke && outlined[i].b < 60;
  }
  EXPECT_GT(strokes, 40);
  EXPECT_EQ(moved, 0) << "every full stroke pixel stays";
  EXPECT_GT(rim, strokes) << "a dark rim around the strokes";
  EXPECT_EQ(std::count_if(plain.begin(), plain.end(), [](Rgb c) { return c.b < 60; }), 0)
      << "the plain text has none";
}

// The columns in which a text left pixels on a black surface: [first, last].
std::pair<int, int> InkedColumns(const Surface& surface, int rows) {
  // A surface without ink gives {-1, -1}. The caller keeps rows within the surface's height.
  int first = -1, last = -1;
  for (int x = 0; x < surface.Width(); ++x) {
    for (int y = 0; y < rows; ++y) {
      if (surface.PixelAt(x, y) == Rgb{}) continue;
      if (first < 0) first = x;
      last = x;
      // One inked pixel settles the column. Faint edge pixels count too, since anything but pure
      // black is ink.
      break;
    }
  }
  return {first, last};
}

TEST(Text, ATextThatWouldRunPastTheRightEdgeEndsAtItAndOneThatFitsStaysPut) {
  TextRenderer text;
  Surface playfield(392, 478, text);
  // The wide surface has room for the whole text and so shows where it lands when no edge is in
  // the way; the playfield's result is measured against that.
  Surface wide(800, 478, text);
  for (const char* s : {"HighScore: 1234567", "HighScore: 1234", "HighScore: 2147483647"}) {
    wide.Fill({});
    wide.DrawText(270, 0, s, {255, 255, 255}, 12);
    const auto [wideFirst, wideLast] = InkedColumns(wide, 20);
    // The playfield's last column is 391. The case is decided from the measured ink because the
    // width of a text depends on the font found.
    const bool fits = wideLast < 392;
    playfield.Fill({});
    playfield.DrawText(270, 0, s, {255, 255, 255}, 12);
    const auto [first, last] = InkedColumns(playfield, 20);
    if (fits) {
      EXPECT_EQ(first, wideFirst) << s << " fits and stays where it was asked for";
    } else {
      EXPECT_LT(first, wideFirst) << s << " moves left";
      // An equal span from first to last column shows that the text was moved as a whole and not
      // cut off at the edge.
      EXPECT_EQ(last - first, wideLast - wideFirst) << s << " loses no column";
      // The ink must end in columns 389 to 391, which leaves room for a little blank space after
      // the last glyph.
      EXPECT_GE(last, 392 - 3) << s << " ends at the edge";
    }
  }
}

TEST(HeadlessHost, SavesTheFrameAsPng) {
  HeadlessHost host;
  // Three different values would reveal colour channels swapped on the way to the file.
  host.BackSurface().Fill({1, 2, 3});
  const auto path = TempFile("frame.png");
  host.BackSurface().SavePng(path);
  const Picture saved(ReadFileBytes(path), false, {});
  EXPECT_EQ(saved.Width(), 392);
  EXPECT_EQ(saved.Height(), 478);
  // The bottom right corner is the last pixel written, so a short row or a missing line would show
  // here.
  EXPECT_EQ(PixelOf(saved, 391, 477), (Rgb{1, 2, 3}));
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace zephyrion
