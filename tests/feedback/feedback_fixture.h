// A headless game on the road with its interface and feedback, looked at the way a player
// looks: what the feedback canvases show after frames have run.
#pragma once
#include <string>
#include <vector>

#include "combat/enemy_entity.h"
#include "combat/entity_manager.h"
#include "journey/bonus_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/input/pointer.h"
#include "platform/render/camera.h"
#include "platform/ui/text.h"
#include "support/screen_fixture.h"
#include "ui/effects.h"

namespace hs::test {

class FeedbackFixture : public ScreenFixture {
 protected:
  void SetUp() override { SetLogLevel(spdlog::level::err); }

  // A game whose army in play (Evil when `evil`) has walked `distance` metres.
  void StartOnRoad(double distance, bool evil = false) {
    StartGame();
    save().SaveData("VillainMode", evil ? 1 : 0);
    save().SaveData("BossMode", 0);
    save().SaveDataDouble(evil ? "EvilDistance" : "GoodDistance", distance);
    game->store().Flush();
    StartGame();
    game->engine().SetDrawsFrames(true);  // the feedback is for the eye: frames are drawn for someone
    Frames(2);
  }
  // One ordinary enemy alone on the road, standing at its line and ready to be hurt.
  EnemyEntity& LoneEnemy(double health = 1e9) {
    em().DestroyEnemies();
    EnemyEntity* e = em().AddEnemy(1, 0, 0, false, EnemyID::None);
    e->indestructable = false;
    e->maxHealth = e->tempHealth = health;
    level().movement = false;
    return *e;
  }
  void CriticalChance(double bonus) {
    gm().bonusManager->IncreaseBonusAmount(BonusID::BonusCriticalChance, bonus, false);
  }
  // A tap on the road, as a finger does it.
  void TapRoad() {
    PointerState& pointer = game->engine().pointer();
    pointer.Press({300, 620});
    Frames(1);
    pointer.Release({300, 620});
    Frames(1);
  }

  // The texts shown now on a canvas (active, with some alpha left), in drawing order.
  struct Shown {
    std::string text;
    Color color;
    float size;
    Vec2 at;
    GameObject* object;
  };
  std::vector<Shown> TextsOn(const std::string& canvas) {
    std::vector<Shown> out;
    GameObject* root = scene().Find(canvas);
    if (!root) return out;
    for (GameObject* o : root->children()) {
      if (!o->ActiveInHierarchy()) continue;
      auto* t = o->GetComponent<UiText>();
      if (t && t->color.a > 0.01f)
        out.push_back({t->text, t->color, t->fontSize, o->GetComponent<Widget>()->anchoredPosition, o});
    }
    return out;
  }
  std::vector<Shown> FloatingTexts() { return TextsOn("FloatingTexts"); }
  // Where a world point shows on the feedback canvases (from their bottom-left corner).
  Vec2 CanvasPointOf(Vec3 world) {
    const Canvas* c = scene().Find("FloatingTexts")->GetComponent<Canvas>();
    const Camera* cam = Camera::Main(scene());
    return c->ScreenToCanvas(cam->WorldToScreen(world), game->engine().screenWidth, game->engine().screenHeight);
  }
};

}  // namespace hs::test
