// Kill quests: each army may run one ("<Side>Quest..." keys); completing it raises that
// army's gold or member-damage boost by one 15 % step until the prestige reset.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "combat/skeleton.h"
#include "core/game_class.h"
#include "platform/store/preference_store.h"

namespace hs {

enum class QuestType : int32_t { None = 0, KillX = 1 };

class QuestManager : public Cloneable<QuestManager, GameClass> {
 public:
  // Draws a quest for that army from the distance of the army in play.
  void SetRandomQuest(bool evil);
  bool IsQuestActive() const { return GetQuestType() != QuestType::None; }
  QuestType GetQuestType() const;
  int32_t GetQuestTarget() const;
  int32_t GetQuestKillTarget() const;  // an EnemyID
  int32_t GetQuestCurrent() const;
  void SetQuestCurrent(int32_t n);
  int32_t GetQuestReward() const;  // 1 gold, 0 damage
  // The look of the kill target on the road of the army in play (none without a quest,
  // or when that kind has no look on this road); GetQuestSkeleton is its rig.
  std::optional<EnemySkin> GetQuestSkin() const;
  const Skeleton* GetQuestSkeleton() const;
  // One kill of the asked kind.
  void ProgressQuest();
  bool IsQuestComplete() const { return GetQuestCurrent() >= GetQuestTarget(); }
  void CompleteQuest();
  int32_t GetQuestDPSLevel() const;
  int32_t GetQuestGoldLevel() const;
  void SetQuestDPSLevel(int32_t n, bool evil);
  void SetQuestGoldLevel(int32_t n, bool evil);
  double GetQuestDPSBoost() const;   // damage level x 0.15f
  double GetQuestGoldBoost() const;  // gold level x 0.15f
  void ResetQuest(bool evil);
  void Reset();

  // The quest dialog's texts for the running quest of the army in play.
  std::string QuestText() const;
  std::string RewardText() const;

 private:
  static std::string Key(bool evil, const char* suffix);
  std::string Key(const char* suffix) const { return Key(InVillainMode(), suffix); }
  // The keys the road and the quest badge read every frame, per army (Good, Evil).
  PrefKey typeKeys_[2]{PrefKey("GoodQuestType"), PrefKey("EvilQuestType")};
  PrefKey killTargetKeys_[2]{PrefKey("GoodQuestKillTarget"), PrefKey("EvilQuestKillTarget")};
};

}  // namespace hs
