// A piece of music as the note files describe it: parts (instruments) and the notes they
// play, timed in ticks of a quarter note. The song loops: its end leads into its start.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zephyrion::assetgen {

inline constexpr int64_t kTicksPerQuarter = 480;

// One instrument of the General MIDI soundfont, on a MIDI channel of its own.
struct Part {
  std::string name;
  bool drums = false;  // a drum kit: keys name drums, and a drum rings out in full
  int32_t bank = 0;
  int32_t program = 0;
  int32_t volume = 100;  // the MIDI controllers, 0..127
  int32_t pan = 64;
  int32_t reverb = 40;
  int32_t chorus = 0;
  int32_t gate = 95;  // percent of its written length that a note sounds
  int32_t velocity = 100;
};

struct Note {
  int64_t start = 0;   // ticks from the start of the song
  int64_t length = 0;  // sounding ticks
  int32_t part = 0;    // index into Song::parts
  int32_t key = 0;     // MIDI key, 60 = c4
  int32_t velocity = 0;
};

// From its tick on, the level of every part, as MIDI expression (controller 11, 0..127): the
// shape of the song, its quiet intro, its build, its breakdown.
struct LevelChange {
  int64_t start = 0;
  int32_t value = 127;
};

struct Song {
  int32_t tempo = 120;      // quarter notes per minute
  int64_t lengthTicks = 0;  // where the loop starts again
  std::vector<Part> parts;
  std::vector<Note> notes;          // by start
  std::vector<LevelChange> levels;  // by start; full level before the first

  // The sample frame at which a tick falls.
  int64_t FrameAt(int64_t tick, int32_t sampleRate) const {
    return tick * 60 * sampleRate / (static_cast<int64_t>(tempo) * kTicksPerQuarter);
  }
};

}  // namespace zephyrion::assetgen
