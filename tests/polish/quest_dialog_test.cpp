// The quest briefing shows the rig of the enemy the quest counts, in both armies.
#include <gtest/gtest.h>

#include "combat/skeleton.h"
#include "panels/panels_fixture.h"
#include "support/rig_parts.h"
#include "platform/render/sprite.h"
#include "progression/quest_manager.h"
#include "ui/ui_character_icon.h"

namespace hs::test {
namespace {

using QuestDialogTest = PanelsFixture;

TEST_F(QuestDialogTest, TheBriefingShowsTheEnemyToHuntFacingTheArmy) {
  constexpr const char* kRig = "Canvas/ConfirmUI/Window/Core/Character";
  for (const bool evil : {false, true}) {
    SCOPED_TRACE(evil ? "evil" : "good");
    StartAt(420, evil);
    level().movement = false;
    QuestManager& quests = *gm().questManager;
    quests.SetRandomQuest(evil);
    ASSERT_TRUE(quests.IsQuestActive());
    const Skeleton* target = quests.GetQuestSkeleton();
    ASSERT_NE(target, nullptr);
    Frames(1);
    ASSERT_TRUE(Press("Canvas/CoreUI/Row/Quest/Button"));
    Frames(1);
    ASSERT_TRUE(DialogShows(NotificationType::QuestRecap));
    ASSERT_TRUE(Visible(kRig));
    for (RigPart part : {RigPart::Head, RigPart::Body})
      EXPECT_EQ(PortraitPart(At(kRig), part), RigPart_(target, part));
    // The figure to hunt faces the army, as it walks towards it on the road.
    EXPECT_EQ(At(kRig)->transform.localScale.x < 0, !evil);
    ASSERT_TRUE(Press("Canvas/ConfirmUI/Window/Yes"));
    EXPECT_TRUE(ui().IsCoreUIActive());
  }
}

}  // namespace
}  // namespace hs::test
