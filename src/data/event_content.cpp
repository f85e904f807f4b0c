/*
 * Turns the weekly event list into records, refusing bad values at the node that holds them.
 * LoadEventContent walks the events and hands each tier to LoadRewardRecord, which reads what is
 * given, while the caller sets what it costs. LoadRewardRecord can serve other lists too, its two
 * flags deciding which extra reward kinds they may hold. The items must be loaded first, since
 * item rewards are checked against them.
 */
#include "data/event_content.h"

#include <algorithm>
#include <set>

#include "data/json_enum.h"

namespace hs {

// Reads the kind first, then only the members that kind needs; the rest of the record keeps its
// defaults. Cost and price are left unset for the caller to fill in.
RewardRecord LoadRewardRecord(const JsonNode& n, const ItemContent& items, bool seasonal, bool characters) {
  const bool chests = seasonal;
  RewardRecord r;
  r.type = ReadEnum(n["reward"], RewardTypeNames(), "reward kind");
  switch (r.type) {
    case RewardType::Gem: case RewardType::Skull: case RewardType::Heart: case RewardType::EventTokens:
      r.amount = n["amount"].Int();
      if (r.amount <= 0) n["amount"].Fail("must be a positive amount");
      break;
    case RewardType::Chest:
      if (!chests) n["reward"].Fail("a chest cannot be given here");
      r.amount = n["amount"].Int();
      if (r.amount <= 0) n["amount"].Fail("must be a positive amount");
      break;
    case RewardType::Item: {
      r.item = ReadEnum(n["item"], ItemIDNames(), "item");
      // A valid ItemID name is not enough: the item also needs a record of its own.
      if (!items.Find(r.item)) n["item"].Fail("is not described in data/items.json");
      r.side = n.Has("side") ? ReadEnum(n["side"], ItemSideNames(), "item side") : ItemSide::Either;
      const ArmyItems* lists[] = {&items.good, &items.evil};
      bool listed = false;
      // Evil looks only in the evil list and Either in both, where one hit is enough; another side
      // looks only in the good list. For Evil with the good list, (true) == (false) skips it.
      for (const ArmyItems* a : lists)
        if ((r.side == ItemSide::Either || (r.side == ItemSide::Evil) == (a == &items.evil)) &&
            std::find(a->all.begin(), a->all.end(), r.item) != a->all.end())
          listed = true;
      if (!listed) n["item"].Fail("is in no item list of the army it goes to");
      // Items, skins and heroes are given singly, so no "amount" is read for them.
      r.amount = 1;
      break;
    }
    case RewardType::Skin: {
      if (!seasonal) n["reward"].Fail("a skin cannot be given here");
      const std::string hero = n["hero"].String();
      const auto e = ValueIn(EntityIDNames(), hero);
      // None is refused here as well as unknown names, because a skin must belong to a hero.
      if (!e || *e == EntityID::None) n["hero"].Fail("unknown hero \"" + hero + "\"");
      r.hero = *e;
      r.skin = n["skin"].Int();
      // Look 0 is the hero's default look, so it cannot be a reward.
      if (r.skin <= 0) n["skin"].Fail("must name one of the hero's own looks (1 or more)");
      r.amount = 1;
      break;
    }
    case RewardType::NewCharacter: {
      if (!characters) n["reward"].Fail("a hero cannot be given here");
      const std::string hero = n["hero"].String();
      const auto e = ValueIn(EntityIDNames(), hero);
      if (!e || *e == EntityID::None) n["hero"].Fail("unknown hero \"" + hero + "\"");
      r.hero = *e;
      r.amount = 1;
      break;
    }
    default:
      // The list of kinds in the message follows the flags, so it names only what this caller
      // accepts.
      n["reward"].Fail("must be Gem, Skull, Heart, Item or EventTokens" + std::string(seasonal ? ", Chest or Skin" : "") +
                       std::string(characters ? " or NewCharacter" : ""));
  }
  r.weight = n.Int("weight", 0);
  return r;
}

EventContent LoadEventContent(const JsonNode& root, const ItemContent& items) {
  EventContent c;
  // Holds the actions already counted, so that each action belongs to at most one event.
  std::set<WeeklyEventType> seen;
  for (const JsonNode& n : root["weekly"].Elements()) {
    WeeklyEventRecord e;
    e.type = ReadEnum(n["type"], WeeklyEventTypeNames(), "event type");
    if (e.type == WeeklyEventType::None) n["type"].Fail("must name the action counted");
    if (!seen.insert(e.type).second) n["type"].Fail("two events count the same action");
    e.title = n["title"].String();
    e.desc = n["desc"].String();
    e.amountForAction = n["amountForAction"].String();
    e.currencyIcon = n["currencyIcon"].String();
    e.button = n.String("button", "ui/icon/events");
    e.subAmountToCheck = n["subAmountToCheck"].Number();
    e.bundle = n.String("bundle", "");
    if (e.subAmountToCheck < 0) n["subAmountToCheck"].Fail("must not be negative");
    // Starting at 0 makes the first tier cost at least 1 token, and each later one must cost more:
    // 10, 20, 20 fails at the third tier's "tokens".
    int32_t last = 0;
    for (const JsonNode& t : n["tiers"].Elements()) {
      // With `seasonal` false and `characters` at its default of false, a tier cannot give a
      // chest, a skin or a hero.
      RewardRecord r = LoadRewardRecord(t, items, false);
      r.cost = CostsType::EventTokens;
      r.price = t["tokens"].Int();
      if (r.price <= last) t["tokens"].Fail("tiers must need more tokens one after another");
      last = r.price;
      e.tiers.push_back(r);
    }
    if (e.tiers.empty()) n["tiers"].Fail("needs at least one tier");
    c.weekly.push_back(std::move(e));
  }
  if (c.weekly.empty()) root["weekly"].Fail("needs at least one event");
  return c;
}

// The records hold their own copies of the texts, so they outlive the document closed on return.
EventContent LoadEventContent(const std::filesystem::path& dataDir, const ItemContent& items) {
  JsonDocument doc(dataDir / "events.json", "data/events.json");
  return LoadEventContent(doc.root(), items);
}

}  // namespace hs
