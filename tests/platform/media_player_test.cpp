// The music players: commands, the one-shot notify setting, and notifications that
// always arrive later through the message loop.
#include "platform/media_player.hpp"

#include <gtest/gtest.h>

#include "platform/frame_timer.hpp"
#include "tests/platform/test_host.hpp"

namespace zephyrion {
namespace {

// Drives a player through play, stop and rewind against a host whose clock moves only when a test
// runs a frame slot. The fixture opens a track and counts the callbacks, so a test gives a
// command, sees that the count has not moved, runs the loop and looks again. The count and the
// playing position carry over from one command to the next within a test.
class MediaPlayerTest : public ::testing::Test {
 protected:
  MediaPlayerTest() {
    player.Open("track.mp3");
    player.OnNotify = [this] { ++notified; };
  }
  // Runs a frame slot of the message loop: notifications are handled in it.
  void Loop(int32_t ms = 17) { host.RunFrameSlot(ms); }

  // Declared before the player, which is built with it, so it also outlives the player. The track
  // is 1000 ms long: slots of 999 and 1 just reach its end.
  testing::FixedTrackHost host{1000};
  TMediaPlayer player{host, "BGM1"};
  int notified = 0;
};

TEST_F(MediaPlayerTest, APlayReportsTheEndOfTheTrackLaterThroughTheLoop) {
  player.Play();
  EXPECT_EQ(notified, 0);
  Loop(999);
  EXPECT_EQ(notified, 0);
  Loop(1);
  EXPECT_EQ(notified, 1);
  EXPECT_FALSE(player.IsPlaying());
  player.Play();  // at the end: it starts again from the beginning
  EXPECT_EQ(player.PositionMs(), 0);
}

TEST_F(MediaPlayerTest, StoppingOrRewindingAPlayReportsItsAbort) {
  // The second round resumes at 100, where the first one stopped, and runs on to 200 before the
  // rewind takes it to 0.
  for (bool rewind : {false, true}) {
    notified = 0;
    player.Play();
    Loop(100);
    rewind ? player.Rewind() : player.Stop();
    EXPECT_EQ(notified, 0) << "never inside the command";
    // This slot delivers the notification and adds nothing to the position: after a stop it still
    // reads 100.
    Loop();
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(player.PositionMs(), rewind ? 0 : 100);
  }
}

TEST_F(MediaPlayerTest, TheNotifySettingIsUsedUpByTheNextCommand) {
  player.SetNotify(false);
  player.Play();
  Loop(1000);
  EXPECT_EQ(notified, 0) << "this play did not ask";
  player.Play();
  Loop(1000);
  EXPECT_EQ(notified, 1) << "the next one asks again";
  player.SetNotify(true);
  player.Stop();
  Loop();
  EXPECT_EQ(notified, 2) << "a stop asks only when told to";
  player.Rewind();
  Loop();
  EXPECT_EQ(notified, 2);
}

TEST_F(MediaPlayerTest, AStoppedTrackResumesWhereItStood) {
  player.Play();
  Loop(300);
  player.Stop();
  // Time that passes while stopped does not count: 300 + 200 gives 500.
  Loop(5000);
  player.Play();
  Loop(200);
  EXPECT_EQ(player.PositionMs(), 500);
}

TEST_F(MediaPlayerTest, ANotificationOfAPlayerThatIsGoneIsDropped) {
  auto other = std::make_unique<TMediaPlayer>(host, "BGM2");
  other->Open("track.mp3");
  bool called = false;
  other->OnNotify = [&] { called = true; };
  other->SetNotify(true);
  other->Stop();
  // The stop's notification is still waiting for the loop here, so the loop meets it after its
  // player has been destroyed.
  other.reset();
  Loop();
  EXPECT_FALSE(called);
}

TEST_F(MediaPlayerTest, CommandsAndNotificationsAreRecorded) {
  host.TakeEvents();
  player.SetNotify(true);
  player.Rewind();
  Loop();
  const auto events = host.TakeEvents();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].op, "notify-on");
  EXPECT_EQ(events[1].op, "seek");
  EXPECT_EQ(events[2].kind, HostEvent::Kind::Notify);
  EXPECT_EQ(events[2].name, "BGM1");
}

}  // namespace
}  // namespace zephyrion
