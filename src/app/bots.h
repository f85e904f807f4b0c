// Autoplayers for headless runs. A bot acts only through what a player has: taps on the
// road with the pointer and presses on the interface's widgets by path (PressWidget). It
// reads the game's state to decide, as a player reads the screen.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace hs {

class Game;
class PlayerEntity;

class Bot {
 public:
  virtual ~Bot() = default;
  // Called before every frame with the game time that has passed so far. A press on a
  // widget runs the two frames of the finger going down and up inside this call.
  virtual void BeforeFrame(Game& game, double now) = 0;
};

// Taps the road at a fixed rate through the pointer: a press one frame, the release the next.
class RoadTapper {
 public:
  explicit RoadTapper(double tapsPerSecond) : period_(tapsPerSecond > 0 ? 1.0 / tapsPerSecond : 0) {}
  void Step(Game& game, double now);
  // Lifts a finger that is down (when the bot stops tapping for a while).
  void Release(Game& game);
  int64_t taps() const { return taps_; }
  double rate() const { return period_ > 0 ? 1.0 / period_ : 0; }

  // The screen point it taps (pixels of the 540 x 960 portrait screen): the road just in
  // front of the heroes, above the tab panel (which covers the lower half when open).
  static constexpr float kTapX = 300, kTapY = 380;

 private:
  double period_;
  double nextTap_ = 0;
  bool held_ = false;
  int64_t taps_ = 0;
};

// Taps the road; at a tower takes the first perk it does not own, and at a quest giver
// confirms the quest, both on their panels.
class TapperBot : public Bot {
 public:
  explicit TapperBot(double tapsPerSecond) : tapper_(tapsPerSecond) {}
  void BeforeFrame(Game& game, double now) override;
  int64_t taps() const { return tapper_.taps(); }
  int32_t perksTaken() const { return perks_; }
  int32_t questsTaken() const { return quests_; }

  static constexpr float kTapX = RoadTapper::kTapX, kTapY = RoadTapper::kTapY;

 private:
  RoadTapper tapper_;
  int32_t perks_ = 0, quests_ = 0;
};

// A player that manages the armies. What it does is its style:
//  - taps: taps the road (the greedy bot) or never (the idle bot);
//  - buys: hires heroes and buys the level or the rank with the best damage per gold;
//  - campaign: swaps armies whenever it may, travels to the battlefield once it is open,
//    orders the battle, goes back to the road, claims achievements, and at the prison hires
//    the next hero with gems when its gold price is far off.
// It answers every dialog and panel: a tower's perk (the one worth more), a quest (yes),
// the swap and battle questions (yes), notices (closed), a missing-currency dialog (no).
class PlayerBot : public Bot {
 public:
  struct Style {
    double tapsPerSecond = 0;
    bool buys = true;
    bool campaign = false;
  };
  explicit PlayerBot(Style style) : style_(style), tapper_(style.tapsPerSecond) {}
  void BeforeFrame(Game& game, double now) override;

  int64_t taps() const { return tapper_.taps(); }
  int32_t presses() const { return presses_; }
  int32_t purchases() const { return purchases_; }

  // One purchase the bot may make: hire, level up or rank up a hero of the army in play,
  // with its price and the damage per second it adds (as this bot plays: taps count for
  // the main hero only when it taps).
  struct Purchase {
    enum Kind { None, Hire, Level, Rank } kind = None;
    PlayerEntity* hero = nullptr;
    int32_t index = 0;  // place in the army's line-up
    double price = 0, gain = 0;
  };
  // The option with the best gain per gold among those costing at most twice the gold, else
  // the cheapest; kind None when nothing is left to buy.
  static Purchase BestPurchase(Game& game, double tapsPerSecond);

  // How often it looks at the screen and acts (simulated seconds).
  static constexpr double kThinkPeriod = 0.25;

 private:
  bool Press(Game& game, const std::string& path);
  bool AnswerPanels(Game& game);
  bool PlayCampaign(Game& game, double now);
  bool Buy(Game& game);
  bool ClaimAchievements(Game& game, double now);
  // Research (bots_research.cpp): the spells cast from the HUD whenever an enemy stands in
  // front, spells bought on the road's spell page, trips to the castle rooms for the line
  // worth buying, and to the pit for the mines.
  bool CastSpells(Game& game);
  bool BuySpell(Game& game, double now);
  bool VisitRooms(Game& game, double now);
  // The gold line of an open castle room whose next step adds more damage per gold than
  // any hero purchase (the best such), with its room (LocationID) and place in the room's
  // list; line -1 when none, or when no trip could start now.
  struct ResearchChoice {
    int32_t where = 0, line = -1;
    double price = 0, gain = 0;
  };
  ResearchChoice BestResearch(Game& game) const;
  // Page `page` of the open tab: true once it shows, false after pressing an arrow.
  bool ShowPage(Game& game, int32_t page);
  // Off the road: the shop's items of the day, the weekly event's next tier, the victory
  // item at home. True when it pressed something there.
  bool RunErrands(Game& game);
  // On the road: which errand is due (and starts the trip), or whether a potion is drunk.
  bool StartErrand(Game& game, double now);
  bool DrinkPotion(Game& game, double now);
  bool OpenHeroTab(Game& game);
  // The first hero of the army in play not hired yet, unless it is a premium hero.
  static const PlayerEntity* NextHire(Game& game);
  bool ShowHeroRow(Game& game, int32_t index, std::string& row);

  Style style_;
  RoadTapper tapper_;
  double nextThink_ = 0;
  double nextAchievements_ = 120;
  int32_t presses_ = 0, purchases_ = 0;
  int32_t failedPresses_ = 0;
  // A trip to the prison to hire the next hero with gems.
  enum class PrisonVisit { None, Travelling, Hiring } prisonVisit_ = PrisonVisit::None;
  double nextPrisonVisit_ = 0;  // a hire was answered on the dialog (see BeforeFrame)
  // A trip to the shop or the weekly event's place, given up when it takes too long.
  enum class Errand { None, Shop, Event } errand_ = Errand::None;
  double errandUntil_ = 0;
  double nextShopVisit_ = 60, nextEventVisit_ = 90, nextPotion_ = 30;
  // A trip to a castle room to buy research line `line` of its list (or to the pit for the
  // mines), and when the bot next looks for one.
  struct RoomVisit {
    int32_t where = 0;  // LocationID; 0 = none
    int32_t line = -1;  // -1 = the mines only
    bool opened = false;
    double started = 0;
  } visit_;
  double nextRoomCheck_ = 60, nextSpellCheck_ = 30, nextMineCheck_ = 0;
  int32_t researchBought_ = 0, spellsCast_ = 0, minesCollected_ = 0;

 public:
  int32_t researchBought() const { return researchBought_; }
  int32_t spellsCast() const { return spellsCast_; }
  int32_t minesCollected() const { return minesCollected_; }
};

// "tapper", "idle" or "greedy" -> the bot; any other name -> null.
std::unique_ptr<Bot> MakeBot(const std::string& name, double tapsPerSecond);

}  // namespace hs
