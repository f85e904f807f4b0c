// The provider's events come on its own thread; the game hears them only through the
// main-thread queue and grants each video's reward exactly once.
#include <atomic>
#include <thread>

#include "adverts_fixture.h"

namespace hs::test {
namespace {

using AdvertThreads = AdvertsFixture;

TEST_F(AdvertThreads, ARewardArrivingDuringAFlushIsGrantedExactlyOnce) {
  StartOnRoad();
  RewardedVideoProvider& provider = *ads().provider();
  // As a real SDK: calls return at once and the events come whenever its thread gets there.
  provider.SetWaitForDelivery(false);
  ads().ShowRewardAd(AdType::GoldBoost);
  ASSERT_TRUE(provider.Playing());
  // The video ends while the main thread writes the store, frame after frame.
  provider.Advance(provider.VideoSeconds());
  for (int i = 0; i < 120 && ads().RewardsGranted() == 0; ++i) {
    save().Flush();
    Frames(1);
  }
  Frames(5);
  EXPECT_EQ(ads().RewardsGranted(), 1);
  EXPECT_EQ(Key("dollar"), 1);
  EXPECT_GE(Key("GoldTime"), 14399);
}

TEST_F(AdvertThreads, EventsFromAnotherThreadWaitForTheNextFrame) {
  StartOnRoad();
  std::atomic<bool> posted{false};
  // What a callback thread hands over runs on the main thread, not on its own.
  std::thread other([&] {
    game->engine().queue().Post([this] { adverts().GiveGoldBoostReward(); });
    posted = true;
  });
  other.join();
  ASSERT_TRUE(posted);
  EXPECT_LE(Key("GoldTime"), 0);
  Frames(1);
  EXPECT_EQ(Key("GoldTime"), AdvertManager::kBoostSeconds);
}

TEST_F(AdvertThreads, ASecondRewardEventForOneVideoPaysNothingMore) {
  StartOnRoad();
  ads().ShowRewardAd(AdType::DPSBoost);
  ASSERT_TRUE(ads().VideoPlaying());
  ads().CloseVideo();  // no reward of its own
  Frames(2);
  // A flaky network delivers the reward twice in one hand-over, then the close.
  const AdvertEvent reward{AdvertEvent::Kind::Reward, "p", "", "", ""};
  ads().OnEvent(reward);
  ads().OnEvent(reward);
  ads().OnEvent({AdvertEvent::Kind::Close, "p", "", "", ""});
  Frames(3);
  EXPECT_EQ(ads().RewardsGranted(), 1);
  EXPECT_EQ(Key("dollar"), 1);
}

}  // namespace
}  // namespace hs::test
