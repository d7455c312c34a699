// The libFuzzer entry of one fuzzer; the build names its target with
// ZEPHYRION_FUZZ_TARGET (ImageList, SoundList, InputScript or Replay).
#include <cstddef>
#include <cstdint>

#include "tools/fuzz/fuzz_targets.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zephyrion::fuzz::ZEPHYRION_FUZZ_TARGET({data, size});
  return 0;
}
