// A headless game on a simulated calendar with its save file in a temporary folder.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "core/game.h"
#include "core/game_manager.h"
#include "core/save_manager.h"
#include "platform/engine/log.h"
#include "support/temp_dir.h"

namespace hs::test {

inline SystemTime TestClockStart() {
  SystemTime t;
  ParseIso8601("2026-12-22T08:00:00Z", t);
  return t;
}

class GameFixture : public ::testing::Test {
 protected:
  TempDir dir;
  std::unique_ptr<Game> game;

  std::filesystem::path SavePath() const { return dir / "prefs.xml"; }

  GameOptions Options(uint64_t seed = 1) const {
    GameOptions o;
    o.savePath = SavePath();
    o.seed = seed;
    o.clockStart = TestClockStart();
    o.utcOffsetSeconds = 8 * 3600;
    return o;
  }
  // Starts a game (closing any running one first, as a player quitting would).
  Game& StartGame(uint64_t seed = 1) {
    CloseGame();
    game = std::make_unique<Game>(Options(seed));
    return *game;
  }
  void CloseGame() {
    if (game) game->Close();
    game.reset();
  }
  GameManager& gm() { return *game->gameManager(); }
  SaveManager& save() { return *gm().saveManager; }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) game->Frame();
  }
  void TearDown() override { CloseGame(); }
};

}  // namespace hs::test
