// The settings file: every key, the problems reported line by line, and the extra keys.
#include "platform/settings.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>

#include "platform/key_bindings.hpp"
#include "platform/settings_file.hpp"
#include "tests/support/memory_storage.hpp"

namespace zephyrion {
namespace {

// Checks the way of a setting from text to use and back: the parser turns text into settings and
// numbered problems, the loader fetches the text from storage and prints the problems to stderr,
// and the writer changes chosen values inside an existing text. Parser and writer are tested on
// plain strings, loading and saving on a storage in memory or a temporary folder. Extra keys read
// from the text are finally looked up together with the game's built-in keys.
TEST(Settings, EveryKeyIsReadAndTheDefaultsStandForTheRest) {
  // An unset scale is an empty optional, which differs from "scale = auto", stored as 0.
  const ParsedSettings none = ParseSettings("");
  EXPECT_FALSE(none.settings.scale);
  EXPECT_FALSE(none.settings.fullScreen);
  EXPECT_EQ(none.settings.musicVolume, 100);
  EXPECT_EQ(none.settings.effectsVolume, 100);
  EXPECT_FALSE(none.settings.mute);
  EXPECT_EQ(none.settings.look, Look::Enhanced);
  EXPECT_TRUE(none.settings.shake);

  // The lines mix both comment signs, a blank line, a CRLF ending, spaces around the line, no
  // spaces around the equals sign, and values in upper and mixed case.
  const ParsedSettings all = ParseSettings(
      "# a comment\n"
      "; another\n"
      "\n"
      "scale = 3\r\n"
      "  fullscreen=yes  \n"
      "music_volume = 40\n"
      "effects_volume = 0\n"
      "mute = ON\n"
      "look = Classic\n"
      "shake = off\n"
      "fire = left ctrl, C\n"
      "bomb = Left Alt\n"
      "up = W\n");
  // The message is evaluated only when the check fails, so front() is never called on an empty
  // list.
  EXPECT_TRUE(all.problems.empty()) << all.problems.front();
  EXPECT_EQ(all.settings.scale, 3);
  EXPECT_TRUE(all.settings.fullScreen);
  EXPECT_EQ(all.settings.musicVolume, 40);
  EXPECT_EQ(all.settings.effectsVolume, 0);
  EXPECT_TRUE(all.settings.mute);
  EXPECT_EQ(all.settings.look, Look::Classic);
  EXPECT_FALSE(all.settings.shake);
  // A list of keys gives one entry per key, in the order of the file: the fire line alone yields
  // two.
  EXPECT_EQ(all.settings.extraKeys, (std::vector<ExtraKey>{{SDLK_LCTRL, Button(1)},
                                                           {SDLK_c, Button(1)},
                                                           {SDLK_LALT, Button(2)},
                                                           {SDLK_w, InputState::Up}}));
  EXPECT_EQ(ParseSettings("scale = auto\n").settings.scale, 0);
}

TEST(Settings, EachBadLineIsReportedAndLeftOutAndTheRestIsUsed) {
  const ParsedSettings parsed = ParseSettings(
      "scale = 2\n"
      "sacle = 3\n"
      "fullscreen = maybe\n"
      "music_volume = 101\n"
      "effects_volume = -1\n"
      "this line has no equals sign\n"
      "scale = 17\n"
      "bomb = Nonsense Key\n"
      "fire = M\n"
      "pause = F11\n"
      "bomb = Z\n"
      "left = A\n"
      "\xff\xfe = \x01\n"
      "look = fancy\n"
      "shake = a little");
  EXPECT_EQ(parsed.settings.scale, std::nullopt) << "the later bad scale line replaced it";
  EXPECT_EQ(parsed.settings.extraKeys, (std::vector<ExtraKey>{{SDLK_a, InputState::Left}}));
  const std::vector<std::string> expected = {
      "line 2: unknown key 'sacle'",
      "line 3: fullscreen takes true or false",
      "line 4: music_volume takes a whole number from 0 to 100",
      "line 5: effects_volume takes a whole number from 0 to 100",
      "line 6: not a key = value line",
      "line 7: scale takes a whole number from 1 to 16, or auto",
      "line 8: 'Nonsense Key' is no key name of SDL",
      "line 9: 'M' is kept for full screen and sound",
      "line 10: 'F11' is kept for full screen and sound",
      "line 11: 'Z' already works another action",
      "line 13: unknown key '\xff\xfe'",
      "line 14: look takes classic or enhanced",
      "line 15: shake takes true or false",
  };
  EXPECT_EQ(parsed.problems, expected);
}

TEST(Settings, ProblemsGoToStderrNamingTheFile) {
  testing::MemoryStorage storage;
  // The storage in memory describes itself as "memory", which stands where a file path would in
  // the printed line.
  storage.items[StoredItem::Settings] = "mute = true\nvolume = 3\n";
  ::testing::internal::CaptureStderr();
  const Settings settings = LoadSettings(storage);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "zephyrion: memory, line 2: unknown key 'volume' (left out)\n");
  EXPECT_TRUE(settings.mute);
}

TEST(Settings, OneRuleForCaseNoByteOrderMarkNoNulAndEachKeyOnce) {
  using std::string_literals::operator""s;
  // The s suffix makes a std::string with its full length; as a plain C string the text would end
  // at the NUL byte in the last line.
  const ParsedSettings parsed = ParseSettings(
      "\xEF\xBB\xBFscale = AUTO\n"
      "Look = CLASSIC\n"
      "MUTE = Yes\n"
      "up = w, W,w\n"
      "fire = a\0b\n"s);
  EXPECT_EQ(parsed.problems, std::vector<std::string>{"line 5: the line holds a NUL byte"});
  EXPECT_EQ(parsed.settings.scale, 0);
  EXPECT_EQ(parsed.settings.look, Look::Classic);
  EXPECT_TRUE(parsed.settings.mute);
  // The key w is named three times in two cases and gives one entry.
  EXPECT_EQ(parsed.settings.extraKeys, (std::vector<ExtraKey>{{SDLK_w, InputState::Up}}));
}

TEST(Settings, AFileOfManyBadLinesIsSaidInAFewEscaped) {
  testing::MemoryStorage storage;
  // Printed raw, these control bytes would be obeyed by a terminal, so they must come out as
  // visible \x escapes.
  std::string text = "\x1b[31mRED\x1b]0;pwned\a = 1\n";
  for (int i = 0; i < 40; ++i)
    text += "no equals sign\n";
  storage.items[StoredItem::Settings] = text;
  ::testing::internal::CaptureStderr();
  LoadSettings(storage);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(said.substr(0, said.find('\n') + 1),
            "zephyrion: memory, line 1: unknown key '\\x1b[31mRED\\x1b]0;pwned\\x07' (left out)\n");
  // The text has 1 + 40 = 41 bad lines. Five are printed one by one, and the sixth line of output
  // counts the other 36.
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 6) << said;
  EXPECT_NE(said.find("zephyrion: memory, and 36 more lines left out\n"), std::string::npos)
      << said;
  EXPECT_EQ(said.find('\x1b'), std::string::npos);
}

TEST(Settings, FilesTooLargeForWhatTheyHoldAreSaidInOneLineAndSkipped) {
  // The process id keeps test runs at the same time out of each other's folder.
  const auto home =
      std::filesystem::temp_directory_path() / ("settings-" + std::to_string(::getpid()));
  std::filesystem::create_directories(home);
  XdgStorage storage(home, home);
  // "mute = true" is 11 bytes, so the settings file comes to 70011, over its limit of 65536. The
  // 3,000,000 bytes of controller mappings are over theirs of 2097152.
  const std::string bad(70'000, '\n');
  std::ofstream(storage.Describe(StoredItem::Settings)) << "mute = true" << bad;
  std::ofstream(storage.Describe(StoredItem::ControllerMappings)) << std::string(3'000'000, 'x');
  ::testing::internal::CaptureStderr();
  // Both loads run inside one capture, so the two lines expected below are one for each file.
  const Settings settings = LoadSettings(storage);
  const std::optional<std::string> mappings = LoadControllerMappings(storage);
  const std::string said = ::testing::internal::GetCapturedStderr();
  std::filesystem::remove_all(home);
  EXPECT_FALSE(settings.mute) << "not read at all";
  EXPECT_FALSE(mappings);
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 2) << said;
  EXPECT_NE(said.find("zephyrion: the settings are not read (cannot read '"), std::string::npos);
  EXPECT_NE(said.find("': it is 70011 bytes long, more than the 65536 bytes"), std::string::npos);
  EXPECT_NE(said.find("zephyrion: gamecontrollerdb.txt is not used (cannot read '"),
            std::string::npos);
}

TEST(SettingsFile, OnlyTheValuesAskedForChangeAndMissingKeysComeLast) {
  // Each case gives the old text, the values to set and the complete text expected afterwards, so
  // a change to any other byte fails too.
  struct Case {
    const char* name;
    std::string text;
    SettingValues values;
    std::string written;
  };
  // A replaced value keeps the spacing around its equals sign ("mute=false" becomes "mute=true")
  // but loses blanks after it. An added line takes over the line ending of the file, CRLF in the
  // byte order mark case.
  const Case cases[] = {
      {"an empty file", "", {{"mute", "true"}}, "mute = true\n"},
      {"comments, unknown keys and the order stay",
       "# mine\nvolume = 3\nmute=false\n\nscale = 2 \n",
       {{"scale", "auto"}, {"mute", "true"}},
       "# mine\nvolume = 3\nmute=true\n\nscale = auto\n"},
      {"the last line of a key is the one that counts",
       "scale = 2\nscale = 3\n",
       {{"scale", "4"}},
       "scale = 2\nscale = 4\n"},
      {"a key in another case, a commented key",
       "# look = classic\nLOOK = classic\n",
       {{"look", "enhanced"}},
       "# look = classic\nLOOK = enhanced\n"},
      {"no line break at the end", "mute = true", {{"scale", "2"}}, "mute = true\nscale = 2\n"},
      {"CRLF and a byte order mark",
       "\xEF\xBB\xBFmute = true\r\n",
       {{"mute", "false"}, {"up", "W"}},
       "\xEF\xBB\xBFmute = false\r\nup = W\r\n"},
      {"an empty value", "fire = C\n", {{"fire", ""}}, "fire = \n"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SettingsWithValues(c.text, c.values), c.written) << c.name;
}

TEST(SettingsFile, WhatIsWrittenReadsBackAsItWasInPlay) {
  Settings s;
  s.scale = 0;
  s.musicVolume = 40;
  s.look = Look::Classic;
  s.language = Language::English;
  s.showFrameRate = true;
  s.extraKeys = {{SDLK_LCTRL, Button(1)}, {SDLK_c, Button(1)}};
  testing::MemoryStorage storage;
  storage.items[StoredItem::Settings] = "# kept\nunknown = 1\n";
  // Only the keys named here are written. Both extra keys belong to Button(1), so they go into the
  // single fire line.
  SaveSettings(storage, s, {"scale", "music_volume", "look", "language", "show_fps", "fire"});
  const std::string written = storage.items[StoredItem::Settings];
  EXPECT_TRUE(written.starts_with("# kept\nunknown = 1\n")) << written;
  // The unknown key kept in the text is a problem for the parser, but the settings are read all
  // the same.
  const Settings read = ParseSettings(written).settings;
  EXPECT_EQ(read.scale, 0);
  EXPECT_EQ(read.musicVolume, 40);
  EXPECT_EQ(read.look, Look::Classic);
  EXPECT_EQ(read.language, Language::English);
  EXPECT_TRUE(read.showFrameRate);
  EXPECT_EQ(read.extraKeys, s.extraKeys);
}

TEST(Settings, ExtraKeysAddToTheGameOwnKeys) {
  const std::vector<ExtraKey> extra = {{SDLK_LCTRL, Button(1)}, {SDLK_w, InputState::Up}};
  // Left Ctrl and W come from the extra list, Z and K from the built-in keys, which the extra ones
  // leave working.
  EXPECT_EQ(StatesOfKey(SDLK_LCTRL, SDL_SCANCODE_LCTRL, extra), std::vector{Button(1)});
  EXPECT_EQ(StatesOfKey(SDLK_z, SDL_SCANCODE_Z, extra), std::vector{Button(1)});
  EXPECT_EQ(StatesOfKey(SDLK_w, SDL_SCANCODE_W, extra), std::vector{InputState::Up});
  EXPECT_EQ(StatesOfKey(SDLK_k, SDL_SCANCODE_K, extra), std::vector{InputState::Up});
  EXPECT_TRUE(StatesOfKey(SDLK_w, SDL_SCANCODE_W).empty()) << "without the settings";
}

TEST(Settings, TheInstalledExampleReadsCleanlyWithItsKeysCommentedOrNot) {
  // The path comes from a macro set outside the code, so the assertion on an empty text also
  // catches a file that could not be opened.
  std::ifstream in(ZEPHYRION_EXAMPLE_SETTINGS);
  const std::string example((std::istreambuf_iterator<char>(in)), {});
  ASSERT_FALSE(example.empty());
  const ParsedSettings asShipped = ParseSettings(example);
  EXPECT_TRUE(asShipped.problems.empty()) << asShipped.problems.front();
  EXPECT_TRUE(asShipped.settings.extraKeys.empty());
  // The example's commented key lines ("# up = W") taken in.
  const std::string uncommented =
      std::regex_replace(example, std::regex("^# ([a-z_]+ = )", std::regex::multiline), "$1");
  const ParsedSettings withKeys = ParseSettings(uncommented);
  EXPECT_TRUE(withKeys.problems.empty()) << withKeys.problems.front();
  EXPECT_EQ(withKeys.settings.extraKeys.size(), 8u);
}

}  // namespace
}  // namespace zephyrion
