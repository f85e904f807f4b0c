/*
 * Exports the save as a code and swaps the running save for an imported or restored one.
 * PressImport and PressRestore each check their source and park the result in pending_;
 * PressConfirm alone acts on it, once a restore point of the current save has been kept.
 * ReplaceSave then carries the document into an in-between scene, where it is applied before
 * "Main" is loaded. PressPaste ends in PressImport and PressCopy starts with PressExport, so each
 * direction has one path. AttachSaveTransfer builds the controls and fills the pointers the
 * handlers use, and Open fills points_, which the restore rows index.
 */
#include "ui/save_transfer_ui.h"

#include <fmt/format.h>

#include <ctime>
#include <memory>
#include <optional>

#include "core/game.h"
#include "platform/engine/log.h"
#include "platform/input/clipboard.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "platform/ui/widget.h"
#include "ui/ui_builder.h"

namespace hs {
namespace {

using namespace ui_look;

constexpr const char* kReplaceScene = "SaveReplace";

// The save replaced while no game scene exists, then the game scene built from it.
void ReplaceSave(Game& game, std::string document) {
  // The scene callback runs after this function's own parameter may be gone, so it shares
  // ownership of the text. The game is captured by reference and has to outlive the callback.
  auto doc = std::make_shared<std::string>(std::move(document));
  Engine& engine = game.engine();
  engine.RegisterScene(kReplaceScene, [&game, doc](Scene&) {
    // Only ok and document are filled in again: PressConfirm lets a document through only when the
    // check that produced it succeeded.
    SaveImport checked;
    checked.ok = true;
    checked.document = *doc;
    std::string error;
    // The player's comfort options stay as they were (the import keeps them).
    if (!ApplySaveImport(checked, game.store(), error)) Log().error("the save could not be replaced: {}", error);
    else Log().info("the save was replaced ({} values)", game.store().Size());
    // Loaded whether or not the save was applied, so a failure is logged and the player still gets
    // back to the game.
    game.engine().LoadSceneAsync("Main", 0);
  });
  engine.LoadScene(kReplaceScene);
}

// Shifts the time by the wall clock's UTC offset for that same moment and then formats it with
// gmtime_r, which yields local time without using the C library's time zone. With an offset of
// 7200, 1700000000000 (22:13 UTC on 14 November) gives "11-15 00:13". tm_mon counts from 0, hence
// the + 1.
std::string When(const Game& game, int64_t unixMillis) {
  Game& g = const_cast<Game&>(game);
  const auto t = std::chrono::system_clock::time_point(std::chrono::milliseconds(unixMillis));
  const std::time_t local = std::chrono::system_clock::to_time_t(t) + g.engine().wall().UtcOffsetSeconds(t);
  std::tm tm{};
  gmtime_r(&local, &tm);
  return fmt::format("{:02}-{:02} {:02}:{:02}", tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min);
}

}  // namespace

void SaveTransferUI::Open() {
  if (!panel) return;
  panel->SetActive(true);
  if (confirm) confirm->SetActive(false);
  // Set before ListPoints, which may append its own line to this text.
  if (status)
    status->text = "导出：存档码显示在上方，并写入存档旁的 save-code.txt\n"
                   "导入：把存档码粘贴到上方后点导入（复制、粘贴经由剪贴板）";
  ListPoints();
}

// Drops the checked save too, so a choice left unconfirmed does not stay behind in the closed
// panel.
void SaveTransferUI::Close() {
  if (panel) panel->SetActive(false);
  pending_ = {};
}

// Row i shows points_[i], and PressRestore uses the same index, so the vector and the rows have to
// be refreshed together. With two points, rows 0 and 1 are shown and 2 to 5 hidden; points beyond
// kRows stay in points_ but get no row. Without a game the list is empty, so *game is not reached.
void SaveTransferUI::ListPoints() {
  points_ = game ? ListRestorePoints(game->store()) : std::vector<RestorePoint>{};
  for (int i = 0; i < kRows; ++i) {
    const bool shown = i < static_cast<int>(points_.size());
    if (rows[i]) rows[i]->SetActive(shown);
    if (shown && rowTexts[i])
      rowTexts[i]->text = fmt::format("{} {}\n<size=22>{}</size>", RestoreKindLabel(points_[i].kind),
                                      When(*game, points_[i].unixMillis), points_[i].summary);
  }
  if (points_.empty() && status) status->text += "\n还没有还原点：转生、战斗、换军和导入之前会各自保存一份";
}

// The field is filled before the file is tried, so a failed write still leaves the code on screen.
// A store with no file path stops after the field, as there is no folder to write beside.
void SaveTransferUI::PressExport() {
  if (!game) return;
  const std::string code = ExportSaveCode(game->store());
  if (codeField) codeField->text = code;
  std::string error;
  const auto& file = game->store().file();
  if (file.empty()) {
    if (status) status->text = "存档码已生成（" + std::to_string(code.size()) + " 个字符）";
    return;
  }
  const auto out = file.parent_path() / "save-code.txt";
  if (WriteSaveCodeFile(out, code, error)) {
    if (status) status->text = "存档码已生成（" + std::to_string(code.size()) + " 个字符），也已写入\n" + out.string();
  } else if (status) {
    status->text = "存档码已生成，但写入文件失败：" + error;
  }
}

void SaveTransferUI::PressCopy() {
  if (!game) return;
  PressExport();  // the code is in the field and the file first, whatever the clipboard does
  const std::string code = codeField ? codeField->text : std::string();
  std::string error;
  if (!code.empty() && CopyToClipboard(code, error)) {
    // Put in front of the text PressExport has just set, so the player still sees where the file
    // went.
    if (status) status->text = "存档码已复制到剪贴板（" + std::to_string(code.size()) + " 个字符）\n" + status->text;
    return;
  }
  Log().info("save code: not copied to the clipboard: {}", error);
  if (status) status->text = "<color=#FF5A4AFF>" + error + "：</color>存档码留在上方的框里\n" + status->text;
}

void SaveTransferUI::PressPaste() {
  if (!game || !codeField) return;
  std::string error;
  // The size limit goes to the clipboard read itself; when that fails, the field keeps what it
  // held.
  std::optional<std::string> text = PasteFromClipboard(kMaxSaveCodeBytes, error);
  if (!text) {
    Log().info("save code: nothing pasted from the clipboard: {}", error);
    if (status) status->text = "<color=#FF5A4AFF>" + error + "：</color>可以把存档码粘贴到上方的框里再点导入";
    return;
  }
  codeField->text = std::move(*text);
  PressImport();  // checked at once; nothing changes before the confirmation
}

void SaveTransferUI::PressImport() {
  if (!game || !codeField) return;
  SaveImport checked = DecodeSaveCode(codeField->text);
  if (!checked.ok) {
    if (status) status->text = "<color=#FF5A4AFF>导入失败，存档未改动：</color>" + checked.error;
    return;
  }
  // checked is moved from here on, so the entry count below is read from pending_. A code that
  // fails its check returns earlier and leaves pending_ as it was.
  pending_ = std::move(checked);
  pendingIsImport_ = true;
  if (confirmText)
    confirmText->text = fmt::format("导入这份存档（{} 项）？\n当前存档会先保存为还原点。", pending_.entries);
  if (confirm) confirm->SetActive(true);
}

void SaveTransferUI::PressRestore(int row) {
  // Row numbers start at 0 and must fall inside the list from the last Open: with two points, row
  // 2 is ignored.
  if (!game || row < 0 || row >= static_cast<int>(points_.size())) return;
  SaveImport checked = CheckRestorePoint(points_[static_cast<size_t>(row)]);
  if (!checked.ok) {
    if (status) status->text = "<color=#FF5A4AFF>无法还原，存档未改动：</color>" + checked.error;
    return;
  }
  pending_ = std::move(checked);
  pendingIsImport_ = false;
  const RestorePoint& p = points_[static_cast<size_t>(row)];
  if (confirmText)
    confirmText->text = fmt::format("还原到 {} {}？\n{}\n当前存档会先保存为还原点。", RestoreKindLabel(p.kind),
                                    When(*game, p.unixMillis), p.summary);
  if (confirm) confirm->SetActive(true);
}

void SaveTransferUI::PressConfirm() {
  if (confirm) confirm->SetActive(false);
  if (!game || !pending_.ok) return;
  std::string error;
  const auto now = game->engine().wall().NowUtc();
  // The current save is kept first, under the kind that matches how the new one was chosen. If
  // that fails nothing is replaced, and the pending save is dropped, so the player has to choose
  // again.
  if (!KeepRestorePoint(game->store(), pendingIsImport_ ? RestoreKind::Import : RestoreKind::Restore, now, &error)) {
    if (status) status->text = "<color=#FF5A4AFF>无法保存还原点，存档未改动：</color>" + error;
    pending_ = {};
    return;
  }
  // Taken out before pending_ is reset, which would otherwise discard the text.
  std::string document = std::move(pending_.document);
  pending_ = {};
  ReplaceSave(*game, std::move(document));
}

void SaveTransferUI::PressCancel() {
  if (confirm) confirm->SetActive(false);
  pending_ = {};
}

// The button handlers hold a bare pointer to the component on the panel. One of those buttons sits
// on the options tab, outside the panel, so the panel has to live as long as that tab's button.
void AttachSaveTransfer(Scene& scene, Game& game, GameObject* canvas, GameObject* optionsTab) {
  Builder b{scene};
  const Art good = Art::For(false);
  GameObject* panel = b.Fill(canvas, "SaveTransfer");
  b.Image(panel, "", kShade);
  panel->GetComponent<Widget>()->blocksPresses = true;
  auto* ui = panel->AddComponent<SaveTransferUI>();
  ui->game = &game;
  ui->panel = panel;

  GameObject* window = b.Box(panel, "Window", {860, 1300}, {0, 0});
  b.Sliced(window, good.panel, 34, 0.1f);
  GameObject* header = b.Box(window, "Header", {620, 90}, {0, -20}, {0.5f, 1}, {0.5f, 1});
  b.Sliced(header, good.header, 26, 0.1f);
  b.Label(b.Fill(header, "Title"), "存档与还原点", 40);

  GameObject* field = b.Box(window, "Code", {800, 110}, {0, -150}, {0.5f, 1});
  b.Rounded(field, {1, 0.97f, 0.9f, 1}, 14);
  auto* input = field->AddComponent<UiInputField>();
  input->placeholder = "在这里粘贴存档码";
  input->fontSize = 22;
  ui->codeField = input;

  // Five buttons of width 150 stand 162.5 apart, from -325 to 325, which leaves gaps of 12.5.
  b.Button(window, "Export", {150, 96}, {-325, -270}, {0.5f, 1}, good.button, "", "导出存档码", [ui] { ui->PressExport(); }, 26);
  b.Button(window, "Copy", {150, 96}, {-162.5f, -270}, {0.5f, 1}, good.button, "", "复制存档码", [ui] { ui->PressCopy(); }, 26);
  b.Button(window, "Paste", {150, 96}, {0, -270}, {0.5f, 1}, good.green, "", "粘贴并导入", [ui] { ui->PressPaste(); }, 26);
  b.Button(window, "Import", {150, 96}, {162.5f, -270}, {0.5f, 1}, good.green, "", "导入存档码", [ui] { ui->PressImport(); }, 26);
  b.Button(window, "Close", {150, 96}, {325, -270}, {0.5f, 1}, good.red, "", "关闭", [ui] { ui->Close(); }, 26);
  ui->status = b.Text(b.Box(window, "Status", {800, 130}, {0, -385}, {0.5f, 1}), "", 24, kInk, TextAlignX::Left,
                      TextAlignY::Top);

  b.Text(b.Box(window, "PointsTitle", {800, 60}, {0, -500}, {0.5f, 1}), "还原点", 34, kInk);
  for (int i = 0; i < SaveTransferUI::kRows; ++i) {
    // Rows are 110 high and 118 apart, leaving gaps of 8: row 0 is at -590 and row 5 at -1180.
    // Object names count from 1 while the index counts from 0, so "Row1" calls PressRestore(0).
    GameObject* row = b.Box(window, "Row" + std::to_string(i + 1), {800, 110}, {0, -590.0f - 118.0f * i}, {0.5f, 1});
    b.Sliced(row, good.slot, 20, 0.12f);
    ui->rowTexts[i] = b.Text(b.Box(row, "Text", {570, 104}, {-100, 0}), "", 24, kInk, TextAlignX::Left);
    b.Button(row, "Restore", {170, 84}, {295, 0}, {0.5f, 0.5f}, good.button, "", "还原", [ui, i] { ui->PressRestore(i); }, 28);
    ui->rows[i] = row;
    // Hidden until ListPoints finds a point for it.
    row->SetActive(false);
  }

  GameObject* confirm = b.Fill(panel, "Confirm");
  b.Image(confirm, "", kShade);
  confirm->GetComponent<Widget>()->blocksPresses = true;
  GameObject* box = b.Box(confirm, "Box", {780, 480});
  b.Sliced(box, good.panel, 34, 0.1f);
  ui->confirmText = b.Text(b.Box(box, "Text", {700, 260}, {0, 60}), "", 30, kInk);
  b.Button(box, "Yes", {260, 96}, {-160, 80}, {0.5f, 0}, good.green, "", "确定", [ui] { ui->PressConfirm(); }, 32);
  b.Button(box, "No", {260, 96}, {160, 80}, {0.5f, 0}, good.red, "", "取消", [ui] { ui->PressCancel(); }, 32);
  ui->confirm = confirm;
  confirm->SetActive(false);
  panel->SetActive(false);

  // The options tab's way in: a slim row above the bottom row, beside the statistics.
  if (optionsTab) {
    GameObject* open = b.Box(optionsTab, "SaveTransfer", {255, 70}, {12.5f, -57});
    b.Sliced(open, good.button, 18, 0.12f);
    auto* button = open->AddComponent<UiButton>();
    button->onClick.Subscribe([ui] { ui->Open(); });
    open->AddComponent<HudPulse>()->amount = 0.05f;
    b.Label(b.Fill(open, "Label"), "存档与还原", 30);
  }
}

}  // namespace hs
