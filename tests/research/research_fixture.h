// A headless game with the real interface for the castle rooms' research, spells and mines.
#pragma once
#include <chrono>
#include <filesystem>
#include <string>

#include "journey/bonus_manager.h"
#include "journey/location.h"
#include "progression/research.h"
#include "progression/spell_manager.h"
#include "support/screen_fixture.h"
#include "ui/research_ui.h"

namespace hs::test {

class ResearchFixture : public ScreenFixture {
 protected:
  void SetUp() override { SetLogLevel(spdlog::level::err); }

  ResearchManager& rm() { return *gm().researchManager; }
  SpellManager& spells() { return *gm().spellManager; }
  Research& Line(ResearchID id) {
    Research* r = rm().FindResearchByID(id);
    if (!r) r = spells().GetSpellByID(id);
    EXPECT_NE(r, nullptr) << ResearchName(id);
    return *r;
  }
  void Unlock(ResearchID id, int32_t level = 0) {
    save().SaveData(std::string(ResearchName(id)) + "Unlocked", 1);
    save().SaveData(std::string(ResearchName(id)) + "Level", level);
    gm().bonusManager->CalculateBonuses();
    gm().notices.MarkStale({Shown::Research, Shown::Spells});
  }

  // A fresh game whose army in play (Evil when `evil`) stands at `distance` metres.
  void StartAt(double distance, bool evil = false) {
    CloseGame();
    std::filesystem::remove(SavePath());
    StartGame();
    save().SaveData("VillainMode", evil ? 1 : 0);
    save().SaveDataDouble(evil ? "EvilDistance" : "GoodDistance", distance);
    game->store().Flush();
    StartGame();
    Frames(2);
  }
  // Closes the game and opens it again `away` seconds of calendar time later (and runs its
  // first frames when `run`).
  void ReopenAfter(double away, bool run = true) {
    game->store().Flush();
    CloseGame();
    GameOptions o = Options();
    o.clockStart = *o.clockStart + std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::duration<double>(away + 1));
    game = std::make_unique<Game>(o);
    if (run) Frames(2);
  }
  void TravelTo(LocationID id) {
    ScreenFixture::TravelTo(id, 3);
    Frames(1);
  }
};

}  // namespace hs::test
