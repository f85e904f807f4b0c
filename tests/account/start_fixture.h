// A game opened on the first screen, with the outside services chosen by an
// "outside.json" in the test's folder and an embedded cloud there.
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>
#include <nlohmann/json.hpp>

#include "account/taptap_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_input.h"
#include "platform/ui/widget.h"
#include "support/game_fixture.h"
#include "ui/start_screens.h"

namespace hs::test {

class StartFixture : public GameFixture {
 protected:
  void Settings(const nlohmann::json& j) { std::ofstream(dir / "outside.json") << j.dump(); }
  // Keys in the save before the game starts.
  void Prefill(const std::function<void(PreferenceStore&)>& fill) {
    PreferenceStore s(SavePath());
    s.Load();
    fill(s);
    ASSERT_TRUE(s.Flush());
  }
  Game& Open(const std::string& scene = "First") {
    CloseGame();
    GameOptions o = Options();
    o.startScene = scene;
    game = std::make_unique<Game>(o);
    return *game;
  }
  Scene& scene() { return game->engine().scene(); }
  std::string SceneName() { return scene().name(); }
  taptap_manager& tap() { return *taptap_manager::instance; }
  bool Visible(const std::string& path) {
    GameObject* o = FindWidget(scene(), path);
    return o && o->ActiveInHierarchy();
  }
  std::string TextAt(const std::string& path) {
    GameObject* o = FindWidget(scene(), path);
    UiText* t = o ? o->GetComponent<UiText>() : nullptr;
    return t ? t->text : "<no text at " + path + ">";
  }
  bool Press(const std::string& path) { return PressWidget(game->engine(), path); }
  // Runs frames until `done` holds (cloud answers come from a worker thread); true when it did.
  // While the cloud worker is busy no frame runs, so game time only moves on between
  // answers; `limit` bounds game time, and ten seconds bound the real wait.
  template <class Done>
  bool Until(Done done, double limit = 5) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    double t = 0;
    while (t < limit && std::chrono::steady_clock::now() < deadline) {
      if (done()) return true;
      auto* m = taptap_manager::instance;
      if (m && m->services && !m->services->worker->Idle()) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        continue;
      }
      game->Frame();
      t += Game::kFixedStep;
    }
    return done();
  }
  // Every cloud call answered.
  bool Settled() { return Until([&] { return taptap_manager::instance && tap().pendingCalls() == 0; }); }
  // On the start screen, logged in and admitted.
  void ReachStartScreen() {
    Open("load");
    ASSERT_TRUE(Until([&] { return Visible(start_paths::kStart); })) << "never admitted";
    ASSERT_TRUE(Settled());
  }
  int64_t Now() { return tap().GetTimeStamp(); }
};

}  // namespace hs::test
