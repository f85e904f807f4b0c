/*
 * Reads the item descriptions, the shop prices and each army's item lists, then checks that a
 * victory item has no second offer. The descriptions have to come first, because LoadArmy looks
 * ids up through Find on the content filled so far. Within an army the "all" list is read before
 * the pools, the victory items and the boss-kill item, which may name only its members. Checks
 * that compare the two armies wait until both are loaded.
 */
#include "data/item_content.h"

#include <algorithm>
#include <set>

#include "progression/reward.h"

#include "data/json_enum.h"

namespace hs {
namespace {


// None is refused even where the name table accepts it, so ids returned from here always name a
// real item.
ItemID ItemIdOf(const JsonNode& n) {
  const ItemID id = ReadEnum(n, ItemIDNames(), "item");
  if (id == ItemID::None) n.Fail("must name an item");
  return id;
}

PriceRecord LoadPrice(const JsonNode& n) {
  PriceRecord p;
  p.cost = ReadEnum(n["cost"], CostsTypeNames(), "currency");
  if (p.cost != CostsType::Gold && p.cost != CostsType::Gems && p.cost != CostsType::BossPoints)
    n["cost"].Fail("a shop price is paid in Gold, Gems or BossPoints");
  p.amount = n.Int("amount", 0);
  // Gold is exempt, so a gold price may leave its amount out and stay at 0, while Gems and
  // BossPoints need an amount of 1 or more.
  if (p.cost != CostsType::Gold && p.amount <= 0) n["amount"].Fail("must be a positive price");
  return p;
}

ArmyItems LoadArmy(const JsonNode& n, const ItemContent& c) {
  ArmyItems a;
  std::set<ItemID> inList;
  for (const JsonNode& e : n["all"].Elements()) {
    const ItemID id = ItemIdOf(e);
    if (!c.Find(id)) e.Fail("is not described under \"items\"");
    if (!inList.insert(id).second) e.Fail("listed twice");
    a.all.push_back(id);
  }
  // Relies on inList being complete, so it may only be used after the loop over "all" has
  // finished.
  auto member = [&](const JsonNode& e) {
    const ItemID id = ItemIdOf(e);
    if (!inList.count(id)) e.Fail("is not in this army's \"all\" list");
    return id;
  };
  auto pool = [&](const char* key, bool potions) {
    std::vector<ItemID> out;
    for (const JsonNode& e : n[key].Elements()) {
      const ItemID id = member(e);
      // Find cannot return null here, because member accepts only ids from "all", and each of
      // those was looked up when it was added.
      const ItemRecord* r = c.Find(id);
      // One comparison serves both pools: a potion in itemsOfTheDay gives true against false and
      // fails, as does an ordinary item in potionsOfTheDay.
      if ((r->itemClass == ItemClass::Potion) != potions)
        e.Fail(potions ? "is not a potion" : "is a potion; potions go in \"potionsOfTheDay\"");
      if (std::find(out.begin(), out.end(), id) != out.end()) e.Fail("listed twice");
      out.push_back(id);
    }
    return out;
  };
  a.itemsOfTheDay = pool("itemsOfTheDay", false);
  a.potionsOfTheDay = pool("potionsOfTheDay", true);
  for (const JsonNode& e : n["victory"].Elements()) {
    VictoryItemRecord v;
    v.item = member(e["item"]);
    if (c.Find(v.item)->type == ItemType::Consumable) e["item"].Fail("a victory item is owned once; a potion cannot be one");
    v.wins = e["wins"].Int();
    if (v.wins <= 0) e["wins"].Fail("must be a positive number of victories");
    // Covers this army's own pool only. The other army's pool may not be loaded yet, so
    // LoadItemContent compares across armies.
    for (ItemID pooled : a.itemsOfTheDay)
      if (pooled == v.item) e["item"].Fail("is also an item of the day; an item has one offer");
    a.victory.push_back(v);
  }
  // The boss-kill item is also required to be in this army's "all" list, besides being a
  // consumable.
  a.bossKill = member(n["bossKill"]);
  if (c.Find(a.bossKill)->type != ItemType::Consumable) n["bossKill"].Fail("the boss-kill item must be a potion");
  return a;
}

}  // namespace

// Scans the list in order. The returned pointer leads into the items vector, so it must not be
// kept across a change to that vector.
const ItemRecord* ItemContent::Find(ItemID id) const {
  for (const ItemRecord& r : items)
    if (r.id == id) return &r;
  return nullptr;
}

ItemContent LoadItemContent(const JsonNode& root) {
  ItemContent c;
  std::set<ItemID> seen;
  for (const JsonNode& n : root["items"].Elements()) {
    ItemRecord r;
    r.id = ItemIdOf(n["id"]);
    if (!seen.insert(r.id).second) n["id"].Fail("described twice");
    r.type = ReadEnum(n["type"], ItemTypeNames(), "item type");
    if (r.type == ItemType::None) n["type"].Fail("must be Active, Passive or Consumable");
    r.rarity = ReadEnum(n["rarity"], ItemRarityNames(), "rarity");
    r.itemClass = ReadEnum(n["class"], ItemClassNames(), "item class");
    // Works in both directions: a potion that is not consumable fails, and so does a consumable of
    // another class.
    if ((r.itemClass == ItemClass::Potion) != (r.type == ItemType::Consumable))
      n["class"].Fail("potions are exactly the consumable items");
    r.affectsBoth = n.Bool("affectsBoth", false);
    r.name = n["name"].String();
    if (r.name.empty()) n["name"].Fail("must not be empty");
    r.desc = n["desc"].String();
    r.icon = n["icon"].String();
    const std::string bonus = n["bonus"].String();
    const auto b = ValueIn(BonusIDNames(), bonus);
    if (!b) n["bonus"].Fail("unknown bonus \"" + bonus + "\"");
    r.bonus = *b;
    r.value = n["value"].Number();
    // An item may have no bonus, but then a value would have nothing to apply to, so it must be 0.
    if (r.bonus == BonusID::None && r.value != 0) n["value"].Fail("an item without a bonus kind has value 0");
    c.items.push_back(std::move(r));
  }
  const JsonNode shop = root["shop"];
  c.itemPrice = LoadPrice(shop["item"]);
  c.potionPrice = LoadPrice(shop["potion"]);
  c.good = LoadArmy(root["good"], c);
  c.evil = LoadArmy(root["evil"], c);
  // One offer per item: the victory items of one army are no item of the day of the other.
  for (const auto& [mine, other, name] : {std::tuple{&c.good, &c.evil, "good"}, std::tuple{&c.evil, &c.good, "evil"}})
    for (size_t i = 0; i < mine->victory.size(); ++i) {
      // The outer loop takes each army in turn as mine, with name as its JSON key, and i is also
      // the index of the victory entry in the JSON.
      const ItemID id = mine->victory[i].item;
      const auto& pool = other->itemsOfTheDay;
      if (std::find(pool.begin(), pool.end(), id) != pool.end())
        root[name]["victory"][i]["item"].Fail("is an item of the day of the other army; an item has one offer");
      // Good is handled first, so a victory item shared by both armies is reported in the good
      // list.
      for (const VictoryItemRecord& v : other->victory)
        if (v.item == id) root[name]["victory"][i]["item"].Fail("is a victory item of both armies; an item has one offer");
    }
  return c;
}

// The returned content holds its own copies of the texts, so it does not depend on the document
// after the return.
ItemContent LoadItemContent(const std::filesystem::path& dataDir) {
  JsonDocument doc(dataDir / "items.json", "data/items.json");
  return LoadItemContent(doc.root());
}

}  // namespace hs
