// Builds the scene's items from the content: one object per item and army list under
// "Items", the offers that sell or award them under "Rewards", all handed to the item
// manager's lists and pools.
#pragma once
#include "data/cheat_content.h"
#include "data/event_content.h"
#include "data/seasonal_content.h"
#include "progression/chest.h"
#include "progression/cheat.h"
#include "data/item_content.h"
#include "platform/engine/scene.h"
#include "progression/item.h"
#include "progression/weekly_event.h"

namespace hs {

void BuildItems(Scene& scene, const ItemContent& content, ItemManager& manager);
// One reward object under `parent` from its record; its item found in the item lists.
Reward* BuildReward(Scene& scene, GameObject* parent, const std::string& name, const RewardRecord& record,
                    const ItemManager& items);
// The seasonal chest and the seasonal rewards under "Seasonal".
void BuildSeasonal(Scene& scene, const SeasonalContent& content, const ItemManager& items, ChestManager& manager);
// The cheats under "Cheats", in display order.
void BuildCheats(Scene& scene, const std::vector<CheatRecord>& content, CheatManager& manager);
// The weekly events under "WeeklyEvents", in rotation order, with their tiers.
void BuildWeeklyEvents(Scene& scene, const EventContent& content, const ItemManager& items, WeeklyEventManager& manager);

}  // namespace hs
