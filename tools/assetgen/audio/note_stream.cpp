/*
 * Compiles a token list into notes with a clock that counts ticks from the start of the section.
 * Compile walks the tokens and calls itself for the body of a repeat and for a phrase; notes and
 * chords go through Play, which records them and moves the clock on. Position, last length,
 * velocity and gate are shared by all levels of that recursion, so a change made inside a phrase
 * lasts after it. The transposition is passed down as an argument and ends with its phrase.
 */
#include "tools/assetgen/audio/note_stream.hpp"

#include <algorithm>
#include <charconv>
#include <optional>
#include <utility>

namespace zephyrion::assetgen {
namespace {

// The General MIDI drum keys the note files name.
constexpr std::pair<std::string_view, int32_t> kDrums[] = {
    {"kick2", 35},   {"kick", 36},      {"stick", 37},  {"snare", 38},    {"clap", 39},
    {"snare2", 40},  {"floortom2", 41}, {"hat", 42},    {"floortom", 43}, {"pedalhat", 44},
    {"tomlow", 45},  {"openhat", 46},   {"tommid", 47}, {"tomhigh2", 48}, {"crash", 49},
    {"tomhigh", 50}, {"ride", 51},      {"china", 52},  {"ridebell", 53}, {"tambourine", 54},
    {"splash", 55},  {"cowbell", 56},   {"crash2", 57}, {"ride2", 59},    {"shaker", 70},
};

constexpr int32_t kMaxRepeat = 256;
constexpr int32_t kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g

// Takes the text only if all of it is a number. A minus sign is accepted, and the range is left to
// the caller.
std::optional<int32_t> Number(std::string_view text) {
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// "c4" is MIDI key 60; "f#3", "bb2".
std::optional<int32_t> Pitch(std::string_view text) {
  if (text.size() < 2 || text[0] < 'a' || text[0] > 'g') return std::nullopt;
  int32_t key = kSemitones[text[0] - 'a'];
  size_t i = 1;
  // In "b2" the letter is the note itself; in "bb2" the second one is a flat.
  if (text[i] == '#' || (text[i] == 'b' && text.size() > 2)) {
    key += text[i] == '#' ? 1 : -1;
    ++i;
  }
  const auto octave = Number(text.substr(i));
  if (!octave || *octave < 0 || *octave > 9) return std::nullopt;
  // f#3 is 6 + 12 * 4 = 54. The accidental does not change the octave, so cb4 is 59. The result
  // can pass 127, as g#9 does with 128; Key checks the range after transposing.
  return key + 12 * (*octave + 1);
}

std::optional<int32_t> Drum(std::string_view text) {
  for (const auto& [name, key] : kDrums) {
    if (name == text) return key;
  }
  return std::nullopt;
}

class StreamCompiler {
 public:
  explicit StreamCompiler(const StreamContext& context) : context_(context) {
    velocity_ = context.part.velocity;
    gate_ = context.part.gate;
  }

  PartStream Finish() {
    PartStream stream;
    stream.lengthTicks = position_;
    for (const Written& w : written_) {
      // The gate is applied only now because a later "_" may still lengthen a note: a quarter held
      // for another quarter sounds 960 * 95 / 100 = 912 ticks. The minimum of 1 keeps a short note
      // with a small gate from vanishing.
      stream.notes.push_back(
          {w.start, std::max<int64_t>(1, w.length * w.gate / 100), 0, w.key, w.velocity});
    }
    return stream;
  }

  void Compile(std::span<const NoteToken> tokens, int32_t transpose) {
    for (size_t i = 0; i < tokens.size(); ++i) {
      const NoteToken& token = tokens[i];
      const std::string_view text = token.text;
      if (text == "|") {
        CheckBar(token);
      } else if (text == "(") {
        const size_t close = ClosingParen(tokens, i);
        const int32_t count = RepeatCount(tokens[close]);
        // The body is compiled anew each time, so the velocity, gate and length in force at its
        // end are those with which it starts again.
        for (int32_t n = 0; n < count; ++n)
          Compile(tokens.subspan(i + 1, close - i - 1), transpose);
        i = close;
      } else if (text == "[") {
        i = Chord(tokens, i, transpose);
      } else if (text[0] == ')' || text[0] == ']') {
        Fail(token, "'" + token.text + "' closes nothing");
      } else if (text[0] == '*') {
        Phrase(token, transpose);
      } else if (text[0] == 'v') {
        // No pitch and no name in kDrums begins with "v" or "q". A new drum name must avoid them
        // too, or it would be read as a setting.
        velocity_ = Setting(token, 1, 127);
      } else if (text[0] == 'q') {
        gate_ = Setting(token, 1, 100);
      } else {
        Single(token, transpose);
      }
    }
  }

 private:
  // A note as recorded, with the gate in force at its position, since "q" may change the gate
  // before Finish runs.
  struct Written {
    int64_t start, length;
    int32_t key, velocity, gate;
  };

  [[noreturn]] void Fail(const NoteToken& token, std::string_view message) const {
    throw NoteFileError(context_.file, token.line, message);
  }

  void CheckBar(const NoteToken& token) const {
    // A bar line only checks the clock. In 4/4, one after three quarters finds 1440 ticks and
    // fails, while one at the very start or after two full bars passes.
    const int64_t into = position_ % context_.barTicks;
    if (into != 0) {
      Fail(token, "bar line " + std::to_string(into) + " ticks into bar " +
                      std::to_string(position_ / context_.barTicks + 1) + " (a quarter is " +
                      std::to_string(kTicksPerQuarter) + ")");
    }
  }

  size_t ClosingParen(std::span<const NoteToken> tokens, size_t open) const {
    int depth = 0;
    for (size_t i = open; i < tokens.size(); ++i) {
      // The opening token itself brings the depth to 1 and inner pairs cancel out, so the ")" that
      // returns it to 0 is the partner.
      if (tokens[i].text == "(") ++depth;
      if (tokens[i].text[0] == ')' && --depth == 0) return i;
    }
    Fail(tokens[open], "'(' is not closed");
  }

  int32_t RepeatCount(const NoteToken& close) const {
    const std::string_view text = close.text;
    const auto count = text.size() > 2 && text[1] == 'x' ? Number(text.substr(2)) : std::nullopt;
    if (!count || *count < 1 || *count > kMaxRepeat)
      Fail(close, "a repeat ends with ')xN', N from 1 to 256");
    return *count;
  }

  // "4" is a quarter, "8." a dotted eighth, "8t" an eighth triplet, "2+8" a half and an
  // eighth tied. No length keeps the last one.
  int64_t Length(const NoteToken& token, std::string_view written) {
    if (written.empty()) return length_;
    int64_t total = 0;
    while (!written.empty()) {
      const size_t plus = written.find('+');
      std::string_view term = written.substr(0, plus);
      written = plus == std::string_view::npos ? std::string_view() : written.substr(plus + 1);
      int64_t numerator = 1, denominator = 1;
      if (!term.empty() && term.back() == '.') numerator = 3, denominator = 2;
      if (!term.empty() && term.back() == 't') numerator = 2, denominator = 3;
      if (numerator != 1) term.remove_suffix(1);
      const auto division = Number(term);
      // A power of two shares no bit with the number below it: 8 & 7 is 0, but 6 & 5 is 4.
      if (!division || *division < 1 || *division > 64 || (*division & (*division - 1)) != 0) {
        Fail(token,
             "'" + token.text + "': a length is 1, 2, 4, 8, 16, 32 or 64, maybe with '.' or 't'");
      }
      // "8." is 240 * 3 / 2 = 360, "8t" is 240 * 2 / 3 = 160 and "2+8" is 960 + 240 = 1200.
      // Nothing is lost to rounding: even a 64th is 30 ticks, which both 2 and 3 divide.
      total += 4 * kTicksPerQuarter / *division * numerator / denominator;
    }
    length_ = total;
    return total;
  }

  // Splits "c4/8" into the sound and the length.
  std::pair<std::string_view, int64_t> SoundAndLength(const NoteToken& token) {
    const std::string_view text = token.text;
    const size_t slash = text.find('/');
    if (slash == std::string_view::npos) return {text, length_};
    return {text.substr(0, slash), Length(token, text.substr(slash + 1))};
  }

  int32_t Key(const NoteToken& token, std::string_view sound, int32_t transpose) const {
    // A drum part may also give a pitch, used where no drum name matches. The transposition is 0
    // here, because Phrase refuses a shift in a drum part.
    if (context_.part.drums) {
      if (const auto drum = Drum(sound)) return *drum;
    }
    const auto pitch = Pitch(sound);
    if (!pitch) Fail(token, "'" + std::string(sound) + "' is no note");
    const int32_t key = *pitch + transpose;
    if (key < 0 || key > 127) Fail(token, "'" + token.text + "' is out of the MIDI range");
    return key;
  }

  // All keys start at the same tick and the clock moves on once. held_ keeps indices, not
  // pointers, because written_ may move its elements as it grows.
  void Play(std::span<const int32_t> keys, int64_t length) {
    held_.clear();
    for (int32_t key : keys) {
      held_.push_back(written_.size());
      written_.push_back({position_, length, key, velocity_, gate_});
    }
    position_ += length;
  }

  void Single(const NoteToken& token, int32_t transpose) {
    const auto [sound, length] = SoundAndLength(token);
    if (sound == "r") {
      // Without this, a "_" after the rest would lengthen the note before it.
      held_.clear();
      position_ += length;
    } else if (sound == "_") {
      if (held_.empty()) Fail(token, "'_' holds nothing: no note or chord comes right before it");
      // Bar lines and settings leave held_ alone, so a note can be tied across a bar line. It
      // cannot be tied into the next section, which starts with a new compiler.
      for (size_t index : held_)
        written_[index].length += length;
      position_ += length;
    } else {
      const int32_t key = Key(token, sound, transpose);
      Play(std::span(&key, 1), length);
    }
  }

  // Collects the keys first, because their common length comes after the last one. Returns the
  // index of the closing token, from which Compile goes on.
  size_t Chord(std::span<const NoteToken> tokens, size_t open, int32_t transpose) {
    std::vector<int32_t> keys;
    for (size_t i = open + 1; i < tokens.size(); ++i) {
      const NoteToken& token = tokens[i];
      if (token.text[0] == ']') {
        if (keys.empty()) Fail(token, "an empty chord");
        const std::string_view rest = std::string_view(token.text).substr(1);
        if (!rest.empty() && rest[0] != '/') Fail(token, "a chord ends with ']' or ']/length'");
        Play(keys, rest.empty() ? length_ : Length(token, rest.substr(1)));
        return i;
      }
      if (token.text.find('/') != std::string::npos)
        Fail(token, "the length of a chord goes after ']'");
      keys.push_back(Key(token, token.text, transpose));
    }
    Fail(tokens[open], "'[' is not closed");
  }

  // "*name", "*name+5", "*name-12": the phrase's tokens as if written here, transposed.
  void Phrase(const NoteToken& token, int32_t transpose) {
    const std::string_view text = std::string_view(token.text).substr(1);
    const size_t sign = text.find_first_of("+-");
    const std::string_view name = text.substr(0, sign);
    int32_t shift = 0;
    if (sign != std::string_view::npos) {
      const auto amount = Number(text.substr(sign + 1));
      if (!amount) Fail(token, "'" + token.text + "': a transposition is +N or -N semitones");
      shift = text[sign] == '+' ? *amount : -*amount;
      if (context_.part.drums) Fail(token, "drum parts are not transposed");
    }
    const auto phrase = context_.phrases.find(name);
    if (phrase == context_.phrases.end()) Fail(token, "no phrase '" + std::string(name) + "'");
    // The list holds only phrases still open, so a phrase may be played twice in a row but not
    // within itself, directly or through another. Without this test the recursion would not end.
    if (std::find(expanding_.begin(), expanding_.end(), name) != expanding_.end()) {
      Fail(token, "phrase '" + std::string(name) + "' uses itself");
    }
    expanding_.push_back(name);
    // Shifts add up when phrases nest: "*riff+5" inside a phrase played with -12 sounds 7
    // semitones lower.
    Compile(phrase->second, transpose + shift);
    expanding_.pop_back();
  }

  int32_t Setting(const NoteToken& token, int32_t low, int32_t high) const {
    const auto value = Number(std::string_view(token.text).substr(1));
    if (!value || *value < low || *value > high) {
      Fail(token, "'" + token.text + "' needs a number from " + std::to_string(low) + " to " +
                      std::to_string(high));
    }
    return *value;
  }

  // A reference: the context must outlive the compiler, which holds here because CompileStream
  // uses it within a single call.
  const StreamContext& context_;
  int64_t position_ = 0;
  // What a note without a written length lasts: a quarter until the first length is given.
  int64_t length_ = kTicksPerQuarter;
  int32_t velocity_ = 100;
  int32_t gate_ = 95;
  std::vector<Written> written_;
  std::vector<size_t> held_;                 // the notes that '_' lengthens
  std::vector<std::string_view> expanding_;  // the phrases being expanded, to catch loops
};

}  // namespace

PartStream CompileStream(std::span<const NoteToken> tokens, const StreamContext& context) {
  StreamCompiler compiler(context);
  compiler.Compile(tokens, 0);
  return compiler.Finish();
}

}  // namespace zephyrion::assetgen
