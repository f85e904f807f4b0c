/*
 * Builds a panel of label and value rows over a dark backing and refills it from the save about
 * once a second while it shows. AttachStatistics creates the widgets, hands their pointers to the
 * StatisticsUI component and leaves the panel hidden until the options button opens it. The
 * component borrows the save and widget pointers, so these must stay alive as long as it uses
 * them.
 */
#include "ui/statistics_ui.h"

#include "core/save_manager.h"
#include "platform/engine/engine.h"
#include "platform/ui/text.h"
#include "platform/ui/widget.h"
#include "progression/statistics.h"
#include "ui/ui_builder.h"

namespace hs {

using namespace ui_look;

void StatisticsUI::Open() {
  if (!panel) return;
  panel->SetActive(true);
  // Filled at once, so figures from an earlier opening don't linger until the next timed refresh.
  Fill();
}

void StatisticsUI::Close() {
  if (panel) panel->SetActive(false);
}

void StatisticsUI::Update() {
  if (!panel || !panel->ActiveInHierarchy()) return;
  // Time adds up only while the panel is visible; Fill sets the sum back to zero.
  sinceFill_ += engine().clock().DeltaTime();
  if (sinceFill_ >= 1.0) Fill();
}

void StatisticsUI::Fill() {
  sinceFill_ = 0;
  if (!save) return;
  const auto lines = Statistics::Lines(*save);
  for (int i = 0; i < kRows; ++i) {
    // With 10 lines, rows 10 to 12 are blanked; lines beyond kRows are dropped, so a longer list
    // needs a larger kRows.
    const bool shown = i < static_cast<int>(lines.size());
    if (labels[i]) labels[i]->text = shown ? lines[static_cast<size_t>(i)].label : "";
    if (values[i]) values[i]->text = shown ? lines[static_cast<size_t>(i)].value : "";
  }
}

void AttachStatistics(Scene& scene, SaveManager& save, GameObject* canvas, GameObject* optionsTab) {
  Builder b{scene};
  const Art good = Art::For(false);
  GameObject* panel = b.Fill(canvas, "Statistics");
  b.Image(panel, "", kShade);
  panel->GetComponent<Widget>()->blocksPresses = true;
  auto* ui = panel->AddComponent<StatisticsUI>();
  ui->save = &save;
  ui->panel = panel;
  GameObject* window = b.Box(panel, "Window", {820, 1240});
  b.Sliced(window, good.panel, 34, 0.1f);
  GameObject* header = b.Box(window, "Header", {560, 90}, {0, -20}, {0.5f, 1}, {0.5f, 1});
  b.Sliced(header, good.header, 26, 0.1f);
  b.Label(b.Fill(header, "Title"), "统计", 40);
  for (int i = 0; i < StatisticsUI::kRows; ++i) {
    // Row centres run from -150 down to -1038, so the last 70-unit row ends 1073 below the
    // window's top, above the Close button's upper edge at 1122.
    GameObject* row = b.Box(window, "Row" + std::to_string(i + 1), {740, 70}, {0, -150.0f - 74.0f * i}, {0.5f, 1});
    if (i % 2 == 0) b.Rounded(row, {0.55f, 0.4f, 0.2f, 0.12f}, 12);
    ui->labels[i] = b.Text(b.Box(row, "Label", {400, 64}, {-160, 0}), "", 30, kInk, TextAlignX::Left);
    ui->values[i] = b.Text(b.Box(row, "Value", {360, 64}, {180, 0}), "", 30, kInk, TextAlignX::Right);
  }
  b.Button(window, "Close", {280, 96}, {0, 70}, {0.5f, 0}, good.red, "", "关闭", [ui] { ui->Close(); }, 32);
  panel->SetActive(false);

  if (optionsTab) {
    GameObject* open = b.Box(optionsTab, "Statistics", {255, 70}, {287.5f, -57});
    b.Sliced(open, good.button, 18, 0.12f);
    open->AddComponent<UiButton>()->onClick.Subscribe([ui] { ui->Open(); });
    open->AddComponent<HudPulse>()->amount = 0.05f;
    b.Label(b.Fill(open, "Label"), "统计", 30);
  }
}

}  // namespace hs
