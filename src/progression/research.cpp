/*
 * Runs the purchase, timing and effects of research lines, along with the mines, soldiers, cannon
 * and curses that draw on them. A purchase pays in ResearchCostChecks, then takes effect at once
 * or starts a saved countdown. The one-second routine, offline time and gems all run that
 * countdown down through ReduceResearchTimer, which ends in ResearchCompleted. Level, unlock flag
 * and countdown live in the save under keys built from the research name. Each change recalculates
 * the bonuses, which damage and curse chances read through ArmyBonus. Initialize must gather the
 * rooms before any lookup by ID.
 */
#include "progression/research.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "combat/enemy_entity.h"
#include "combat/entity_manager.h"
#include "combat/projectile.h"
#include "core/game_manager.h"
#include "core/save_manager.h"
#include "journey/bonus_manager.h"
#include "journey/location.h"
#include "platform/engine/random.h"
#include "platform/engine/scene.h"
#include "progression/achievement_manager.h"
#include "progression/message_manager.h"
#include "progression/spell_manager.h"

namespace hs {

namespace {

// Reads 0 when there is no game or bonus manager, which callers treat as having no bonus.
double ArmyBonus(BonusID id) {
  GameManager* gm = GameClass::GetGameManager();
  return gm && gm->bonusManager ? gm->bonusManager->GetBonus(id) : 0.0;
}

void Recalculate() {
  GameManager* gm = GameClass::GetGameManager();
  if (gm && gm->bonusManager) gm->bonusManager->CalculateBonuses();
}

void Stale(std::initializer_list<Shown> what) {
  if (GameManager* gm = GameClass::GetGameManager()) gm->notices.MarkStale(what);
}

void Notify(const NotificationRequest& request) {
  if (GameManager* gm = GameClass::GetGameManager()) gm->notices.ShowNotification(request);
}

// The shortest general form of a number: "25", "0.5", "1.25"; from a million up in the
// game's short number form, as gold and damage are written ("1,400 兆" rather than
// "1.4e+16").
std::string General(double v) {
  if (std::abs(v) >= 1e6 && std::isfinite(v)) return GameClass::ConvertNumberToNiceNumber(v);
  char buf[64];
  // Fifteen significant digits hide binary rounding: 0.1 + 0.2 prints as "0.3" rather than
  // 0.30000000000000004.
  std::snprintf(buf, sizeof buf, "%.15g", v);
  return buf;
}

// Fractions of a second are cut off, so 2.5 shows as 2 seconds.
std::string Duration(double seconds, int32_t fontSize) {
  return GameManager::ConvertIntToTime(static_cast<int32_t>(seconds), fontSize, true);
}

std::string Trunc(double v) { return std::to_string(static_cast<int64_t>(v)); }

}  // namespace

// --- Saved state ------------------------------------------------------------------------

std::string Research::Key(const char* suffix) const { return std::string(ResearchName(researchID)) + suffix; }

const PrefKey& Research::Handle(Slot slot) const {
  // The keys are built on first use and again whenever researchID changes, because the ID is part
  // of their names. The empty-name test covers keys that were never built although the two IDs
  // already agree.
  if (keyedFor_ != researchID || keys_[kUnlocked].name().empty()) {
    keys_ = {PrefKey(Key("Unlocked")), PrefKey(Key("Level")), PrefKey(Key("CountDown"))};
    keyedFor_ = researchID;
  }
  return keys_[slot];
}

// A line marked alwaysUnlocked counts as unlocked even while its saved flag is 0, for instance
// after Reset.
bool Research::IsUnlocked() const { return alwaysUnlocked || GetSaveManager()->GetSaveData(Handle(kUnlocked)) == 1; }

// A negative saved level reads as 0, so the table lookups below never start under the first entry.
int32_t Research::GetLevel() const { return std::max(0, GetSaveManager()->GetSaveData(Handle(kLevel))); }

void Research::SetLevel(int32_t n) { GetSaveManager()->SaveData(Handle(kLevel), n); }

bool Research::IsMaxLevel() const {
  // The highest level is one below the number of cost entries: with 3 costs, level 2 is the
  // maximum. With no costs at all an unlocked line counts as maxed from the start.
  return IsUnlocked() && GetLevel() >= static_cast<int32_t>(cost.size()) - 1;
}

// A level beyond the authored table (a save from a longer table) reads the last entry.
double Research::EffectAt(int32_t level) const {
  // A line without a table reads 0 at any level, which its users take as no effect.
  if (effectValue.empty()) return 0;
  return effectValue[static_cast<size_t>(std::clamp(level, 0, GetMaxLevel() - 1))];
}

double Research::GetEffectValue(bool display) const {
  // With display set, a locked line still reads its effect, so its description can show a number.
  // Without it a locked line gives 0 and adds nothing to the bonuses.
  if (!display && !IsUnlocked()) return 0;
  return EffectAt(GetLevel());
}

double Research::GetNextEffectValue() const {
  if (!IsUnlocked() || IsMaxLevel()) return 0;
  return EffectAt(GetLevel() + 1);
}

// The entry at the current level is the price of the step to the next one. With costs {10, 20,
// 30}, level 0 pays 10, level 1 pays 20, and level 2 is the maximum and reads 0.
double Research::GetCost() const {
  if (!alwaysUnlocked && !IsUnlocked()) return unlockCost;
  if (IsMaxLevel() || cost.empty()) return 0;
  return cost[static_cast<size_t>(std::clamp(GetLevel(), 0, static_cast<int32_t>(cost.size()) - 1))];
}

int32_t Research::GetCurrentResearchTime() const { return GetSaveManager()->GetSaveData(Handle(kCountDown)); }

void Research::SetCurrentResearchTime(int32_t n) { GetSaveManager()->SaveData(Handle(kCountDown), n); }

int32_t Research::GetResearchTotalTime() const {
  if (researchInstantly) return 0;
  int32_t t = unlockResearchTime;
  // A locked line takes its unlock time. An unlocked one takes the entry for its current level,
  // held at the last entry when the table is shorter than the level.
  if (IsUnlocked()) {
    if (researchTime.empty()) return 0;
    t = researchTime[static_cast<size_t>(std::clamp(GetLevel(), 0, static_cast<int32_t>(researchTime.size()) - 1))];
  }
  // The size of the bonus does not matter, only that it is above 0. The half is cut to whole
  // seconds: 25 becomes 12 and 1 becomes 0.
  if (ArmyBonus(BonusID::BonusResearchHalve) > 0) t = static_cast<int32_t>(static_cast<float>(t) * 0.5f);
  return t;
}

// Looks only at the lines in linkedResearch, so lines that are not linked can count down side by
// side.
bool Research::IsOtherResearching() const {
  return std::any_of(linkedResearch.begin(), linkedResearch.end(),
                     [](const Research* r) { return r && r->GetCurrentResearchTime() > 0; });
}

CostsType Research::GetCostType() const {
  // Gems take precedence when both flags are set, and gold is the currency when neither is.
  return costsGems ? CostsType::Gems : costBossPoints ? CostsType::BossPoints : CostsType::Gold;
}

// --- Buying -----------------------------------------------------------------------------

bool Research::ResearchCostChecks() {
  // A return of true means the price has already been taken, so a caller must make this its last
  // test. A refusal shows a notice and takes nothing.
  GameManager* gm = GetGameManager();
  if (!gm) return false;
  // Lines that research instantly need no researcher, so a countdown on a linked line does not
  // hold them back.
  if (!researchInstantly && IsOtherResearching()) {
    NotificationRequest r{NotificationType::ResearchActive};
    r.location = GetLocation();
    Notify(r);
    return false;
  }
  const double price = GetCost();
  const CostsType currency = GetCostType();
  bool paid = false;
  switch (currency) {
    case CostsType::Gems:
      // The gem price is cut to a whole number for both the test and the payment: 2.5 asks for 2
      // and takes 2.
      if (gm->GetGems() >= static_cast<int32_t>(price)) {
        gm->AddGems(-static_cast<int32_t>(price));
        paid = true;
      }
      break;
    case CostsType::BossPoints:
      // Compared as a price, taken whole: 2.5 needs 3 points and takes 2.
      if (price <= gm->GetEarnedBossPoints()) {
        gm->AddEarnedBossPoints(-static_cast<int32_t>(price));
        paid = true;
      }
      break;
    default:
      if (gm->GetGold() >= price) {
        gm->AddGold(-price);
        paid = true;
      }
      break;
  }
  if (!paid) {
    NotificationRequest r{NotificationType::NotEnoughCurrency};
    r.cost = currency;
    Notify(r);
    return false;
  }
  gm->notices.MarkStale(Shown::Currency);
  return true;
}

void Research::Unlock() {
  // The order of the tests matters: the cost check pays, so it may run only once the line is known
  // to be locked.
  if (IsUnlocked() || !ResearchCostChecks()) return;
  if (researchInstantly) {
    GetSaveManager()->SaveData(Key("Unlocked"), 1);
    // Raised after the save, so a listener that reads the flag already sees the line unlocked.
    if (ResearchManager* rm = GetResearchManager()) rm->UpgradeResearchOrSpell();
  } else {
    StartResearch();
  }
  Recalculate();
  Stale({Shown::Research, Shown::Spells, Shown::Mines});
}

void Research::Upgrade() {
  // As in Unlock, the paying test comes last, so a locked or maxed line is never charged.
  if (!IsUnlocked() || IsMaxLevel() || !ResearchCostChecks()) return;
  if (researchInstantly) {
    SetLevel(GetLevel() + 1);
    // Must follow SetLevel, because the achievement is given the level read back from the save.
    CheckResearchForAchievement();
    if (ResearchManager* rm = GetResearchManager()) rm->UpgradeResearchOrSpell();
  } else {
    StartResearch();
  }
  Recalculate();
  Stale({Shown::Research, Shown::Spells, Shown::Mines});
}

void Research::StartResearch() {
  // The time is read before anything completes, since completion raises the level and would pick
  // the next entry of the table.
  const int32_t t = GetResearchTotalTime();
  SetCurrentResearchTime(t);
  // A countdown halved to nothing (1 s) would never tick: it is done at once.
  if (t <= 0) ResearchCompleted();
}

void Research::ReduceResearchTimer(int32_t n) {
  if (researchInstantly) return;
  const int32_t left = GetCurrentResearchTime();
  // An idle or finished line stops here, so it cannot complete a second time when the ticks go on.
  // It also means the subtraction below starts from at least 1 and cannot overflow, even for the
  // largest n.
  if (left <= 0) return;
  // The saved value may end below 0: 5 seconds left and 8 away store -3. The surplus is not
  // carried over, so one call completes at most one level.
  SetCurrentResearchTime(left - n);
  if (left - n <= 0) ResearchCompleted();
}

void Research::ResearchCompleted() {
  // The flag tells the two uses of the countdown apart: on an unlocked line it was an upgrade, on
  // a locked one the unlock itself.
  if (IsUnlocked()) {
    SetLevel(GetLevel() + 1);
    if (ResearchManager* rm = GetResearchManager()) rm->UpgradeResearchOrSpell();
    CheckResearchForAchievement();
  } else {
    GetSaveManager()->SaveData(Key("Unlocked"), 1);
    if (ResearchManager* rm = GetResearchManager()) rm->UpgradeResearchOrSpell();
  }
  if (MessageManager* messages = GetMessageManager()) messages->RequestNewMessage(researchName + " Complete");
  Recalculate();
  Stale({Shown::Research, Shown::Spells, Shown::Mines});
}

double Research::GetBonusAmount(bool evil) const {
  const bool matches = bonusType == BonusType::BothArmies ||
                       (evil ? bonusType == BonusType::EvilArmy : bonusType == BonusType::GoodArmy);
  // A line of the other army gives 0, and so does a locked line, through GetEffectValue(false).
  return matches ? GetEffectValue(false) : 0.0;
}

void Research::Reset() {
  SetLevel(0);
  GetSaveManager()->SaveData(Key("Unlocked"), 0);
}

void Research::CheckResearchForAchievement() const {
  if (achievementID == AchievementID::None) return;
  if (AchievementManager* a = GetAchievementManager()) a->CompleteAchievement(achievementID, GetLevel());
}

// --- Spells -----------------------------------------------------------------------------

int32_t Research::GetCoolDown() const { return GetSaveManager()->GetSaveData(Key("CoolDown")); }
void Research::SetCoolDown(int32_t n) { GetSaveManager()->SaveData(Key("CoolDown"), n); }
void Research::ReduceCooldown(int32_t n) {
  const int32_t c = GetCoolDown();
  // Stops at 0, unlike the research countdown, whose saved value may go negative.
  if (c > 0) SetCoolDown(std::max(0, c - n));
}

// --- Texts ------------------------------------------------------------------------------

std::string Research::GetDesc() const {
  using R = ResearchID;
  // Read for display, so the shop can describe a line that is still locked.
  const double e = GetEffectValue(true);
  const std::string E = General(e);
  switch (researchID) {
    case R::GoodSpellFireBall: return "发射一个巨大的火球对单个敌人造成 " + FormatNumberN(e, 0) + "% 总伤害.";
    case R::GoodSpellThunder: return "召唤风暴并施放 " + FormatNumberN(e, 0) + " 雷电。 雷电造成 200% 的总伤害。";
    case R::GoodSpellFrost: return "将世界冰冻，冻结所有敌人" + Duration(e, fontSize) + " 冰冻的敌人受到 x2 伤害";
    case R::EvilSpellAutoTap:
      return "麦克斯利用他内心的怒火，每秒进行 " + E + " 次自动攻击，持续 " +
             General(10 + ArmyBonus(BonusID::BonusFrenzyLength)) + "<size=25>s</size>.";
    case R::EvilSpellSoulBlast: return "为你的军队中的每个成员发射一个灵魂。 每个灵魂占 " + E + "% 总伤害";
    case R::EvilSpellGiant: return "把麦克斯变成巨人。 增加点击的100%总伤害。 持续 " + Duration(e, fontSize) + "。";
    case R::GoodHomeGreatHall: return "击败BOSS获得的金币+" + E + "%";
    case R::GoodHomeKitchens: return "雇佣兵伤害+" + E + "%";
    case R::GoodHomeTreasury: return "所有金币的获得+" + E + "%，耶!";
    case R::GoodHomeThroneRoom: return "一场战斗的胜利奖励成为 " + E + "% 心。";
    case R::GoodHomeCourtyard: return "总伤害+" + E + "%";
    case R::GoodHomePortal: return "以 " + E + " 米重新开始游戏。";
    case R::EvilHomeDungeons: return "+" + FormatNumberN(e, 0) + "% 的几率造成致命一击";
    case R::EvilHomeCrypts: return "所有金币的获得+" + E + "%";
    case R::EvilHomeAltar: return "+" + E + "% 的几率释放随机诅咒";
    case R::EvilHomeSecretChamber: return "一场战斗的胜利奖励变为 " + E + "% 骷髅头。";
    case R::EvilHomeSpikeTrap: return "点击造成伤害+" + E + "%";
    case R::EvilHomeBattleArena: return "英雄初始等级变为 " + E + "。";
    case R::EvilHomeCannon: return "城墙上的大炮每 30 到 49 秒开火一次。 一发炮弹造成英雄军队 2,000% 的总伤害。";
    // For the three soldier lines the effect is an interval in seconds, the same value
    // SoldierRoutine waits, and not a percentage.
    case R::GoodArmyArchers: return "他每 " + E + " 秒发射一次箭。 一支箭会造成 25% 的总伤害。";
    case R::GoodArmyPotioneers: return "她每 " + E + " 秒投掷一次药水。 药水造成 150% 的总伤害";
    case R::GoodArmyCatapulteers: return "他每 " + E + " 秒投射一次石头。 一块石头会造成 1,000% 的总伤害。";
    case R::GoodArmyFireArrows: return "弓箭手射出火焰箭。 箭的伤害+" + E + "%";
    case R::GoodArmyStrongPotions: return "药剂师的药水伤害+" + E + "%";
    case R::GoodArmyHeavyRocks: return "投石手的石头伤害+" + E + "%";
    case R::EvilCursesPoison: return E + "% 的几率在点击的时候触发中毒，中毒每秒造成 200% 的总伤害。";
    case R::EvilCursesSheep: return E + "% 的几率在点击的时候“变羊”, 降低敌人生命值 25% 。";
    case R::EvilCursesFreeze: return E + "% 的几率在点击的时候冰冻敌人。冰冻的敌人受到双倍伤害";
    case R::EvilCursesSoulSplit: return "灵魂爆破的灵魂伤害+" + E + "%";
    case R::EvilPitsMineGold: return "囚犯是我的……受到鼓励时。 他们在金矿中获得的黄金增加" + E + "%.";
    case R::EvilPitsEnemyGold: return "杀死敌人获得的金币增加 " + E;
    case R::EvilPitsMineSpeed: return "事实证明，人类的矿井需要更好地被锁起来。 将两次采矿时间减少 50%。";
    case R::GoodLabSpellCooldown: return "通过时间和空间来减少法术冷却时间 -" + E + "%.";
    case R::GoodLabBossTime: return "发展慢速技术。BOSS战持续时间延长 " + Duration(e, fontSize) + " 。";
    case R::GoodLabResearch: return "聘请另一位研究人员。 所有研究和雇用时间减半。";
    case R::GoodLabFireball: return "火球术的伤害+" + E + "%";
    case R::GoodLabThunderbolt: return "雷电的伤害+" + E + "%";
    // An ID without a text shows an empty description.
    default: return "";
  }
}

std::string Research::GetNext() const {
  using R = ResearchID;
  // Comes first because GetNextEffectValue gives 0 for a maxed line, which would otherwise be
  // shown as the next effect.
  if (IsMaxLevel()) return "最高级";
  // An always-unlocked line at level 0 has not been hired yet, so it offers the hiring instead of
  // a next value. FireSoldier treats level 0 the same way.
  if (alwaysUnlocked && GetLevel() == 0) return researchID == R::EvilPitsMineGold ? "Capture" : "雇佣";
  if (!IsUnlocked()) return "解锁";
  const double n = GetNextEffectValue();
  const std::string next = "下一个: ";
  switch (researchID) {
    case R::GoodSpellFireBall: return next + FormatNumberN(n, 0) + "%";
    case R::GoodSpellThunder: return next + General(n) + " bolts";
    case R::GoodSpellFrost:
    case R::EvilSpellGiant: return next + Duration(n, fontSize);
    // Trunc drops the fraction without rounding: 2.9 shows as 2.
    case R::EvilSpellAutoTap: return next + Trunc(n) + " a sec";
    case R::EvilSpellSoulBlast: return next + Trunc(n) + "%";
    case R::GoodArmyArchers:
    case R::GoodArmyPotioneers:
    case R::GoodArmyCatapulteers:
    case R::GoodLabBossTime: return next + Duration(n, fontSize);
    case R::GoodHomeThroneRoom:
    case R::EvilHomeSecretChamber: return next + Trunc(n) + "%";
    case R::GoodHomeGreatHall:
    case R::GoodHomeKitchens:
    case R::GoodHomeTreasury:
    case R::GoodHomeCourtyard:
    case R::GoodHomePortal:
    case R::EvilHomeCrypts:
    case R::EvilHomeAltar:
    case R::EvilHomeSpikeTrap:
    case R::EvilHomeBattleArena:
    case R::EvilPitsMineGold:
    case R::EvilPitsEnemyGold:
    case R::GoodArmyFireArrows:
    case R::GoodArmyStrongPotions:
    case R::GoodArmyHeavyRocks:
    case R::EvilCursesSoulSplit:
    case R::GoodLabFireball:
    case R::GoodLabThunderbolt: return next + "+" + Trunc(n) + "%";
    case R::EvilHomeDungeons: return next + "+" + FormatNumberN(n, 0) + "%";
    case R::EvilCursesPoison:
    case R::EvilCursesSheep:
    case R::EvilCursesFreeze: return next + FormatNumberN(n, 1) + "%";
    case R::GoodLabSpellCooldown: return next + "-" + Trunc(n) + "%";
    default: return next;
  }
}

// --- The manager ------------------------------------------------------------------------

void ResearchManager::Initialize() {
  // Cleared first so that a second call does not list the lines twice. Null room entries are left
  // out, which is why the loops over allResearch use their pointers unchecked.
  allResearch.clear();
  for (const auto* room : {&homeGood, &homeEvil, &armyGood, &cursesEvil, &labGood, &pitsEvil})
    for (Research* r : *room)
      if (r) allResearch.push_back(r);
  // Each soldier line gets a routine of its own, so their intervals run independently.
  StartRoutine("ArchersRoutine", SoldierRoutine(ResearchID::GoodArmyArchers));
  StartRoutine("PotioneersRoutine", SoldierRoutine(ResearchID::GoodArmyPotioneers));
  StartRoutine("CatapulteersRoutine", SoldierRoutine(ResearchID::GoodArmyCatapulteers));
  StartRoutine("MineRoutine", MineRoutine());
  StartRoutine("ResearchCountdownRoutine", ResearchCountdownRoutine());
  StartRoutine("CannonRoutine", CannonRoutine());
}

// Finds only lines in one of the rooms gathered by Initialize; before that call it gives null for
// any ID.
Research* ResearchManager::FindResearchByID(ResearchID id) const {
  for (Research* r : allResearch)
    if (r->researchID == id) return r;
  return nullptr;
}

// Lines of both armies are passed on; GetBonusAmount gives 0 for those that do not serve this one.
void ResearchManager::CalculateBonuses(bool evil) {
  GameManager* gm = GetGameManager();
  if (!gm || !gm->bonusManager) return;
  for (const Research* r : allResearch)
    if (r->bonusID != BonusID::None) gm->bonusManager->IncreaseBonusAmount(r->bonusID, r->GetBonusAmount(evil), evil);
}

// One gem for each started 180 seconds, at least one: 180 seconds left cost 1 gem, 181 cost 2, 360
// cost 2 and 361 cost 3. The -1 is what keeps a full 180 from starting the next step.
int32_t ResearchManager::CalculateGemCost(const Research* research) {
  if (!research) return 1;
  const double left = research->GetCurrentResearchTime();
  return std::max(1, static_cast<int32_t>(std::trunc((left - 1.0) / 180.0)) + 1);
}

bool ResearchManager::SpeedResearch(Research* research) {
  GameManager* gm = GetGameManager();
  // A line with no countdown running is turned away here, before any gems are taken.
  if (!gm || !research || research->DoesResearchInstantly() || !research->IsResearching()) return false;
  const int32_t price = CalculateGemCost(research);
  if (gm->GetGems() < price) {
    NotificationRequest r{NotificationType::NotEnoughCurrency};
    r.cost = CostsType::Gems;
    gm->notices.ShowNotification(r);
    return false;
  }
  gm->AddGems(-price);
  // Taking off the whole remainder leaves exactly 0, which completes the research through the same
  // path as a normal tick.
  research->ReduceResearchTimer(research->GetCurrentResearchTime());
  gm->notices.MarkStale({Shown::Currency, Shown::Research});
  return true;
}

void ResearchManager::AdjustForOfflineTime(double seconds) {
  if (!(seconds > 0)) return;  // a clock set back (or no time away) runs nothing down
  // Capped before the cast, because converting a double beyond the int range is undefined.
  const int32_t n = static_cast<int32_t>(std::min(seconds, 2147483647.0));
  // The mines have no floor: a mine ready for a long time stays ready.
  SaveGemMineTime(static_cast<int32_t>(std::max<int64_t>(INT32_MIN, int64_t{GetGemMineTime()} - n)));
  // Subtracted in 64 bits and held at the lowest int: a stored -2,000,000,000 less 1,000,000,000
  // would not fit and stays at -2,147,483,648.
  SaveGoldMineTime(static_cast<int32_t>(std::max<int64_t>(INT32_MIN, int64_t{GetGoldMineTime()} - n)));
  if (SpellManager* spells = GetSpellManager()) spells->AdjustForOfflineTime(seconds);
  // Each line gets the full time away, and any that runs out completes here with its message.
  for (Research* r : allResearch) r->ReduceResearchTimer(n);
  if (GameManager* gm = GetGameManager()) gm->notices.MarkStale({Shown::Research, Shown::Mines, Shown::Spells});
}

const std::vector<Research*>* ResearchManager::ActiveRoom() const {
  const Location* l = GetLocation();
  if (!l) return nullptr;
  const bool evil = InVillainMode();
  using L = LocationID;
  // The location picks the kind of room, and the army in play picks the side within it. On the
  // main location the room is the spell list, which belongs to the spell manager.
  switch (l->locationID) {
    case L::GoodMain:
    case L::EvilMain: {
      const SpellManager* spells = GetSpellManager();
      return spells ? (evil ? &spells->evilSpells : &spells->goodSpells) : nullptr;
    }
    case L::GoodHome:
    case L::EvilHome: return evil ? &homeEvil : &homeGood;
    case L::GoodBarracks:
    case L::EvilCurses: return evil ? &cursesEvil : &armyGood;
    case L::GoodLab:
    case L::EvilPit: return evil ? &pitsEvil : &labGood;
    default: return nullptr;
  }
}

Research* ResearchManager::GetActiveResearchByOrder(int32_t number) const {
  const auto* room = ActiveRoom();
  // Orders count from 0; a number outside the room, or a location without a room, gives null.
  if (!room || number < 0 || number >= static_cast<int32_t>(room->size())) return nullptr;
  return (*room)[static_cast<size_t>(number)];
}

int32_t ResearchManager::GetActiveResearchNumber() const {
  const Location* l = GetLocation();
  if (l && (l->locationID == LocationID::GoodMain || l->locationID == LocationID::EvilMain)) {
    const SpellManager* spells = GetSpellManager();
    return spells ? spells->GetAcitveSpellNumber() : 0;
  }
  const auto* room = ActiveRoom();
  // One less than the size of the room, so a room of 5 entries reports 4; an empty one stays at 0.
  // GetActiveResearchByOrder still accepts the last index.
  return room ? std::max(0, static_cast<int32_t>(room->size()) - 1) : 0;
}

Research* ResearchManager::GetResearchByOrder(int32_t number, const std::vector<Research*>& good,
                                              const std::vector<Research*>& evil) const {
  const auto& list = InVillainMode() ? evil : good;
  if (number < 0 || number >= static_cast<int32_t>(list.size())) return nullptr;
  return list[static_cast<size_t>(number)];
}

int32_t ResearchManager::GetResearchNumber(const std::vector<Research*>& good, const std::vector<Research*>& evil) const {
  const auto& list = InVillainMode() ? evil : good;
  return std::max(0, static_cast<int32_t>(list.size()) - 1);
}

void ResearchManager::UpgradeResearchOrSpell() { upgradeResearchOrSpell.Raise(); }

// --- Routines ---------------------------------------------------------------------------

Routine ResearchManager::ResearchCountdownRoutine() {
  for (;;) {
    co_await Wait(1.0);
    bool counting = false;
    for (Research* r : allResearch) {
      // Looked at before the timer is reduced, so the tick that brings a line to 0 still counts as
      // counting.
      counting = counting || (!r->DoesResearchInstantly() && r->IsResearching());
      r->ReduceResearchTimer(1);
    }
    // The open tab's time texts follow the countdowns (a line that finished marked the
    // research itself).
    if (GameManager* gm = GetGameManager(); gm && counting) gm->notices.MarkStale(Shown::ResearchTime);
  }
}

Routine ResearchManager::SoldierRoutine(ResearchID line) {
  for (;;) {
    Research* r = FindResearchByID(line);
    // The wait is read anew each time, so a level-up changes the next interval; a line
    // that is missing or has no interval checks again after a second.
    const double wait = r ? r->GetEffectValue(false) : 0.0;
    // One second stands in for a missing interval; a wait of 0 would make the loop spin.
    co_await Wait(wait > 0 ? wait : 1.0);
    // Uses the interval from before the wait, so a line unlocked during it fires only after its
    // first full interval. FireSoldier checks army, location and target at the time of the shot.
    if (r && wait > 0) FireSoldier(*r);
  }
}

// Clones the prefab at its starting point and then sends it off. Gives null without a prefab, and
// also when the clone has no Projectile, though that clone still counts in shotsFired.
Projectile* ResearchManager::Launch(Projectile* original, Vec3 from, Vec3 aim, double damage) {
  if (!original) return nullptr;
  GameObject* o = scene().Instantiate(original->gameObject(), from);
  auto* p = o->GetComponent<Projectile>();
  if (p) p->Initialize(aim, damage);
  ++shotsFired;
  return p;
}

void ResearchManager::FireSoldier(Research& line) {
  // The level is checked here because an always-unlocked line has an interval even at level 0,
  // before anyone is hired.
  if (line.GetLevel() <= 0 || InVillainMode() || !IsMainLocation()) return;
  EntityManager* em = GetEntityManager();
  EnemyEntity* target = em ? em->GetFirstActiveEnemy() : nullptr;
  if (!target) return;
  const double dps = em->GetTotalDPS(false);
  const double army = ArmyBonus(BonusID::BonusArmyDamage) / 100.0;
  Projectile* missile = nullptr;
  double damage = 0;
  // The sideways spread around the target; the archers widen the upper end to 1.0 below.
  float lowX = -0.2f, highX = 0.0f;
  switch (line.researchID) {
    case ResearchID::GoodArmyArchers: {
      const double fire = ArmyBonus(BonusID::BonusFireArrows);
      // Fire arrows need both the bonus and their prefab. Without the prefab plain arrows fly, and
      // the fire bonus still counts in the damage.
      missile = fire > 0 && fireArrows ? fireArrows : arrows;
      // The bonuses are summed before multiplying. With 1000 damage per second, army 20, archer 30
      // and fire 50, the shot deals 1000 x 0.25 x 2.0 = 500.
      damage = dps * 0.25 * (1 + army + ArmyBonus(BonusID::BonusArcherDamage) / 100.0 + fire / 100.0);
      highX = 1.0f;
      break;
    }
    case ResearchID::GoodArmyPotioneers:
      missile = potion;
      damage = dps * 1.5 * (1 + army + ArmyBonus(BonusID::BonusPotioneerDamage) / 100.0);
      break;
    case ResearchID::GoodArmyCatapulteers:
      missile = rocks;
      // The factor 10 is the 1,000% of the line's description, before bonuses.
      damage = dps * 10 * (1 + army + ArmyBonus(BonusID::BonusCatapulteerDamage) / 100.0);
      break;
    default: return;
  }
  // Shots start at a random point with x from -10 to -8 and y from 1 to 2, on the opposite side
  // from the cannon.
  const Vec3 from{-10.0f + random().Range(0.0f, 2.0f), 1.0f + random().Range(0.0f, 1.0f), 0};
  Vec3 aim = target->gameObject().Position();
  aim.x += random().Range(lowX, highX);
  aim.y -= 0.1f;
  Launch(missile, from, aim, damage);
}

Routine ResearchManager::CannonRoutine() {
  for (;;) {
    co_await Wait(30.0 + random().Range(0, 20));
    // A failed check goes back to a full new wait, so a shot missed for lack of the army, place or
    // target is not made up later.
    if (!InVillainMode() || !IsMainLocation() || ArmyBonus(BonusID::BonusCannonball) <= 0) continue;
    EntityManager* em = GetEntityManager();
    EnemyEntity* target = em ? em->GetFirstActiveEnemy() : nullptr;
    if (!target) continue;
    const Vec3 from{8.0f + random().Range(0.0f, 2.0f), 1.0f + random().Range(0.0f, 1.0f), 0};
    Vec3 aim = target->gameObject().Position();
    aim.x += random().Range(-0.2f, 0.0f);
    aim.y -= 0.1f;
    // The cannon carries twenty times the Good army's damage, whichever army fires it.
    Launch(cannonball, from, aim, 20.0 * em->GetTotalDPS(false));
  }
}

// --- Mines ------------------------------------------------------------------------------

int32_t ResearchManager::GetGoldMineTime() const { return GetSaveManager()->GetSaveData("GoldMineTime"); }
void ResearchManager::SaveGoldMineTime(int32_t n) {
  GetSaveManager()->SaveData("GoldMineTime", n);
  Stale({Shown::Mines});
}
int32_t ResearchManager::GetGemMineTime() const { return GetSaveManager()->GetSaveData("GemMineTime"); }
void ResearchManager::SaveGemMineTime(int32_t n) {
  GetSaveManager()->SaveData("GemMineTime", n);
  Stale({Shown::Mines});
}

int32_t ResearchManager::GoldMineWait() const {
  // Any bonus above 0 halves the wait; a larger one does not shorten it further.
  return ArmyBonus(BonusID::BonusMineLength) > 0 ? kGoldMineWait / 2 : kGoldMineWait;
}
int32_t ResearchManager::GemMineWait() const {
  return ArmyBonus(BonusID::BonusMineLength) > 0 ? kGemMineWait / 2 : kGemMineWait;
}

bool ResearchManager::CollectGoldMine() {
  GameManager* gm = GetGameManager();
  // Ready at 0 or below. Time away can leave the value far negative, but it yields a single load,
  // and the next wait starts from the full length.
  if (!gm || GetGoldMineTime() > 0) return false;
  SaveGoldMineTime(GoldMineWait());
  gm->AddGold(gm->GetGoldForMine());
  gm->notices.MarkStale({Shown::Mines, Shown::Currency});
  gm->notices.PlaySound("coin");
  return true;
}

bool ResearchManager::CollectGemMine() {
  GameManager* gm = GetGameManager();
  if (!gm || GetGemMineTime() > 0) return false;
  // The wait is restarted before the gems are added, so a second call straight away finds the mine
  // busy.
  SaveGemMineTime(GemMineWait());
  gm->AddGems(kGemMineLoad);
  gm->notices.MarkStale({Shown::Mines, Shown::Currency});
  gm->notices.PlaySound("gems");
  return true;
}

Routine ResearchManager::MineRoutine() {
  for (;;) {
    co_await Wait(1.0);
    // A tick moves only the countdowns: the mine tab re-reads their time and whether they
    // collect (a collection or a faster mine marks the mines themselves).
    bool ticked = false;
    for (bool gem : {true, false}) {
      const int32_t t = gem ? GetGemMineTime() : GetGoldMineTime();
      if (t <= 0) continue;
      // Written straight to the save, because the Save...MineTime methods would mark the whole
      // mine display stale every second.
      GetSaveManager()->SaveData(gem ? "GemMineTime" : "GoldMineTime", t - 1);
      ticked = true;
    }
    if (GameManager* gm = GetGameManager(); gm && ticked) gm->notices.MarkStale(Shown::MineTime);
  }
}

// --- Curses -----------------------------------------------------------------------------

void ResearchManager::RollCurses(EnemyEntity& enemy) {
  // The curse bonus is a percentage added to each curse's own chance. The three curses roll
  // separately, so one call can trigger several of them.
  const double curses = ArmyBonus(BonusID::BonusChanceOfCurses) / 100.0;
  if (Research* sheep = FindResearchByID(ResearchID::EvilCursesSheep); sheep && sheep->IsUnlocked()) {
    const int32_t r = random().Range(0, 100);
    // The bonuses scale the base chance instead of adding points: a base of 5 with bonuses of 20
    // and 40 gives 5 x 1.6 = 8.
    const double chance =
        sheep->GetEffectValue(false) * (1 + curses + ArmyBonus(BonusID::BonusChanceOfSheep) / 100.0);
    // The comparison is strict, so a chance of 8 succeeds on rolls 0 to 7 and a chance of 0 never
    // does. Of the three curses, this is the one that spares bosses here.
    if (!enemy.IsBoss() && chance > r) enemy.BecomeSheep();
  }
  if (Research* poison = FindResearchByID(ResearchID::EvilCursesPoison); poison && poison->IsUnlocked()) {
    const int32_t r = random().Range(0, 100);
    // Poison uses the general curse bonus alone; its own bonus goes into the damage, not the
    // chance.
    if (poison->GetEffectValue(false) * (1 + curses) > r) {
      const EntityManager* em = GetEntityManager();
      const double dps = em ? em->GetTotalDPS(true) : 0.0;
      // Based on the Evil army's damage: 100 per second with a poison bonus of 50 passes 2 x 100 x
      // 1.5 = 300.
      enemy.PoisonEnemy(6, 2.0 * dps * (1 + ArmyBonus(BonusID::BonusPoisonDamage) / 100.0));
    }
  }
  if (Research* freeze = FindResearchByID(ResearchID::EvilCursesFreeze); freeze && freeze->IsUnlocked()) {
    const int32_t r = random().Range(0, 100);
    if (freeze->GetEffectValue(false) * (1 + curses) > r) enemy.SetFrozen(false);
  }
}

}  // namespace hs
