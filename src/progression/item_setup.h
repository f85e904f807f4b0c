// Builds the scene's items from the content: one object per item and army list under
// "Items", the offers that sell or award them under "Rewards", all handed to the item
// manager's lists and pools.
#pragma once
#include "data/item_content.h"
#include "platform/engine/scene.h"
#include "progression/item.h"

namespace hs {

void BuildItems(Scene& scene, const ItemContent& content, ItemManager& manager);

}  // namespace hs
