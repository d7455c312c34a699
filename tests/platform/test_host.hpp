// A headless host whose music tracks have a fixed length, for tests of the platform
// parts that need no Data folder.
#pragma once

#include "platform/headless_host.hpp"

namespace zephyrion::testing {

class FixedTrackHost : public HeadlessHost {
 public:
  explicit FixedTrackHost(int32_t trackMs = 1000) : trackMs_(trackMs) {}

  std::unique_ptr<MusicStream> OpenMusic(const std::filesystem::path&) override {
    struct Track : MusicStream {
      explicit Track(int32_t ms) : lengthMs(ms) {}
      int32_t LengthMs() const override { return lengthMs; }
      void Start(int32_t) override {}
      void Halt() override {}
      int32_t lengthMs;
    };
    return std::make_unique<Track>(trackMs_);
  }

 private:
  int32_t trackMs_;
};

}  // namespace zephyrion::testing
