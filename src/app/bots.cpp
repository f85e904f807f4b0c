#include "app/bots.h"

#include <algorithm>
#include <cmath>
#include <array>
#include <cstdio>

#include "account/offline_reward.h"
#include "combat/enemy_entity.h"
#include "combat/entity_manager.h"
#include "combat/player_entity.h"
#include "core/game.h"
#include "core/game_manager.h"
#include "journey/level_manager.h"
#include "journey/location.h"
#include "journey/location_id.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_input.h"
#include "platform/ui/text.h"
#include "platform/ui/widget.h"
#include "platform/ui/button.h"
#include "progression/item.h"
#include "progression/perk.h"
#include "progression/reward.h"
#include "progression/weekly_event.h"
#include "ui/item_ui.h"
#include "ui/event_ui.h"
#include "ui/confirm_ui.h"
#include "ui/core_ui.h"
#include "ui/feature_panels.h"
#include "ui/hero_ui.h"
#include "ui/perk_ui.h"
#include "ui/travel_ui.h"
#include "ui/ui_manager.h"

namespace hs {
namespace {

// Where the bots press (the interface's widget paths).
constexpr const char* kYes = "Canvas/ConfirmUI/Window/Yes";
constexpr const char* kNo = "Canvas/ConfirmUI/Window/No";
constexpr const char* kAdvertVideo = "Canvas/AdvertVideo";
constexpr const char* kOfferWatch = "Canvas/VideoUI/Window/Buttons/Watch";
constexpr const char* kOfferCancel = "Canvas/VideoUI/Window/Buttons/Cancel";
constexpr const char* kOfferClaim = "Canvas/VideoUI/Window/Claim";
constexpr const char* kDPSBoostButton = "Canvas/CoreUI/Boosts/DPSBoost";
constexpr const char* kGoldBoostButton = "Canvas/CoreUI/Boosts/GoldBoost";
constexpr const char* kSwapButton = "Canvas/CoreUI/Row/Swap/Button";
constexpr const char* kTravelMenu = "Canvas/CoreUI/Menu/Travel";
constexpr const char* kBattleMenu = "Canvas/CoreUI/Menu/Battle/Battle";
constexpr const char* kHeroesMenu = HeroPaths::kHeroTab;
constexpr const char* kAchievementsMenu = "Canvas/CoreUI/Menu/Achievements";
constexpr const char* kPrisonMenu = "Canvas/CoreUI/Menu/Prison/Unlock";
constexpr const char* kPrevPage = HeroPaths::kPrevPage;
constexpr const char* kNextPage = HeroPaths::kNextPage;
constexpr const char* kNextRank = HeroPaths::kNextRank;
constexpr const char* kHeroPanelClose = HeroPaths::kClose;
constexpr const char* kShopMenu = "Canvas/CoreUI/Menu/Shop/Shop";
constexpr const char* kEventMenu = "Canvas/CoreUI/Menu/Event/Event";
constexpr const char* kPrestigeClaim = "Canvas/CoreUI/Main/Tabs/Prestige/Item/Claim";

// Shown, and a press on it would fire.
bool Pressable(Game& game, const std::string& path) {
  const GameObject* o = FindWidget(game.engine().scene(), path);
  const UiButton* b = o ? o->GetComponent<UiButton>() : nullptr;
  return b && o->ActiveInHierarchy() && b->interactable;
}

// The shop slot's offer is for sale and its price is in the wallet.
bool WorthBuying(const Reward* r, const ItemManager& items, bool potion) {
  return r && r->rewardItem && !items.ItemOfTheDayBought(potion) && !r->IsUnlocked() && r->CanAfford();
}

// The weekly event's next tier has its tokens.
bool TierReady(const WeeklyEventManager* events) {
  const WeeklyEvent* e = events ? events->GetActiveWeeklyEvent() : nullptr;
  const Reward* next = e ? e->GetEventRewardByNumber(events->GetWeeklyEventReward()) : nullptr;
  return next && next->CanAfford();
}

bool Visible(Game& game, const std::string& path) {
  const GameObject* o = FindWidget(game.engine().scene(), path);
  return o && o->ActiveInHierarchy();
}

std::string TravelButtonPath(LocationID id) {
  const bool evil = static_cast<int32_t>(id) >= 20;
  return std::string("Canvas/CoreUI/Main/Tabs/Travel/") + (evil ? "EvilMap/" : "GoodMap/") +
         std::string(LocationName(id)) + "/Button";
}

// A tower's offer: the first perk the army does not own yet (the greedy player takes the
// one worth more). 0 when neither can be taken.
int32_t ChoosePerk(Game& game, bool preferValue) {
  GameManager* gm = game.gameManager();
  if (!gm || !gm->perkManager) return 0;
  const bool evil = gm->IsInVillainMode();
  int32_t best = 0;
  double bestValue = -1;
  for (int32_t n = 1; n <= 2; ++n) {
    const Perk* p = gm->perkManager->GetPerk(n);
    if (!p || p->IsUnlocked(evil)) continue;
    if (!preferValue) return n;
    if (p->GetEffectValue() > bestValue) best = n, bestValue = p->GetEffectValue();
  }
  return best;
}

// The walkers' panels every bot answers: the tower's perk offer and the quest giver's
// question. True when it pressed something.
bool AnswerWalkers(Game& game, bool preferValue, int32_t& perks, int32_t& quests) {
  GameManager* gm = game.gameManager();
  UIManager* ui = gm ? gm->uiManager : nullptr;
  if (!ui || !ui->activeUI) return false;
  if (ui->activeUI == ui->perkUI) {
    const int32_t n = ChoosePerk(game, preferValue);
    if (n == 0) return false;
    if (PressWidget(game.engine(), n == 1 ? panel_paths::kPerk1 : panel_paths::kPerk2)) {
      ++perks;
      return true;
    }
    return false;
  }
  if (ui->activeUI == ui->confirmUI && ui->confirmUI->notificationType == NotificationType::Quest) {
    if (PressWidget(game.engine(), kYes)) {
      ++quests;
      return true;
    }
  }
  // The summary after a boss kill: read, closed.
  if (ui->bossKillUI && ui->activeUI == ui->bossKillUI) return PressWidget(game.engine(), "Canvas/BossKillUI/Window/Close");
  return false;
}

}  // namespace

// --- Tapping ----------------------------------------------------------------------------------

void RoadTapper::Step(Game& game, double now) {
  PointerState& pointer = game.engine().pointer();
  if (held_) {
    pointer.Release({kTapX, kTapY});
    held_ = false;
  } else if (period_ > 0 && now + 1e-9 >= nextTap_) {
    pointer.Press({kTapX, kTapY});
    held_ = true;
    ++taps_;
    nextTap_ += period_;
    // After a pause (presses on the interface take frames) the taps do not pile up.
    if (nextTap_ < now) nextTap_ = now + period_;
  }
}

void RoadTapper::Release(Game& game) {
  if (!held_) return;
  game.engine().pointer().Release({kTapX, kTapY});
  held_ = false;
}

// The advert offer panel: watched by a player who wants its rewards, else declined. While
// a video plays nothing else can be pressed: the answer is to wait.
bool AnswerAdverts(Game& game, bool watch) {
  if (Visible(game, kAdvertVideo)) return true;
  UIManager* ui = game.gameManager() ? game.gameManager()->uiManager : nullptr;
  if (!ui || !ui->videoUI || ui->activeUI != ui->videoUI) return false;
  // A plain offer pays nothing more once the day's gem rewards are used up.
  if (OffLineReward::gem_limit_int >= OffLineReward::kGemLimit) watch = false;
  for (const char* path : {kOfferClaim, watch ? kOfferWatch : kOfferCancel, kOfferCancel})
    if (Visible(game, path)) return PressWidget(game.engine(), path);
  return false;
}

void TapperBot::BeforeFrame(Game& game, double now) {
  if (AnswerAdverts(game, false)) return;
  tapper_.Step(game, now);
  AnswerWalkers(game, false, perks_, quests_);
}

// --- The managing player ------------------------------------------------------------------

bool PlayerBot::Press(Game& game, const std::string& path) {
  // A button not on the screen is not pressed (and not logged as a miss every time).
  if (Visible(game, path) && PressWidget(game.engine(), path)) {
    ++presses_;
    return true;
  }
  ++failedPresses_;
  return false;
}

// Dialogs and panels in the way of the main screen.
bool PlayerBot::AnswerPanels(Game& game) {
  GameManager* gm = game.gameManager();
  UIManager* ui = gm->uiManager;
  if (AnswerAdverts(game, style_.campaign)) {
    ++presses_;
    return true;
  }
  if (!ui || !ui->activeUI || ui->activeUI == ui->coreUI) return false;
  int32_t perks = 0, quests = 0;
  if (AnswerWalkers(game, true, perks, quests)) {
    ++presses_;
    return true;
  }
  if (ui->activeUI == ui->confirmUI) {
    using N = NotificationType;
    switch (ui->confirmUI->notificationType) {
      case N::UnlockHero:
        // The hire the hero row asked for.
        if (!Press(game, kYes)) return false;
        ++purchases_;
        return true;
      case N::SwapArmies:
        // Yes only when the swap can happen (else the yes button takes no press).
        return Press(game, style_.campaign && gm->GetKillCount() >= gm->GetKillCountTarget() ? kYes : kNo);
      case N::Battle:
        return Press(game, style_.campaign ? kYes : kNo);
      case N::DPSBoost:
      case N::GoldBoost:
        // The campaign player watches the boost videos; the others decline them.
        return Press(game, style_.campaign ? kYes : kNo);
      case N::ItemInformation:
      case N::ClaimReward:
        // Drink, buy or claim when it can; otherwise back.
        if (Pressable(game, kYes)) return Press(game, kYes);
        return Press(game, kNo);
      case N::NotEnoughCurrency:
      case N::RefreshPerks:
      case N::RefreshBattleDistance:
      case N::RefreshItemShop:
        if (Visible(game, kNo)) return Press(game, kNo);
        return Press(game, kYes);
      default:
        // Notices (offline gold, a lost boss fight, ...): close them.
        if (Visible(game, kYes)) return Press(game, kYes);
        return Press(game, kNo);
    }
  }
  if (ui->activeUI == ui->playerUI) return Press(game, kHeroPanelClose);
  // Another full panel: its close button, where it has one.
  for (const char* name : {"MTXUI", "BossKillUI", "NewsUI", "VideoUI", "PlayerUI"}) {
    const std::string close = std::string("Canvas/") + name + "/Window/Close";
    if (Visible(game, close)) return Press(game, close);
  }
  return false;
}

bool PlayerBot::PlayCampaign(Game& game, double now) {
  GameManager* gm = game.gameManager();
  LevelManager* level = gm->levelManager;
  UIManager* ui = gm->uiManager;
  if (!level || !ui || !level->activeLocation || level->IsTravelling() || gm->IsSwapping()) return false;
  if (level->IsInBattleMode()) return false;  // the battle runs; the reset sends the army home
  const bool evil = gm->IsInVillainMode();
  CoreUI* hud = ui->GetCoreUI();
  auto travel = [&](LocationID id) {
    if (!hud || hud->activeTab != static_cast<UITab*>(hud->travelUI)) return Press(game, kTravelMenu);
    return Press(game, TravelButtonPath(id));
  };
  const LocationID battle = evil ? LocationID::EvilBattle : LocationID::GoodBattle;
  const LocationID road = evil ? LocationID::EvilMain : LocationID::GoodMain;
  if (level->activeLocation->IsBattlefield()) {
    // The battlefield: the battle tab's fight button asks, and the dialog's yes orders it.
    if (hud && hud->activeTab != static_cast<UITab*>(hud->battleUI)) return Press(game, kBattleMenu);
    return Press(game, panel_paths::kBattleFight);
  }
  const LocationID prison = evil ? LocationID::EvilPrison : LocationID::GoodPrison;
  if (level->activeLocation->locationID == prison) {
    // The gem hire tab: the next hero for its gem price, then back to the road.
    if (prisonVisit_ == PrisonVisit::Travelling) {
      prisonVisit_ = PrisonVisit::Hiring;
      return Press(game, kPrisonMenu);
    }
    if (prisonVisit_ == PrisonVisit::Hiring) {
      prisonVisit_ = PrisonVisit::None;
      const int32_t gems = gm->GetGems();
      if (Press(game, panel_paths::kBuyNext) && gm->GetGems() < gems) ++purchases_;
      return true;
    }
  }
  if (RunErrands(game)) return true;
  if (errand_ != Errand::None) {
    const LocationID to = errand_ == Errand::Shop ? (evil ? LocationID::EvilShop : LocationID::GoodShop)
                                                  : (evil ? LocationID::EvilEvent : LocationID::GoodEvent);
    if (now < errandUntil_ && level->activeLocation->locationID != to) return travel(to);
    errand_ = Errand::None;
  }
  if (!gm->IsMainLocation()) return travel(road);
  if (gm->IsInBossMode()) return false;
  // The swap as soon as the kill counter allows it.
  if (gm->GetKillCount() >= gm->GetKillCountTarget()) return Press(game, kSwapButton);
  // The battlefield once it is open.
  if (const Location* field = level->FindLocationById(battle); field && field->IsLocationUnlocked()) return travel(battle);
  if (StartErrand(game, now)) return true;
  // Gems for the next hero when its gold price is far off (at most one visit in ten minutes).
  if (prisonVisit_ == PrisonVisit::Travelling) {
    if (now < nextPrisonVisit_ - 570) return travel(prison);
    prisonVisit_ = PrisonVisit::None;  // 30 s without getting there: give up this time
  }
  if (now >= nextPrisonVisit_) {
    const Location* cell = level->FindLocationById(prison);
    const PlayerEntity* next = NextHire(game);
    if (cell && cell->IsLocationUnlocked() && next && next->gemCost > 0 && next->gemCost <= gm->GetGems() &&
        next->GetUnlockCost() > 4.0 * gm->GetGold()) {
      nextPrisonVisit_ = now + 600;
      prisonVisit_ = PrisonVisit::Travelling;
      return travel(prison);
    }
  }
  return false;
}

PlayerBot::Purchase PlayerBot::BestPurchase(Game& game, double tapsPerSecond) {
  Purchase best;
  GameManager* gm = game.gameManager();
  if (!gm || !gm->entityManager) return best;
  const bool evil = gm->IsInVillainMode();
  const std::vector<PlayerEntity*>& heroes = gm->entityManager->Players(evil);
  // The best gain per gold among what the wallet nearly holds (at most twice the gold: worth
  // waiting for); when nothing is that near, the cheapest option, so a far-off price (a late
  // rank) never stops all buying.
  const double gold = gm->GetGold();
  double bestRatio = -1;
  Purchase cheapest;
  auto consider = [&](Purchase p) {
    if (p.price <= 0 || !(p.gain > 0) || !std::isfinite(p.price)) return;
    if (cheapest.kind == Purchase::None || p.price < cheapest.price) cheapest = p;
    if (p.price > 2.0 * gold) return;
    const double ratio = p.gain / p.price;
    if (ratio > bestRatio) bestRatio = ratio, best = p;
  };
  // The main hero's tap adds 1/25 of the members' damage per second (and 1/2500 more per
  // level): a tapping player gains that share again from every member's damage.
  const PlayerEntity* main = heroes.empty() ? nullptr : heroes.front();
  const double tapShare =
      1.0 + (tapsPerSecond > 0 && main ? tapsPerSecond * (1.0 / 25.0 + main->GetLevel() / 2500.0) : 0.0);
  bool lockedSeen = false;
  for (size_t i = 0; i < heroes.size(); ++i) {
    PlayerEntity* h = heroes[i];
    if (!h->purchased) {
      // A premium hero is bought with gems; until it is, the heroes after it are not offered.
      if (!h->IsUnlocked()) lockedSeen = true;
      continue;
    }
    const double perSecond = h->IsMain() ? tapsPerSecond : 1.0 / std::max(0.05, static_cast<double>(h->attackSpeed));
    if (!h->IsUnlocked()) {
      // Heroes are hired in line-up order: only the first locked one is on offer.
      if (lockedSeen) continue;
      lockedSeen = true;
      const double damage = h->baseDamage * (1.0 + gm->GetSwapModifier() + gm->GetPrestigeDPSBonus());
      consider({Purchase::Hire, h, static_cast<int32_t>(i), h->GetUnlockCost(), damage * perSecond * tapShare});
      continue;
    }
    const double dps = h->GetDamage() * perSecond * (h->IsMain() ? 1.0 : tapShare);
    consider({Purchase::Level, h, static_cast<int32_t>(i), h->GetUpgradeCost(), dps * 0.23});
    const int32_t r = h->GetRankNumber();
    if (r + 1 < static_cast<int32_t>(h->ranks.size()) && h->GetLevel() + 1 >= h->GetRankLevelRequirement(r + 1)) {
      // A rank's bonus counts as that share of the whole army's damage.
      const double army = gm->entityManager->GetTotalDPS(evil) + (tapsPerSecond > 0 ? dps : 0);
      consider({Purchase::Rank, h, static_cast<int32_t>(i), h->GetRankGoldCost(r + 1),
                army * h->GetRankBonusAmount(r + 1) / 100.0});
    }
  }
  return best.kind != Purchase::None ? best : cheapest;
}

const PlayerEntity* PlayerBot::NextHire(Game& game) {
  GameManager* gm = game.gameManager();
  if (!gm || !gm->entityManager) return nullptr;
  for (const PlayerEntity* h : gm->entityManager->Players(gm->IsInVillainMode()))
    if (!h->IsUnlocked()) return h->purchased ? h : nullptr;
  return nullptr;
}

bool PlayerBot::OpenHeroTab(Game& game) {
  UIManager* ui = game.gameManager()->uiManager;
  CoreUI* hud = ui ? ui->GetCoreUI() : nullptr;
  if (!hud) return false;
  if (hud->activeTab == hud->heroUI && hud->heroUI) return true;
  Press(game, kHeroesMenu);
  return false;
}

// Pages the hero tab to the page that shows hero `index` of the line-up; true (with the
// row's path) once a row shows it, false after pressing a page arrow (or when it cannot).
bool PlayerBot::ShowHeroRow(Game& game, int32_t index, std::string& row) {
  CoreUI* hud = game.gameManager()->uiManager->GetCoreUI();
  auto* tab = hud ? dynamic_cast<HeroUI*>(hud->heroUI) : nullptr;
  if (!tab) return false;
  bool below = false;  // the page shows heroes after it
  const std::array<UpgradeButton*, 3> rows = tab->Rows();
  for (size_t i = 0; i < rows.size(); ++i) {
    const UpgradeButton* r = rows[i];
    if (!r || !r->gameObject().ActiveInHierarchy()) continue;
    if (r->number == index) {
      row = HeroPaths::kRow[i];
      return true;
    }
    if (r->number > index) below = true;
  }
  Press(game, below ? kPrevPage : kNextPage);
  return false;
}

bool PlayerBot::Buy(Game& game) {
  GameManager* gm = game.gameManager();
  const Purchase p = BestPurchase(game, style_.tapsPerSecond);
  if (p.kind == Purchase::None || gm->GetGold() < p.price) return false;
  // Gold kept for a castle room's line that adds more damage for it, once it is near.
  if (const ResearchChoice r = BestResearch(game); r.line >= 0 && r.price <= 2.0 * gm->GetGold()) return false;
  if (!OpenHeroTab(game)) return true;
  std::string row;
  if (!ShowHeroRow(game, p.index, row)) return true;
  if (p.kind == Purchase::Rank) {
    // The hero's panel from the portrait, its next rank, then back.
    UIManager* ui = gm->uiManager;
    const int32_t before = p.hero->GetRankNumber();
    if (!Press(game, row + "/Portrait") || ui->activeUI != ui->playerUI) return true;
    Press(game, kNextRank);
    if (p.hero->GetRankNumber() > before) ++purchases_;
    if (ui->activeUI == ui->playerUI) Press(game, kHeroPanelClose);
    return true;
  }
  const int32_t level = p.hero->GetLevel();
  const bool hired = p.hero->IsUnlocked();
  if (Press(game, row + "/Buy") && (p.hero->GetLevel() != level || p.hero->IsUnlocked() != hired)) ++purchases_;
  return true;
}

bool PlayerBot::RunErrands(Game& game) {
  GameManager* gm = game.gameManager();
  LevelManager* level = gm->levelManager;
  CoreUI* hud = gm->uiManager->GetCoreUI();
  if (!hud || !level->activeLocation) return false;
  const bool evil = gm->IsInVillainMode();
  const LocationID here = level->activeLocation->locationID;
  auto at = [&](LocationID good, LocationID bad) { return here == (evil ? bad : good); };
  if (at(LocationID::GoodHome, LocationID::EvilHome))
    // Back home after a battle: the next victory item once its victories are there.
    return hud->activeTab == hud->prestigeUI && Pressable(game, kPrestigeClaim) && Press(game, kPrestigeClaim);
  const ItemManager* items = gm->itemManager;
  if (at(LocationID::GoodShop, LocationID::EvilShop) && errand_ == Errand::Shop && items) {
    if (hud->activeTab != hud->shopUI) return Press(game, kShopMenu);
    if (WorthBuying(items->GetRewardOfTheDay(false), *items, false) && Pressable(game, item_paths::kShopItem))
      return Press(game, item_paths::kShopItem);
    if (WorthBuying(items->GetRewardOfTheDay(true), *items, true) && Pressable(game, item_paths::kShopPotion))
      return Press(game, item_paths::kShopPotion);
    errand_ = Errand::None;
    return false;
  }
  if (at(LocationID::GoodEvent, LocationID::EvilEvent) && errand_ == Errand::Event) {
    if (hud->activeTab != hud->eventUI) return Press(game, kEventMenu);
    if (TierReady(gm->weeklyEventManager) && Pressable(game, event_paths::kEventClaim))
      return Press(game, event_paths::kEventClaim);
    errand_ = Errand::None;
    return false;
  }
  return false;
}

bool PlayerBot::StartErrand(Game& game, double now) {
  GameManager* gm = game.gameManager();
  LevelManager* level = gm->levelManager;
  const bool evil = gm->IsInVillainMode();
  auto open = [&](LocationID id) {
    const Location* l = level->FindLocationById(id);
    return l && l->IsLocationUnlocked();
  };
  const LocationID shop = evil ? LocationID::EvilShop : LocationID::GoodShop;
  const ItemManager* items = gm->itemManager;
  if (now >= nextShopVisit_ && items && open(shop)) {
    nextShopVisit_ = now + 300;
    if (WorthBuying(items->GetRewardOfTheDay(false), *items, false) || WorthBuying(items->GetRewardOfTheDay(true), *items, true)) {
      errand_ = Errand::Shop;
      errandUntil_ = now + 30;
      return true;
    }
  }
  const LocationID event = evil ? LocationID::EvilEvent : LocationID::GoodEvent;
  if (now >= nextEventVisit_ && open(event)) {
    nextEventVisit_ = now + 300;
    if (TierReady(gm->weeklyEventManager)) {
      errand_ = Errand::Event;
      errandUntil_ = now + 30;
      return true;
    }
  }
  return DrinkPotion(game, now);
}

// On the road: the items tab, and the first potion in stock drunk from its dialog.
bool PlayerBot::DrinkPotion(Game& game, double now) {
  if (now < nextPotion_) return false;
  GameManager* gm = game.gameManager();
  CoreUI* hud = gm->uiManager->GetCoreUI();
  const ItemManager* items = gm->itemManager;
  if (!hud || !items) return false;
  const bool evil = gm->IsInVillainMode();
  bool stock = false;
  for (const Item* i : evil ? items->evilAllItems : items->goodAllItems)
    if (i->IsConsumable() && i->GetItemQuantity(evil) > 0) stock = true;
  if (!stock) {
    nextPotion_ = now + 60;
    return false;
  }
  if (hud->activeTab != hud->itemUI) {
    if (!Press(game, item_paths::kItemButton)) nextPotion_ = now + 60;
    return true;
  }
  auto* tab = dynamic_cast<ItemUI*>(hud->itemUI);
  for (size_t k = 0; tab && k < tab->itemButtons.size(); ++k) {
    const ItemButton* entry = tab->itemButtons[k];
    if (entry && entry->item && entry->item->IsConsumable() && entry->item->GetItemQuantity(evil) > 0 &&
        Visible(game, item_paths::kItemEntry[k]))
      return Press(game, item_paths::kItemEntry[k]);
  }
  nextPotion_ = now + 60;
  return Press(game, kHeroesMenu);
}

bool PlayerBot::ClaimAchievements(Game& game, double now) {
  if (now < nextAchievements_) return false;
  UIManager* ui = game.gameManager()->uiManager;
  CoreUI* hud = ui ? ui->GetCoreUI() : nullptr;
  if (!hud || !hud->achievementsUI) return false;
  if (hud->activeTab != hud->achievementsUI) {
    if (!Press(game, kAchievementsMenu)) nextAchievements_ = now + 60;
    return true;
  }
  for (const char* claim : panel_paths::kAchievementClaim)
    if (Visible(game, claim) && Press(game, claim)) return true;
  nextAchievements_ = now + 60;
  return false;
}

void PlayerBot::BeforeFrame(Game& game, double now) {
  // Taps go to the road only: elsewhere (home, the battlefield) the same point of the screen
  // is the interface's.
  if (GameManager* g = game.gameManager(); g && g->GameStarted() && g->IsMainLocation()) tapper_.Step(game, now);
  else tapper_.Release(game);
  if (now + 1e-9 < nextThink_) return;
  nextThink_ = now + kThinkPeriod;
  GameManager* gm = game.gameManager();
  if (!gm || !gm->GameStarted() || !gm->uiManager) return;
  if (AnswerPanels(game)) return;
  if (!gm->uiManager->IsCoreUIActive()) return;
  if (style_.campaign && VisitRooms(game, now)) return;
  if (style_.campaign && PlayCampaign(game, now)) return;
  // Boosts: whenever a boost button can be pressed, its video is worth watching.
  if (style_.campaign && gm->IsMainLocation())
    for (const char* boost : {kDPSBoostButton, kGoldBoostButton})
      if (Pressable(game, boost) && Press(game, boost)) return;
  if (style_.campaign && gm->IsMainLocation() && (CastSpells(game) || BuySpell(game, now))) return;
  if (style_.buys && gm->IsMainLocation() && Buy(game)) return;
  if (style_.campaign && gm->IsMainLocation()) ClaimAchievements(game, now);
}

std::unique_ptr<Bot> MakeBot(const std::string& name, double tapsPerSecond) {
  if (name == "tapper") return std::make_unique<TapperBot>(tapsPerSecond);
  if (name == "idle") return std::make_unique<PlayerBot>(PlayerBot::Style{0, true, false});
  if (name == "greedy") return std::make_unique<PlayerBot>(PlayerBot::Style{tapsPerSecond, true, true});
  return nullptr;
}

}  // namespace hs
