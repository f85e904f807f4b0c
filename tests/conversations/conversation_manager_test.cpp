// Road conversations: the conditions of a conversation, the draw that keeps the last five
// out, the routine's rhythm, line placement, the main-location rule, the unlock wait and
// the saved marks.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "conversations/conversation_fixture.h"
#include "journey/location.h"

namespace hs {
namespace {

using test::ConversationFixture;

// Takes the conditions one at a time: there are speakers, they are hired, they are on the road,
// the required conversations are completed, and the named look is worn. Each is shown failing, and
// all but the road condition are then seen met.
TEST_F(ConversationFixture, ConditionsOfAConversation) {
  Conversation* none = Make(ConversationID::MainConvo1, {});
  EXPECT_FALSE(none->CanStartConverstation()) << "no speakers";

  Conversation* duo = Make(ConversationID::MainConvo2, {{EntityID::GoodMain, "a"}, {EntityID::GoodAdventurer, "b"}});
  EXPECT_FALSE(duo->CanStartConverstation()) << "the adventurer stands in line but is not hired";
  Hire(EntityID::GoodAdventurer);
  EXPECT_TRUE(duo->CanStartConverstation());

  Conversation* ninja = Make(ConversationID::NinjaConvo1, {{EntityID::GoodNinja, "..."}});
  Hire(EntityID::GoodNinja);
  // Establishes that the ninja has no active entity, so the refusal below comes from his absence
  // and not from the hiring.
  ASSERT_EQ(em->FindActivePlayerEntityByID(EntityID::GoodNinja), nullptr);
  EXPECT_FALSE(ninja->CanStartConverstation()) << "hired but not on the road";

  Conversation* later = Make(ConversationID::MainConvo3, {{EntityID::GoodMain, "again"}});
  later->requiredConversations = {duo};
  EXPECT_FALSE(later->CanStartConverstation());
  EXPECT_FALSE(later->HadRequiredConversations());
  // Completing the required conversation is the one thing that changes between the two checks of
  // the later one.
  duo->CompleteConversation();
  EXPECT_TRUE(later->CanStartConverstation());

  Conversation* dressed = Make(ConversationID::MainSnippet4, {{EntityID::GoodMain, "new clothes"}});
  dressed->altSkinRequirement = EntityID::GoodMain;
  dressed->altSkinNumber = 1;
  EXPECT_FALSE(dressed->CanStartConverstation());
  // The worn look is read from the save under the hero's name plus "AltSkin", and it must match
  // altSkinNumber.
  save().SaveData("GoodMainAltSkin", 1);
  EXPECT_TRUE(dressed->CanStartConverstation());
}

TEST_F(ConversationFixture, MarksAreSavedUnderTheMemberName) {
  Conversation* c = MainOnly(ConversationID::GoodBoss12);
  EXPECT_FALSE(c->HasConversationBeenCompleted());
  EXPECT_EQ(save().GetSaveData("ConversationGoodBoss12"), 0);
  c->CompleteConversation();
  EXPECT_EQ(save().GetSaveData("ConversationGoodBoss12"), 1);
  EXPECT_TRUE(c->HasConversationBeenCompleted());
  EXPECT_EQ(c->GetSpeaker(1), EntityID::GoodMain);
  EXPECT_EQ(c->GetText(1), "GoodBoss12 b");
  EXPECT_EQ(c->GetSpeaker(2), EntityID::None);
  EXPECT_EQ(c->GetText(-1), "");
  EXPECT_EQ(c->GetConversationLength(), 2);
}

// Draws one conversation as the routine would and plays it to its end.
Conversation* DrawAndFinish(ConversationManager& cm) {
  // The pointer is kept before FinishConversation clears activeConversation. When the draw finds
  // nothing, the helper returns null.
  cm.StartNewMainConversation();
  Conversation* drawn = cm.activeConversation;
  cm.FinishConversation();
  return drawn;
}

// A drawn conversation moves to the disallowed list, which holds at most five, and the oldest
// entry returns when a sixth arrives. With six in total, exactly one is free from the seventh draw
// on, so the random draw becomes a fixed rotation.
TEST_F(ConversationFixture, SixConversationsComeBackOldestFirst) {
  for (int i = 0; i < 6; ++i) cm->goodConversations.push_back(MainOnly(static_cast<ConversationID>(i)));
  cm->Initialize();
  std::vector<Conversation*> order;
  // 18 draws make three full rounds of six.
  for (int i = 0; i < 18; ++i) order.push_back(DrawAndFinish(*cm));
  ASSERT_EQ(std::count(order.begin(), order.end(), nullptr), 0);
  EXPECT_EQ(std::set<Conversation*>(order.begin(), order.begin() + 6).size(), 6u) << "all six before any repeat";
  // At i = 6 the conversations of draws 1 to 5 are withheld, which leaves the one from draw 0.
  for (size_t i = 6; i < order.size(); ++i) {
    // None of the last five is drawn again, so the sixth draw back is the only choice.
    EXPECT_EQ(order[i], order[i - 6]) << i;
    EXPECT_EQ(cm->disallowedGoodConversations.size(), 5u);
  }
  EXPECT_EQ(cm->activeGoodConversations.size(), 1u);
}

// Three conversations can never push an entry out of a list that holds five, so after three draws
// nothing comes back.
TEST_F(ConversationFixture, FewerThanSixAreAllWithheldThenTheRoadIsSilent) {
  for (int i = 0; i < 3; ++i) cm->goodConversations.push_back(MainOnly(static_cast<ConversationID>(i)));
  // Gives the other army something to lose, so that a draw touching the wrong lists would show.
  cm->evilConversations.push_back(MainOnly(ConversationID::OrcConvo1, true));
  cm->Initialize();
  std::set<Conversation*> played;
  for (int i = 0; i < 3; ++i) played.insert(DrawAndFinish(*cm));
  EXPECT_EQ(played.size(), 3u);
  EXPECT_FALSE(played.count(nullptr));
  EXPECT_TRUE(cm->activeGoodConversations.empty());
  EXPECT_EQ(cm->disallowedGoodConversations.size(), 3u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(DrawAndFinish(*cm), nullptr) << "every one sits among the last five";
  EXPECT_EQ(cm->activeEvilConversations.size(), 1u) << "the other army's lists are untouched";
}

// A draw that finds no possible conversation must leave the lists as they were. If candidates were
// withheld on failure, hiring the knight later would not bring his conversation back.
TEST_F(ConversationFixture, NoPossibleConversationMeansSilence) {
  // Both need a hero who is not hired yet.
  cm->goodConversations.push_back(Make(ConversationID::KnightConvo1, {{EntityID::GoodKnight, "for the realm"}, {EntityID::GoodMain, "yes"}}));
  cm->goodConversations.push_back(Make(ConversationID::RangerConvo1, {{EntityID::GoodRanger, "hush"}, {EntityID::GoodMain, "?"}}));
  cm->Initialize();
  // A minute covers many draw cycles, so the silence is not just a matter of timing.
  Run(60);
  EXPECT_EQ(cm->activeConversation, nullptr);
  EXPECT_FALSE(cm->mainText.visible);
  EXPECT_EQ(cm->activeGoodConversations.size(), 2u);
  EXPECT_TRUE(cm->disallowedGoodConversations.empty());

  // The ranger stays unhired, which leaves the knight's conversation as the single possible draw.
  Hire(EntityID::GoodKnight);
  Run(4.5);  // the next draw
  ASSERT_NE(cm->activeConversation, nullptr) << "once the knight is hired his conversation can start";
  EXPECT_EQ(cm->activeConversation->conversationID, ConversationID::KnightConvo1);
}

// The routine wakes at 1 s, draws at 4 s, shows lines at 5 s and 9 s, and finishes at 13 s. The
// checks sit half a second after these moments so that frame rounding cannot tip them.
TEST_F(ConversationFixture, RoutineShowsEachLineForFourSecondsThenFinishes) {
  Conversation* c = MainOnly(ConversationID::MainConvo1);
  cm->goodConversations.push_back(c);
  // Other listeners are already subscribed, so the count is compared with this starting value and
  // not with a fixed number.
  const size_t listeners = gm().refreshGame.SubscriberCount();
  cm->Initialize();
  ASSERT_EQ(gm().refreshGame.SubscriberCount(), listeners + 1) << "the manager listens to the refresh";
  Run(4.5);  // 1 s: nothing to show; 4 s: the cooldown has run out, the draw picks c
  EXPECT_EQ(cm->activeConversation, c);
  // Drawing a conversation does not show it yet. The first line appears about a second later.
  EXPECT_FALSE(cm->mainText.visible);
  Run(1);  // 5 s
  EXPECT_TRUE(cm->mainText.visible);
  EXPECT_EQ(cm->mainText.text, "MainConvo1 a");
  Run(3);  // 8 s: still the first line
  EXPECT_EQ(cm->mainText.text, "MainConvo1 a");
  Run(1);  // 9 s
  EXPECT_EQ(cm->mainText.text, "MainConvo1 b");
  EXPECT_FALSE(c->HasConversationBeenCompleted());
  Run(4);  // 13 s: past the last line
  EXPECT_EQ(cm->activeConversation, nullptr);
  EXPECT_FALSE(cm->mainText.visible);
  EXPECT_TRUE(cm->mainText.text.empty());
  EXPECT_TRUE(c->HasConversationBeenCompleted());
  EXPECT_GE(cm->mainConversationCooldown, 3);
  EXPECT_LE(cm->mainConversationCooldown, 5);
}

// The refresh reaches the manager through the subscription made in Initialize, so that call must
// come first. The conversation counts as completed although its second line was never shown.
TEST_F(ConversationFixture, RefreshingTheGameEndsTheRunningConversation) {
  Conversation* c = MainOnly(ConversationID::MainConvo2);
  cm->Initialize();
  // Starts the given conversation directly, without a draw, which is why it need not be in
  // goodConversations.
  cm->StartBossConversation(c);
  Run(1.5);
  ASSERT_TRUE(cm->mainText.visible);
  gm().RaiseRefreshGame();
  EXPECT_EQ(cm->activeConversation, nullptr);
  EXPECT_FALSE(cm->mainText.visible);
  EXPECT_TRUE(c->HasConversationBeenCompleted());
}

// The expected text position for one speaker, with the army in play chosen by villain.
struct Placement {
  bool villain;
  EntityID speaker;
  float x, y;
};

TEST_F(ConversationFixture, TextStandsOverTheSpeakerOrAheadWhenAbsent) {
  // Places in the line are 40 apart in x, towards negative x for the good army and positive x for
  // the villains, while y runs through 150, 50 and -50 and then repeats. The ranger, three places
  // behind, is at (-120, 150). An absent speaker talks from ahead, at x = 100 or -100.
  const Placement cases[] = {
      {false, EntityID::GoodMain, 0, 150},      {false, EntityID::GoodAdventurer, -40, 50},
      {false, EntityID::GoodKnight, -80, -50},  {false, EntityID::GoodRanger, -120, 150},
      {false, EntityID::GoodNinja, 100, 150},   {false, EntityID::EvilCyclops, 100, 150},
      {true, EntityID::EvilMain, 0, 150},       {true, EntityID::EvilCyclops, 40, 50},
      {true, EntityID::EvilZombie, 120, 150},   {true, EntityID::EvilMinotaur, -100, 150},
      {true, EntityID::GoodMain, -100, 150},
  };
  // The good cases run first because the test enters villain mode and never goes back.
  for (bool villain : {false, true}) {
    if (villain) EnterVillainMode();
    for (const Placement& p : cases) {
      if (p.villain != villain) continue;
      // Through the routine: a conversation of that one speaker, its first line shown.
      Conversation* c = Make(ConversationID::MainConvo4, {{p.speaker, "line"}, {p.speaker, "line 2"}});
      cm->Initialize();
      cm->StartBossConversation(c);
      Run(1.5);
      EXPECT_TRUE(cm->mainText.visible) << EntityName(p.speaker);
      EXPECT_FLOAT_EQ(cm->mainText.position.x, p.x) << EntityName(p.speaker);
      EXPECT_FLOAT_EQ(cm->mainText.position.y, p.y) << EntityName(p.speaker);
      // Ends this case's conversation so that the next one starts with none active.
      cm->FinishConversation();
    }
  }
}

// Leaving the main location pauses a conversation without ending it: the first line and the
// progress stay as they are, and the conversation goes on after the return.
TEST_F(ConversationFixture, OutsideTheMainLocationTheConversationDoesNotAdvance) {
  Conversation* c = Make(ConversationID::MainConvo5, {{EntityID::GoodMain, "one"}, {EntityID::GoodMain, "two"}});
  cm->Initialize();
  gm().levelManager->ReturnHome();
  ASSERT_FALSE(cm->IsMainLocation());
  cm->StartBossConversation(c);
  // At four seconds a line, 30 s would be long enough to finish both lines on the main road.
  Run(30);
  EXPECT_EQ(cm->activeConversation, c);
  EXPECT_EQ(cm->conversationProgress, 0);
  EXPECT_EQ(cm->mainText.text, "one");
  EXPECT_FALSE(c->HasConversationBeenCompleted());

  gm().levelManager->SetMainLocation();
  ASSERT_TRUE(cm->IsMainLocation());
  Run(4);
  EXPECT_EQ(cm->mainText.text, "two") << "back on the main road it moves on";
}

// The wait starts at 0.5 s and ends at 8.5 s. Its end just sets canStartUnlock; the conversation
// itself begins at the routine's next draw, at 12 s.
TEST_F(ConversationFixture, UnlockConversationWaitsEightSecondsAndHoldsTheRoadQuiet) {
  Conversation* road = MainOnly(ConversationID::MainSnippet1);
  cm->goodConversations.push_back(road);
  Conversation* unlock = Make(ConversationID::UnlockAdventurer, {{EntityID::GoodAdventurer, "hello!"}, {EntityID::GoodMain, "welcome"}});
  Hire(EntityID::GoodAdventurer);
  cm->Initialize();
  Run(0.5);
  cm->StartUnlockConversation(unlock);
  EXPECT_TRUE(cm->waitingForUnlock);
  Run(7.5);  // 8 s: 7.5 s into the wait; the draws at 4 s and 8 s were held back
  EXPECT_TRUE(cm->waitingForUnlock);
  EXPECT_FALSE(cm->canStartUnlock);
  EXPECT_EQ(cm->activeConversation, nullptr);
  Run(1);  // 9 s: the wait is over
  EXPECT_FALSE(cm->waitingForUnlock);
  EXPECT_TRUE(cm->canStartUnlock);
  Run(3.5);  // 12.5 s: the next cycle takes the unlock conversation
  EXPECT_EQ(cm->activeConversation, unlock);
  // Taking the conversation clears both the flag and the stored pointer, so it is not started
  // again.
  EXPECT_FALSE(cm->canStartUnlock);
  EXPECT_EQ(cm->unlockConversation, nullptr);
  Run(1);
  EXPECT_EQ(cm->mainText.text, "hello!");
  EXPECT_FLOAT_EQ(cm->mainText.position.x, -40);
  EXPECT_FLOAT_EQ(cm->mainText.position.y, 50);
  // The road conversation could have been drawn from 4 s on, so its missing mark shows that the
  // wait held it back.
  EXPECT_FALSE(road->HasConversationBeenCompleted());
}

// A second call replaces the waiting conversation and starts the eight seconds again.
TEST_F(ConversationFixture, UnlockWaitStartsAgainForALaterHero) {
  Conversation* first = MainOnly(ConversationID::UnlockKnight);
  Conversation* second = MainOnly(ConversationID::UnlockRanger);
  cm->Initialize();
  Run(0.5);
  cm->StartUnlockConversation(first);
  Run(5);
  cm->StartUnlockConversation(second);  // 5.5 s: the wait now ends at 13.5 s
  Run(7.5);
  // At 13 s the first wait, due at 8.5 s, would be long over. Still waiting here proves that the
  // clock was restarted.
  EXPECT_TRUE(cm->waitingForUnlock);
  Run(1);
  EXPECT_TRUE(cm->canStartUnlock);
  Run(3);  // 16.5 s
  // The draw at 16 s takes the later hero's conversation, as the first one was replaced while it
  // waited.
  EXPECT_EQ(cm->activeConversation, second);
}

}  // namespace
}  // namespace hs
