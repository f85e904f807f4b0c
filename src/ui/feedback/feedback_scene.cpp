#include "ui/feedback/feedback_scene.h"

#include "core/game.h"
#include "core/game_manager.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "ui/core_ui.h"
#include "ui/effects.h"
#include "ui/feedback/boss_feedback.h"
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

}  // namespace

void AttachFeedback(Scene& scene, Game& game) {
  GameManager* gm = game.gameManager();
  if (!gm) {
    Log().warn("feedback: no game manager in the scene; the road's feedback is not built");
    return;
  }
  SetPictureFolder(game.dataDir() / "art");
  Builder b{scene};
  GameObject* canvas = CreateCanvas(scene, "Feedback");
  auto* c = canvas->GetComponent<Canvas>();
  const Engine& engine = game.engine();
  c->FitToAspect(engine.screenHeight > 0 ? static_cast<float>(engine.screenWidth) / engine.screenHeight : 0.5625f);
  c->sortOrder = 5;  // over the road, under the main screen's panels

  canvas->AddComponent<EnemyBars>();
  // Lines are said over the heads, which stand close under the top bar: they go over it.
  GameObject* speech = CreateCanvas(scene, "Speech");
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
  hits->texts = FindFloatingText(scene);
  hits->popupCanvas = hits->texts ? &hits->texts->gameObject() : canvas;

  canvas->AddComponent<PressSounds>();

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
    badge->rig = BuildCharacterIcon(b, button ? button : hud->questPanel, "TargetRig", 84, {0, 0});
    badge->rig->gameObject().SetActive(false);
    if (GameObject* icon = button ? button->FindChild("Icon") : nullptr) badge->genericIcon = icon->GetComponent<UiImage>();
  }
}

}  // namespace hs
