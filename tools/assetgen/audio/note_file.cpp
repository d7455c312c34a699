/*
 * Parses the text of a note file into a Song in two passes. The first takes the statements in file
 * order and stores the tempo, the meter, parts, phrases and sections, keeping a section's notes as
 * uncompiled tokens. The second walks the names on the song line, compiles each named section with
 * CompileStream and appends its notes at the tick where the song so far ends. Phrases and the
 * meter are therefore looked up only in the second pass, while a part must be declared before a
 * section line names it.
 */
#include "tools/assetgen/audio/note_file.hpp"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <optional>
#include <sstream>

#include "tools/assetgen/audio/note_stream.hpp"

namespace zephyrion::assetgen {
namespace {

constexpr size_t kMaxParts = 16;  // one MIDI channel each
constexpr int32_t kFullLevel = 127;
// A section whose level moves takes a step every sixteenth note.
constexpr int64_t kLevelStepTicks = kTicksPerQuarter / 4;

// A section as written, not yet compiled, since its phrases may be defined further down the file.
// Its parts stay in the order in which the section first names them.
struct Section {
  std::string name;
  int line = 0;
  std::vector<std::pair<size_t, std::vector<NoteToken>>> parts;  // part index, its tokens
  int32_t levelFrom = kFullLevel, levelTo = kFullLevel;          // at its start and its end
};

// Holds the state of one parse. Read moves the song out at its end, so a reader serves for one
// text only. While current_ is set, the top-level words such as "tempo" are not recognized.
class NoteFileReader {
 public:
  explicit NoteFileReader(std::string_view file) : file_(file) {}

  Song Read(std::string_view text) {
    for (const NoteStatement& statement : LexNotes(text, file_))
      Take(statement);
    if (current_) Fail(current_->line, "section '" + current_->name + "' has no 'end'");
    if (!songLine_) Fail(1, "no 'song' line says which sections play");
    Assemble();
    return std::move(song_);
  }

 private:
  [[noreturn]] void Fail(int line, std::string_view message) const {
    throw NoteFileError(file_, line, message);
  }

  int32_t Whole(const NoteToken& token, int32_t low, int32_t high) const {
    int32_t value = 0;
    const auto& text = token.text;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit a number, so the test of the end
    // is what turns down "12x".
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) {
      Fail(token.line, "'" + text + "' should be a number from " + std::to_string(low) + " to " +
                           std::to_string(high));
    }
    return value;
  }

  void Take(const NoteStatement& statement) {
    const auto& tokens = statement.tokens;
    const std::string& head = tokens.front().text;
    // A part may still be called "end", because its line starts with "end:". A known word with the
    // wrong number of tokens falls through to the last branch, as does a second song line.
    if (current_ && head == "end") {
      EndSection(statement);
    } else if (current_) {
      PartLine(statement);
    } else if (head == "tempo" && tokens.size() == 2) {
      song_.tempo = Whole(tokens[1], 40, 300);
    } else if (head == "meter" && tokens.size() == 2) {
      Meter(tokens[1]);
    } else if (head == "part" && tokens.size() >= 2) {
      DeclarePart(statement);
    } else if (head == "phrase" && tokens.size() >= 3 && tokens[2].text == "=") {
      // emplace keeps an existing phrase and returns false, which is how a duplicate shows. The
      // tokens after "=" are not checked here: a mistake among them is reported when a section
      // that plays uses the phrase.
      if (!phrases_.emplace(tokens[1].text, std::vector(tokens.begin() + 3, tokens.end())).second) {
        Fail(statement.line, "phrase '" + tokens[1].text + "' is defined twice");
      }
    } else if (head == "section" && tokens.size() >= 2) {
      OpenSection(statement);
    } else if (head == "song" && tokens.size() >= 2 && !songLine_) {
      songLine_ = statement;
    } else {
      Fail(statement.line, "cannot read '" + head + "' here");
    }
  }

  void Meter(const NoteToken& token) {
    const size_t slash = token.text.find('/');
    if (slash == std::string::npos) Fail(token.line, "a meter is written like 4/4");
    const int32_t beats = Whole({token.text.substr(0, slash), token.line}, 1, 16);
    const int32_t unit = Whole({token.text.substr(slash + 1), token.line}, 1, 16);
    if (unit != 2 && unit != 4 && unit != 8 && unit != 16)
      Fail(token.line, "the beat of a meter is 2, 4, 8 or 16");
    // 4/4 gives 4 * 4 * 480 / 4 = 1920 ticks, 6/8 gives 1440. Sections are measured after all
    // statements are read, so the last meter line holds for the whole song.
    barTicks_ = beats * 4 * kTicksPerQuarter / unit;
  }

  // "section NAME", "section NAME level N" or "section NAME level FROM TO".
  void OpenSection(const NoteStatement& statement) {
    const auto& tokens = statement.tokens;
    Section section{tokens[1].text, statement.line, {}};
    if (tokens.size() > 2) {
      if (tokens[2].text != "level" || tokens.size() > 5 || tokens.size() < 4)
        Fail(statement.line, "a section line is 'section NAME' with 'level N' or 'level FROM TO'");
      section.levelFrom = Whole(tokens[3], 0, 127);
      section.levelTo = tokens.size() == 5 ? Whole(tokens[4], 0, 127) : section.levelFrom;
    }
    current_ = std::move(section);
  }

  void DeclarePart(const NoteStatement& statement) {
    const auto& tokens = statement.tokens;
    Part part;
    part.name = tokens[1].text;
    if (FindPart(part.name)) Fail(statement.line, "part '" + part.name + "' is declared twice");
    if (song_.parts.size() == kMaxParts) Fail(statement.line, "at most 16 parts");
    // The word "part" and the name make two tokens and each setting adds two, so an odd count
    // means a setting without its value.
    if (tokens.size() % 2 != 0)
      Fail(statement.line, "a part takes pairs of a setting and its value");
    for (size_t i = 2; i + 1 < tokens.size(); i += 2) {
      const std::string& key = tokens[i].text;
      const NoteToken& value = tokens[i + 1];
      if (key == "program") {
        part.program = Whole(value, 0, 127);
      } else if (key == "bank") {
        part.bank = Whole(value, 0, 127);
      } else if (key == "kit") {
        // Settings apply from left to right and "kit" writes the same fields as "bank" and
        // "program", so the later one wins. Soundfonts keep their drum kits in bank 128.
        part.drums = true;
        part.bank = 128;
        part.program = Whole(value, 0, 127);
      } else if (key == "volume") {
        part.volume = Whole(value, 0, 127);
      } else if (key == "pan") {
        part.pan = Whole(value, 0, 127);
      } else if (key == "reverb") {
        part.reverb = Whole(value, 0, 127);
      } else if (key == "chorus") {
        part.chorus = Whole(value, 0, 127);
      } else if (key == "gate") {
        part.gate = Whole(value, 1, 100);
      } else if (key == "velocity") {
        part.velocity = Whole(value, 1, 127);
      } else {
        Fail(tokens[i].line, "no part setting '" + key + "'");
      }
    }
    song_.parts.push_back(std::move(part));
  }

  // Parts are only appended, so an index found here stays valid for the whole parse.
  std::optional<size_t> FindPart(std::string_view name) const {
    for (size_t i = 0; i < song_.parts.size(); ++i) {
      if (song_.parts[i].name == name) return i;
    }
    return std::nullopt;
  }

  // "lead: c4/8 d4 ..." inside a section; a part's lines add up.
  void PartLine(const NoteStatement& statement) {
    const std::string& head = statement.tokens.front().text;
    if (head.size() < 2 || head.back() != ':')
      Fail(statement.line, "a section line starts with 'part:'");
    const std::string name = head.substr(0, head.size() - 1);
    const auto index = FindPart(name);
    if (!index) Fail(statement.line, "no part '" + name + "'");
    auto& parts = current_->parts;
    auto entry =
        std::find_if(parts.begin(), parts.end(), [&](const auto& p) { return p.first == *index; });
    // The first line of a part makes its entry and later ones append to it. They compile as one
    // stream, so the last length and velocity carry over from line to line.
    if (entry == parts.end()) entry = parts.insert(parts.end(), {*index, {}});
    entry->second.insert(entry->second.end(), statement.tokens.begin() + 1, statement.tokens.end());
  }

  void EndSection(const NoteStatement& statement) {
    if (statement.tokens.size() != 1) Fail(statement.line, "'end' stands alone");
    // PlaySection relies on this: without a part it would have no length to dereference.
    if (current_->parts.empty())
      Fail(current_->line, "section '" + current_->name + "' plays nothing");
    const std::string name = current_->name;
    if (std::any_of(sections_.begin(), sections_.end(),
                    [&](const Section& s) { return s.name == name; })) {
      Fail(current_->line, "section '" + name + "' is defined twice");
    }
    sections_.push_back(std::move(*current_));
    current_.reset();
  }

  // Plays the sections in the order of the song line, each part on its own channel.
  void Assemble() {
    // Token 0 is the word "song". A section named twice is compiled twice, each time at its own
    // offset.
    for (size_t i = 1; i < songLine_->tokens.size(); ++i) {
      const NoteToken& token = songLine_->tokens[i];
      const auto section = std::find_if(sections_.begin(), sections_.end(),
                                        [&](const Section& s) { return s.name == token.text; });
      if (section == sections_.end()) Fail(token.line, "no section '" + token.text + "'");
      // The argument is the length before this section is added, which is the tick where it
      // starts: after two sections of 7680 ticks the third starts at 15360.
      song_.lengthTicks += PlaySection(*section, song_.lengthTicks);
    }
    // Notes were added part by part, so the starts jump back at each new part of a section. The
    // stable sort keeps notes that start together in the order they were added.
    std::stable_sort(song_.notes.begin(), song_.notes.end(),
                     [](const Note& a, const Note& b) { return a.start < b.start; });
  }

  int64_t PlaySection(const Section& section, int64_t offset) {
    std::optional<int64_t> length;
    for (const auto& [index, tokens] : section.parts) {
      const Part& part = song_.parts[index];
      PartStream stream = CompileStream(tokens, {file_, phrases_, part, barTicks_});
      // The next section starts at one tick for all parts, so a part that falls silent early must
      // write out its rests.
      if (length && *length != stream.lengthTicks) {
        Fail(section.line, "in section '" + section.name + "' part '" + part.name + "' lasts " +
                               Bars(stream.lengthTicks) + ", the part before it " + Bars(*length));
      }
      length = stream.lengthTicks;
      for (Note note : stream.notes) {
        note.start += offset;
        note.part = static_cast<int32_t>(index);
        song_.notes.push_back(note);
      }
    }
    // Zero would pass the remainder test, so it has a test of its own: a part with nothing but
    // settings lasts zero ticks.
    if (*length == 0 || *length % barTicks_ != 0) {
      Fail(section.line,
           "section '" + section.name + "' lasts " + Bars(*length) + ", not whole bars");
    }
    PlayLevel(section, offset, *length);
    return *length;
  }

  // The section's level, moving evenly from its first value to its second in steps of a
  // sixteenth; a change that would repeat the level before it is left out.
  void PlayLevel(const Section& section, int64_t offset, int64_t length) {
    for (int64_t at = 0; at < length; at += kLevelStepTicks) {
      const int64_t span = section.levelTo - section.levelFrom;
      // Integer division drops the fraction: from 0 to 127 over 1920 ticks, the steps at 0, 120
      // and 240 give 0, 7 and 15. The last step, at 1800, gives 119, so a moving level ends just
      // short of levelTo.
      const auto value = static_cast<int32_t>(section.levelFrom + span * at / length);
      // The last change may come from an earlier section, so a section that starts at the level
      // already in force adds nothing at its start.
      const int32_t before = song_.levels.empty() ? kFullLevel : song_.levels.back().value;
      if (value != before) song_.levels.push_back({offset + at, value});
    }
  }

  std::string Bars(int64_t ticks) const {
    std::string text = std::to_string(ticks / barTicks_) + " bars";
    if (ticks % barTicks_ != 0) text += " and " + std::to_string(ticks % barTicks_) + " ticks";
    return text;
  }

  // Only a view: the caller's string must outlive the reader. NoteFileError copies the name into
  // its message.
  std::string_view file_;
  Song song_;
  int64_t barTicks_ = 4 * kTicksPerQuarter;
  PhraseTable phrases_;
  std::vector<Section> sections_;
  std::optional<Section> current_;
  std::optional<NoteStatement> songLine_;
};

}  // namespace

Song ParseNoteFile(std::string_view text, std::string_view file) {
  return NoteFileReader(file).Read(text);
}

Song LoadNoteFile(const std::filesystem::path& path) {
  // Binary mode may leave a carriage return at the end of a line, which the lexer treats as a
  // blank. An empty file ends in the error about the missing song line.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream text;
  text << in.rdbuf();
  return ParseNoteFile(text.str(), path.filename().string());
}

}  // namespace zephyrion::assetgen
