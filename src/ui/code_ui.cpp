/*
 * Builds the code tab and runs its two pages. On the first, wheels step through a shared character
 * set and CheckCode joins their characters into the text to check; on the second, presses go
 * straight to CdkeyReward. The tab keeps no copy of the reward state: UpdatePanel reads
 * CdkeyReward and OffLineReward afresh, and Update repeats that when a Codes or Adverts notice
 * changes while the tab is shown. Wheels and tab point at each other, so BuildCodeTab has to link
 * both directions.
 */
#include "ui/code_ui.h"

#include "account/cdkey_reward.h"
#include "account/offline_reward.h"
#include "core/game_manager.h"
#include "platform/engine/log.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "ui/confirm_ui.h"
#include "ui/core_ui.h"
#include "ui/ui_builder.h"
#include "ui/ui_manager.h"
#include "ui/widget_set.h"

namespace hs {

using widget_set::Show;
using widget_set::Write;
using namespace ui_look;

// Steps forward with wrap-around: with the 36 characters set up in BuildCodeTab, index 35 ("Z")
// goes to 0 ("0"). A wheel without a tab, or with an empty set, stays where it is.
void CodeButton::PressDownButton() {
  const auto n = tab ? static_cast<int32_t>(tab->codeNumbers.size()) : 0;
  if (n == 0) return;
  codeNumber = codeNumber + 1 >= n ? 0 : codeNumber + 1;
  UpdateButton();
}

void CodeButton::PressUpButton() {
  const auto n = tab ? static_cast<int32_t>(tab->codeNumbers.size()) : 0;
  if (n == 0) return;
  // Mirror of the down step: index 0 wraps to n - 1, so "0" goes to "Z". The index is signed,
  // which lets the test see -1.
  codeNumber = codeNumber - 1 < 0 ? n - 1 : codeNumber - 1;
  UpdateButton();
}

void CodeButton::UpdateButton() {
  if (tab) Write(codeNumberText, tab->GetCodeNumber(codeNumber));
}

// An index outside the set yields an empty string, so a wheel with a bad index shows blank and
// adds nothing to the text CheckCode assembles.
std::string CodeUI::GetCodeNumber(int32_t n) const {
  if (n < 0 || n >= static_cast<int32_t>(codeNumbers.size())) return {};
  return codeNumbers[static_cast<size_t>(n)];
}

void CodeUI::UpdateCodeNumber(int32_t n) {
  if (n >= 0 && n < static_cast<int32_t>(codeButtons.size())) codeButtons[static_cast<size_t>(n)]->UpdateButton();
}

void CodeUI::UpdatePanel() {
  Show(wheelsPage, pageNumber == 0);
  Show(giftPage, pageNumber == 1);
  for (CodeButton* w : codeButtons) w->UpdateButton();
  // Either account object may be absent. The panels are then hidden and the message blank, while
  // the points line falls back to 0.
  const CdkeyReward* gift = CdkeyReward::instance;
  const OffLineReward* limits = OffLineReward::instance;
  Write(message, gift ? gift->message : "");
  Show(rewardPanel, gift && gift->reward_panel);
  Write(rewardGem, gift ? "+" + FormatNumberN(gift->reward_gem, 0) + " 钻石" : "");
  Show(noPointsPanel, gift && gift->no_points_panel);
  Write(points, "积分: " + (limits ? limits->ad_count_text : std::string("0")));
  Write(adLimit, "今日积分 " + (limits ? limits->ad_limit_text : std::string()));
  Write(gemLimit, "今日钻石 " + (limits ? limits->gem_limit_text : std::string()));
}

void CodeUI::Update() {
  GameManager* gm = GetGameManager();
  // The order of the tests matters: the watch is consulted only while the tab is shown, so a
  // hidden tab does no refresh work.
  if (gm && IsTabShown() && watch_.Changed(gm->notices, {Shown::Codes, Shown::Adverts})) UpdatePanel();
}

void CodeUI::CheckCode() {
  CdkeyReward* gift = CdkeyReward::instance;
  UIManager* ui = GetUIManager();
  if (!gift || !ui) return;
  std::string text;
  // Joins the wheels in vector order, which is the reading order. Indexes 10, 1, 0, 0, 0, 35 give
  // "A1000Z".
  for (CodeButton* w : codeButtons) text += GetCodeNumber(w->codeNumber);
  using N = NotificationType;
  switch (gift->CheckTabCode(text)) {
    case CdkeyReward::TabResult::Claimed:
      // Must be stored before the notification is raised, because the confirm dialog's ClaimCode
      // layout takes its text, title and icon from storedCode.
      if (ui->confirmUI) ui->confirmUI->storedCode = gift->lastClaimed;
      ui->ShowNotification(N::ClaimCode);
      break;
    case CdkeyReward::TabResult::Duplicate: ui->ShowNotification(N::DuplicateCode); break;
    case CdkeyReward::TabResult::NoMatch: ui->ShowNotification(N::NoCodes); break;
  }
}

CodeUI* BuildCodeTab(Builder& b, GameObject* tabs, CoreUI& hud) {
  const Art good = Art::For(false);
  GameObject* root = b.Fill(tabs, "Codes");
  auto* tab = root->AddComponent<CodeUI>();
  tab->tabName = "兑换码";
  // Digits take indexes 0 to 9 and letters 10 to 35. Wheels store indexes, not characters, so
  // reordering this set changes what a given index means.
  for (char c = '0'; c <= '9'; ++c) tab->codeNumbers.emplace_back(1, c);
  for (char c = 'A'; c <= 'Z'; ++c) tab->codeNumbers.emplace_back(1, c);

  auto button = [&](GameObject* parent, const std::string& name, Vec2 size, Vec2 at, const std::string& sprite,
                    const std::string& label, std::function<void()> click, float font = 30) {
    GameObject* o = b.Button(parent, name, size, at, {0.5f, 0.5f}, sprite, "", label, std::move(click), font);
    return o;
  };

  // Page 1: the wheels.
  GameObject* wheels = b.Fill(root, "Wheels");
  tab->wheelsPage = wheels;
  b.Text(b.Box(wheels, "Hint", {800, 60}, {0, 190}), "转动密码轮, 找到隐藏的兑换码", 30, kInk);
  constexpr int kWheels = 6;
  for (int i = 0; i < kWheels; ++i) {
    // A spacing of 120 from -300 puts the six wheels at -300, -180, -60, 60, 180 and 300, centred
    // on the page. Another wheel count needs a new start or spacing.
    GameObject* w = b.Box(wheels, "Wheel" + std::to_string(i + 1), {110, 300}, {-300 + i * 120.0f, 20});
    auto* wheel = w->AddComponent<CodeButton>();
    wheel->tab = tab;
    button(w, "Up", {100, 80}, {0, 105}, good.button, "▲", [wheel] { wheel->PressUpButton(); });
    GameObject* face = b.Box(w, "Face", {100, 110}, {0, 0});
    b.Rounded(face, {1, 0.97f, 0.88f, 1}, 16);
    // The "0" agrees with the wheel's starting codeNumber of 0 and the first entry of the set.
    wheel->codeNumberText = b.Text(b.Fill(face, "Char"), "0", 64, kInk);
    button(w, "Down", {100, 80}, {0, -105}, good.button, "▼", [wheel] { wheel->PressDownButton(); });
    tab->codeButtons.push_back(wheel);
  }
  button(wheels, "Check", {260, 90}, {0, -185}, good.green, "兑换", [tab] { tab->CheckCode(); }, 34);

  // Page 2: the gift panel and the point exchange.
  GameObject* gift = b.Fill(root, "Gift");
  tab->giftPage = gift;
  GameObject* field = b.Box(gift, "Input", {520, 76}, {-120, 180});
  b.Rounded(field, {1, 1, 1, 0.9f}, 14);
  tab->input = field->AddComponent<UiInputField>();
  tab->input->placeholder = "输入礼包码";
  tab->input->characterLimit = 64;
  tab->input->fontSize = 32;
  button(gift, "Redeem", {200, 76}, {270, 180}, good.green, "兑换", [tab] {
    if (CdkeyReward* r = CdkeyReward::instance) r->BtnClick(tab->input ? tab->input->text : std::string());
  });
  tab->message = b.Text(b.Box(gift, "Message", {800, 50}, {0, 115}), "", 30, {0.6f, 0.1f, 0.1f, 1});
  tab->points = b.Text(b.Box(gift, "Points", {260, 50}, {-280, 60}), "", 30, kInk);
  tab->adLimit = b.Text(b.Box(gift, "AdLimit", {260, 50}, {0, 60}), "", 28, kInk);
  tab->gemLimit = b.Text(b.Box(gift, "GemLimit", {260, 50}, {280, 60}), "", 28, kInk);
  for (int i = 0; i < 4; ++i) {
    const std::string label = std::to_string(CdkeyReward::kTierPrice[i]) + " 积分\n" +
                              FormatNumberN(CdkeyReward::kTierGems[i], 0) + " 钻石";
    // The loop index is captured by value and passed to RedeemPoints, so it has to stay the same
    // index that picked the price and gems in the label.
    button(gift, "Tier" + std::to_string(i + 1), {190, 120}, {-315 + i * 210.0f, -55}, good.button, label, [i] {
      if (CdkeyReward* r = CdkeyReward::instance) r->RedeemPoints(i);
    }, 26);
  }
  button(gift, "GemAdvert", {330, 84}, {-180, -185}, good.green, "看视频 +10 钻石", [] {
    if (CdkeyReward* r = CdkeyReward::instance) r->ShowADNormal();
  }, 28);
  button(gift, "Bundles", {330, 84}, {180, -185}, good.button, "礼包商店", [] {
    if (CdkeyReward* r = CdkeyReward::instance) r->ShowGemUI();
  }, 28);
  // Looks the button up by the name given just above; renaming one without the other breaks the
  // lookup.
  hud.themedButtons.push_back(gift->FindChild("Bundles")->GetComponent<UiImage>());

  // Makes a panel that starts hidden and blocks presses to what lies beneath it. Its button only
  // tells CdkeyReward to close; showing and hiding follow that object's flags in UpdatePanel. Pass
  // a null text pointer when the line is fixed.
  auto notice = [&](const char* name, UiText** text, const std::string& line) {
    GameObject* p = b.Box(gift, name, {560, 260}, {0, 20});
    b.Rounded(p, {0.1f, 0.07f, 0.05f, 0.94f}, 24);
    p->GetComponent<Widget>()->blocksPresses = true;
    UiText* t = b.Label(b.Box(p, "Text", {520, 110}, {0, 45}), line, 40);
    if (text) *text = t;
    button(p, "Ok", {200, 76}, {0, -70}, good.green, "好的", [] {
      if (CdkeyReward* r = CdkeyReward::instance) r->CloseRewardPanel();
    });
    p->SetActive(false);
    return p;
  };
  tab->rewardPanel = notice("Reward", &tab->rewardGem, "");
  tab->noPointsPanel = notice("NoPoints", nullptr, "积分不足");
  // Page and tab both start hidden; UpdatePanel later picks the page from pageNumber.
  gift->SetActive(false);
  root->SetActive(false);
  return tab;
}

}  // namespace hs
