// What each fuzzer does with one input: it feeds the bytes to a reader and checks what
// comes back. A reader may reject the input with its own error; anything else (another
// exception, a crash, a result that breaks the reader's promises) aborts the process,
// which is what the fuzzer and the corpus test look for.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace zephyrion::fuzz {

// Each returns whether the reader accepted the input.

// An image list (.dxg): parsed, every item's sizes read, written back byte for byte.
bool ImageList(std::span<const uint8_t> bytes);
// A sound list (.dxw): parsed, every duration read, written back byte for byte.
bool SoundList(std::span<const uint8_t> bytes);
// A simulator input script: one entry per command line, every value within its range.
bool InputScript(std::span<const uint8_t> bytes);
// A replay file, played back on the real game when it is read: the playback ends by
// itself, having played every tick unless it says why not.
bool Replay(std::span<const uint8_t> bytes);

struct Target {
  std::string_view name;  // also the name of its corpus folder
  bool (*run)(std::span<const uint8_t>);
};

inline constexpr Target kTargets[] = {
    {"image-list", ImageList},
    {"sound-list", SoundList},
    {"input-script", InputScript},
    {"replay", Replay},
};

}  // namespace zephyrion::fuzz
