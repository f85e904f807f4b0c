/*
 * Runs a hero's progress, damage and behaviour on screen, both on the road and in the battle
 * between the armies. Level, rank, hire, purchase and look live in the save under keys made from
 * the hero's name, so a template and its copy on screen read the same values. Changes are saved
 * first, and then the bonuses, achievements and displays that read them back are refreshed.
 * GetDamage builds on that state, and AttackEnemy adds the factors that depend on the target
 * before hitting the first enemy. Enabling the object starts its attack loop; copies set up by
 * InitializeForBattle charge, play their attacks and fade instead.
 */
#include "combat/player_entity.h"

#include "progression/conversation_manager.h"

#include <algorithm>
#include <cmath>

#include "combat/cheat_id.h"
#include "combat/enemy_entity.h"
#include "combat/entity_manager.h"
#include "core/game_manager.h"
#include "core/save_manager.h"
#include "journey/bonus_manager.h"
#include "journey/level_manager.h"
#include "journey/location.h"
#include "platform/engine/random.h"
#include "platform/render/animator.h"
#include "platform/render/particles.h"
#include "progression/achievement_manager.h"
#include "progression/message_manager.h"
#include "progression/research.h"
#include "progression/spell_manager.h"

namespace hs {

namespace {

// The effect of a member's attack by its weapon (data/sound/catalogue.json).
std::string_view AttackSoundName(WeaponType weapon) {
  switch (weapon) {
    case WeaponType::None:
    case WeaponType::Sword: return "sword";
    case WeaponType::Bow: return "bow";
    case WeaponType::Staff: return "staff";
  }
  // A value outside the enum falls through the switch and gives an empty name.
  return {};
}

// m^n as the product of n factors of the float m widened to double (1 for n <= 0). Once
// the product is infinite it stays so: a damaged level cannot make this loop for long.
double Power(float m, int32_t n) {
  const double f = static_cast<double>(m);
  double r = 1.0;
  for (int32_t i = 0; i < n && std::isfinite(r); ++i) r *= f;
  return r;
}

// Without a game manager or bonus table the bonus is 0, which Percent turns into a factor of 1, so
// damage is left unchanged.
double Bonus(BonusID id) {
  GameManager* gm = GameManager::gameManager;
  return gm && gm->bonusManager ? gm->bonusManager->GetBonus(id) : 0.0;
}

// × (1 + value / 100) of a percent bonus.
double Percent(BonusID id) { return 1.0 + Bonus(id) / 100.0; }

// The same from the table of a named army.
double ArmyBonus(BonusID id, bool evil) {
  GameManager* gm = GameManager::gameManager;
  if (!gm || !gm->bonusManager) return 0.0;
  return evil ? gm->bonusManager->GetEvilBonus(id) : gm->bonusManager->GetGoodBonus(id);
}
double ArmyPercent(BonusID id, bool evil) { return 1.0 + ArmyBonus(id, evil) / 100.0; }

template <class T>
T At(const std::vector<T>& v, int32_t i) {
  // An index outside the table yields zero or an empty text, so rank tables of unequal length can
  // be read with the same index.
  return i >= 0 && i < static_cast<int32_t>(v.size()) ? v[static_cast<size_t>(i)] : T{};
}

}  // namespace

// The hero's enum name is part of the save format: GoodKnight with Level gives GoodKnightLevel.
// Renaming a member would cut it off from its saved progress.
std::string PlayerEntity::Key(std::string_view suffix) const {
  std::string k(EntityName(entityID));
  k += suffix;
  return k;
}

const PlayerEntity::StoreKeys& PlayerEntity::Keys() const {
  // The handles are built on first use and again when entityID differs from the one they were
  // built for; otherwise the object would go on using another hero's keys.
  if (keysOf_ != entityID || keys_.level.name().empty()) {
    keys_ = {PrefKey(Key("Level")), PrefKey(Key("Rank")), PrefKey(Key("Unlocked")), PrefKey(Key("Purchased")),
             PrefKey(Key("AltSkin"))};
    keysOf_ = entityID;
  }
  return keys_;
}

void PlayerEntity::Update() {
  if (battler) {
    Fade();
    // The lines close in while the battle is ordered and the fight has not begun.
    if (const LevelManager* lm = GetLevelManager()) BattleCharge(lm->charging, lm->battling);
    return;
  }
  // Growth: the scale closes the gap to growSize by the last frame's duration.
  Vec3& scale = transform().localScale;
  // The fraction is held to 1 so that a long frame lands on growSize and does not overshoot it. At
  // 0.1 a hero going from 1 to 2 reaches 1.1, then 1.19. SetToGrow and SetToShrink zero growTime,
  // so the first frame after them makes no step.
  const float f = std::clamp(growTime, 0.0f, 1.0f);
  scale = scale + (growSize - scale) * f;
  growTime = static_cast<float>(DeltaTime());
}

// --- Level and rank --------------------------------------------------------------------

int32_t PlayerEntity::GetLevel() const { return GetSaveManager()->GetCheckedCount(Keys().level); }

void PlayerEntity::SetLevel(int32_t amount) {
  GetSaveManager()->SaveData(Keys().level.name(), amount);
  if (Notices* n = GetNotices()) n->MarkStale(Shown::Heroes);
  // This reads the level back from the save, so it has to follow SaveData.
  CheckLevelAchievement();
}

int32_t PlayerEntity::GetRankNumber() const { return GetSaveManager()->GetSaveData(Keys().rank); }

void PlayerEntity::SetRankNumber(int32_t amount) {
  GetSaveManager()->SaveData(Keys().rank.name(), amount);
  if (Notices* n = GetNotices()) n->MarkStale(Shown::Heroes);
  // CalculateBonus adds up the ranks reached, so the table is out of date as soon as a new rank is
  // saved.
  if (GameManager* gm = GetGameManager(); gm && gm->bonusManager) gm->bonusManager->CalculateBonuses();
}

// A saved rank outside the hero's table is brought to its nearest end: 9 with five ranks gives 4.
// A hero without ranks gives 0.
int32_t PlayerEntity::CurrentRank() const { return std::clamp(GetRankNumber(), 0, std::max(0, RankCount() - 1)); }

int32_t PlayerEntity::GetRankLevelRequirement(int32_t i) const { return At(ranksLevel, i); }
double PlayerEntity::GetRankGoldCost(int32_t i) const { return At(ranksGoldCost, i); }
double PlayerEntity::GetRankBonusAmount(int32_t i) const { return At(ranksBonusAmount, i); }

bool PlayerEntity::CanRankUp() const {
  const int32_t r = CurrentRank();
  if (r + 1 >= RankCount()) return false;
  // The saved level starts at 0 while requirements count from 1, so a requirement of 10 is met at
  // a saved level of 9.
  return GetLevel() + 1 >= GetRankLevelRequirement(r + 1) && GetGameManager()->GetGold() >= GetRankGoldCost(r + 1);
}

void PlayerEntity::RankUp() {
  GameManager* gm = GetGameManager();
  const int32_t r = CurrentRank();
  if (r >= RankCount() - 1) return;
  // The same conditions as in CanRankUp, tested one by one so that the player is told which is
  // missing. The level comes first: when both fall short, only its notice is shown.
  if (GetLevel() + 1 < GetRankLevelRequirement(r + 1)) {
    if (Notices* n = GetNotices()) n->ShowNotification(NotificationType::RankLevel);
    return;
  }
  const double price = GetRankGoldCost(r + 1);
  if (gm->GetGold() < price) {
    if (Notices* n = GetNotices()) n->ShowNotification(NotificationRequest::NotEnough(CostsType::Gold));
    return;
  }
  gm->AddGold(-price);
  SetRankNumber(r + 1);
}

std::string PlayerEntity::GetRankDescription(int32_t offset) const {
  // The saved rank is used unclamped here. An offset of 1 gives the next rank's text, and past the
  // last rank the result is empty.
  return At(ranksDescription, GetRankNumber() + offset);
}

std::string PlayerEntity::GetAllRankDescription() const {
  const int32_t r = GetRankNumber();
  std::string out;
  // Entry 0 is the starting rank and is left out. Ranks already reached are wrapped in a colour
  // tag, later ones stay plain.
  for (int32_t j = 1; j < static_cast<int32_t>(ranksDescription.size()); ++j) {
    if (j > 1) out += "\n";
    const std::string& line = ranksDescription[static_cast<size_t>(j)];
    out += j <= r ? "<color=#3BFF85FF>" + line + "</color>" : line;
  }
  return out;
}

void PlayerEntity::CalculateBonus() const {
  if (!IsUnlocked()) return;
  BonusManager* bonuses = GetGameManager()->bonusManager;
  if (!bonuses) return;
  const int32_t r = CurrentRank();
  // Ranks add up and do not replace one another: a hero at rank 3 contributes the bonuses of ranks
  // 1, 2 and 3. The hero's own evil flag names the army whose table receives them.
  for (int32_t j = 1; j <= r; ++j) bonuses->IncreaseBonusAmount(At(ranks, j), GetRankBonusAmount(j), evil);
}

// --- Hired and bought -------------------------------------------------------------------

bool PlayerEntity::IsUnlocked() const { return GetSaveManager()->GetSaveData(Keys().unlocked) == 1; }

bool PlayerEntity::IsPlayerPurchased() const {
  // A false purchased field marks a premium hero, which counts as bought only once the flag is in
  // the save. Other heroes need no saved flag, so PurchasePlayer writes nothing for them.
  return purchased || GetSaveManager()->GetSaveData(Keys().purchased) != 0;
}

void PlayerEntity::PurchasePlayer() {
  if (!purchased) GetSaveManager()->SaveData(Keys().purchased.name(), 1);
}

// --- Damage -----------------------------------------------------------------------------

double PlayerEntity::GetDPSModifierForPremium() const {
  const EntityManager* em = GetEntityManager();
  const double t = em ? em->GetTotalDPSWithoutPurchase(evil) : 0.0;
  // A premium hero takes a share of its army's total that grows with its level: half at level 0,
  // all of it at level 50. With a total of 1000, level 10 and attackSpeed 2, the result is 1000 ×
  // 0.6 / 2 + 10 = 310.
  const float share = static_cast<float>(GetLevel() + 50) / 100.0f;
  return t * static_cast<double>(share) / static_cast<double>(attackSpeed) + 10.0;
}

double PlayerEntity::GetDamage() const {
  // Premium heroes leave here, so none of the factors below apply to them directly.
  if (!purchased) return GetDPSModifierForPremium();
  GameManager* gm = GetGameManager();
  // Every factor comes from the hero's own army (its bonus table, quest level, distance),
  // so that each army's damage is its own whichever army is played: the battle between
  // them compares the two.
  const bool evilArmy = evil;
  const int32_t level = GetLevel();
  // Each level multiplies the base by 1.23: a base of 5 at level 10 gives about 39.6. The swap and
  // prestige parts are added together before they multiply, so 0.5 and 0.5 double the damage.
  double d = baseDamage * Power(1.23f, level) * (1.0 + gm->GetSwapModifier() + gm->GetPrestigeDPSBonus());
  if (main) {
    const EntityManager* em = GetEntityManager();
    const double t = em ? em->GetTotalDPS(evilArmy) : 0.0;
    // A tap also carries 4% of the army's total plus 0.04% per level. With a total of 10000 and
    // level 50 that is 400 + 200 = 600.
    d += t / 25.0 + (t / 2500.0) * level;
    // The tap bonus comes before the giant's addition and so does not enlarge it; the race,
    // gender, class and look factors further down do.
    d *= ArmyPercent(BonusID::BonusTapDamage, evilArmy);
    // The giant adds the army's damage per second to each tap.
    if (const SpellManager* spells = GetSpellManager(); spells && spells->IsSpellActive(ResearchID::EvilSpellGiant)) d += t;
  } else {
    // The quest manager's damage level of the army in play, 0.15 per level.
    // (Read for every hero on every total of the army's damage: through key handles.)
    static const PrefKey kQuestLevel[2]{PrefKey("GoodQuestDPSBoost"), PrefKey("EvilQuestDPSBoost")};
    static const PrefKey kBoostTime("DPSTime");
    const int32_t questLevel = GetSaveManager()->GetSaveData(kQuestLevel[evilArmy ? 1 : 0]);
    const double quest = static_cast<double>(0.15f * static_cast<float>(questLevel));
    // The damage bonus and the quest share are summed into one factor: a bonus of 50 and quest
    // level 2 give 1 + 0.5 + 0.3 = 1.8.
    d *= 1.0 + ArmyBonus(BonusID::BonusDPS, evilArmy) / 100.0 + quest;
    if (GetSaveManager()->GetSaveData(kBoostTime) > 0) d *= 1.5;  // the advert damage boost runs
  }
  // Race, gender and class each multiply the result in turn. A female goblin with bonuses of 20
  // and 10 gets 1.2 × 1.1 = 1.32; values without a case change nothing.
  switch (race) {
    case CreatureRace::Goblin: d *= ArmyPercent(BonusID::BonusGoblinDamage, evilArmy); break;
    case CreatureRace::Orc: d *= ArmyPercent(BonusID::BonusOrcDamage, evilArmy); break;
    case CreatureRace::Undead: d *= ArmyPercent(BonusID::BonusUndeadDamage, evilArmy); break;
    default: break;
  }
  switch (gender) {
    case CreatureGender::Female: d *= ArmyPercent(BonusID::BonusGirlPower, evilArmy); break;
    case CreatureGender::Male: d *= ArmyPercent(BonusID::BonusBoyPower, evilArmy); break;
    default: break;
  }
  switch (creatureClass) {
    case CreatureClass::Melee: d *= ArmyPercent(BonusID::BonusMelee, evilArmy); break;
    case CreatureClass::Ranged: d *= ArmyPercent(BonusID::BonusRanger, evilArmy); break;
    case CreatureClass::Magic: d *= ArmyPercent(BonusID::BonusMagic, evilArmy); break;
    default: break;
  }
  if (const AltSkin* look = GetActiveAltSkin()) d *= static_cast<double>(1.0f + look->bonusDamage / 100.0f);
  // The hero's own army's distance decides, so an army that is not being played keeps this boost
  // if it has come far enough.
  if ((evilArmy ? gm->evilDistance : gm->goodDistance) >= 600.0) d *= ArmyPercent(BonusID::SnowZoneBoost, evilArmy);
  return d;
}

// --- Prices and purchases ------------------------------------------------------------------

double PlayerEntity::GetUpgradeCost() const { return baseUnlockCost * 0.5 * Power(main ? 1.28f : 1.30f, GetLevel()); }

void PlayerEntity::Upgrade() {
  GameManager* gm = GetGameManager();
  // The price depends on the level, so it is fixed before SetLevel raises it. For a hero other
  // than the main one with an unlock cost of 100, level 2 costs 100 × 0.5 × 1.3 × 1.3 = 84.5.
  const double price = GetUpgradeCost();
  if (gm->GetGold() < price) return;
  gm->AddGold(-price);
  SetLevel(SaveManager::AddSaturated(GetLevel(), 1));
}

void PlayerEntity::Unlock(bool withGems) {
  // A hero is hired once: asking again must not take the price a second time.
  if (IsUnlocked()) return;
  GameManager* gm = GetGameManager();
  if (withGems) {
    if (gm->GetGems() < gemCost) {
      if (Notices* n = GetNotices()) n->ShowNotification(NotificationRequest::NotEnough(CostsType::Gems));
      return;
    }
    gm->AddGems(-gemCost);
  } else {
    // Unlike the gem path above, a lack of gold ends the call without a notice.
    if (gm->GetGold() < baseUnlockCost) return;
    gm->AddGold(-baseUnlockCost);
  }
  UnlockPostChecks();
  // A hero hired on the road soon has something to say.
  if (IsMainLocation())
    if (ConversationManager* cm = GetConversationManager())
      if (Conversation* c = cm->FindUnlockConversation(entityID)) {
        cm->FinishConversation();
        cm->StartUnlockConversation(c);
      }
}

void PlayerEntity::UnlockPostChecks() {
  // The flag must be saved before the rest runs: UpdatePlayer shows the hero, and CalculateBonus
  // counts its ranks, only if IsUnlocked already says so.
  GetSaveManager()->SaveData(Keys().unlocked.name(), 1);
  // A premium hero joins the line-up ahead of the rest: the hero tab turns a page on.
  Notices* notices = GetNotices();
  if (!purchased && notices) notices->RequestScreen(ScreenRequest::HeroTabNextPage);
  // The hero object of the line-up (this one, or the one copied from this template).
  if (EntityManager* em = GetEntityManager()) {
    if (PlayerEntity* onScreen = em->FindActivePlayerEntityByID(entityID)) onScreen->UpdatePlayer();
    em->PlayersUpdated();
  }
  // Hired on the road: its two unlock texts queue on the message strip.
  if (IsMainLocation())
    if (MessageManager* mm = GetMessageManager())
      for (const std::string* m : {&unlockMessage1, &unlockMessage2})
        if (!m->empty()) mm->RequestNewMessage(*m);
  if (GameManager* gm = GetGameManager(); gm && gm->bonusManager) gm->bonusManager->CalculateBonuses();
  if (notices) notices->MarkStale({Shown::Heroes, Shown::Lineup});
  // The mascot moves back behind the newly hired hero.
  if (EntityManager* em = GetEntityManager(); em && IsMainLocation()) em->PositionMascot(InVillainMode());
}

void PlayerEntity::Reset() {
  SetLevel(0);
  // Premium heroes stay hired through a reset; the others must be hired again. The rank is not
  // touched here.
  if (purchased) GetSaveManager()->SaveData(Keys().unlocked.name(), 0);
}

void PlayerEntity::CheckLevelAchievement() const {
  if (AchievementManager* am = GetAchievementManager()) am->CompleteAchievement(levelAchievement, GetLevel() + 1);
}

std::string PlayerEntity::GetPlayerDesc() const {
  const AltSkin* look = GetActiveAltSkin();
  return look ? look->altSkinDesc : desc;
}

std::string PlayerEntity::GetEntityName() const {
  const AltSkin* look = GetActiveAltSkin();
  return look ? look->altSkinName : entityName;
}

// --- Looks ------------------------------------------------------------------------------------

int32_t PlayerEntity::GetCurrentSkinNumber() const { return GetSaveManager()->GetSaveData(Keys().altSkin); }

void PlayerEntity::SetCurrentSkinNumber(int32_t number) { GetSaveManager()->SaveData(Keys().altSkin.name(), number); }

void PlayerEntity::SwapSkin(int32_t number) {
  if (IsAltSkinUnlocked(number)) SetCurrentSkinNumber(number);
}

bool PlayerEntity::IsAltSkinUnlocked(int32_t number) const {
  // Look 0 needs no unlocking. The others have a flag of their own, such as
  // GoodKnightAltSkin2Unlocked, kept apart from the key that holds the look being worn.
  return number == 0 || GetSaveManager()->GetSaveData(Key("AltSkin" + std::to_string(number) + "Unlocked")) == 1;
}

void PlayerEntity::UnlockAltSkin(int32_t number) {
  GetSaveManager()->SaveData(Key("AltSkin" + std::to_string(number) + "Unlocked"), 1);
  // A newly unlocked look is put on at once.
  SetCurrentSkinNumber(number);
}

const AltSkin* PlayerEntity::GetActiveAltSkin() const { return GetAltSkinByNumber(GetCurrentSkinNumber()); }

const AltSkin* PlayerEntity::GetAltSkinByNumber(int32_t number) const {
  // Number 0 returns the first entry when the hero has looks, so that entry supplies the name,
  // text and damage bonus by default. A hero without looks, or a number outside the list, gives
  // null and callers fall back to the hero's own texts.
  if (number < 0 || number >= static_cast<int32_t>(altSkins.size())) return nullptr;
  return &altSkins[static_cast<size_t>(number)];
}

// --- On screen ------------------------------------------------------------------------------

void PlayerEntity::Initialize(int32_t newEntityNumber) {
  entityNumber = newEntityNumber;
  if (animator) animator->SetInteger("WeaponType", static_cast<int>(weaponType));
  // On the road Evil heroes are turned by 180 degrees and Good ones are not. Away from the road
  // the comparison flips this, so the Good army is the one turned.
  const bool facingEvil = InVillainMode() == IsMainLocation();
  transform().localEulerAngles.y = facingEvil ? 180.0f : 0.0f;
  if (IsCheatActive(CheatID::CheatTiny)) growSize = {0.5f, 0.5f, 0.5f};
  CheckLevelAchievement();
  UpdatePlayer();
}

void PlayerEntity::UpdatePlayer() {
  Moving();
  // Away from the road the main hero alone stays visible, and an unhired hero is hidden
  // everywhere. Activity also governs the attack loop, which OnEnable starts and OnDisable stops.
  gameObject().SetActive((IsMainLocation() || main) && IsUnlocked());
}

// --- Army battle copies ---------------------------------------------------------------------

void PlayerEntity::InitializeForBattle(int32_t newEntityNumber) {
  // From here on Update runs the fade and the charge in place of growth, and the attack loop no
  // longer strikes road enemies for this copy.
  battler = true;
  if (animator) animator->SetInteger("WeaponType", static_cast<int>(weaponType));
  transform().localEulerAngles.y = evil ? 180.0f : 0.0f;
  const float row = static_cast<float>(newEntityNumber % 3);
  const float a = evil ? -1.7f : 1.7f;
  const float b = (evil ? -0.4f : 0.4f) * row;
  const Vec3 p = gameObject().Position();
  // The goal lies ahead of the starting place, towards the other army, with three staggered rows.
  // A Good hero with number 5 is in row 2 and goes 1.7 + 0.8 = 2.5 to the right; an Evil one goes
  // as far to the left.
  battlePosition = {p.x + a + b, p.y, p.z};
}

void PlayerEntity::BattleCharge(bool charging, bool fightBegun) {
  if (!charging || fightBegun || battleDie) return;
  if (animator) animator->SetFloat("VelocityX", 3.0f);
  const float f = std::clamp(static_cast<float>(DeltaTime()), 0.0f, 1.0f);
  const Vec3 p = gameObject().Position();
  // Each frame covers a fraction of what is left, so the charge slows as it nears its goal. The
  // fraction is capped at 1 so that a long frame cannot carry the hero past it.
  gameObject().SetPosition(p + (battlePosition - p) * f);
}

void PlayerEntity::StopCharge() {
  if (!battleDie && animator) animator->SetFloat("VelocityX", 0.0f);
}

void PlayerEntity::BattleDie() {
  // This flag keeps BattleCharge and StopCharge from driving the walking animation of a fallen
  // hero.
  battleDie = true;
  if (animator) {
    animator->SetInteger("Health", 0);
    animator->SetTrigger("TriggerHurt");
  }
  StartRoutine("DeathRoutine", DeathRoutine());
}

Routine PlayerEntity::DeathRoutine() {
  // The random part makes heroes that fall together begin to fade at different moments, 3 to 5
  // after the fall. From then on Update calls Fade each frame.
  co_await Wait(3.0 + static_cast<double>(random().Range(0.0f, 2.0f)));
  battleFade = true;
}

void PlayerEntity::Fade() {
  if (battleFade && skeleton) skeleton->Fade();
}

}  // namespace hs

// --- Attacks (the road) ---------------------------------------------------------------------

namespace hs {

void PlayerEntity::OnEnable() {
  // The callback holds this object's address, so OnDisable and OnDestroy drop the subscription
  // before it can outlive the object.
  if (LevelManager* lm = GetLevelManager()) movingSubscription_ = Subscription(lm->moving, [this] { Moving(); });
  // Clearing old routines first ensures that a hero enabled again does not run two attack loops
  // and strike twice as often.
  StopAllRoutines();
  StartRoutine("StartAttackRoutine", StartAttackRoutine());
}

void PlayerEntity::OnDisable() {
  movingSubscription_.Reset();
  StopAllRoutines();
}

void PlayerEntity::OnDestroy() {
  movingSubscription_.Reset();
  StopAllRoutines();
}

Routine PlayerEntity::StartAttackRoutine() {
  // A random start keeps heroes with equal attackSpeed from striking in step.
  co_await Wait(static_cast<double>(random().Range(0.0f, 1.0f)));
  for (;;) {
    co_await Wait(static_cast<double>(attackSpeed));
    const LevelManager* lm = GetLevelManager();
    // The state is looked up after each wait, so one loop serves both the road and the battle. In
    // battle every hero plays its attack until battleOver; on the road the main hero is left out,
    // as it strikes by taps.
    if (lm && lm->battling) {
      if (!lm->battleOver) BattleAttack();
    } else if (!main && !battler) {
      AttackEnemy();
    }
  }
}

// Sets off the animation alone; no damage is dealt from here.
void PlayerEntity::BattleAttack() {
  if (!animator) return;
  animator->SetTrigger("TriggerCombatAction");
  animator->SetTrigger("TriggerAttack");
}

void PlayerEntity::Moving() {
  if (!animator) return;
  const LevelManager* lm = GetLevelManager();
  animator->SetFloat("VelocityX", lm && lm->IsMoving() ? 3.0f : 0.0f);
}

void PlayerEntity::SetToGrow() {
  // Without this the last frame's duration would be applied to the new size straight away.
  growTime = 0;
  growSize = tiny ? Vec3{1, 1, 1} : Vec3{2, 2, 2};
}

void PlayerEntity::SetToShrink() {
  growTime = 0;
  growSize = tiny ? Vec3{0.5f, 0.5f, 0.5f} : Vec3{1, 1, 1};
}

void PlayerEntity::TurnOnWeaponEmitters() {
  if (weaponEmitter) weaponEmitter->Play();
}

void PlayerEntity::TurnOffWeaponEmitters() {
  if (weaponEmitter) weaponEmitter->Stop();
}

bool PlayerEntity::IsCriticalHit() {
  const int32_t r = random().Range(0, 100);
  // With no bonus the limit is 1, so only a roll of 0 is critical. A bonus of 150 raises it to
  // 2.5, and rolls of 0, 1 and 2 succeed: the bonus scales the base chance and is not added as
  // whole percent points.
  return 1.0 + Bonus(BonusID::BonusCriticalChance) / 100.0 > r;
}

void PlayerEntity::AttackEnemy() {
  if (!IsMainLocation()) return;
  EntityManager* em = GetEntityManager();
  EnemyEntity* first = em ? em->GetFirstActiveEnemy() : nullptr;
  if (!first) return;
  // Leaving here means no sound, no counted tap and no animation. An ordinary enemy marked
  // indestructable does not stop the attack at this point.
  if (first->indestructable && (first->IsBoss() || first->IsGameEvent())) return;
  Notices* notices = GetNotices();
  if (main) {
    if (notices) notices->PlaySound("tap");
    if (LevelManager* lm = GetLevelManager()) lm->RegisterATap();
    SaveManager* s = GetSaveManager();
    // Taps move the tutorial counter on until it reaches 5, after which it is left alone.
    if (s->GetSaveData("Tutorial") <= 4) s->SaveData("Tutorial", s->GetSaveData("Tutorial") + 1);
    if (InVillainMode())
      if (ResearchManager* research = GetResearchManager()) research->RollCurses(*first);
  }
  else if (notices) notices->PlaySound(AttackSoundName(weaponType));
  if (animator) animator->SetTrigger("TriggerCombatAction");
  double d = GetDamage();
  const SpellManager* spells = GetSpellManager();
  const bool quick = main && spells && spells->IsSpellActive(ResearchID::EvilSpellAutoTap);
  if (animator) animator->SetTrigger(quick ? "TriggerQuickAttack" : "TriggerAttack");
  const bool critical = IsCriticalHit();
  if (critical) {
    if (GameManager* gm = GetGameManager()) gm->notices.criticalHit.Raise(gameObject().Position() + Vec3{0, 0.4f, 0});
    // The event above has already been raised at the hero's position; the tenfold damage also
    // enters the value passed to UpdateTapDamage.
    d *= 10;
  }
  if (first->IsBoss()) {
    // Against a boss the main hero gets both factors: bonuses of 20 and 50 give 1.2 × 1.5 = 1.8.
    // Other heroes get the second one alone.
    if (main) d *= Percent(BonusID::BossTapDamage);
    d *= Percent(BonusID::BonusBossDamage);
  }
  if (first->race == CreatureRace::Orc) d *= Percent(BonusID::BonusDamageToOrcs);
  if (first->role == CreatureRole::Farmer) d *= Percent(BonusID::BonusDamageToFarmers);
  if (main)
    if (GameManager* gm = GetGameManager()) gm->UpdateTapDamage(d);
  // The hit comes last, once the enemy's race and role have been read, and the enemy is not used
  // again after it.
  first->DamageEntity(d, critical);
}

}  // namespace hs
