/*
 * Builds the widgets of the road's feedback in code and hands their pointers to the components
 * that drive them. AttachFeedback makes the Feedback and Speech canvases, fills them with help
 * from the two builders above it, then reaches into the existing interface to replace the
 * boss-kill panel and to add portraits to the boss bar and the quest badge. Without a game manager
 * nothing is built; without a UI manager or one of the main screen's widgets, just the parts that
 * depend on it are left out.
 */
#include "ui/feedback/feedback_scene.h"

#include "core/game.h"
#include "core/game_manager.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "ui/core_ui.h"
#include "platform/ui/ui_input.h"
#include "ui/effects.h"
#include "ui/feature_panels.h"
#include "ui/feedback/boss_feedback.h"
#include "ui/feedback/boss_kill_ui.h"
#include "ui/feedback/enemy_bars.h"
#include "ui/feedback/hit_feedback.h"
#include "ui/feedback/overlay.h"
#include "ui/feedback/picture_bounds.h"
#include "ui/feedback/press_sounds.h"
#include "ui/feedback/quest_target.h"
#include "ui/feedback/speech.h"
#include "ui/feedback/tutorial_text.h"
#include "ui/presentation_scene.h"
#include "ui/ui_builder.h"
#include "ui/ui_character_icon.h"
#include "ui/ui_manager.h"

namespace hs {

namespace {

using namespace ui_look;

// The banner hangs from the middle of the canvas's top edge, 600 units down. It is hidden once
// complete; BossFeedback receives the root, portrait, name label and pop effect it needs to show
// it.
void BuildBossBanner(Builder& b, GameObject* canvas, BossFeedback& boss) {
  // A ribbon low over the road, where nothing else stands while the army walks.
  GameObject* banner = b.Box(canvas, "BossBanner", {660, 132}, {0, -600}, {0.5f, 1}, {0.5f, 1});
  b.Rounded(banner, {0.32f, 0.03f, 0.05f, 0.9f}, 24);
  GameObject* edge = b.Fill(banner, "Edge", 6);
  b.Rounded(edge, {0.55f, 0.08f, 0.08f, 0.9f}, 20);
  boss.bannerRig = BuildCharacterIcon(b, banner, "Rig", 120, {78, 6}, {0, 0.5f});
  GameObject* title = b.Box(banner, "Title", {440, 40}, {70, 30});
  UiText* t = b.Text(title, "BOSS", 30, kGold);
  t->outline = true;
  t->outlineColor = {0.2f, 0.02f, 0.02f, 1};
  boss.bannerName = b.Label(b.Box(banner, "Name", {440, 56}, {70, -20}), "", 40);
  boss.banner = banner;
  boss.bannerPop = AddPopEffect(banner);
  banner->SetActive(false);
}

// The boss-kill summary in place of the scene's placeholder panel.
BossKillUI* BuildBossKillUI(Builder& b, Scene& scene, GameObject* canvas) {
  // The old panel is renamed and hidden before it is destroyed, so a lookup by the name BossKillUI
  // finds the new panel even if the old object lingers for a while.
  if (GameObject* old = canvas->FindChild("BossKillUI")) {
    old->name = "BossKillUIPlaceholder";
    old->SetActive(false);
    scene.Destroy(old);
  }
  GameObject* root = b.Fill(canvas, "BossKillUI");
  // Hidden before the panel component is added, so the window does not appear while its pointers
  // are still being filled in below.
  root->SetActive(false);
  b.Rounded(root, {0.02f, 0.01f, 0.03f, 0.62f}, 0);  // the road darkens behind it
  auto* panel = root->AddComponent<BossKillUI>();
  GameObject* win = b.Box(root, "Window", {820, 1180}, {0, 20});
  panel->frame = b.Sliced(win, "ui/good/panel", 40, 0.08f);
  panel->expandable = AddPopEffect(win);
  UiText* title = b.Label(b.Box(win, "Title", {600, 70}, {0, 530}), "BOSS", 52);
  title->color = kGold;

  // The boss points it paid.
  GameObject* points = b.Box(win, "Points", {420, 96}, {0, 430});
  b.Rounded(points, kShade, 30);
  panel->pointsIcon = b.Icon(points, "Icon", "ui/icon/hearts", 70, {-130, 0});
  panel->bossPoints = b.Label(b.Box(points, "Amount", {260, 80}, {50, 0}), "", 48);

  // The place it opened, or how many bosses lie behind.
  GameObject* place = b.Box(win, "NewLocation", {700, 90}, {0, 320});
  b.Rounded(place, kShade, 26);
  b.Icon(place, "Icon", "ui/icon/travel", 64, {-300, 0});
  panel->locationText = b.Label(b.Box(place, "Text", {580, 80}, {30, 0}), "", 36);
  panel->newLocationPanel = place;
  GameObject* count = b.Box(win, "BossCount", {700, 90}, {0, 320});
  b.Rounded(count, kShade, 26);
  panel->bossCountText = b.Label(b.Box(count, "Text", {660, 80}), "", 36);
  panel->bossCountPanel = count;

  // The three milestones.
  static constexpr const char* kNames[3] = {"BossPoints", "Gems", "Item"};
  static constexpr const char* kIcons[3] = {"ui/icon/hearts", "ui/icon/gems", "ui/icon/items"};
  // The order has to match Milestone and kMilestoneKills: index 0 is boss points at 5 kills, 1
  // gems at 10, 2 the item at 17. The boxes are centred at x = -240, 0 and 240, and at a width of
  // 220 they stand 20 apart.
  for (size_t i = 0; i < 3; ++i) {
    GameObject* m = b.Box(win, kNames[i], {220, 230}, {-240 + 240.0f * static_cast<float>(i), 130});
    b.Rounded(m, kShade, 26);
    BossKillUI::Milestone& ms = panel->milestones[i];
    ms.root = m;
    ms.icon = b.Icon(m, "Icon", kIcons[i], 100, {0, 35});
    ms.quantity = b.Label(b.Box(m, "Quantity", {200, 44}, {0, -40}), "", 34);
    ms.state = b.Label(b.Box(m, "State", {210, 40}, {0, -85}), "", 28);
    ms.pulse = AddPopEffect(m, {1.08f, 1.08f, 1}, {0.97f, 0.97f, 1}, 0.25f, 8, true);
  }

  // The gallery of the army's bosses: six to a row.
  GameObject* gallery = b.Box(win, "Gallery", {780, 520}, {0, -250});
  // There are 17 cells, as many as the kills of the last milestone. The division i / 6 is done on
  // integers before the cast, which gives whole rows: i = 5 is the right end of row 0 at (325,
  // 170), i = 6 starts row 1 at (-325, -2), and i = 16 is column 4 of row 2 at (195, -174). A
  // larger count or cell would run out of the 780 by 520 gallery.
  for (int i = 0; i < 17; ++i) {
    const float col = static_cast<float>(i % 6), row = static_cast<float>(i / 6);
    GameObject* cell = b.Box(gallery, "Boss" + std::to_string(i + 1), {118, 165}, {-325 + col * 130, 170 - row * 172});
    b.Rounded(cell, kShade, 18);
    BossKillUI::Portrait p;
    p.root = cell;
    p.rig = BuildCharacterIcon(b, cell, "Rig", 110, {0, 18});
    p.label = b.Label(b.Box(cell, "Label", {112, 36}, {0, -62}), "", 26);
    p.pulse = AddPopEffect(cell, {1.1f, 1.1f, 1}, {0.96f, 0.96f, 1}, 0.25f, 8, true);
    panel->gallery.push_back(p);
  }

  GameObject* close = b.Button(win, "Close", {260, 90}, {0, -555}, {0.5f, 0.5f}, "ui/good/button_green", "", "确定",
                               [panel] {
                                 // The manager is asked for at the click, not at build time, and a
                                 // click without one does nothing. The captured panel sits on an
                                 // ancestor of this button, so it belongs to the same branch of
                                 // the scene.
                                 if (UIManager* ui = panel->GetUIManager()) ui->ShowCoreUI();
                               },
                               34);
  (void)close;
  return panel;
}

}  // namespace

void AttachFeedback(Scene& scene, Game& game) {
  GameManager* gm = game.gameManager();
  if (!gm) {
    Log().warn("feedback: no game manager in the scene; the road's feedback is not built");
    return;
  }
  // This has to come before the first head is measured: PictureTopMargin remembers a 0 for each
  // picture asked for while no folder is set.
  SetPictureFolder(game.dataDir() / "art");
  Builder b{scene};
  GameObject* canvas = CreateCanvas(scene, "Feedback");
  auto* c = canvas->GetComponent<Canvas>();
  const Engine& engine = game.engine();
  // The cast keeps the division in floats; 1080 by 1920 gives 0.5625. The same portrait ratio
  // stands in when the screen height is not known yet, which also avoids dividing by zero.
  c->FitToAspect(engine.screenHeight > 0 ? static_cast<float>(engine.screenWidth) / engine.screenHeight : 0.5625f);
  c->sortOrder = 5;  // over the road, under the main screen's panels

  canvas->AddComponent<EnemyBars>();
  // Lines are said over the heads, which stand close under the top bar: they go over it.
  GameObject* speech = CreateCanvas(scene, "Speech");
  // Sharing the reference resolution keeps one unit the same size on both canvases, so speech
  // lines up with what stands on the road's canvas.
  speech->GetComponent<Canvas>()->referenceResolution = c->referenceResolution;
  speech->GetComponent<Canvas>()->sortOrder = 12;
  speech->AddComponent<SpeechBubbles>();

  auto* boss = canvas->AddComponent<BossFeedback>();
  BuildBossBanner(b, canvas, *boss);

  GameObject* hint = b.Box(canvas, "TutorialText", {700, 70}, {0, -560}, {0.5f, 1}, {0.5f, 1});
  auto* tutorial = hint->AddComponent<TutorialText>();
  GameObject* hintText = b.Box(hint, "Text", {700, 70});
  tutorial->text = b.Label(hintText, TutorialText::kHint, 38);

  // Hit texts and critical popups go on the floating-text canvas, over everything.
  auto* hits = canvas->AddComponent<HitFeedback>();
  // HitFeedback reads both fields when a notice arrives, so they may be set after the component is
  // added. With no floating-text canvas, hit texts are dropped and critical popups fall back to
  // the Feedback canvas.
  hits->texts = FindFloatingText(scene);
  hits->popupCanvas = hits->texts ? &hits->texts->gameObject() : canvas;

  canvas->AddComponent<PressSounds>();

  if (gm->uiManager)
    if (GameObject* ui = scene.Find("Canvas")) {
      BossKillUI* summary = BuildBossKillUI(b, scene, ui);
      // The active screen is compared while bossKillUI still points to the old panel. With these
      // two lines swapped the test would miss it, and activeUI would go on pointing to a destroyed
      // object.
      if (gm->uiManager->activeUI == gm->uiManager->bossKillUI) gm->uiManager->activeUI = summary;
      gm->uiManager->bossKillUI = summary;
      boss->summary = summary;
      // From the menu: the options tab's card of the army's boss opens the summary.
      if (GameObject* card = FindWidget(scene, std::string(panel_paths::kOptionsTab) + "/Boss")) {
        // The lambda outlives this function, so it captures a copy of the manager pointer, not the
        // local gm.
        UIManager* screens = gm->uiManager;
        card->AddComponent<UiButton>()->onClick.Subscribe([screens] { screens->ShowBossKillUI(false); });
      }
    }

  // On the main screen: the boss bar's portrait and pop-in, the quest badge's target.
  CoreUI* hud = gm->uiManager ? gm->uiManager->GetCoreUI() : nullptr;
  if (hud && hud->boss) {
    boss->bossBar = hud->boss;
    boss->bossBarRig = BuildCharacterIcon(b, hud->boss, "Portrait", 112, {66, -62}, {0, 1});
    boss->bossBarPop = AddPopEffect(hud->boss);
  }
  if (hud && hud->questPanel) {
    GameObject* button = hud->questPanel->FindChild("Button");
    auto* badge = hud->questPanel->AddComponent<QuestTargetBadge>();
    // When the quest panel has no child named Button, the portrait goes on the panel itself and
    // genericIcon keeps its default. The portrait starts hidden, so the badge shows no target
    // until one is set.
    badge->rig = BuildCharacterIcon(b, button ? button : hud->questPanel, "TargetRig", 84, {0, 0});
    badge->rig->gameObject().SetActive(false);
    if (GameObject* icon = button ? button->FindChild("Icon") : nullptr) badge->genericIcon = icon->GetComponent<UiImage>();
  }
}

}  // namespace hs
