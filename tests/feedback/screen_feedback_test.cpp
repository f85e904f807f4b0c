// What the road's special moments show: the boss banner, the boss's conversation, the
// boss bar's portrait and pop-in, the quest badge's target, the hero unlock messages,
// the tap hint and the sounds of presses.
#include <gtest/gtest.h>

#include <cmath>

#include "combat/player_entity.h"
#include "combat/skeleton.h"
#include "feedback_fixture.h"
#include "support/rig_parts.h"
#include "platform/audio/audio.h"
#include "platform/render/sprite.h"
#include "journey/location.h"
#include "progression/conversation_background.h"
#include "progression/conversation_manager.h"
#include "progression/quest_manager.h"
#include "ui/feedback/overlay.h"
#include "ui/feedback/tutorial_text.h"
#include "ui/feature_panels.h"
#include "ui/hero_ui.h"
#include "ui/sound_manager.h"
#include "ui/ui_character_icon.h"

namespace hs::test {
namespace {

using ScreenFeedbackTest = FeedbackFixture;

// The boss is followed through one whole meeting, and the order matters: the banner on sight, the
// speech before the fight, then the fight itself, where the banner gives way to the bar. The
// portraits on banner and bar are compared with the boss's own skeleton.
TEST_F(ScreenFeedbackTest, ABossIsAnnouncedSaysItsLinesAndItsBarPopsInForTheFight) {
  StartOnRoad(96);
  LoneEnemy().SetDead();
  level().movement = true;
  Frames(2);
  const EnemyEntity* boss = em().GetFirstActiveEnemy();
  ASSERT_TRUE(boss && boss->IsBoss());
  ASSERT_TRUE(Visible("Feedback/BossBanner"));
  EXPECT_EQ(TextAt("Feedback/BossBanner/Name"), boss->GetEntityName());
  EXPECT_EQ(PortraitPart(At("Feedback/BossBanner/Rig"), RigPart::Body), RigPart_(boss->GetSkeleton(), RigPart::Body));
  EXPECT_FALSE(Visible("Canvas/CoreUI/Boss")) << "no bar before the fight";

  // The army walks up; the boss speaks first, beside the main character, towards itself.
  const ConversationManager& talk = *gm().conversationManager;
  ASSERT_TRUE(RunUntil([&] { return Visible("Speech/RoadSpeech"); }, 20));
  ASSERT_NE(talk.activeConversation, nullptr);
  EXPECT_EQ(TextAt("Speech/RoadSpeech/Text"), talk.activeConversation->GetText(0));
  const Vec2 line = At("Speech/RoadSpeech")->GetComponent<Widget>()->anchoredPosition;
  const Vec2 hero = CanvasPointOf(em().GetPrimaryPlayer()->gameObject().Position());
  EXPECT_NEAR(line.x - hero.x, 100, 25) << "a speaker not in the line-up talks from (100, 150)";
  EXPECT_GT(line.y, CanvasPointOf(AboveHead(*em().GetPrimaryPlayer())).y) << "over the main character's head";
  EXPECT_TRUE(Visible("Feedback/BossBanner")) << "the banner stays while it talks";

  // Eight seconds on the fight begins: the banner goes, the bar pops in from nothing.
  ASSERT_TRUE(RunUntil([&] { return gm().IsInBossFightMode(); }, 12));
  Frames(1);
  EXPECT_FALSE(Visible("Feedback/BossBanner"));
  ASSERT_TRUE(Visible("Canvas/CoreUI/Boss"));
  // This has to be read one frame into the fight, while the bar is still small; 0.6 s later the
  // pop-in has settled at full size.
  EXPECT_LT(At("Canvas/CoreUI/Boss")->transform.localScale.x, 0.4f);
  Seconds(0.6);
  EXPECT_NEAR(At("Canvas/CoreUI/Boss")->transform.localScale.x, 1, 0.01);
  EXPECT_EQ(PortraitPart(At("Canvas/CoreUI/Boss/Portrait"), RigPart::Head), RigPart_(boss->GetSkeleton(), RigPart::Head));
}

// Placing the lines is for the eye: an undrawn frame leaves the bubble alone, and the first
// drawn frame shows the line the conversation is on.
TEST_F(ScreenFeedbackTest, SpeechIsPlacedOnDrawnFramesOnly) {
  StartOnRoad(96);
  // Drawing stops before the boss is met, so the whole start of the conversation goes undrawn.
  game->engine().SetDrawsFrames(false);
  LoneEnemy().SetDead();
  level().movement = true;
  const ConversationManager& talk = *gm().conversationManager;
  // The wait is on the conversation's own text, because the bubble that would show it is not
  // placed while frames go undrawn.
  ASSERT_TRUE(RunUntil([&] { return talk.mainText.visible && !talk.mainText.text.empty(); }, 20));
  Frames(2);
  EXPECT_FALSE(Visible("Speech/RoadSpeech")) << "no frame was drawn to show it";
  game->engine().SetDrawsFrames(true);
  Frames(1);
  EXPECT_TRUE(Visible("Speech/RoadSpeech"));
  // Compared with the text the manager holds now, as the talk may have moved past its first line.
  EXPECT_EQ(TextAt("Speech/RoadSpeech/Text"), talk.mainText.text);
}

TEST_F(ScreenFeedbackTest, TheQuestBadgeShowsTheRigOfTheEnemyThatCounts) {
  StartOnRoad(21);
  LoneEnemy().SetDead();
  level().movement = true;
  // The quest becomes active by accepting this offer, so its target and badge are read only after
  // the answer.
  ASSERT_TRUE(RunUntil([&] { return DialogShows(NotificationType::Quest); }, 30));
  ASSERT_TRUE(Press("Canvas/ConfirmUI/Window/Yes"));
  Frames(2);
  const QuestManager& quests = *gm().questManager;
  ASSERT_TRUE(quests.IsQuestActive());
  const Skeleton* target = quests.GetQuestSkeleton();
  ASSERT_NE(target, nullptr);
  // Ties the skin to the enemy whose kills count, in addition to the check that the badge shows
  // the quest's skeleton.
  EXPECT_EQ(quests.GetQuestSkin()->enemyID, static_cast<EnemyID>(quests.GetQuestKillTarget()));
  ASSERT_TRUE(Visible("Canvas/CoreUI/Row/Quest/Button/TargetRig"));
  EXPECT_FALSE(Visible("Canvas/CoreUI/Row/Quest/Button/Icon")) << "the generic icon gives way";
  for (RigPart part : {RigPart::Head, RigPart::Body})
    EXPECT_EQ(PortraitPart(At("Canvas/CoreUI/Row/Quest/Button/TargetRig"), part), RigPart_(target, part));
}

TEST_F(ScreenFeedbackTest, HiringAHeroQueuesItsTwoUnlockMessagesOnTheStrip) {
  StartOnRoad(0);
  gm().SetGold(1e6, false);
  ASSERT_TRUE(Press(HeroPaths::kHeroTab));
  const PlayerEntity* adventurer = nullptr;
  for (const PlayerEntity* p : em().allPlayers)
    if (p->entityID == EntityID::GoodAdventurer) adventurer = p;
  ASSERT_NE(adventurer, nullptr);
  ASSERT_FALSE(adventurer->unlockMessage1.empty());
  // Row 1 holds the first hero not yet hired. Pressing it only opens the question; the Yes below
  // makes the hire that queues the messages.
  ASSERT_TRUE(Press(HeroPaths::kBuy[1]));
  ASSERT_TRUE(DialogShows(NotificationType::UnlockHero));
  ASSERT_TRUE(Press("Canvas/ConfirmUI/Window/Yes"));
  // (The main character's own two, queued when the game first started, may still be ahead.)
  auto shows = [&](const std::string& m) {
    // The message is copied into the predicate, which outlives this call. Visibility is checked
    // first, so the text is read only from a strip that is showing.
    return [&, m] { return Visible("Canvas/CoreUI/Message") && TextAt("Canvas/CoreUI/Message/Text") == m; };
  };
  ASSERT_TRUE(RunUntil(shows(adventurer->unlockMessage1), 10));
  ASSERT_TRUE(RunUntil(shows(adventurer->unlockMessage2), 5)) << "the second follows the first";
}

TEST_F(ScreenFeedbackTest, PressesPlayTheSoundOfWhatTheyDo) {
  StartOnRoad(0);
  gm().SetGold(1e6, false);
  gm().SetGems(1000);
  save().SaveData("NewPlayerButton", 1);  // the swap question offers the gem swap
  Frames(3);  // the menu takes in the buttons this opens before a finger goes down
  const EffectsSource& effects = *gm().soundManager->mainSoundAudioSource;
  const SoundCatalogue& sounds = gm().soundManager->catalogue;
  struct Case {
    const char* what;
    std::string path;
    const char* effect;
  };
  // The order is part of the test, since each press sets up the next: the hire question opens the
  // dialog that Yes answers, the level is bought once that has closed, and the swap button opens
  // the dialog with the gem swap.
  const Case cases[] = {
      {"a tab", HeroPaths::kHeroTab, "button"},
      {"the hire question", HeroPaths::kBuy[1], "button"},
      {"a hire for gold", "Canvas/ConfirmUI/Window/Yes", "purchase"},
      {"a level", HeroPaths::kBuy[0], "build"},
      {"the swap question", "Canvas/CoreUI/Row/Swap/Button", "button"},
      {"a swap for gems", "Canvas/ConfirmUI/Window/Swap", "gems"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int before = effects.StartedCount();
    ASSERT_TRUE(Press(c.path));
    // Exactly one sound may start per press, so a silent press and a doubled sound both fail.
    EXPECT_EQ(effects.StartedCount(), before + 1);
    const SoundClips* clips = sounds.Effect(c.effect);
    ASSERT_TRUE(clips && !clips->empty());
    // An effect can have several clips in the catalogue, so the last one played only has to be
    // among them.
    EXPECT_NE(std::find(clips->begin(), clips->end(), effects.LastClip()), clips->end()) << effects.LastClip();
  }
}

TEST_F(ScreenFeedbackTest, TheTapHintWaitsFiveSecondsAndLeavesAfterFiveTaps) {
  StartOnRoad(0);
  LoneEnemy();
  ASSERT_TRUE(At("Feedback/TutorialText"));
  // The two waits lie on either side of the five seconds: 4.5 s is too early, 4.5 + 0.7 = 5.2 s is
  // late enough.
  Seconds(4.5);
  EXPECT_FALSE(Visible("Feedback/TutorialText/Text"));
  Seconds(0.7);
  EXPECT_TRUE(Visible("Feedback/TutorialText/Text"));
  EXPECT_EQ(TextAt("Feedback/TutorialText/Text"), TutorialText::kHint);
  for (int i = 0; i < 5; ++i) TapRoad();
  Frames(2);
  // The hint's object is gone, not merely hidden: the lookup by path finds nothing.
  EXPECT_EQ(At("Feedback/TutorialText"), nullptr);
  // A player past the tutorial never sees it again.
  StartGame();
  Frames(2);
  EXPECT_EQ(At("Feedback/TutorialText"), nullptr);
}

}  // namespace
}  // namespace hs::test

namespace hs::test {
namespace {

// Shared setup for the boss summary: it prepares a save just short of a given boss, loads it and
// wins the fight with one tap, leaving the caller to wait for the window.
class BossKillSummaryTest : public FeedbackFixture {
 protected:
  // Walks up to boss number `kills` (at 100 x kills metres) and beats it.
  void BeatBoss(int32_t kills) {
    // Four metres short of the boss, with the boss before it saved as the last one: kills = 1
    // gives 96 and 0, kills = 12 gives 1196 and 1100.
    StartOnRoad(100.0 * kills - 4);
    save().SaveData("GoodLastBoss", (kills - 1) * 100);
    save().SaveData("Tutorial", 5);
    // The saved values are flushed before the restart, so that the game started next can take them
    // up.
    game->store().Flush();
    StartGame();
    Frames(2);
    LoneEnemy().SetDead();
    level().movement = true;
    ASSERT_TRUE(RunUntil([&] { return gm().IsInBossFightMode(); }, 30));
    EnemyEntity* boss = em().GetFirstActiveEnemy();
    ASSERT_TRUE(boss && boss->IsBoss());
    // With one point of health left the next tap kills, so the boss still dies by an ordinary hit.
    boss->tempHealth = 1;
    TapRoad();
    ASSERT_TRUE(boss->IsDead());
  }
};

TEST_F(BossKillSummaryTest, OpensOnceTheBossPointsAreCollectedAndShowsWhatTheKillCounts) {
  struct Case {
    int32_t kills;  // the boss's number
    const char *pointsState, *gemsState, *itemState;
  };
  // The cases sit around the thresholds of 5, 10 and 17 kills: 1 is below all three, 5 just
  // reaches the first, and 12 is past the second. The third is not reached in any case, so the
  // item's text stays the same.
  const Case cases[] = {
      {1, "5 次击败", "10 次击败", "17 次击败"},
      {5, "已解锁", "10 次击败", "17 次击败"},
      {12, "Claimed", "Claimed", "17 次击败"},
  };
  const std::string win = "Canvas/BossKillUI/Window/";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kills);
    BeatBoss(c.kills);
    ASSERT_TRUE(RunUntil([&] { return Visible("Canvas/BossKillUI/Window"); }, 20)) << "the summary opens";
    EXPECT_EQ(TextAt(win + "Points/Amount"), "+" + GameClass::ConvertNumberToNiceNumber(gm().GetUnearnedBossPoints()));
    // After a kill the window names new places; opened from the options it shows the count of
    // bosses instead.
    EXPECT_TRUE(Visible(win + "NewLocation"));
    EXPECT_FALSE(Visible(win + "BossCount"));
    EXPECT_EQ(TextAt(win + "BossPoints/State"), c.pointsState);
    EXPECT_EQ(TextAt(win + "Gems/State"), c.gemsState);
    EXPECT_EQ(TextAt(win + "Item/State"), c.itemState);
    EXPECT_EQ(Visible(win + "BossPoints/Quantity"), c.kills >= 5);
    EXPECT_EQ(Visible(win + "Gems/Quantity"), c.kills >= 10);
    const std::string beaten = win + "Gallery/Boss" + std::to_string(c.kills);
    const std::string next = win + "Gallery/Boss" + std::to_string(c.kills + 1);
    EXPECT_EQ(TextAt(beaten + "/Label"), "击败");
    EXPECT_EQ(TextAt(next + "/Label"), "战斗");
    // The boss just beaten pulses; the next one stays still.
    float grown = 0, other = 0;
    // The scale swings, so a single frame could catch it at rest; the largest value over 40 frames
    // is kept for each of the two.
    for (int i = 0; i < 40; ++i) {
      Frames(1);
      grown = std::max(grown, At(beaten)->transform.localScale.x);
      other = std::max(other, At(next)->transform.localScale.x);
    }
    EXPECT_GT(grown, 1.03f);
    EXPECT_LE(other, 1.0f + 1e-4f);
    ASSERT_TRUE(Press(win + "Close"));
    EXPECT_TRUE(ui().IsCoreUIActive());
  }
}

// Here the window is opened by hand with no boss beaten, so the count reads 0 and the gallery's
// first boss is still marked as one to fight.
TEST_F(BossKillSummaryTest, OpensFromTheOptionsBossCardWithTheCountOfBossesBeaten) {
  StartOnRoad(0);
  ASSERT_TRUE(Press(panel_paths::kSettings));
  ASSERT_TRUE(Visible(std::string(panel_paths::kOptionsTab) + "/Boss"));
  ASSERT_TRUE(Press(std::string(panel_paths::kOptionsTab) + "/Boss"));
  ASSERT_TRUE(Visible("Canvas/BossKillUI/Window"));
  EXPECT_TRUE(Visible("Canvas/BossKillUI/Window/BossCount"));
  EXPECT_FALSE(Visible("Canvas/BossKillUI/Window/NewLocation"));
  EXPECT_EQ(TextAt("Canvas/BossKillUI/Window/BossCount/Text"), "从击败 0 个BOSS开始");
  EXPECT_EQ(TextAt("Canvas/BossKillUI/Window/Gallery/Boss1/Label"), "战斗");
  ASSERT_TRUE(Press("Canvas/BossKillUI/Window/Close"));
  EXPECT_TRUE(ui().IsCoreUIActive());
}

TEST_F(BossKillSummaryTest, NamesThePlacesTheFirstBossOpened) {
  BeatBoss(1);
  ASSERT_TRUE(RunUntil([&] { return Visible("Canvas/BossKillUI/Window"); }, 20));
  // Two places opened by one boss are joined on one line with a comma.
  EXPECT_EQ(TextAt("Canvas/BossKillUI/Window/NewLocation/Text"), "兵营, 商店");
}

}  // namespace
}  // namespace hs::test

namespace hs::test {
namespace {

using ChatterTest = FeedbackFixture;

// One room is followed through three stages: while the army is away, the room and its bubbles stay
// inactive; once it is there, a bubble shows the manager's text at its offset; when it leaves,
// both go.
TEST_F(ChatterTest, ACastleRoomsChatterIsSaidAtItsSpeakersPlacesOnlyWhileTheArmyIsThere) {
  StartOnRoad(0);
  const auto talkers = scene().FindComponents<BackgroundConversationalManager>();
  BackgroundConversationalManager* home = nullptr;
  for (BackgroundConversationalManager* t : talkers)
    if (t->place == LocationID::GoodHome) home = t;
  ASSERT_NE(home, nullptr);
  // On the road the room says nothing.
  Seconds(12);
  // Twelve seconds would be time enough for a line at the castle, so the silence here comes from
  // the army being elsewhere.
  EXPECT_FALSE(home->gameObject().ActiveInHierarchy());
  for (GameObject* o : At("Speech")->children()) {
    if (o->name == "Chatter") {
      EXPECT_FALSE(o->ActiveInHierarchy());
    }
  }

  // At the castle, a line comes within a few seconds, at its speaker's offset.
  Location* castle = level().FindLocationById(LocationID::GoodHome);
  ASSERT_NE(castle, nullptr);
  level().Travel(castle);
  ASSERT_TRUE(RunUntil([&] { return home->mainText.visible; }, 20));
  Frames(1);
  GameObject* bubble = nullptr;
  for (GameObject* o : At("Speech")->children())
    if (o->name == "Chatter" && o->ActiveInHierarchy()) bubble = o;
  ASSERT_NE(bubble, nullptr);
  EXPECT_EQ(bubble->FindChild("Text")->GetComponent<UiText>()->text, home->mainText.text);
  const Vec2 at = bubble->GetComponent<Widget>()->anchoredPosition;
  const Vec2 room = CanvasPointOf(home->gameObject().Position());
  // The offset is relative to the room's point on the canvas, so subtracting that point leaves the
  // speaker's own place.
  EXPECT_NEAR(at.x - room.x, home->mainText.position.x, 1);
  EXPECT_NEAR(at.y - room.y, home->mainText.position.y, 1);
  // Rules out a zero offset, with which the check above would also pass for a bubble left at the
  // room's own point.
  EXPECT_NE(home->mainText.position.x, 0) << "each speaker has its place";

  // Back on the road the line goes with the room.
  level().TravelToMainGame();
  // Leaving takes time: the wait is for the room itself to switch off, and one frame more lets the
  // bubble follow.
  ASSERT_TRUE(RunUntil([&] { return !home->gameObject().activeSelf(); }, 10));
  Frames(1);
  // This is the same bubble that was found at the castle, so that very one has to be hidden.
  EXPECT_FALSE(bubble->ActiveInHierarchy());
}

}  // namespace
}  // namespace hs::test
