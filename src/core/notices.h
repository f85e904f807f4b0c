// What the game tells the screen. The game never calls the interface: it marks the kinds
// of shown state it changed as stale, and it raises requests (a dialog to show, a sound to
// play). The interface subscribes to the requests and, on each frame, re-reads whatever it
// shows whose version moved since it last drew it (window invalidation, as OpenTTD does).
// One set of notices belongs to the game manager; see GameManager::notices.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "core/notification.h"
#include "platform/engine/event.h"
#include "platform/engine/math.h"

namespace hs {

class GameEntity;
class Location;
class PlayerEntity;
class Research;
class Reward;
class Item;

// The kinds of state the screen shows. Each has a version that MarkStale moves on.
enum class Shown : uint8_t {
  Currency,      // gold, gems, boss points, seasonal currency, tokens
  Kills,         // the swap counter and kill statistics
  Boss,          // a boss placed, its countdown, its death
  Quest,         // the running quest and its progress
  Mode,          // army side, power modes, tap modes, battle mode
  Location,      // the place the army stands in, travel
  Lineup,        // the heroes on the road
  Heroes,        // hero levels, ranks, prices, looks
  Battle,        // the battle between the armies
  Perks,
  Achievements,
  Research,
  Spells,
  Mines,
  Items,
  Rewards,       // rewards and chests
  Events,        // weekly and seasonal events, news
  Cheats,
  Adverts,       // boosts, the video offer, advert points
  Bundles,
  Codes,
  Account,       // login, cloud copy
  Options,
  Damage,        // the army's damage per second of the last second
  // A countdown ticked. Only the readouts that show it re-read (the time texts and the
  // presses the count gates); a countdown that starts or finishes is also marked with the
  // kind of the state it gates (a research done: Research; a boost over: Adverts).
  ResearchTime,  // the running research's time left (and its speed-up price)
  SpellCooldown, // the spells' cooldowns (the spell buttons: time, and whether they cast)
  MineTime,      // the mines' countdowns (the mine tab: time, and whether they collect)
  BoostTime,     // the boosts' time left (the HUD's boost buttons)
  Count
};

// A rising, fading text over an enemy (drawn only for the eye). A hit passes its damage and
// leaves `text` empty: the screen formats "-" and the short number only when it draws it,
// so a run that draws nothing never formats a number per hit. A fixed word ("Sheepified",
// "Poisoned") passes `text`.
struct FloatingTextRequest {
  const GameEntity* entity = nullptr;  // who it happened to (valid while the notice is raised)
  Vec3 world;                  // its position when it happened
  double damage = 0;           // the hit's damage, when `text` is empty
  std::string_view text;       // a fixed word; it must outlive the frame (a literal)
  bool large = false;          // a critical hit's number
  Color color = Color::White();
};

// One dialog to show, with the argument of its kind (the rest left at their defaults).
struct NotificationRequest {
  NotificationType kind = NotificationType::None;
  double value = 0;
  bool flag = false;
  bool hasValue = false;  // the kind's argument is `value` (with `flag` when hasFlag)
  bool hasFlag = false;
  Location* location = nullptr;
  CostsType cost = CostsType::None;
  PlayerEntity* hero = nullptr;
  Research* research = nullptr;
  const Reward* reward = nullptr;
  Item* item = nullptr;

  // NotEnoughCurrency for `missing`.
  static NotificationRequest NotEnough(CostsType missing) {
    NotificationRequest r{NotificationType::NotEnoughCurrency};
    r.cost = missing;
    return r;
  }
};

// What the game asks of the screen besides a dialog (the screen manager carries it out).
enum class ScreenRequest : uint8_t {
  MainScreen,       // back to the main HUD: the panel shown closes
  FirstScreen,      // start-up: every panel hidden, the HUD on its hero tab
  DefaultTab,       // after travel: the HUD opens the tab of the place the army stands in
  PrestigeTab,      // after the prestige reset: the HUD's prestige tab
  HeroTabNextPage,  // a hero hired with gold: the hero tab turns a page on
  NewsPanel,        // the weekly news
  PerkOffer,        // a tower reached: its perk offer
  PulseGold,        // a currency added: its HUD counter pulses
  PulseGems,
  PulseBossPoints,
  BossKillSummary,  // a beaten boss's points collected: the boss-kill summary opens
  VideoOffer,       // the periodic advert offer
  BundleScreen,     // the bundle screen
};

class Notices {
 public:
  // Marks shown state of kind `what` stale: every screen that shows it re-reads it on its
  // next frame.
  void MarkStale(Shown what) { ++versions_[static_cast<size_t>(what)]; }
  void MarkStale(std::initializer_list<Shown> what) {
    for (Shown w : what) MarkStale(w);
  }
  void MarkAllStale() {
    for (auto& v : versions_) ++v;
  }
  // The version of `what`: it moves on with every MarkStale of that kind.
  uint64_t Version(Shown what) const { return versions_[static_cast<size_t>(what)]; }

  // A dialog the game asks for (the screen manager shows it).
  Event<const NotificationRequest&> notification;
  // A sound effect the game asks for, by its name in data/sound/catalogue.json.
  Event<std::string_view> sound;
  // A panel, tab or pulse the game asks for.
  Event<ScreenRequest> screen;

  void ShowNotification(NotificationType kind) { notification.Raise(NotificationRequest{kind}); }
  void ShowNotification(const NotificationRequest& request) { notification.Raise(request); }
  void PlaySound(std::string_view name) { sound.Raise(name); }
  void RequestScreen(ScreenRequest request) { screen.Raise(request); }

  // Set by the screen manager: the main HUD is the panel shown now. The pending start-up
  // messages wait for it; without an interface it stays false.
  bool hudShown = false;

  // A text over an enemy: a hit's damage or a curse's word.
  Event<const FloatingTextRequest&> floatingText;
  // A critical hit: the popup over the hero who struck, at its position + (0, 0.4, 0).
  Event<Vec3> criticalHit;
  // A boss died; raised before the places it opens are unlocked (the summary names them).
  Event<> bossKilled;

 private:
  std::array<uint64_t, static_cast<size_t>(Shown::Count)> versions_{};
};

// What one screen has drawn: the versions it last read. Changed() is true on the first call
// and whenever one of the kinds moved on since the last call that returned true.
class StaleWatch {
 public:
  bool Changed(const Notices& notices, std::initializer_list<Shown> kinds) {
    uint64_t sum = 0;
    for (Shown k : kinds) sum += notices.Version(k) * (static_cast<uint64_t>(k) + 1);
    if (seen_ && sum == last_) return false;
    seen_ = true;
    last_ = sum;
    return true;
  }
  void Reset() { seen_ = false; }

 private:
  bool seen_ = false;
  uint64_t last_ = 0;
};

}  // namespace hs
