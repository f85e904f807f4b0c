// The save panel's clipboard without a window: there is none, and the panel says so while
// the code stays in its field and its file.
#include <filesystem>

#include "comfort/comfort_fixture.h"
#include "platform/ui/input_field.h"

namespace hs::test {
namespace {

constexpr const char* kStatus = "Canvas/SaveTransfer/Window/Status";
constexpr const char* kField = "Canvas/SaveTransfer/Window/Code";

class HeadlessClipboard : public ComfortFixture {
 protected:
  std::string Field() { return At(kField)->GetComponent<UiInputField>()->text; }
};

TEST_F(HeadlessClipboard, CopyFallsBackToTheFieldAndTheFileAndPasteChangesNothing) {
  gm().SetGold(777, false);
  ASSERT_TRUE(Press(panel_paths::kSettings));
  ASSERT_TRUE(Press("Canvas/CoreUI/Main/Tabs/Options/SaveTransfer"));
  ASSERT_TRUE(Press("Canvas/SaveTransfer/Window/Copy"));
  Frames(1);
  EXPECT_TRUE(Field().starts_with("HSSAVE")) << Field();
  EXPECT_NE(TextAt(kStatus).find("没有剪贴板"), std::string::npos) << TextAt(kStatus);
  EXPECT_NE(TextAt(kStatus).find("save-code.txt"), std::string::npos) << TextAt(kStatus);
  EXPECT_TRUE(std::filesystem::exists(SavePath().parent_path() / "save-code.txt"));

  const std::string code = Field();
  ASSERT_TRUE(Press("Canvas/SaveTransfer/Window/Paste"));
  Frames(1);
  EXPECT_NE(TextAt(kStatus).find("没有剪贴板"), std::string::npos) << TextAt(kStatus);
  EXPECT_EQ(Field(), code) << "the field keeps what it held";
  EXPECT_FALSE(Visible("Canvas/SaveTransfer/Confirm"));
  EXPECT_EQ(gm().GetGold(), 777);
}

}  // namespace
}  // namespace hs::test
