/*
 * Builds the achievement lists from content, completes tiers as amounts are reported, and keeps
 * per-army counts up to date. Reports arrive through CompleteAchievement, which finds the
 * achievement by id, completes its tier and recounts. CheckAchievements makes the reporters run
 * again and then recounts once more. Configure has to run before ids can be found, and SortList
 * before GetAchievementByOrder returns anything.
 */
#include "progression/achievement_manager.h"

#include "combat/entity_manager.h"
#include "core/game_manager.h"
#include "data/achievement_content.h"
#include "progression/research.h"
#include "progression/spell_manager.h"

namespace hs {

// A copy shares the same Achievement objects through owned_, so completing a tier in one is seen
// in the other. The display order and the counts are not carried over: they start empty and zero
// until SortList or a recount runs.
AchievementManager::AchievementManager(const AchievementManager& o)
    : Cloneable(o),
      goodAchievements(o.goodAchievements),
      evilAchievements(o.evilAchievements),
      allAchievements(o.allAchievements),
      owned_(o.owned_) {}

void AchievementManager::Configure(const AchievementContent& content) {
  owned_.clear();
  goodAchievements.clear();
  evilAchievements.clear();
  allAchievements.clear();
  auto fill = [this](const std::vector<AchievementRecord>& records, std::vector<Achievement*>& list) {
    for (const AchievementRecord& r : records) {
      // The lists keep the address of the Achievement itself, not of the element in owned_, so
      // they stay valid while owned_ grows.
      owned_.push_back(std::make_shared<Achievement>(r));
      list.push_back(owned_.back().get());
    }
  };
  fill(content.good, goodAchievements);
  fill(content.evil, evilAchievements);
  fill(content.shared, allAchievements);
}

void AchievementManager::CompleteAchievement(AchievementID achievementID, double amount) {
  Achievement* a = FindAchievementByID(achievementID);
  // The completed test stops a repeated report of the same amount from completing the tier again
  // while it waits to be claimed.
  if (!a || !a->CheckAchievementGoal(amount) || a->IsAchievementCompleted()) return;
  a->CompleteAchievement();
  // Recounting comes before the stale mark, so a redraw it triggers finds the new numbers.
  CalculateNumberOfAchievements();
  if (Notices* n = GetNotices()) n->MarkStale(Shown::Achievements);
}

Achievement* AchievementManager::FindAchievementByID(AchievementID id) const {
  if (id == AchievementID::None) return nullptr;
  // The first match wins, in the order Good, Evil, shared, so an id must be unique across all
  // three lists.
  for (const auto* list : {&goodAchievements, &evilAchievements, &allAchievements})
    for (Achievement* a : *list)
      if (a->achievementID == id) return a;
  return nullptr;
}

void AchievementManager::CheckAchievements() {
  GameManager* gm = GetGameManager();
  if (EntityManager* em = GetEntityManager()) em->CheckAllPlayersForAchievements();
  if (ResearchManager* research = GetResearchManager())
    for (const Research* r : research->allResearch) r->CheckResearchForAchievement();
  if (const SpellManager* spells = GetSpellManager()) spells->CheckAchievementSpells();
  if (gm) {
    gm->CheckJourneyAchievements();
    gm->CheckAllAchievements();
  }
  // Needed even though CompleteAchievement recounts as well: a claim lowers the unclaimed count
  // without any tier being completed.
  CalculateNumberOfAchievements();
}

// Shared achievements count for both armies, so adding the Good and Evil numbers would count them
// twice. With 3 completed Good ones, 1 of them claimed, and 2 completed shared ones unclaimed, the
// Good counts are 5 completed and 4 unclaimed.
void AchievementManager::CalculateNumberOfAchievements() {
  auto count = [this](const std::vector<Achievement*>& own, int32_t& completed, int32_t& unclaimed) {
    completed = unclaimed = 0;
    const std::vector<Achievement*>* lists[] = {&own, &allAchievements};
    for (const auto* list : lists)
      for (const Achievement* a : *list)
        if (a->IsAchievementCompleted()) {
          ++completed;
          if (!a->IsAchievementClaimed()) ++unclaimed;
        }
  };
  count(goodAchievements, numberOfCompletedGoodAchievements, numberOfUnclaimedGoodAchievements);
  count(evilAchievements, numberOfCompletedEvilAchievements, numberOfUnclaimedEvilAchievements);
}

int32_t AchievementManager::GetNumberOfCompletedAchievements() const {
  return InVillainMode() ? numberOfCompletedEvilAchievements : numberOfCompletedGoodAchievements;
}

int32_t AchievementManager::GetNumberOfUnclaimedAchievements() const {
  return InVillainMode() ? numberOfUnclaimedEvilAchievements : numberOfUnclaimedGoodAchievements;
}

void AchievementManager::SortList() {
  // Assignment replaces the previous order, so after a change of army no entries of the other one
  // remain. Within each part the order is that of the content.
  sortedAchievements = allAchievements;
  const auto& own = InVillainMode() ? evilAchievements : goodAchievements;
  sortedAchievements.insert(sortedAchievements.end(), own.begin(), own.end());
  CheckAchievements();
}

Achievement* AchievementManager::GetAchievementByOrder(int32_t number) const {
  if (number < 0 || number >= static_cast<int32_t>(sortedAchievements.size())) return nullptr;
  return sortedAchievements[static_cast<size_t>(number)];
}

void AchievementManager::ClaimAchievement(Achievement* achievement) {
  if (!achievement) return;
  // An already claimed tier is not claimed twice, yet the check and the stale mark below still
  // run.
  if (!achievement->IsAchievementClaimed()) achievement->ClaimAchievement();
  CheckAchievements();
  if (Notices* n = GetNotices()) n->MarkStale(Shown::Achievements);
}

}  // namespace hs
