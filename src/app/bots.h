// Autoplayers for headless runs. A bot acts only through what a player has: the pointer on
// the screen, and the choices a dialog or panel offers.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace hs {

class Game;

class Bot {
 public:
  virtual ~Bot() = default;
  // Called before every frame with the game time that has passed so far.
  virtual void BeforeFrame(Game& game, double now) = 0;
};

// Taps the road at a fixed rate through the pointer (a press one frame, the release the
// next), takes the first perk a tower offers and confirms a quest giver's quest.
class TapperBot : public Bot {
 public:
  explicit TapperBot(double tapsPerSecond) : period_(tapsPerSecond > 0 ? 1.0 / tapsPerSecond : 0) {}
  void BeforeFrame(Game& game, double now) override;
  int64_t taps() const { return taps_; }
  int32_t perksTaken() const { return perks_; }
  int32_t questsTaken() const { return quests_; }

  // The screen point it taps: the road in front of the heroes, below the interface.
  static constexpr float kTapX = 300, kTapY = 620;

 private:
  double period_;
  double nextTap_ = 0;
  bool held_ = false;
  int64_t taps_ = 0;
  int32_t perks_ = 0, quests_ = 0;
};

// "tapper" -> a TapperBot; an unknown name -> null.
std::unique_ptr<Bot> MakeBot(const std::string& name, double tapsPerSecond);

}  // namespace hs
