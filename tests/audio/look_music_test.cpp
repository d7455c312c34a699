// The enhanced look's music of its own, heard on the real form: the title's loop, which the
// sound device plays round and round until a game starts, and the duck under the bomb.
// The host lists what the sound device and the tracks are told.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/main_form.hpp"
#include "app/presentation/look_sounds.hpp"
#include "platform/formats/enhanced_sounds.hpp"
#include "platform/headless_host.hpp"
#include "tests/support/data_dir.hpp"

namespace zephyrion {
namespace {

using Log = std::vector<std::string>;

// A headless host whose sound device and tracks write down what they are told.
class ListeningHost : public HeadlessHost {
 public:
  AudioDevice& Audio() override { return device_; }
  std::unique_ptr<MusicStream> OpenMusic(const std::filesystem::path& path) override {
    auto silent = HeadlessHost::OpenMusic(path);  // throws as the real host does
    return std::make_unique<Track>(log_, path.filename().string(), silent->LengthMs());
  }
  // What was told since the last call.
  Log Take() { return std::exchange(log_, {}); }

 private:
  class Device : public AudioDevice {
   public:
    explicit Device(Log& log) : log_(log) {}
    bool Initialized() const override { return true; }
    void Prepare(int, const std::string&, std::span<const uint8_t>) override {}
    void Play(int) override {}
    void SetGains(const AudioGains&) override {}
    void LoopMusic() override { log_.push_back("loop"); }
    void DuckMusic(float decibels, int32_t holdMs) override {
      log_.push_back("duck " + std::to_string(static_cast<int>(decibels * 10)) + " " +
                     std::to_string(holdMs));
    }

   private:
    Log& log_;
  };
  class Track : public MusicStream {
   public:
    Track(Log& log, std::string name, int32_t lengthMs)
        : log_(log), name_(std::move(name)), lengthMs_(lengthMs) {}
    int32_t LengthMs() const override { return lengthMs_; }
    void Start(int32_t positionMs) override {
      log_.push_back("start " + name_ + " " + std::to_string(positionMs));
    }
    void Halt() override { log_.push_back("halt " + name_); }

   private:
    Log& log_;
    std::string name_;
    int32_t lengthMs_;
  };

  Log log_;
  Device device_{log_};
};

bool Has(const Log& log, const std::string& line) {
  return std::find(log.begin(), log.end(), line) != log.end();
}

class TitleLoop : public ::testing::TestWithParam<Look> {
 protected:
  TitleLoop()
      : form_(host_, FormOptions{.dataDir = testing::DataDir(), .seed = 1, .look = GetParam()}) {
    host_.SetFocus(true);
  }
  bool Enhanced() const { return GetParam() == Look::Enhanced; }
  void Tick(int count = 1, InputStates held = {}) {
    for (int i = 0; i < count; ++i) {
      host_.SetInput(held);
      host_.RunFrameSlot(17);
    }
  }
  void Press(InputState button) {
    InputStates held;
    held.Set(button);
    Tick(1, held);
    Tick();
  }

  ListeningHost host_;
  TForm1 form_;
};

TEST_P(TitleLoop, PlaysOnTheEnhancedTitleUntilAGameStartsAndAgainAfterIt) {
  ASSERT_FALSE(form_.LoadFailed);
  Tick(30);
  const Log title = host_.Take();
  EXPECT_EQ(Has(title, "start Title.mp3 0"), Enhanced());
  EXPECT_EQ(std::count(title.begin(), title.end(), "loop"), Enhanced() ? 1 : 0)
      << "started once, then left to the sound device";

  Press(kFireButton);
  Tick(30);
  const Log game = host_.Take();
  EXPECT_TRUE(Has(game, "start BGM1.mp3 0"));
  EXPECT_EQ(Has(game, "halt Title.mp3"), Enhanced());
  EXPECT_FALSE(Has(game, "start Title.mp3 0"));

  Press(kQuitButton);  // the game ends, the title shows again
  Tick(30);
  EXPECT_EQ(Has(host_.Take(), "start Title.mp3 0"), Enhanced());

  // The game's record knows only its own three tracks.
  for (const HostEvent& e : host_.TakeEvents()) {
    if (e.kind == HostEvent::Kind::Music || e.kind == HostEvent::Kind::Notify) {
      EXPECT_EQ(e.name.rfind("BGM", 0), 0u) << e.name;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Looks, TitleLoop, ::testing::Values(Look::Classic, Look::Enhanced),
                         [](const auto& test) {
                           return test.param == Look::Enhanced ? "Enhanced" : "Classic";
                         });

// The bomb's boom, the bomb's own and a fallen boss's last blast, makes room for itself in
// the music; nothing else does.
TEST(LookMusic, TheBombDucksTheMusic) {
  ListeningHost host;
  look::LookSounds sounds(host, testing::DataDir());
  sounds.Play(kShotSound);
  sounds.Play(kBurstSounds[0]);
  sounds.PlayCue(kWarningSound);
  EXPECT_EQ(host.Take(), Log{});
  sounds.Play(kBombSound);
  EXPECT_EQ(host.Take(), Log{"duck 35 1200"});
}

TEST(LookMusic, ADataFolderWithoutTheTitleLoopLeavesTheTitleSilent) {
  const std::filesystem::path empty =
      std::filesystem::temp_directory_path() / ("zephyrion-no-title-" + std::to_string(::getpid()));
  std::filesystem::create_directories(empty);
  ListeningHost host;
  look::LookSounds sounds(host, empty);
  sounds.PlayTitleLoop();
  sounds.PlayTitleLoop();
  sounds.StopTitleLoop();
  EXPECT_EQ(host.Take(), Log{});
  std::filesystem::remove_all(empty);
}

}  // namespace
}  // namespace zephyrion
