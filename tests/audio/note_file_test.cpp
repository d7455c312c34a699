// The note-file notation: what each construct plays, the mistakes it reports, and the three
// tracks of the game.

#include "tools/assetgen/audio/note_file.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tools/assetgen/audio/music_track.hpp"

namespace zephyrion::assetgen {
namespace {

// Lengths below are also written as plain tick numbers, which take a quarter as 480: an eighth is
// 240, a triplet eighth 160, a 4/4 bar 1920.
constexpr int64_t kQuarter = kTicksPerQuarter;
constexpr int64_t kBar = 4 * kQuarter;

// A song of one section "s" played once, with a melodic part "m" (gate 100 so that sounding
// lengths equal written ones) and a drum part "d".
Song Play(const std::string& body, const std::string& phrases = "") {
  // The order of the part lines fixes the indices the tests use: "m" is part 0 and "d" is part 1.
  // A body that fills both parts has to bring its own line break between them.
  return ParseNoteFile("tempo 120\npart m program 0 gate 100\npart d kit 0\n" + phrases +
                           "\nsection s\n" + body + "\nend\nsong s\n",
                       "test.notes");
}

// A note reduced to what most timing checks compare; part and velocity are left out, so tests that
// care about those look at song.notes directly.
struct Played {
  int64_t start, length;
  int32_t key;
  friend bool operator==(const Played&, const Played&) = default;
};

// Keeps the order of song.notes, and the tests compare by position, so they also pin the order in
// which notes are stored. A part without notes gives an empty list.
std::vector<Played> NotesOf(const Song& song, int32_t part = 0) {
  std::vector<Played> out;
  for (const Note& n : song.notes) {
    if (n.part == part) out.push_back({n.start, n.length, n.key});
  }
  return out;
}

// GoogleTest finds PrintTo through the argument's namespace, so it has to stay in the same
// namespace as Played; without it a failed comparison would show raw bytes.
void PrintTo(const Played& p, std::ostream* os) {
  *os << "{" << p.start << ", " << p.length << ", " << p.key << "}";
}

TEST(NoteFile, PitchesFollowMidiNumbering) {
  // A key is 12 * (octave + 1) plus the semitone above c: f#3 is 48 + 6 = 54, bb2 is 36 + 10 = 46,
  // a0 is 12 + 9 = 21.
  const auto notes = NotesOf(Play("m: c4/4 f#3 bb2 a0 |"));
  ASSERT_EQ(notes.size(), 4u);
  EXPECT_EQ(notes[0].key, 60);
  EXPECT_EQ(notes[1].key, 54);
  EXPECT_EQ(notes[2].key, 46);
  EXPECT_EQ(notes[3].key, 21);
  // g9 is 120 + 7 = 127, the highest key MIDI has.
  EXPECT_EQ(NotesOf(Play("m: g9/1 |"))[0].key, 127);
}

TEST(NoteFile, LengthsAreStickyAndCombine) {
  // A note without a length takes the last one written, so d4 is an eighth too. The dot makes 240
  // into 360, and 2+8 adds 960 and 240 to 1200. With the rests everything comes to 3840 ticks, two
  // whole bars, and c5 may sound across the boundary at 1920 with no bar line there.
  const auto notes = NotesOf(Play("m: c4/8 d4 e4/8. f4/16 g4/8t a4 b4 c5/2+8 r/8 r/2 |"));
  const std::vector<Played> expected = {{0, 240, 60},    {240, 240, 62},  {480, 360, 64},
                                        {840, 120, 65},  {960, 160, 67},  {1120, 160, 69},
                                        {1280, 160, 71}, {1440, 1200, 72}};
  EXPECT_EQ(notes, expected);
}

TEST(NoteFile, ChordsHoldsRepeatsVelocityAndGate) {
  // The hold lengthens all three chord notes from 480 to 720. Each d4 is written as 120 ticks and
  // sounds for half of that at gate 50; the last c4 shows that v50 and q50 last past the bar line,
  // as its 1920 ticks become 960.
  const Song song = Play("m: [c4 e4 g4]/4 _/8 v50 q50 (d4/16)x2 r/2 | c4/1 |");
  const auto notes = NotesOf(song);
  const std::vector<Played> expected = {{0, 720, 60},  {0, 720, 64},  {0, 720, 67},
                                        {720, 60, 62}, {840, 60, 62}, {kBar, 960, 60}};
  EXPECT_EQ(notes, expected);
  // Part "m" sets no velocity, so the first note has the default.
  EXPECT_EQ(song.notes[0].velocity, 100);
  EXPECT_EQ(song.notes.back().velocity, 50);
}

TEST(NoteFile, PhrasesExpandInPlaceWithTranspositionsThatAddUp) {
  // The +12 inside "twice" and the -2 at its use add up to +10, which takes the last pair from 60
  // and 62 to 70 and 72. Each use of "twice" is four quarters, one full bar.
  const std::string phrases = "phrase up = c4/4 d4\nphrase twice = *up *up+12\n";
  const auto notes = NotesOf(Play("m: *twice | *twice-2 |", phrases));
  std::vector<int32_t> keys;
  for (const Played& p : notes)
    keys.push_back(p.key);
  EXPECT_EQ(keys, (std::vector<int32_t>{60, 62, 72, 74, 58, 60, 70, 72}));
}

TEST(NoteFile, DrumPartsTakeDrumNamesAndRingOut) {
  // The parts of a section must last equally long, so "m" gets a bar of rest. The keys are the
  // General MIDI drum numbers, and the two drums struck together keep their written order.
  const Song song = Play("d: [kick crash]/4 snare hat openhat |\nm: r/1 |");
  std::vector<int32_t> keys;
  for (const Played& p : NotesOf(song, 1))
    keys.push_back(p.key);
  EXPECT_EQ(keys, (std::vector<int32_t>{36, 49, 38, 42, 46}));
  EXPECT_TRUE(song.parts[1].drums);
  EXPECT_EQ(song.parts[1].bank, 128);
}

TEST(NoteFile, SectionsPlayInSongOrderWithCommentsAndContinuedLines) {
  // The '#' in c#4 is a sharp while the one after a blank starts a comment. A line that begins
  // with a bar line continues the part above it, so section a has two bars of "lead".
  const Song song = ParseNoteFile(R"(# a song
tempo 150   # quarter notes per minute
meter 3/4
part lead program 81 volume 90 pan 20 reverb 10 chorus 5 velocity 80
section a
lead: c#4/2. |   # a sharp, then a comment
    | d4/2. |
end
section b
lead: e4/2 r/4 |
end
song a b a
)",
                                  "test.notes");
  EXPECT_EQ(song.tempo, 150);
  // Two bars of a, one of b and two of a again, at three quarters a bar.
  EXPECT_EQ(song.lengthTicks, 5 * 3 * kQuarter);
  const auto notes = NotesOf(song);
  ASSERT_EQ(notes.size(), 5u);
  EXPECT_EQ(notes[0].key, 61);
  // The e4 follows the two bars of a, at tick 2880. The part sets no gate, so the default of 95
  // per cent cuts its 960 ticks to 912.
  EXPECT_EQ(notes[2], (Played{6 * kQuarter, 2 * kQuarter * 95 / 100, 64}));
  EXPECT_EQ(notes[3].start, 9 * kQuarter);
  const Part& lead = song.parts[0];
  EXPECT_EQ(lead.program, 81);
  EXPECT_EQ(lead.volume, 90);
  EXPECT_EQ(lead.pan, 20);
  EXPECT_EQ(lead.reverb, 10);
  EXPECT_EQ(lead.chorus, 5);
  EXPECT_EQ(song.notes[0].velocity, 80);
  // 150 quarters a minute at 44.1 kHz: 17640 frames a quarter.
  EXPECT_EQ(song.FrameAt(song.lengthTicks, 44100), 15 * 17640);
}

// A section's level holds, or moves evenly a sixteenth at a time; a change that repeats the
// level before it is left out, and a section without a level is at full level.
TEST(NoteFile, SectionLevelsHoldOrMoveEvenly) {
  const Song song = ParseNoteFile(
      "part m program 0\n"
      "section soft level 64\nm: c4/1 |\nend\n"
      "section swell level 64 127\nm: c4/1 |\nend\n"
      "section full\nm: c4/1 |\nend\n"
      "song soft swell full\n",
      "test.notes");
  // The swell begins at the 64 already in force, so it adds no change at its own start. The full
  // section has to bring the last change, to 127, at the start of the third bar.
  ASSERT_GE(song.levels.size(), 3u);
  EXPECT_EQ(song.levels.front().start, 0);
  EXPECT_EQ(song.levels.front().value, 64);
  EXPECT_EQ(song.levels.back().start, 2 * kBar);
  EXPECT_EQ(song.levels.back().value, 127);
  for (size_t i = 1; i < song.levels.size(); ++i) {
    const LevelChange& change = song.levels[i];
    EXPECT_GT(change.value, song.levels[i - 1].value) << "rising, never repeating";
    EXPECT_EQ(change.start % (kQuarter / 4), 0) << "on a sixteenth";
  }
  // Halfway through the swell it stands halfway.
  const auto half = std::find_if(song.levels.begin(), song.levels.end(),
                                 [](const LevelChange& c) { return c.start == kBar + kBar / 2; });
  // A change must fall exactly here: the swell climbs 63 steps in 16 sixteenths, almost 4 each
  // time, so no sixteenth repeats the one before. Eight of them give 64 + 31.5 = 95.5, and the
  // tolerance below allows rounding either way.
  ASSERT_NE(half, song.levels.end());
  EXPECT_NEAR(half->value, (64 + 127) / 2.0, 1.0);
  EXPECT_TRUE(Play("m: c4/1 |").levels.empty());
}

// One faulty file and the report it should give. "what" becomes part of the test's name, so it
// must be unique and made of letters and digits; "message" need only occur somewhere in the
// report.
struct Mistake {
  const char* what;
  const char* text;
  int line;
  const char* message;
};

class NoteFileMistake : public ::testing::TestWithParam<Mistake> {};

TEST_P(NoteFileMistake, IsReportedWithItsLine) {
  const Mistake& m = GetParam();
  const std::string text = std::string("tempo 120\npart m program 0\npart d kit 0\n") + m.text;
  try {
    ParseNoteFile(text, "test.notes");
    // Reached only when the parser takes the faulty text. An exception of another type is not
    // caught below and fails the test as well.
    FAIL() << "accepted";
  } catch (const NoteFileError& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find("test.notes:" + std::to_string(m.line) + ":"), std::string::npos)
        << message;
    EXPECT_NE(message.find(m.message), std::string::npos) << message;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Mistakes, NoteFileMistake,
    ::testing::Values(
        Mistake{"BarLineOffTheBeat", "section s\nm: c4/4 d4 e4 |\nend\nsong s\n", 5,
                "bar line 1440 ticks into bar 1"},
        Mistake{"PartsOfUnequalLength", "section s\nm: c4/1 |\nd: kick/1 | kick/1 |\nend\nsong s\n",
                4, "part 'd' lasts 2 bars, the part before it 1 bars"},
        Mistake{"SectionOfPartBars", "section s\nm: c4/2\nend\nsong s\n", 4, "not whole bars"},
        Mistake{"UnknownPart", "section s\nx: c4/1\nend\nsong s\n", 5, "no part 'x'"},
        Mistake{"UnknownPhrase", "section s\nm: *nothing\nend\nsong s\n", 5, "no phrase 'nothing'"},
        Mistake{"PhraseUsingItself",
                "phrase a = *b\nphrase b = c4/4 *a\nsection s\nm: *a\nend\nsong s\n", 5,
                "phrase 'a' uses itself"},
        Mistake{"RepeatWithoutCount", "section s\nm: (c4/4 d4)\nend\nsong s\n", 5,
                "a repeat ends with ')xN'"},
        Mistake{"RepeatNotClosed", "section s\nm: (c4/4 d4\nend\nsong s\n", 5, "'(' is not closed"},
        Mistake{"ChordNotClosed", "section s\nm: [c4 e4\nend\nsong s\n", 5, "'[' is not closed"},
        Mistake{"NoNote", "section s\nm: h4/4\nend\nsong s\n", 5, "'h4' is no note"},
        Mistake{"DrumNameInAMelodicPart", "section s\nm: kick/1\nend\nsong s\n", 5,
                "'kick' is no note"},
        Mistake{"BadLength", "section s\nm: c4/3\nend\nsong s\n", 5,
                "a length is 1, 2, 4, 8, 16, 32 or 64"},
        Mistake{"HoldingNothing", "section s\nm: r/4 _/4\nend\nsong s\n", 5, "'_' holds nothing"},
        Mistake{"OutOfMidiRange", "phrase p = g9/1\nsection s\nm: *p+1\nend\nsong s\n", 4,
                "out of the MIDI range"},
        Mistake{"TransposedDrums", "phrase p = kick/1\nsection s\nd: *p+2\nend\nsong s\n", 6,
                "drum parts are not transposed"},
        Mistake{"VelocityOutOfRange", "section s\nm: v200 c4/1\nend\nsong s\n", 5, "from 1 to 127"},
        Mistake{"SectionWithoutEnd", "section s\nm: c4/1\n", 4, "has no 'end'"},
        Mistake{"NoSongLine", "section s\nm: c4/1\nend\n", 1, "no 'song' line"},
        Mistake{"UnknownSection", "section s\nm: c4/1\nend\nsong s t\n", 7, "no section 't'"},
        Mistake{"UnknownSetting", "part x program 0 loud 3\n", 4, "no part setting 'loud'"},
        Mistake{"TempoOutOfRange", "tempo 900\n", 4, "from 40 to 300"},
        Mistake{"SectionLevelWithoutValue", "section s level\n", 4,
                "'section NAME' with 'level N' or 'level FROM TO'"},
        Mistake{"SectionLevelOutOfRange", "section s level 64 200\n", 4, "from 0 to 127"}),
    [](const auto& test) { return std::string(test.param.what); });

TEST(NoteFile, ABarLineCannotOpenTheFile) {
  // A leading bar line continues the part above, and at the top of a file there is none.
  EXPECT_THROW(ParseNoteFile("| c4/1 |\n", "test.notes"), NoteFileError);
}

// The game's three tracks: at least 96 seconds before they loop, and every part plays.
TEST(MusicSources, EachTrackRunsAtLeast96SecondsAndEveryPartPlays) {
  for (const MusicTrack& track : kMusicTracks) {
    SCOPED_TRACE(std::string(track.noteFile));
    const Song song = LoadNoteFile(std::filesystem::path(ZEPHYRION_MUSIC_SOURCE) / track.noteFile);
    // That is 4233600 frames, counted to the end of the last bar and not to the last note.
    EXPECT_GE(song.FrameAt(song.lengthTicks, 44100), 96 * 44100);
    EXPECT_TRUE(
        std::any_of(song.parts.begin(), song.parts.end(), [](const Part& p) { return p.drums; }));
    EXPECT_GE(song.parts.size(), 4u);
    for (size_t part = 0; part < song.parts.size(); ++part) {
      // The index into song.parts is the number the notes carry, so a part that is declared but
      // has no note in the song fails here by name.
      EXPECT_FALSE(NotesOf(song, static_cast<int32_t>(part)).empty()) << song.parts[part].name;
    }
  }
}

}  // namespace
}  // namespace zephyrion::assetgen
