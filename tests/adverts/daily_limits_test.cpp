// The daily counters, the VIP card and the clock check of the offline-reward component.
#include <chrono>
#include <thread>

#include "account/cdkey_reward.h"
#include "adverts_fixture.h"
#include "platform/engine/scene.h"

namespace hs::test {
namespace {

using namespace std::chrono;
using DailyLimits = AdvertsFixture;

// The components kept once: a second copy destroys its object and leaves the first in place.
TEST_F(DailyLimits, ASecondCopyOfAComponentKeptOnceDestroysItself) {
  StartOnRoad();
  // T is deduced from the type of the static instance pointer, so one body checks all three
  // components. The pointer comes in by reference, and its value is kept in `first` before the
  // copy is added; otherwise a copy that took over would be compared with itself.
  auto second = [&]<class T>(T*& instance, const std::string& name) {
    T* first = instance;
    ASSERT_NE(first, nullptr) << name;
    GameObject* copy = scene().CreateObject(name + " copy");
    copy->AddComponent<T>();
    Frames(1);
    EXPECT_EQ(instance, first) << name;
    bool copyLeft = false;
    // The copy's address is compared but not followed, since the object may already be destroyed
    // by now.
    for (auto& o : scene().objects()) copyLeft |= o.get() == copy;
    EXPECT_FALSE(copyLeft) << name;
  };
  second(OffLineReward::instance, "OffLineReward");
  second(AnyThinkAdsManager::instance, "AnyThinkAdsManager");
  second(CdkeyReward::instance, "CdkeyReward");
}

// The fixture's calendar: 2026-12-22 16:00 local (UTC+8).
TEST_F(DailyLimits, TheCountersStartAgainOnANewDayOnly) {
  struct Case {
    const char* lastLogin;
    bool kept;
  };
  // The counters survive just when the saved day equals today. An empty or unreadable day,
  // yesterday, last week and even tomorrow's 20261223 set them back to 0, so the rule is "not the
  // same day" rather than "an older day".
  for (const Case c : {Case{"", false}, Case{"20261222", true}, Case{"20261221", false}, Case{"20261215", false},
                       Case{"20261223", false}, Case{"garbage!", false}}) {
    SCOPED_TRACE(c.lastLogin);
    StartGame();
    // The save is filled after the start but before the first frame, so the day check in the two
    // frames below meets these values.
    save().SaveDataString("LAST_LOGIN", c.lastLogin);
    save().SaveData("AD_LIMIT", 7);
    save().SaveData("GEM_LIMIT", 9);
    Frames(2);
    EXPECT_EQ(OffLineReward::ad_limit_int, c.kept ? 7 : 0);
    EXPECT_EQ(OffLineReward::gem_limit_int, c.kept ? 9 : 0);
    EXPECT_EQ(Key("AD_LIMIT"), c.kept ? 7 : 0);
    EXPECT_EQ(OffLineReward::instance->gem_limit_text, c.kept ? "9/40" : "0/40");
    // Today's date is written in every case, which is what keeps the counters on the next start of
    // the same day.
    EXPECT_EQ(save().GetSaveDataString("LAST_LOGIN"), "20261222");
  }
}

TEST_F(DailyLimits, AVipCardLastsExactlyThirtyDays) {
  constexpr int64_t kThirtyDays = 30 * 86400;
  StartGame();
  Frames(2);
  // The time is read with no frame between it and the grant, so the saved end can be compared to
  // the exact second: the grant's time stamp plus 2,592,000.
  const SystemTime granted = game->engine().wall().NowUtc();
  OffLineReward::instance->GrantVipCard();
  EXPECT_TRUE(OffLineReward::VipActive());
  EXPECT_EQ(save().GetSaveDataString("VIP30DAYS_TIME"),
            std::to_string(OffLineReward::GetTimeStamp(granted) + kThirtyDays));
  Frames(1);
  EXPECT_TRUE(Visible("Canvas/VipCard"));
  Press("Canvas/VipCard/Window/Ok");
  Frames(1);
  EXPECT_FALSE(Visible("Canvas/VipCard"));
  CloseGame();

  // Each pass starts a new game with its clock moved on from the grant, 5 s before the end and 1 s
  // after it. The live case has to come first, as the expired one leaves VIP30DAYS at 0 in the
  // save.
  for (const auto& [after, active] : {std::pair{seconds(kThirtyDays - 5), true}, std::pair{seconds(kThirtyDays + 1), false}}) {
    GameOptions o = Options();
    o.clockStart = granted + after;
    game = std::make_unique<Game>(o);
    Frames(2);
    EXPECT_EQ(OffLineReward::VipActive(), active);
    EXPECT_EQ(Key("VIP30DAYS"), active ? 1 : 0);
    CloseGame();
  }
}

TEST_F(DailyLimits, The41stGemRewardOfADayPaysNothing) {
  StartOnRoad([&] {
    GrantVip();
    save().SaveDataString("LAST_LOGIN", "20261222");
    // With 39 rewards already counted, the first accepted offer is the 40th and still pays; the
    // second is the 41st.
    save().SaveData("GEM_LIMIT", 39);
  });
  auto acceptOffer = [&] {
    // Moving the saved CurrentTime to 299 brings the offer up within 3 seconds instead of after
    // the whole wait.
    save().SaveDataFloat("CurrentTime", 299);
    ASSERT_TRUE(RunUntil([&] { return Visible("Canvas/VideoUI"); }, 3));
    Press("Canvas/VideoUI/Window/Buttons/Watch");
    Frames(1);
    EXPECT_FALSE(VideoPlaying()) << "the card pays at once";
  };
  const int32_t before = gm().GetGems(), gold = static_cast<int32_t>(gm().GetGold());
  acceptOffer();
  EXPECT_EQ(OffLineReward::instance->gem_limit_text, "40/40");
  EXPECT_TRUE(gm().GetGems() > before || gm().GetGold() > gold);
  Press("Canvas/VideoUI/Window/Claim");
  Frames(1);
  // The balances are taken again after the claim, so all that the 40th reward paid is in them and
  // a change afterwards can come from the 41st alone.
  const int32_t gems = gm().GetGems();
  const double goldNow = gm().GetGold();
  acceptOffer();
  EXPECT_EQ(gm().GetGems(), gems);
  EXPECT_EQ(gm().GetGold(), goldNow);
  EXPECT_EQ(OffLineReward::instance->gem_limit_text, "40/40");
  EXPECT_EQ(Key("dollar"), 2) << "points still come";
}

TEST_F(DailyLimits, TimeTextsAndWebDates) {
  EXPECT_EQ(OffLineReward::ToDataTime(3725), "1:02:05");
  // 3725 s splits into 1 h, 2 min and 5 s, but 61 hours come out as 1:00:00, so long spans lose
  // part of their hours.
  EXPECT_EQ(OffLineReward::ToDataTime(61 * 3600), "1:00:00");
  SystemTime t;
  ASSERT_TRUE(ParseIso8601("2026-12-22T10:00:00Z", t));
  // 20809 days since 1970 at 86400 s each, plus 36000 s for 10:00, make 1797933600.
  EXPECT_EQ(OffLineReward::GetTimeStamp(t), 1797933600);
  EXPECT_EQ(OffLineReward::FormattingGMT("Tue, 22 Dec 2026 10:00:00 GMT"), t);
  // The offset has to be taken off: 18:00 at +0800 is the same moment as 10:00 GMT.
  EXPECT_EQ(OffLineReward::FormattingGMT("Tue, 22 Dec 2026 18:00:00 +0800"), t);
  EXPECT_EQ(OffLineReward::FormattingGMT("2026-12-22T10:00:00Z"), t);
  EXPECT_FALSE(OffLineReward::FormattingGMT("yesterday-ish").has_value());
}

using ClockCheck = AdvertsFixture;

TEST_F(ClockCheck, AWrongDeviceClockShowsTheClockErrorPanelOnResume) {
  struct Case {
    const char* name;
    std::optional<seconds> networkBehind;  // none: the query fails
    bool wrong;
  };
  // A positive value puts the network's time behind the device's, a negative one ahead. 200 s is
  // tolerated, 1000 s behind or 400 s ahead is not, and a failed query raises no error.
  for (const Case& c : {Case{"off by 1000 s", seconds(1000), true}, Case{"off by 200 s", seconds(200), false},
                        Case{"no network", std::nullopt, false}, Case{"ahead by 400 s", seconds(-400), true}}) {
    SCOPED_TRACE(c.name);
    StartOnRoad();
    // The network's answer is fixed now: the query runs on another thread and must not
    // read the game's clock there.
    const SystemTime now = game->engine().wall().NowUtc();
    const auto behind = c.networkBehind;
    OffLineReward::instance->timeQuery = [now, behind]() -> std::optional<SystemTime> {
      if (!behind) return std::nullopt;
      return now - *behind;
    };
    // The check starts on the way back from a pause, so the query has to be set before this pair
    // of calls.
    game->Pause(true);
    game->Pause(false);
    // The answer comes from another thread, in its own (real) time.
    const auto giveUp = steady_clock::now() + seconds(5);
    // The wait ends after 5 s of real time, because a number of frames says nothing about how long
    // the other thread needs.
    while (OffLineReward::instance->ClockCheckRunning() && steady_clock::now() < giveUp) {
      Frames(1);
      std::this_thread::yield();
    }
    ASSERT_FALSE(OffLineReward::instance->ClockCheckRunning());
    Frames(2);
    EXPECT_EQ(Visible("Canvas/ClockError"), c.wrong);
    if (c.wrong) {
      EXPECT_TRUE(Press("Canvas/ClockError/Window/Quit"));
      EXPECT_TRUE(game->engine().QuitRequested());
    }
    CloseGame();
  }
}

}  // namespace
}  // namespace hs::test
