/*
 * Keeps an achievement's progress as three saved numbers and derives its state by comparing them
 * with the current tier. Completing stores the tier number under "Completed"; claiming stores it
 * under "Claimed" and then "Level", which raises the current tier by one. Both marks then differ
 * from the new tier, so it starts uncompleted and unclaimed without any reset. Reads go through
 * cached handles, while writes build the same key names anew, so the suffixes must match on both
 * sides.
 */
#include "progression/achievement.h"

#include "combat/entity_manager.h"
#include "combat/player_entity.h"
#include "core/game_manager.h"
#include "core/save_manager.h"
#include "data/achievement_content.h"
#include "services/game_services.h"

namespace hs {

namespace {
SaveManager* Save() {
  GameManager* gm = GameManager::gameManager;
  return gm ? gm->saveManager : nullptr;
}
}  // namespace

Achievement::Achievement(const AchievementRecord& r)
    : achievementID(r.id),
      rewardAmount(r.rewards),
      goals(r.goals),
      achievementType(r.type),
      entityID(r.entityID),
      researchID(r.researchID),
      locationID(r.locationID),
      targetName(r.targetName),
      playServicesString(r.playServicesIds) {}

std::string Achievement::Key(std::string_view suffix) const {
  std::string k(AchievementName(achievementID));
  k += suffix;
  return k;
}

// Without a save manager this reads 0, which makes the current tier 1.
int32_t Achievement::Saved(Slot slot) const {
  SaveManager* s = Save();
  if (!s) return 0;
  // The empty-name test covers the first read of an achievement whose id is None, since keyedFor_
  // also starts as None.
  if (keyedFor_ != achievementID || keys_[kLevel].name().empty()) {
    keys_ = {PrefKey(Key("Level")), PrefKey(Key("Completed")), PrefKey(Key("Claimed"))};
    keyedFor_ = achievementID;
  }
  return s->GetSaveData(keys_[slot]);
}

int32_t Achievement::GetAchievementLevel() const { return Saved(kLevel) + 1; }

void Achievement::SetAchievementLevel(int32_t k) {
  if (SaveManager* s = Save()) s->SaveData(Key("Level"), k);
}

// With goals {10, 50} and a saved level of 1, the tier is 2, so 50 passes and 49 does not. Past
// the last goal nothing passes.
bool Achievement::CheckAchievementGoal(double amount) const {
  const int32_t t = GetAchievementLevel();
  return t >= 1 && static_cast<int32_t>(goals.size()) >= t && amount >= goals[static_cast<size_t>(t - 1)];
}

bool Achievement::IsAchievementCompleted() const { return Saved(kCompleted) == GetAchievementLevel(); }

bool Achievement::IsAchievementClaimed() const {
  const int32_t t = GetAchievementLevel();
  // Tiers past the last reward count as claimed, which also keeps GetRewardAmount's index inside
  // the list.
  if (static_cast<int32_t>(rewardAmount.size()) < t) return true;
  return Saved(kClaimed) == t;
}

bool Achievement::IsAchievementMaxed() const { return static_cast<int32_t>(goals.size()) < GetAchievementLevel(); }

int32_t Achievement::GetRewardAmount() const {
  if (IsAchievementClaimed()) return 0;
  const int32_t t = GetAchievementLevel();
  return t >= 1 ? rewardAmount[static_cast<size_t>(t - 1)] : 0;
}

void Achievement::CompleteAchievement() {
  if (IsAchievementCompleted()) return;
  const int32_t t = GetAchievementLevel();
  GameManager* gm = GameManager::gameManager;
  // A tier without a platform id skips the unlock but is still saved as completed.
  if (gm && gm->playGameServices && t >= 1 && t <= static_cast<int32_t>(playServicesString.size()))
    gm->playGameServices->CompleteAchievement(playServicesString[static_cast<size_t>(t - 1)]);
  if (SaveManager* s = Save()) s->SaveData(Key("Completed"), t);
}

void Achievement::ClaimAchievement() {
  if (IsAchievementClaimed()) return;
  const int32_t t = GetAchievementLevel();
  // The gems must be paid before the saves: once "Claimed" equals the tier, GetRewardAmount
  // returns 0.
  if (GameManager* gm = GameManager::gameManager) gm->AddGems(GetRewardAmount());
  if (SaveManager* s = Save()) {
    s->SaveData(Key("Claimed"), t);
    // Opens the next tier: after tier 1, "Level" is 1 and the current tier reads 2.
    s->SaveData(Key("Level"), t);
  }
}

std::string Achievement::GetDesc() const {
  if (goals.empty()) return {};
  const int32_t t = GetAchievementLevel();
  // Once the tiers run out, the last goal stays on show: with three goals and tier 4, index 2.
  const size_t shown = IsAchievementClaimed() || t < 1 || t > static_cast<int32_t>(goals.size())
                           ? goals.size() - 1
                           : static_cast<size_t>(t - 1);
  const std::string g = GameClass::ConvertNumberToNiceNumber(goals[shown]);
  switch (achievementType) {
    case AchievementType::AchievementCharacterLevels: {
      std::string name(EntityName(entityID));
      GameManager* gm = GameManager::gameManager;
      // The player entity's own name, when one is found, replaces the general one.
      if (gm && gm->entityManager)
        if (const PlayerEntity* p = gm->entityManager->FindPlayerByEntity(entityID)) name = p->entityName;
      return "让 " + name + " 达到 lvl " + g + "。";
    }
    case AchievementType::AchievementEvilTotal: return "你的邪恶军团总等级达到 " + g;
    case AchievementType::AchievementGoodTotal: return "你的正义军团总等级达到 " + g;
    case AchievementType::AchievementGold: return "获得 " + g + " 金币";
    case AchievementType::AchievementBattles: return "战斗 " + g + " 次";
    case AchievementType::AchievementBossesKilled: return "击杀 " + g + " 个BOSS";
    case AchievementType::AchievementEnemiesKilled: return "击杀 " + g + " 个敌人";
    case AchievementType::AchievementDistance: return "到达 " + g + " 米";
    case AchievementType::AchievementResearch:
    case AchievementType::AchievementSpell: return targetName + " 升到最高等级";
    case AchievementType::AchievementLocation: return "解锁 " + targetName;
    default: return {};
  }
}

}  // namespace hs
