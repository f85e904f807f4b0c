/*
 * Draws, counts and pays out kill quests, one per army, with all state kept in the save under keys
 * that begin with the army's name. SetRandomQuest writes a quest, ProgressQuest counts kills for
 * the army in play, and CompleteQuest raises a boost level and clears the quest once the target is
 * met. Getters without an army argument read the army in play, so their results change when the
 * player switches sides. Changes to the quest itself mark the quest display stale.
 */
#include "progression/quest_manager.h"

#include "combat/enemy_entity.h"
#include "combat/entity_manager.h"
#include "core/game_manager.h"
#include "core/save_manager.h"
#include "platform/engine/random.h"
#include "progression/message_manager.h"

namespace hs {

namespace {
void QuestShownStale() {
  if (Notices* n = GameClass::GetNotices()) n->MarkStale(Shown::Quest);
}
}  // namespace

// Key(true, "QuestTarget") gives "EvilQuestTarget". These names are in players' saves, so changing
// a suffix loses the stored value.
std::string QuestManager::Key(bool evil, const char* suffix) { return std::string(evil ? "Evil" : "Good") + suffix; }

// Index 0 is Good and 1 is Evil, matching the order in which the key arrays are filled.
QuestType QuestManager::GetQuestType() const {
  return static_cast<QuestType>(GetSaveManager()->GetSaveData(typeKeys_[InVillainMode() ? 1 : 0]));
}
int32_t QuestManager::GetQuestTarget() const { return GetSaveManager()->GetSaveData(Key("QuestTarget")); }
int32_t QuestManager::GetQuestKillTarget() const {
  return GetSaveManager()->GetSaveData(killTargetKeys_[InVillainMode() ? 1 : 0]);
}
int32_t QuestManager::GetQuestCurrent() const { return GetSaveManager()->GetSaveData(Key("QuestCurrent")); }
void QuestManager::SetQuestCurrent(int32_t n) {
  GetSaveManager()->SaveData(Key("QuestCurrent"), n);
  QuestShownStale();
}
int32_t QuestManager::GetQuestReward() const { return GetSaveManager()->GetSaveData(Key("QuestReward")); }
int32_t QuestManager::GetQuestDPSLevel() const { return GetSaveManager()->GetSaveData(Key("QuestDPSBoost")); }
int32_t QuestManager::GetQuestGoldLevel() const { return GetSaveManager()->GetSaveData(Key("QuestGoldBoost")); }
void QuestManager::SetQuestDPSLevel(int32_t n, bool evil) { GetSaveManager()->SaveData(Key(evil, "QuestDPSBoost"), n); }
void QuestManager::SetQuestGoldLevel(int32_t n, bool evil) { GetSaveManager()->SaveData(Key(evil, "QuestGoldBoost"), n); }

std::optional<EnemySkin> QuestManager::GetQuestSkin() const {
  const EntityManager* em = GetEntityManager();
  // The active check also keeps a cleared kill target of 0 from being looked up as an enemy kind.
  if (!IsQuestActive() || !em || !em->enemyBase) return std::nullopt;
  return em->enemyBase->GetEnemySkinBasedOnID(static_cast<EnemyID>(GetQuestKillTarget()));
}

const Skeleton* QuestManager::GetQuestSkeleton() const {
  const std::optional<EnemySkin> skin = GetQuestSkin();
  return skin ? skin->skeleton : nullptr;
}

double QuestManager::GetQuestDPSBoost() const {
  // The product is taken in float and widened afterwards, so it carries float rounding: level 2
  // gives about 0.3, not the exact double 0.3.
  return static_cast<double>(static_cast<float>(GetQuestDPSLevel()) * 0.15f);
}
double QuestManager::GetQuestGoldBoost() const {
  return static_cast<double>(static_cast<float>(GetQuestGoldLevel()) * 0.15f);
}

void QuestManager::SetRandomQuest(bool evil) {
  SaveManager* s = GetSaveManager();
  const double d = GetGameManager()->GetDistance();
  const int32_t r = random().Range(4, 6);
  s->SaveData(Key(evil, "QuestType"), static_cast<int32_t>(QuestType::KillX));
  // The target shrinks with distance: for r = 4 it is 20 kills below 200, 12 from 200 up to 400,
  // and 8 from there on.
  s->SaveData(Key(evil, "QuestTarget"), d < 200 ? 5 * r : d < 400 ? 3 * r : 2 * r);
  // The kill target is the kind of the enemy look the road gives at this distance.
  EntityManager* em = GetEntityManager();
  const EnemyID target = em && em->enemyBase ? em->enemyBase->GetEnemySkinBasedOnDistance(EnemyID::None).enemyID
                                             : EnemyID::None;
  s->SaveData(Key(evil, "QuestKillTarget"), static_cast<int32_t>(target));
  s->SaveData(Key(evil, "QuestReward"), random().Range(0, 2));
  s->SaveData(Key(evil, "QuestCurrent"), 0);
  QuestShownStale();
}

// Does not check the kind of the enemy killed; the caller counts a kill here only when it matches
// the kill target.
void QuestManager::ProgressQuest() {
  SetQuestCurrent(GetQuestCurrent() + 1);
  CompleteQuest();
}

void QuestManager::CompleteQuest() {
  // A cleared quest has a target of 0, which this test takes as reached, so call it only while a
  // quest is running.
  if (GetQuestCurrent() < GetQuestTarget()) return;
  const bool evil = InVillainMode();
  MessageManager* messages = GetMessageManager();
  // A reward of 1 raises the gold level; any other value raises the damage level.
  if (GetQuestReward() == 1) {
    SetQuestGoldLevel(GetQuestGoldLevel() + 1, evil);
    if (messages) messages->RequestNewMessage("任务完成！+15% 金币");
  } else {
    SetQuestDPSLevel(GetQuestDPSLevel() + 1, evil);
    if (messages) messages->RequestNewMessage("任务完成！+15% 秒伤");
  }
  ResetQuest(evil);
}

void QuestManager::ResetQuest(bool evil) {
  SaveManager* s = GetSaveManager();
  // Type 0 is QuestType::None, which is what IsQuestActive tests. The reward key keeps its value
  // until the next draw overwrites it.
  s->SaveData(Key(evil, "QuestType"), 0);
  s->SaveData(Key(evil, "QuestTarget"), 0);
  s->SaveData(Key(evil, "QuestKillTarget"), 0);
  s->SaveData(Key("QuestCurrent"), 0);
  QuestShownStale();
}

void QuestManager::Reset() {
  ResetQuest(true);
  ResetQuest(false);
  // The boost levels outlive single quests and add up over a run; this is where they return to 0
  // for both armies.
  for (bool evil : {true, false}) {
    SetQuestGoldLevel(0, evil);
    SetQuestDPSLevel(0, evil);
  }
  // Both counters are written under their full names, so the result does not depend on which army
  // is in play.
  GetSaveManager()->SaveData("EvilQuestCurrent", 0);
  GetSaveManager()->SaveData("GoodQuestCurrent", 0);
  QuestShownStale();
}

std::string QuestManager::QuestText() const {
  const std::string target = std::to_string(GetQuestTarget());
  return InVillainMode() ? "麦克斯，我有工作给你。 杀死其中的 " + target + " 个" : "伊万，我命令你杀 " + target + " 个人";
}

std::string QuestManager::RewardText() const { return GetQuestReward() == 1 ? "+15% 金币" : "+15% 秒伤"; }

}  // namespace hs
