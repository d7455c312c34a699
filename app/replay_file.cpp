/*
 * Turns the bytes of a recording into a checked Replay and writes such bytes out again.
 * ParseReplay reads the header through a Reader, then runs ReadRecord over the rest and adds the
 * checks that depend on the order of records, keeping the record bytes undecoded. ReplayRecords
 * later decodes those bytes one record at a time with the same ReadRecord. ReplayWriter puts out
 * the header when it is constructed, then records made by EncodeRecord, whose field order and
 * widths must mirror ReadRecord.
 */
#include "app/replay_file.hpp"

#include <algorithm>
#include <array>

#include "platform/formats/file_io.hpp"

namespace zephyrion {
namespace {

constexpr std::array<char, 8> kMagic = {'Z', 'R', 'E', 'P', 'L', 'A', 'Y', '\0'};
constexpr uint32_t kVersion = 2;
// Version 1 differs only in its checksums, which hashed each sprite's class name.
constexpr uint32_t kNameHashVersion = 1;
constexpr size_t kMaxBuildLength = 256;
// One bit for each input state, counted from bit 0: a count of 3 would give binary 111. The shift
// needs kInputStateCount to stay below 64.
constexpr uint64_t kStateMask = (uint64_t{1} << kInputStateCount) - 1;

// A cursor over bytes it does not own, so they must outlive it and stay unmoved. Each read checks
// the bytes left before it moves at_, which keeps at_ within the size and the subtraction in those
// checks from wrapping; a starting offset must not lie past the end either.
class Reader {
 public:
  explicit Reader(std::span<const uint8_t> bytes, size_t at = 0) : bytes_(bytes), at_(at) {}
  bool AtEnd() const { return at_ == bytes_.size(); }
  size_t Offset() const { return at_; }

  template <class T>
  T Number(const char* what) {
    if (bytes_.size() - at_ < sizeof(T)) Fail(std::string("the file ends inside ") + what);
    T value = 0;
    for (size_t i = 0; i < sizeof(T); ++i) {
      // The lowest byte comes first, whatever the machine's own order: 0x34 0x12 read as uint16_t
      // gives 0x1234. T has to be unsigned.
      value |= static_cast<T>(static_cast<T>(bytes_[at_ + i]) << (8 * i));
    }
    at_ += sizeof(T);
    return value;
  }
  std::string Text(size_t length, const char* what) {
    if (bytes_.size() - at_ < length) Fail(std::string("the file ends inside ") + what);
    std::string text(reinterpret_cast<const char*>(bytes_.data() + at_), length);
    at_ += length;
    return text;
  }
  // Names the place the cursor has reached, which after a completed read is just past the field
  // that was found wrong.
  [[noreturn]] void Fail(const std::string& what) const { FailAt(at_, what); }
  [[noreturn]] static void FailAt(size_t offset, const std::string& what) {
    throw ReplayError("replay, offset " + std::to_string(offset) + ": " + what);
  }

 private:
  std::span<const uint8_t> bytes_;
  size_t at_ = 0;
};

// One record, each of its fields checked; throws at the first that is wrong.
ReplayEvent ReadRecord(Reader& in) {
  ReplayEvent e;
  // The enum has uint8_t beneath it, so it can hold any byte read here; one that is no Kind ends
  // in the default case.
  e.kind = static_cast<ReplayEvent::Kind>(in.Number<uint8_t>("a record"));
  switch (e.kind) {
    case ReplayEvent::Kind::Click:
    case ReplayEvent::Kind::Resume:
      break;
    case ReplayEvent::Kind::Focus: {
      const auto focused = in.Number<uint8_t>("a focus record");
      if (focused > 1) in.Fail("a focus record is neither on nor off");
      e.focused = focused == 1;
      break;
    }
    case ReplayEvent::Kind::Tick: {
      e.lag = in.Number<uint16_t>("a tick record");
      const auto states = in.Number<uint64_t>("a tick record");
      // The byte is taken as two's complement: 0x9C is 156 unsigned and becomes -100, the lowest
      // position accepted below.
      const auto x = static_cast<int8_t>(in.Number<uint8_t>("a tick record"));
      const auto y = static_cast<int8_t>(in.Number<uint8_t>("a tick record"));
      if (e.lag < 1) in.Fail("a tick lasts at least 1 ms");
      // Bits outside the mask are refused before FromBits sees them.
      if (states & ~kStateMask) in.Fail("a tick holds input states that do not exist");
      if (x < -100 || x > 100 || y < -100 || y > 100) in.Fail("a joystick position beyond 100");
      e.states = InputStates::FromBits(states);
      e.joystick = {x, y};
      break;
    }
    case ReplayEvent::Kind::Checksum:
      e.tick = in.Number<uint32_t>("a checksum record");
      e.hash = in.Number<uint64_t>("a checksum record");
      break;
    case ReplayEvent::Kind::HighScore:
      // A stored value with its top bit set turns negative here, such as 0xFFFFFFFF to -1, and is
      // refused.
      e.highScore = static_cast<int32_t>(in.Number<uint32_t>("a high score record"));
      if (e.highScore < 0) in.Fail("a high score record holds a negative score");
      break;
    case ReplayEvent::Kind::Practice: {
      const char* what = "a practice record";
      const auto target = in.Number<uint8_t>(what);
      e.practice.ships = in.Number<uint8_t>(what);
      const auto bomb = in.Number<uint8_t>(what);
      // The raw numbers are checked before they are cast, so no PracticeTarget beyond the last one
      // gets into the event.
      if (target > static_cast<uint8_t>(PracticeTarget::FinalShield) || bomb > 1 ||
          e.practice.ships < 1 || e.practice.ships > kMostPracticeShips) {
        in.Fail("a practice record is garbled");
      }
      e.practice.target = static_cast<PracticeTarget>(target);
      e.practice.bomb = bomb == 1;
      break;
    }
    case ReplayEvent::Kind::GameEnded: {
      const char* what = "a game's record";
      e.game.firstTick = in.Number<uint32_t>(what);
      e.game.score = static_cast<int32_t>(in.Number<uint32_t>(what));
      e.game.stage = in.Number<uint8_t>(what);
      const auto route = in.Number<uint8_t>(what);
      const auto ending = in.Number<uint8_t>(what);
      e.game.shipsLost = in.Number<uint8_t>(what);
      const auto practice = in.Number<uint8_t>(what);
      // Only the lower bound can be judged from the record alone; ParseReplay holds firstTick
      // against the ticks already read.
      if (e.game.firstTick < 1) in.Fail("a game begins with the run's first tick at the earliest");
      if (e.game.stage < 1 || e.game.stage > kFinalBattleStage) in.Fail("a game reached no stage");
      if (route > 2 || ending > 2 || practice > 1) in.Fail("a game's record is garbled");
      e.game.route = static_cast<GameSummary::Route>(route);
      e.game.ending = static_cast<GameSummary::Ending>(ending);
      e.game.practice = practice == 1;
      break;
    }
    default:
      in.Fail("an unknown record");
  }
  return e;
}

template <class T>
void Put(std::vector<uint8_t>& out, T value) {
  for (size_t i = 0; i < sizeof(T); ++i)
    out.push_back(static_cast<uint8_t>((static_cast<uint64_t>(value) >> (8 * i)) & 0xFF));
}

}  // namespace

Replay ParseReplay(std::vector<uint8_t> bytes) {
  Reader in(bytes);
  // Both strings are built with an explicit length, so the zero byte that ends the magic is
  // compared too.
  if (in.Text(kMagic.size(), "the header") != std::string(kMagic.data(), kMagic.size())) {
    in.Fail("not a replay file");
  }
  const auto version = in.Number<uint32_t>("the header");
  if (version != kVersion && version != kNameHashVersion) {
    in.Fail("a replay of another format version");
  }
  Replay replay;
  replay.checksumsComparable = version == kVersion;
  replay.seed = in.Number<uint32_t>("the header");
  const auto buildLength = in.Number<uint32_t>("the header");
  if (buildLength > kMaxBuildLength) in.Fail("the name of the recording game is too long");
  replay.build = in.Text(buildLength, "the header");
  const size_t header = in.Offset();
  while (!in.AtEnd()) {
    // Kept because the cursor stands past the record once it is read, while the order checks below
    // report where it starts.
    const size_t at = in.Offset();
    const ReplayEvent e = ReadRecord(in);
    // A checksum is of the game after the ticks before it: the recorder writes one after
    // every so many ticks and one when the recording ends.
    if (e.kind == ReplayEvent::Kind::Checksum) {
      if (replay.ticks == 0) Reader::FailAt(at, "a checksum record before the first tick");
      // The 600th tick must be followed by a count of 600, not 599: ticks goes up at the end of
      // the loop, after the record that caused it.
      if (e.tick != replay.ticks) {
        Reader::FailAt(at, "a checksum record counts " + std::to_string(e.tick) + " ticks, but " +
                               std::to_string(replay.ticks) + " came before it");
      }
    }
    if (e.kind == ReplayEvent::Kind::HighScore && replay.ticks > 0) {
      Reader::FailAt(at, "a high score record after the first tick");
    }
    // A firstTick equal to the count is accepted: that game lasted a single tick.
    if (e.kind == ReplayEvent::Kind::GameEnded && e.game.firstTick > replay.ticks) {
      Reader::FailAt(at, "a game's record names a tick that has not come yet");
    }
    if (e.kind == ReplayEvent::Kind::Tick) ++replay.ticks;
  }
  // From here on offsets count from the first record. A 15-letter build name makes a header of 8 +
  // 4 + 4 + 4 + 15 = 35 bytes to drop. The Reader looks into this same vector, so it must not be
  // used after the erase.
  bytes.erase(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(header));
  replay.records = std::move(bytes);
  return replay;
}

Replay ReadReplay(const std::filesystem::path& path) {
  try {
    return ParseReplay(ReadFileBytes(path));
  } catch (const ReplayError& e) {
    throw ReplayError(path.string() + ": " + e.what());
  } catch (const std::exception& e) {
    throw ReplayError(e.what());
  }
}

// Both offsets start at 0, so this first Advance decodes the record at 0 instead of skipping it.
// Only a span is kept: the replay's bytes must outlive this object.
ReplayRecords::ReplayRecords(std::span<const uint8_t> records) : records_(records) {
  Advance();
}

void ReplayRecords::Advance() {
  offset_ = next_;
  // At the end current_ keeps the last record, or its defaults if there were none. Two tick
  // records give offsets 0, 13 and then 26, the end; a further call changes nothing.
  if (AtEnd()) return;
  Reader in(records_, offset_);
  current_ = ReadRecord(in);  // checked when the file was read: it cannot fail here
  next_ = in.Offset();
}

ReplayWriter::ReplayWriter(const std::filesystem::path& path, uint32_t seed,
                           const std::string& build)
    : out_(path) {
  record_.assign(kMagic.begin(), kMagic.end());
  Put(record_, kVersion);
  Put(record_, seed);
  // Cut to the length ParseReplay accepts, so a long build name cannot make the file unreadable.
  const std::string name = build.substr(0, kMaxBuildLength);
  Put(record_, static_cast<uint32_t>(name.size()));
  record_.insert(record_.end(), name.begin(), name.end());
  out_.Write(record_);
  // Puts the header out before any record is written.
  out_.Flush();
}

// A field added or reordered here needs the same change in ReadRecord, and a new format version if
// old files are to be told apart.
void EncodeRecord(const ReplayEvent& e, std::vector<uint8_t>& out) {
  Put(out, static_cast<uint8_t>(e.kind));
  switch (e.kind) {
    case ReplayEvent::Kind::Click:
    case ReplayEvent::Kind::Resume:
      break;
    case ReplayEvent::Kind::Focus:
      Put(out, static_cast<uint8_t>(e.focused));
      break;
    case ReplayEvent::Kind::Tick:
      // The file has 16 bits for the lag: 70000 ms is stored as 65535 rather than wrapping to
      // 4464.
      Put(out, static_cast<uint16_t>(std::min<int32_t>(e.lag, 65535)));
      Put(out, e.states.Bits());
      Put(out, static_cast<uint8_t>(static_cast<int8_t>(e.joystick.x)));
      Put(out, static_cast<uint8_t>(static_cast<int8_t>(e.joystick.y)));
      break;
    case ReplayEvent::Kind::Checksum:
      Put(out, static_cast<uint32_t>(e.tick));
      Put(out, e.hash);
      break;
    case ReplayEvent::Kind::HighScore:
      Put(out, static_cast<uint32_t>(e.highScore));
      break;
    case ReplayEvent::Kind::Practice:
      Put(out, static_cast<uint8_t>(e.practice.target));
      // Written at the width of its own type, which has to stay one byte for ReadRecord to find
      // the next field.
      Put(out, e.practice.ships);
      Put(out, static_cast<uint8_t>(e.practice.bomb));
      break;
    case ReplayEvent::Kind::GameEnded:
      Put(out, static_cast<uint32_t>(e.game.firstTick));
      Put(out, static_cast<uint32_t>(e.game.score));
      Put(out, e.game.stage);
      Put(out, static_cast<uint8_t>(e.game.route));
      Put(out, static_cast<uint8_t>(e.game.ending));
      Put(out, e.game.shipsLost);
      Put(out, static_cast<uint8_t>(e.game.practice));
      break;
  }
}

void ReplayWriter::Write(const ReplayEvent& e) {
  // record_ is only scratch space, reused so that each record need not allocate anew.
  record_.clear();
  EncodeRecord(e, record_);
  out_.Write(record_);
}

void ReplayWriter::WriteRecords(std::span<const uint8_t> records) {
  // The bytes are passed on as they are, so they must be whole records, and their checksums must
  // count the ticks of this file.
  out_.Write(records);
}

void ReplayWriter::Flush() {
  out_.Flush();
}

void ReplayWriter::Close() {
  out_.Close();
}

}  // namespace zephyrion
