// The font kept between runs: it stands only while everything it rests on is unchanged, and
// a kept answer that is garbled, stale or no font sends the window back to fontconfig.
#include "platform/font_cache.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/text_renderer.hpp"

namespace zephyrion {
namespace {

namespace fs = std::filesystem;

// fontconfig's own answer here is IPAPGothic; the fixed-width IPAGothic beside it is a font
// that only a kept answer would choose.
constexpr const char* kFixedWidthFont = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";

class FontCacheTest : public ::testing::Test {
 protected:
  FontCacheTest() : dir_(fs::temp_directory_path() / ("fonts-" + std::to_string(::getpid()))) {
    fs::create_directories(dir_ / "fonts");
    std::ofstream(dir_ / "fonts.conf") << "<fontconfig/>";
  }
  ~FontCacheTest() override { fs::remove_all(dir_); }

  std::string Path(const char* name) const { return (dir_ / name).string(); }
  std::string Described(const FontChoice& choice) const {
    return DescribeFontChoice(choice, {Path("fonts"), Path("fonts.conf"), Path("user")}).value();
  }

  fs::path dir_;
  const FontChoice fixed_{.family = "IPAGothic", .file = kFixedWidthFont, .index = 0};
};

TEST_F(FontCacheTest, AKeptAnswerStandsUntilAnythingItRestsOnChanges) {
  const std::string kept = Described(fixed_);
  const std::optional<FontChoice> read = CachedFontChoice(kept);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->family, "IPAGothic");
  EXPECT_EQ(read->file, kFixedWidthFont);
  EXPECT_EQ(read->index, 0);

  struct Change {
    const char* what;
    void (*make)(const fs::path& dir);
  };
  for (const Change& change : {
           Change{"a font is installed", [](const fs::path& d) { std::ofstream(d / "fonts/x"); }},
           Change{"a setting is edited",
                  [](const fs::path& d) { std::ofstream(d / "fonts.conf") << "<fontconfig> "; }},
           Change{"the user's settings appear",
                  [](const fs::path& d) { fs::create_directory(d / "user"); }},
       }) {
    const std::string before = Described(fixed_);
    change.make(dir_);
    EXPECT_FALSE(CachedFontChoice(before)) << change.what;
  }

  const std::string withLocale = Described(fixed_);
  const char* lang = std::getenv("LANG");
  const std::string restore = lang ? lang : "";
  setenv("LANG", "ja_JP.UTF-8", 1);
  EXPECT_FALSE(CachedFontChoice(withLocale)) << "another locale";
  lang ? setenv("LANG", restore.c_str(), 1) : unsetenv("LANG");
  EXPECT_TRUE(CachedFontChoice(withLocale));
}

TEST_F(FontCacheTest, AGarbledOrMadeUpAnswerIsNone) {
  const std::string kept = Described(fixed_);
  const std::string fontLine = "font 0 " + std::string(kFixedWidthFont) + '\n';
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string text = kept;
    return text.replace(text.find(from), from.size(), to);
  };
  const std::string cases[] = {
      "",
      kept.substr(0, kept.size() - 1),      // cut inside the last line
      kept.substr(0, kept.rfind("end\n")),  // cut at a line break
      kept + "path absent /tmp\n",          // more after the end
      replaced("cache 1", "cache 2"),       // another version of the file
      replaced(fontLine, "font -1 " + std::string(kFixedWidthFont) + '\n'),
      replaced(fontLine, "font x " + std::string(kFixedWidthFont) + '\n'),
      replaced(fontLine, "font 0 fonts/ipag.ttf\n"),
      replaced(fontLine, "font 0 /usr/share/fonts/other.ttf\n"),  // not among its paths
      replaced("family IPAGothic", "family IPA\x1b[2JGothic"),
      replaced("path absent " + Path("user"), "path absent user"),
      replaced("path absent", "path 1:2:3:4.5"),  // a state made up
  };
  for (const std::string& text : cases)
    EXPECT_FALSE(CachedFontChoice(text)) << text;
  EXPECT_FALSE(DescribeFontChoice(fixed_, {Path("fonts") + "\nend"})) << "no line break in a path";
}

TEST_F(FontCacheTest, TheWindowOpensTheKeptFontAndGoesBackToFontconfigWhenItIsNoFont) {
  const fs::path cache = dir_ / "cache" / "font";
  WriteFontCache(cache, fixed_, {});
  EXPECT_EQ(fs::status(cache.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_EQ(TextRenderer(FontLookup::InBackground, cache).FontFamily(), "IPAGothic");

  // A file that is there and unchanged, but no font: fontconfig answers, and its answer is
  // kept in place of the made-up one.
  std::ofstream(dir_ / "fonts.conf") << "not a font";
  WriteFontCache(cache, {.family = "IPAGothic", .file = Path("fonts.conf")}, {});
  const std::string fontconfigsChoice = TextRenderer().FontFamily();
  TextRenderer fellBack(FontLookup::InBackground, cache);
  EXPECT_EQ(fellBack.FontFamily(), fontconfigsChoice);
  EXPECT_TRUE(fellBack.HasAllGlyphs("データの読み込みに失敗しました。"));
  ASSERT_TRUE(ReadFontCache(cache));
  EXPECT_EQ(ReadFontCache(cache)->family, fontconfigsChoice);

  // A FIFO named as the font, or in the cache's place: never waited on.
  ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
  WriteFontCache(cache, {.family = "IPAGothic", .file = Path("fifo")}, {});
  EXPECT_EQ(TextRenderer(FontLookup::InBackground, cache).FontFamily(), fontconfigsChoice);
  fs::remove(cache);
  ASSERT_EQ(::mkfifo(cache.c_str(), 0600), 0);
  EXPECT_EQ(TextRenderer(FontLookup::InBackground, cache).FontFamily(), fontconfigsChoice);
  EXPECT_TRUE(fs::is_fifo(cache));
}

TEST_F(FontCacheTest, ALinkInTheCachesPlaceIsReplacedNeverWrittenThrough) {
  const fs::path cache = dir_ / "cache" / "font";
  fs::create_directories(cache.parent_path());
  std::ofstream(dir_ / "notes") << "my notes\n";
  fs::create_symlink(dir_ / "notes", cache);
  EXPECT_FALSE(ReadFontCache(cache)) << "a link is no answer of ours";
  WriteFontCache(cache, fixed_, {});
  EXPECT_FALSE(fs::is_symlink(cache));
  EXPECT_EQ(ReadFontCache(cache)->family, "IPAGothic");
  std::ifstream notes(dir_ / "notes");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(notes), {}), "my notes\n");
}

}  // namespace
}  // namespace zephyrion
