// Background chatter: its own routine, lines placed at the speaker's offset.
#include <gtest/gtest.h>

#include "conversations/conversation_fixture.h"
#include "progression/conversation_background.h"

namespace hs {
namespace {

using test::ConversationFixture;

// Clock for this test: the draw falls at 4 s, and the checks at 5.5, 9.5 and 13.5 s each see one
// line. By 17.5 s the chatter has finished.
TEST_F(ConversationFixture, BackgroundChatterPlacesLinesAtTheSpeakersOffset) {
  auto* bg = scene().CreateObject("CastleChatter")->AddComponent<BackgroundConversationalManager>();
  Conversation* c = Make(ConversationID::HalloweenGroup1,
                         {{EntityID::GoodKnight, "one"}, {EntityID::GoodWitch, "two"}, {EntityID::GoodBard, "three"}});
  bg->conversations = {c};
  // This list and positionOffsets are parallel: entry i of one belongs to entry i of the other.
  // The knight appears twice, with (1, 2) and (5, 6), and the bard is left out on purpose.
  bg->entityIDs = {EntityID::GoodKnight, EntityID::GoodWitch, EntityID::GoodKnight};
  bg->positionOffsets = {{1, 2}, {3, 4}, {5, 6}};
  bg->Initialize();

  Run(4.5);  // the first draw at 4 s: no conditions, the speakers need not be on the road
  ASSERT_EQ(bg->ActiveConversation(), c);
  Run(1);
  EXPECT_EQ(bg->mainText.text, "one");
  EXPECT_FLOAT_EQ(bg->mainText.position.x, 5) << "the last entry for the knight wins";
  EXPECT_FLOAT_EQ(bg->mainText.position.y, 6);
  Run(4);
  EXPECT_EQ(bg->mainText.text, "two");
  EXPECT_FLOAT_EQ(bg->mainText.position.x, 3);
  Run(4);
  EXPECT_EQ(bg->mainText.text, "three");
  EXPECT_FLOAT_EQ(bg->mainText.position.x, 0) << "a speaker without an entry talks at (0, 0)";
  EXPECT_FLOAT_EQ(bg->mainText.position.y, 0);
  Run(4);
  EXPECT_EQ(bg->ActiveConversation(), nullptr);
  EXPECT_FALSE(bg->mainText.visible);
  // Finished chatter is marked in the save under the same "Conversation" plus member name key that
  // road conversations use.
  EXPECT_EQ(save().GetSaveData("ConversationHalloweenGroup1"), 1);
  // The next cooldown varies, so its bounds are checked and not one value.
  EXPECT_GE(bg->conversationCooldown, 3);
  EXPECT_LE(bg->conversationCooldown, 5);
  EXPECT_FALSE(cm->mainText.visible) << "the road's speech text is left alone";
}

}  // namespace
}  // namespace hs
