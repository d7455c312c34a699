// The pictures themselves: cut out by the agreed convention, no blank or repeated frames, and
// the screens dark where the shell writes its white text.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "generated_data.hpp"

namespace zephyrion::testing {
namespace {

constexpr uint32_t kOpaqueBlack = 0xFF000000u;

int VisiblePixels(const Picture& picture, int x0, int y0, int w, int h) {
  int visible = 0;
  for (int y = y0; y < y0 + h; ++y) {
    for (int x = x0; x < x0 + w; ++x)
      visible += AlphaOf(picture.At(x, y)) > 16;
  }
  return visible;
}

bool SamePattern(const Picture& picture, int w, int h, int a, int b) {
  const int perRow = picture.width / w;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (picture.At((a % perRow) * w + x, (a / perRow) * h + y) !=
          picture.At((b % perRow) * w + x, (b / perRow) * h + y)) {
        return false;
      }
    }
  }
  return true;
}

// Every picture but the title is cut out by its alpha channel and also carries black as its
// key colour; no visible pixel is pure black, so the key cuts nothing the alpha keeps.
TEST(Pictures, FollowTheTransparencyConvention) {
  for (std::string_view file : kImageFiles) {
    for (const ImageRecord& item : ImageList(file)) {
      const Picture picture = Decode(item);
      if (item.name == "Title") {
        EXPECT_FALSE(item.transparent);
        EXPECT_TRUE(std::all_of(picture.pixels.begin(), picture.pixels.end(),
                                [](uint32_t p) { return AlphaOf(p) == 255; }));
        continue;
      }
      EXPECT_TRUE(item.transparent) << item.name;
      EXPECT_EQ(item.transparentColor, (Rgb{0, 0, 0})) << item.name;
      EXPECT_EQ(std::count(picture.pixels.begin(), picture.pixels.end(), kOpaqueBlack), 0)
          << file << ": \"" << item.name << "\"";
      if (item.name != "over" && item.name != "Clear") {
        EXPECT_GT(std::count_if(picture.pixels.begin(), picture.pixels.end(),
                                [](uint32_t p) { return AlphaOf(p) == 0; }),
                  0)
            << "nothing of \"" << item.name << "\" is cut out";
      }
    }
  }
}

// A pattern with nothing in it would make an object vanish; two equal neighbours would make an
// animation stall.
TEST(Pictures, EveryPatternShowsSomethingAndAnimationsMove) {
  for (std::string_view file : kImageFiles) {
    for (const ImageRecord& item : ImageList(file)) {
      const Picture picture = Decode(item);
      const int w = item.ItemWidth(), h = item.ItemHeight(), perRow = item.PictureWidth() / w;
      for (int p = 0; p < item.PatternCount(); ++p) {
        EXPECT_GE(VisiblePixels(picture, (p % perRow) * w, (p / perRow) * h, w, h), 4)
            << file << ": \"" << item.name << "\" pattern " << p;
        if (p > 0) {
          EXPECT_FALSE(SamePattern(picture, w, h, p - 1, p))
              << file << ": \"" << item.name << "\" patterns " << p - 1 << " and " << p;
        }
      }
    }
  }
}

// Brightest pixel of a region once the picture is laid over a bright battlefield (mid grey).
int BrightestOverGrey(const Picture& picture, int x0, int y0, int w, int h) {
  int brightest = 0;
  for (int y = y0; y < y0 + h; ++y) {
    for (int x = x0; x < x0 + w; ++x) {
      const uint32_t p = picture.At(x, y);
      const int a = AlphaOf(p);
      for (int shift : {16, 8, 0}) {
        const int channel = static_cast<int>((p >> shift) & 0xFF) + 128 * (255 - a) / 255;
        brightest = std::max(brightest, channel);
      }
    }
  }
  return brightest;
}

TEST(Pictures, ScreensStayDarkUnderTheShellsText) {
  const struct {
    const char* screen;
    int x, y, w, h;  // where 12-point white text is written
  } kTextAreas[] = {
      {"Title", 0, 0, 100, 16},    {"Title", 270, 0, 122, 16},  {"over", 80, 200, 250, 16},
      {"over", 100, 220, 230, 16}, {"Clear", 80, 220, 120, 16}, {"Clear", 80, 240, 250, 16},
  };
  for (const auto& [screen, x, y, w, h] : kTextAreas) {
    const Picture picture = Decode(Named("ImagesSys.dxg", screen));
    EXPECT_LE(BrightestOverGrey(picture, x, y, w, h), 80) << screen << " at " << x << "," << y;
  }
}

// A player shot stops where it meets a boss's rectangle, so a boss's hull comes down near the
// rectangle's lower edge all along its middle: no spark flares in empty space below it.
TEST(Pictures, BossHullsReachTheEdgeWhereShotsStop) {
  constexpr int kMostGap = 24;  // px between the hull and the rectangle's lower edge
  for (const char* boss :
       {"Boss2", "Boss3", "Boss4", "Boss4L", "Boss4R", "Boss5a", "Boss5b", "Boss6a", "Boss6b"}) {
    const Picture picture = Decode(Named("Images3.dxg", boss));
    int widest = 0, where = 0;
    for (int x = picture.width / 10; x < picture.width - picture.width / 10; ++x) {
      int gap = 0;
      while (gap < picture.height && AlphaOf(picture.At(x, picture.height - 1 - gap)) <= 128)
        ++gap;
      if (gap > widest) {
        widest = gap;
        where = x;
      }
    }
    EXPECT_LE(widest, kMostGap) << boss << " is open " << widest << " px above its edge at x "
                                << where;
  }
}

}  // namespace
}  // namespace zephyrion::testing
