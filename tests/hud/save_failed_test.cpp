// A save that keeps failing is shown to the player with the dialog's plain notice.
#include <filesystem>

#include "hud_fixture.h"

namespace hs::test {
namespace {

TEST_F(HudFixture, SavesFailingThreeTimesInARowShowThePlainNotice) {
  // A folder where the store's temporary file goes: every flush fails, as on a full disk.
  const auto blocker = game->store().tempFile();
  std::filesystem::create_directory(blocker);
  Frames(static_cast<int>(2 * SaveManager::kFlushInterval * 60) + 30);
  EXPECT_EQ(game->store().failedFlushesInARow(), 2);
  EXPECT_FALSE(DialogShows(NotificationType::SaveFailed)) << "two failures are not yet worth a dialog";

  Frames(static_cast<int>(SaveManager::kFlushInterval * 60));
  ASSERT_TRUE(DialogShows(NotificationType::SaveFailed));
  EXPECT_EQ(TextAt("Canvas/ConfirmUI/Window/General/Desc"), "无法保存游戏进度。\n\n请检查磁盘空间和存档文件夹的写入权限。");
  EXPECT_NE(game->store().lastFlushError().find("cannot create"), std::string::npos) << game->store().lastFlushError();

  // Saving works again: the next flush writes the game, and the notice is not shown twice.
  std::filesystem::remove(blocker);
  ASSERT_TRUE(Press("Canvas/ConfirmUI/Window/Yes"));
  Frames(static_cast<int>(SaveManager::kFlushInterval * 60) + 5);
  EXPECT_EQ(game->store().failedFlushesInARow(), 0);
  EXPECT_FALSE(DialogShows(NotificationType::SaveFailed));
}

}  // namespace
}  // namespace hs::test
