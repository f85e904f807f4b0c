// The save panel of the options tab, pressed and read as a player does.
#include <fstream>

#include "panels/panels_fixture.h"
#include "platform/render/screenshot.h"
#include "platform/ui/input_field.h"
#include "services/restore_points.h"
#include "ui/feature_panels.h"

namespace hs::test {
namespace {

constexpr const char* kOpen = "Canvas/CoreUI/Main/Tabs/Options/SaveTransfer";
constexpr const char* kPanel = "Canvas/SaveTransfer";
constexpr const char* kField = "Canvas/SaveTransfer/Window/Code";
constexpr const char* kExport = "Canvas/SaveTransfer/Window/Export";
constexpr const char* kImport = "Canvas/SaveTransfer/Window/Import";
constexpr const char* kStatus = "Canvas/SaveTransfer/Window/Status";
constexpr const char* kConfirm = "Canvas/SaveTransfer/Confirm";
constexpr const char* kYes = "Canvas/SaveTransfer/Confirm/Box/Yes";
constexpr const char* kRow1 = "Canvas/SaveTransfer/Window/Row1";

class SavePanel : public PanelsFixture {
 protected:
  void OpenPanel() {
    ASSERT_TRUE(Press(panel_paths::kSettings));
    Seconds(0.3);
    Shot("options_with_save");
    ASSERT_TRUE(Press(kOpen));
    Seconds(0.1);
    ASSERT_TRUE(Visible(kPanel));
  }
  std::string FieldText() {
    GameObject* o = At(kField);
    auto* f = o ? o->GetComponent<UiInputField>() : nullptr;
    return f ? f->text : "<no field>";
  }
  // The player clears the field and pastes a code into it.
  void Paste(const std::string& code) {
    ASSERT_TRUE(Press(kField));
    while (!FieldText().empty()) PressKey(scene(), UiKey::Backspace);
    TypeText(scene(), code);
  }
  void Shot(const std::string& name) {
    EXPECT_TRUE(SaveScreenshot(game->engine(), std::string(HS_TEST_BINARY_DIR) + "/" + name + ".png"));
  }
};

TEST_F(SavePanel, ExportImportAndRestoreThroughThePanel) {
  StartAt(120);
  level().movement = false;
  gm().SetGold(5000, false);
  Seconds(0.2);
  OpenPanel();
  ASSERT_TRUE(Press(kExport));
  Seconds(0.1);
  const std::string code = FieldText();
  ASSERT_TRUE(code.starts_with("HSSAVE1.")) << code;
  EXPECT_NE(TextAt(kStatus).find("save-code.txt"), std::string::npos) << TextAt(kStatus);
  const auto file = SavePath().parent_path() / "save-code.txt";
  EXPECT_TRUE(std::filesystem::exists(file));
  Shot("save_panel");

  // The game goes on and the gold changes; a damaged code is refused and changes nothing.
  gm().SetGold(777, false);
  Seconds(0.2);
  const std::string before = game->store().ToXml();
  std::string damaged = code;
  damaged[damaged.size() / 2] = damaged[damaged.size() / 2] == 'A' ? 'B' : 'A';
  Paste(damaged);
  ASSERT_TRUE(Press(kImport));
  Seconds(0.1);
  EXPECT_NE(TextAt(kStatus).find("导入失败"), std::string::npos) << TextAt(kStatus);
  EXPECT_FALSE(Visible(kConfirm));
  EXPECT_EQ(game->store().ToXml(), before);

  // The sound code, confirmed: the game comes back with the exported gold.
  Paste(code);
  ASSERT_TRUE(Press(kImport));
  Seconds(0.1);
  ASSERT_TRUE(Visible(kConfirm));
  EXPECT_NE(TextAt("Canvas/SaveTransfer/Confirm/Box/Text").find("还原点"), std::string::npos);
  ASSERT_TRUE(Press(kYes));
  Seconds(1);
  ASSERT_TRUE(game->gameManager());
  EXPECT_DOUBLE_EQ(gm().GetGold(), 5000);
  EXPECT_FALSE(Visible(kPanel)) << "a fresh scene";

  // The state before the import is the newest restore point; restoring it brings 777 back.
  OpenPanel();
  ASSERT_TRUE(Visible(kRow1));
  EXPECT_NE(TextAt(std::string(kRow1) + "/Text").find("导入前"), std::string::npos) << TextAt(std::string(kRow1) + "/Text");
  Shot("restore_points");
  ASSERT_TRUE(Press(std::string(kRow1) + "/Restore"));
  Seconds(0.1);
  ASSERT_TRUE(Visible(kConfirm));
  ASSERT_TRUE(Press(kYes));
  Seconds(1);
  EXPECT_DOUBLE_EQ(gm().GetGold(), 777);
  const auto points = ListRestorePoints(game->store());
  ASSERT_FALSE(points.empty());
  EXPECT_EQ(points.front().kind, RestoreKind::Restore) << "the restore itself kept the state it replaced";
}

}  // namespace
}  // namespace hs::test
