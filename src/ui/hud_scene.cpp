#include "ui/hud_scene.h"

#include <algorithm>

#include "combat/entity_manager.h"
#include "combat/player_entity.h"
#include "core/game.h"
#include "core/game_manager.h"
#include "journey/level_manager.h"
#include "journey/location.h"
#include "platform/engine/log.h"
#include "progression/message_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/widget.h"
#include "ui/core_ui.h"
#include "ui/effects.h"
#include "ui/hud_pulse.h"
#include "ui/mtx_ui.h"
#include "ui/feature_panels.h"
#include "ui/hero_ui.h"
#include "ui/player_ui.h"
#include "ui/travel_ui.h"
#include "ui/ui_character_icon.h"
#include "ui/video_ui.h"
#include "ui/ui_builder.h"
#include "ui/ui_manager.h"

namespace hs {

namespace {

using namespace ui_look;

// The two armies' versions of a place share one picture. An id without a case of its own still
// gets a valid button, showing the question mark, so a new place works before it has an icon here.
std::string PlaceIcon(LocationID id) {
  using L = LocationID;
  switch (id) {
    case L::GoodMain: case L::EvilMain: return "ui/icon/distance";
    case L::GoodBarracks: return "ui/icon/heroes";
    case L::GoodPrison: case L::EvilPrison: return "ui/icon/prison";
    case L::GoodLab: case L::EvilCurses: return "ui/icon/research";
    case L::GoodHermit: case L::EvilHermit: return "ui/icon/cheats";
    case L::GoodBattle: case L::EvilBattle: return "ui/icon/battle";
    case L::GoodHome: case L::EvilHome: return "ui/icon/home";
    case L::GoodShop: case L::EvilShop: return "ui/icon/shop";
    case L::GoodEvent: case L::EvilEvent: return "ui/icon/events";
    case L::GoodSeasonal: case L::EvilSeasonal: return "ui/icon/chest";
    case L::EvilPit: return "ui/icon/mine";
    default: return "ui/icon/question";
  }
}

// One army's map: its places on a grid of five columns.
GameObject* BuildMap(Builder& b, GameObject* parent, const char* name, const std::vector<Location*>& places, bool evil,
                     std::vector<TravelButton*>& into, TravelUI& travel) {
  // The map is stretched over its parent, so a negative sizeDelta is a margin: 110 less height,
  // moved down by 45, leaves 100 free at the top for the next-place line and 10 at the bottom.
  GameObject* map = b.Fill(parent, name);
  map->GetComponent<Widget>()->sizeDelta = {-20, -110};
  map->GetComponent<Widget>()->anchoredPosition = {0, -45};
  const Art art = Art::For(evil);
  for (size_t i = 0; i < places.size(); ++i) {
    const Location* l = places[i];
    // The row comes from integer division, done before the cast. Index 7 gives column 2 and row 1,
    // so its cell sits at x = -320 + 320 = 0 and y = 100 - 210 = -110. Five columns 160 apart run
    // from -320 to 320, centred on the map.
    const float col = static_cast<float>(i % 5), row = static_cast<float>(i / 5);
    // The cell takes its name from the id while the label below shows locationName, so the widget
    // path does not depend on the shown text.
    GameObject* cell = b.Box(map, std::string(LocationName(l->locationID)), {150, 190},
                             {-320 + col * 160, 100 - row * 210});
    GameObject* button = b.Box(cell, "Button", {130, 130}, {0, 25});
    auto* pic = b.Image(button, art.activeLocation);
    auto* click = button->AddComponent<UiButton>();
    // The pulse is on the button and not on the cell: the picture and both badges swing with it,
    // while the name underneath keeps still.
    auto* pulse = button->AddComponent<HudPulse>();
    b.Icon(button, "Picture", PlaceIcon(l->locationID), 80, {0, 0});
    GameObject* lock = b.Box(button, "Lock", {56, 56}, {40, -40});
    b.Image(lock, "ui/icon/lock");
    GameObject* here = b.Box(button, "Here", {56, 56}, {40, 40});
    b.Image(here, "ui/icon/here");
    GameObject* nameBox = b.Box(cell, "Name", {156, 44}, {0, -70});
    UiText* nameText = b.Label(nameBox, l->locationName, 22);
    // TravelButton sits on the cell and is handed each part it has to change later. Nothing here
    // decides whether the lock or the "here" badge shows, or which of the two sprites fits; that
    // is left to the code that refreshes these buttons.
    auto* tb = cell->AddComponent<TravelButton>();
    tb->locationID = l->locationID;
    tb->locationName = nameText;
    tb->lockIcon = lock;
    tb->hereIcon = here;
    tb->icon = pic;
    tb->locationButton = click;
    tb->expandable = pulse;
    tb->activeSprite = art.activeLocation;
    tb->inactiveSprite = art.inactiveLocation;
    into.push_back(tb);
    using L = LocationID;
    // TravelUI also needs direct hold of these four cells, picked out by id. If the list lacks
    // such a place, the matching field keeps the value it had.
    if (l->locationID == L::GoodEvent) travel.goodEventButton = cell;
    if (l->locationID == L::EvilEvent) travel.evilEventButton = cell;
    if (l->locationID == L::GoodSeasonal) travel.goodSeasonalBackground = cell;
    if (l->locationID == L::EvilSeasonal) travel.evilSeasonalBackground = cell;
  }
  return map;
}

// The old object at `path`, renamed out of the way and destroyed at the end of the frame.
void RetirePlaceholder(Scene& scene, GameObject* canvas, const char* name) {
  // A missing child is no error: there is simply nothing to retire.
  if (GameObject* old = canvas->FindChild(name)) {
    // The object lives on until the end of the frame, so it gives up its name now. Otherwise a
    // lookup of "CoreUI" in the same frame could meet the old object instead of the new one.
    old->name = std::string(name) + "Placeholder";
    old->SetActive(false);
    scene.Destroy(old);
  }
}

// The root is switched off first and returned that way, so opening the HUD is up to the caller's
// side. A null `level` is allowed: the travel tab then has its text line but no maps. All other
// fields are set without looking at the game's state, so the numbers and texts given here are only
// starting values.
CoreUI* BuildCoreUI(Builder& b, GameObject* canvas, LevelManager* level) {
  GameObject* root = b.Fill(canvas, "CoreUI");
  root->SetActive(false);
  auto* hud = root->AddComponent<CoreUI>();
  root->AddComponent<Expandable>()->neverConstantlyExpands = true;  // the HUD's pop-in
  // The HUD starts in the good army's look; of the evil set, only the swap button wears anything
  // at first. Both sets of sprites go to CoreUI, and widgets that must change with the army are
  // gathered in themedPanels, themedHeaders and themedButtons. A new widget left out of those
  // lists is not reached through them.
  const Art good = Art::For(false), evil = Art::For(true);
  hud->goodButtonSprite = good.button, hud->evilButtonSprite = evil.button;
  hud->goodShopSprite = "ui/good/shop_button", hud->evilShopSprite = "ui/evil/shop_button";
  hud->goodPanelSprite = good.panel, hud->evilPanelSprite = evil.panel;
  hud->goodHeaderSprite = good.header, hud->evilHeaderSprite = evil.header;
  hud->heartSprite = "ui/icon/hearts", hud->skullSprite = "ui/icon/skulls";

  // The top bar: gold on the left, the distance in the middle, gems and boss points right.
  GameObject* top = b.Band(root, "Top", 1, 124);
  b.Rounded(top, kShade, 0);
  hud->top = top;
  // Anchor and pivot are both the top left corner, so {20, -20} is the gap to that corner whatever
  // the canvas width.
  GameObject* goldBox = b.Box(top, "Gold", {270, 56}, {20, -20}, {0, 1}, {0, 1});
  b.Rounded(goldBox, {0, 0, 0, 0.35f}, 28);
  // The pulse is on the box, so icon and number grow together. With the default bump of 0.3
  // seconds the scale peaks at 1.15 after 0.15 seconds.
  goldBox->AddComponent<HudPulse>()->amount = 0.15f;
  b.Icon(goldBox, "Icon", "ui/icon/gold", 52, {28, 0}, {0, 0.5f});
  hud->coinAmountText = b.Text(b.Box(goldBox, "Amount", {200, 52}, {62, 0}, {0, 0.5f}, {0, 0.5f}), "0", 34, kGold,
                               TextAlignX::Left);
  hud->coinAmountText->outline = true;
  hud->coinAmountText->outlineColor = {0.25f, 0.12f, 0.02f, 1};
  GameObject* distBox = b.Box(top, "Distance", {210, 56}, {0, -20}, {0.5f, 1}, {0.5f, 1});
  b.Rounded(distBox, {0, 0, 0, 0.35f}, 28);
  // Heart and skull lie on the same spot, so they have to be shown one at a time. The fields keep
  // the icons' objects and not the images, since it is the object that gets switched.
  hud->heartDistanceHolder = &b.Icon(distBox, "Heart", "ui/icon/hearts", 44, {28, 0}, {0, 0.5f})->gameObject();
  hud->skullDistanceHolder = &b.Icon(distBox, "Skull", "ui/icon/skulls", 44, {28, 0}, {0, 0.5f})->gameObject();
  hud->distanceText = b.Label(b.Box(distBox, "Text", {150, 52}, {54, 0}, {0, 0.5f}, {0, 0.5f}), "0", 34, TextAlignX::Left);
  // Anchored to the right corner but with the pivot in the middle of the top edge, so a bump grows
  // evenly to both sides. A width of 200 centred on -105 spans -205 to -5; the gem button, 44 wide
  // and centred on -230, ends at -208, just clear of it.
  GameObject* gems = b.Box(top, "Gems", {200, 42}, {-105, -20}, {1, 1}, {0.5f, 1});
  b.Rounded(gems, {0, 0, 0, 0.35f}, 21);
  b.Icon(gems, "Icon", "ui/icon/gems", 40, {22, 0}, {0, 0.5f});
  hud->gemAmountText = b.Label(b.Box(gems, "Amount", {150, 40}, {46, 0}, {0, 0.5f}, {0, 0.5f}), "0", 28, TextAlignX::Left);
  hud->gemHolder = gems;
  gems->AddComponent<HudPulse>()->amount = 0.15f;
  // Same size and place as the gems box, so showing both at once would put one over the other.
  GameObject* points = b.Box(top, "BossPoints", {200, 42}, {-105, -20}, {1, 1}, {0.5f, 1});
  b.Rounded(points, {0, 0, 0, 0.35f}, 21);
  b.Icon(points, "Icon", "ui/icon/hearts", 40, {22, 0}, {0, 0.5f});
  hud->bossPointAmountText =
      b.Label(b.Box(points, "Amount", {150, 40}, {46, 0}, {0, 0.5f}, {0, 0.5f}), "0", 28, TextAlignX::Left);
  hud->bossPointholder = points;
  points->AddComponent<HudPulse>()->amount = 0.15f;

  // The boss bar takes the top bar's place during a boss fight.
  GameObject* boss = b.Band(root, "Boss", 1, 124);
  b.Rounded(boss, {0.25f, 0.02f, 0.04f, 0.8f}, 0);
  hud->boss = boss;
  hud->bossName = b.Label(b.Box(boss, "Name", {500, 44}, {0, -10}, {0.5f, 1}, {0.5f, 1}), "", 30);
  GameObject* frame = b.Box(boss, "Health", {560, 34}, {0, -62}, {0.5f, 1}, {0.5f, 1});
  b.Sliced(frame, good.barFrame, 12, 0.06f);
  GameObject* fill = b.Fill(frame, "Fill", 4);
  // With the pivot on the left edge, shortening or scaling the fill keeps its left end in place,
  // so the bar empties from the right.
  fill->GetComponent<Widget>()->pivot = {0, 0.5f};
  b.Sliced(fill, good.bossFill, 10, 0.05f);
  hud->bossHealthFill = fill;
  GameObject* timeBox = b.Box(boss, "Time", {150, 44}, {-20, -10}, {1, 1}, {1, 1});
  b.Icon(timeBox, "Icon", "ui/icon/boss_timer", 40, {20, 0}, {0, 0.5f});
  hud->bossTime = b.Label(b.Box(timeBox, "Text", {100, 40}, {44, 0}, {0, 0.5f}, {0, 0.5f}), "", 26, TextAlignX::Left);

  // Under the bar: damage per second and the power-mode line.
  GameObject* dps = b.Box(root, "DPS", {420, 44}, {0, -132}, {0.5f, 1}, {0.5f, 1});
  hud->dpsText = b.Label(dps, "0 秒伤", 30);
  GameObject* modeBox = b.Box(root, "Mode", {420, 48}, {0, -178}, {0.5f, 1}, {0.5f, 1});
  hud->mode = b.Label(modeBox, "", 36);
  hud->mode->color = {1, 0.55f, 0.2f, 1};
  modeBox->SetActive(false);

  // The top-right row: the swap button with its kill progress, and the quest badge.
  GameObject* row = b.Box(root, "Row", {0, 0}, {0, -820}, {0.5f, 1});
  GameObject* swap = b.Box(row, "Swap", {120, 150}, {245, 650});
  hud->swapArmy = swap;
  hud->swapButton = b.Button(swap, "Button", {96, 96}, {0, 20}, {0.5f, 0.5f}, evil.button, "ui/icon/swap", "",
                             [hud] { hud->PressSwapButton(); });
  // The kill count and the "Ready" label share one spot under the button. CoreUI gets them as
  // swapHolder and swapText and has to show one at a time.
  GameObject* holder = b.Box(swap, "Progress", {120, 36}, {0, -50});
  b.Rounded(holder, kShade, 18);
  hud->killCountTarget = b.Label(holder, "0/50", 24);
  hud->swapHolder = holder;
  GameObject* ready = b.Box(swap, "Ready", {120, 36}, {0, -50});
  b.Rounded(ready, {0.15f, 0.55f, 0.2f, 0.9f}, 18);
  b.Label(ready, "交换!", 24);
  hud->swapText = ready;
  GameObject* quest = b.Box(row, "Quest", {96, 130}, {345, 655});
  b.Button(quest, "Button", {90, 90}, {0, 18}, {0.5f, 0.5f}, good.button, "ui/icon/quests", "", [hud] {
    if (UIManager* ui = hud->GetUIManager()) ui->ShowActiveQuestPanel();
  });
  GameObject* questCount = b.Box(quest, "Target", {110, 34}, {0, -46});
  b.Rounded(questCount, kShade, 17);
  hud->questTarget = b.Label(questCount, "", 22);
  hud->questPanel = quest;
  // The event and seasonal medallions: a press takes the army to its event ground or its
  // seasonal ground; the balance of each shows under it.
  auto medallion = [&](const char* name, Vec2 at, const char* sprite, const char* balanceIcon, UiText*& balance,
                       LocationID goodPlace, LocationID evilPlace, void (LevelManager::*go)()) {
    // Shared by the two medallions: they differ in name, pictures, the pair of places and the
    // LevelManager method that `go` points to.
    GameObject* box = b.Box(row, name, {96, 130}, at);
    GameObject* button = b.Box(box, "Button", {90, 90}, {0, 18});
    // Everything is captured by value, because the handler lives on after this lambda and its
    // parameters are gone. That is also why `balance`, a reference, is used only while building.
    button->AddComponent<UiButton>()->onClick.Subscribe([hud, goodPlace, evilPlace, go] {
      LevelManager* lm = hud->GetLevelManager();
      GameManager* gm = hud->GetGameManager();
      MessageManager* messages = hud->GetMessageManager();
      if (!lm || !gm) return;
      // The army is read at the press, so one medallion serves both sides. A place the level does
      // not have is treated like a locked one. The lock is tested before the boss fight, so when
      // both apply the player is told about the lock.
      Location* place = lm->FindLocationById(hud->InVillainMode() ? evilPlace : goodPlace);
      if (!place || !place->IsLocationUnlocked()) {
        if (messages) messages->RequestNewMessage("这支军队还没有解锁这个地方");
      } else if (gm->IsInBossMode()) {
        if (messages) messages->RequestNewMessage("先打败BOSS再出发");
      } else {
        (lm->*go)();
      }
    });
    button->AddComponent<HudPulse>();
    b.Icon(button, "Icon", sprite, 90, {0, 0});
    GameObject* count = b.Box(box, "Balance", {110, 34}, {0, -46});
    b.Rounded(count, kShade, 17);
    b.Icon(count, "Icon", balanceIcon, 28, {16, 0}, {0, 0.5f});
    // `balance` refers to the CoreUI field passed in by the caller; this assignment is what fills
    // eventAmountText or seasonalAmountText.
    balance = b.Label(b.Box(count, "Amount", {76, 34}, {32, 0}, {0, 0.5f}, {0, 0.5f}), "0", 22, TextAlignX::Left);
    box->SetActive(false);
    return box;
  };
  // Both medallions are given the same spot, and the swap button is only 5 lower in the same
  // column. They are therefore built hidden, and no two of the three should be on together.
  hud->eventButton = medallion("Event", {245, 655}, "ui/event/boss_kills", "ui/icon/event_token", hud->eventAmountText,
                               LocationID::GoodEvent, LocationID::EvilEvent, &LevelManager::TravelToEvent);
  hud->seasonalButton =
      medallion("Seasonal", {245, 655}, "ui/event/seasonal", "ui/icon/seasonal_currency", hud->seasonalAmountText,
                LocationID::GoodSeasonal, LocationID::EvilSeasonal, &LevelManager::TravelToSeasonal);

  // The message strip over the road.
  GameObject* strip = b.Box(root, "Message", {760, 64}, {0, -300}, {0.5f, 1}, {0.5f, 1});
  b.Rounded(strip, kShade, 32);
  hud->mainMessage = b.Label(b.Fill(strip, "Text", 10), "", 28);
  hud->messageStrip = strip;
  strip->SetActive(false);

  // The spell casts on the left and the boosts on the right, just above the tab area.
  GameObject* spells = b.Box(root, "Spells", {330, 110}, {20, 750}, {0, 0}, {0, 0});
  hud->spellButtons = spells;
  // Centres at 55, 165 and 275 fill the 330 of the box with gaps of 10. The buttons get no press
  // handler here, so whatever assigns a spell must add one.
  for (int i = 0; i < 3; ++i)
    b.Button(spells, "Spell" + std::to_string(i + 1), {100, 100}, {55 + i * 110.0f, 55}, {0, 0}, good.slot, "", "",
             nullptr);
  GameObject* boosts = b.Box(root, "Boosts", {330, 120}, {-20, 750}, {1, 0}, {1, 0});
  // Anchored to the right side, so x is negative: -275, -165 and -55 mirror the three spell slots.
  auto boostButton = [&](const char* name, const char* icon, float x, std::function<void()> click) {
    return b.Button(boosts, name, {100, 100}, {x, 60}, {1, 0}, good.button, icon, "", std::move(click));
  };
  hud->dpsBoostButton = boostButton("DPSBoost", "ui/icon/dps_boost", -275, [hud] {
    if (UIManager* ui = hud->GetUIManager()) ui->ShowNotification(NotificationType::DPSBoost);
  });
  hud->goldBoostButton = boostButton("GoldBoost", "ui/icon/gold_boost", -165, [hud] {
    if (UIManager* ui = hud->GetUIManager()) ui->ShowNotification(NotificationType::GoldBoost);
  });
  // AdvanceButtons hears of the press whether or not the item tab exists. The tab is looked for at
  // the press, so one that is set after this function has run is found.
  hud->itemButton = boostButton("Item", "ui/icon/items", -55, [hud] {
    hud->AdvanceButtons("Item");
    if (hud->itemUI) hud->PressItemTab();
    else if (UIManager* ui = hud->GetUIManager()) ui->AnswerNotReady("物品");
  });
  // The times hang under their buttons: centre at 750 + 60 - 62 = 748, lower edge at 733, one unit
  // above the tab panel. They are children of the buttons, so hiding a boost hides its time as
  // well.
  hud->dpsBoostTime = b.Label(b.Box(hud->dpsBoostButton, "Time", {110, 30}, {0, -62}), "", 20);
  hud->goldBoostTime = b.Label(b.Box(hud->goldBoostButton, "Time", {110, 30}, {0, -62}), "", 20);
  for (GameObject* o : {hud->dpsBoostButton, hud->goldBoostButton, hud->itemButton}) o->SetActive(false);

  // The tab area: a framed panel with the title, the page arrows and the open tab.
  GameObject* main = b.Band(root, "Main", 0, 600, 132);
  hud->main = main;
  hud->themedPanels.push_back(b.Sliced(main, good.panel, 34, 0.1f));
  GameObject* header = b.Band(main, "Header", 1, 74, -6);
  // sizeDelta sets both axes, so the height of 74 has to be repeated while the width is cut by 20
  // on each side.
  header->GetComponent<Widget>()->sizeDelta = {-40, 74};
  hud->themedHeaders.push_back(b.Sliced(header, good.header, 26, 0.1f));
  hud->tabTitle = b.Label(b.Box(header, "Title", {420, 60}), "", 36);
  GameObject* pageText = b.Box(header, "Page", {100, 50}, {-130, 0}, {1, 0.5f});
  hud->pageNumberText = b.Label(pageText, "1/2", 26);
  // The arrows stand at -210 and -50 with the page number between them at -130. They hand on only
  // a step of -1 or 1; keeping the page within its range is the business of ChangePageNumber.
  for (GameObject* arrow :
       {b.Button(header, "PrevPage", {64, 56}, {-210, 0}, {1, 0.5f}, good.button, "ui/icon/arrow_left", "",
                 [hud] { hud->ChangePageNumber(-1); }),
        b.Button(header, "NextPage", {64, 56}, {-50, 0}, {1, 0.5f}, good.button, "ui/icon/arrow_right", "",
                 [hud] { hud->ChangePageNumber(1); })})
    hud->themedButtons.push_back(arrow->GetComponent<UiImage>());
  GameObject* tabs = b.Fill(main, "Tabs", 24);
  // This replaces the even margin of 24 with an uneven one: 120 less height, moved down by 36,
  // leaves 96 at the top and 24 at the bottom. The header uses 6 + 74 = 80 of the top part, which
  // leaves 16 between it and the tab.
  tabs->GetComponent<Widget>()->sizeDelta = {-48, -120};
  tabs->GetComponent<Widget>()->anchoredPosition = {0, -36};

  HeroUI* heroTab = BuildHeroUI(b, tabs);
  GameObject* heroes = &heroTab->gameObject();
  hud->heroUI = heroTab;

  GameObject* travelRoot = b.Fill(tabs, "Travel");
  auto* travel = travelRoot->AddComponent<TravelUI>();
  travel->tabName = "旅行";
  GameObject* nextBox = b.Band(travelRoot, "Next", 1, 60);
  b.Rounded(nextBox, {1, 1, 1, 0.35f}, 16);
  travel->nextLocation = b.Text(b.Box(nextBox, "Name", {440, 56}, {20, 0}, {0, 0.5f}, {0, 0.5f}), "", 30, kInk,
                                TextAlignX::Left);
  travel->nextLocationDistance = b.Text(b.Box(nextBox, "Distance", {240, 56}, {-20, 0}, {1, 0.5f}, {1, 0.5f}), "", 30,
                                        kInk, TextAlignX::Right);
  // Without a level manager there are no places to lay out, so goodMap, evilMap and the two button
  // lists stay as they were. Both maps fill the same area and neither is hidden here; TravelUI has
  // to show the one for the current army.
  if (level) {
    travel->goodMap = BuildMap(b, travelRoot, "GoodMap", level->goodLocations, false, travel->goodTravelButtons, *travel);
    travel->evilMap = BuildMap(b, travelRoot, "EvilMap", level->evilLocations, true, travel->evilTravelButtons, *travel);
  }
  hud->travelUI = travel;
  // Both tabs are filled first and switched off afterwards, so the HUD comes up with no tab open
  // until one is chosen.
  travelRoot->SetActive(false);
  heroes->SetActive(false);

  // The menu: the buttons every place has, and one group per kind of place.
  GameObject* menu = b.Band(root, "Menu", 0, 128);
  b.Rounded(menu, {0.08f, 0.06f, 0.1f, 0.92f}, 0);
  hud->persistantMenuButtons = menu;
  const Vec2 size{150, 112};
  // Slots 0 to 4 give x = -340, -170, 0, 170 and 340, which leaves 20 between buttons 150 wide.
  // Slot 0 belongs to the place's own group; slots 1 to 4 hold the buttons that stay everywhere.
  auto slot = [](int i) { return Vec2{-340 + i * 170.0f, 0}; };
  // Every menu button joins themedButtons here, so one added through this helper changes its look
  // with the army without further work.
  auto menuButton = [&](GameObject* parent, const char* name, int i, const char* icon, const char* caption,
                        std::function<void()> click) {
    GameObject* o = b.Button(parent, name, size, slot(i), {0.5f, 0.5f}, good.button, icon, caption, std::move(click));
    hud->themedButtons.push_back(o->GetComponent<UiImage>());
    return o;
  };
  // The groups all fill the menu and put their button in slot 0, so they lie on top of each other.
  // They start hidden, and only one may be on at a time.
  auto group = [&](const char* name) {
    GameObject* g = b.Fill(menu, name);
    g->SetActive(false);
    return g;
  };
  // A room's button opens its tab; while the room's system is not in this build (its tab
  // is not built) the press answers on the message strip instead. Building the tab is all
  // it takes to switch the answer off.
  auto room = [hud](UITab* CoreUI::*tab, const char* what) {
    // `tab` names a field of CoreUI, not its present value, so the handler sees whatever the field
    // holds at the press. The field must be declared exactly as UITab*, since a pointer to a
    // member of a derived pointer type does not convert. `what` is kept as a bare pointer, so pass
    // a string literal.
    return [hud, tab, what] {
      if (hud->*tab) hud->SwitchTab(hud->*tab);
      else if (UIManager* ui = hud->GetUIManager()) ui->AnswerNotReady(what);
    };
  };
  hud->coreMenuButtons = group("Core");
  hud->mainButton = menuButton(hud->coreMenuButtons, "Heroes", 0, "ui/icon/heroes", "英雄", [hud] { hud->PressHeroTab(); });
  hud->labMenuButtons = group("Lab");
  menuButton(hud->labMenuButtons, "Research", 0, "ui/icon/research", "研究", room(&CoreUI::researchUI, "研究"));
  hud->barracksMenuButtons = group("Barracks");
  // The lab, the barracks and the curses all open the same researchUI tab; only the caption, the
  // icon and the words of the answer differ.
  menuButton(hud->barracksMenuButtons, "Research", 0, "ui/icon/heroes", "士兵", room(&CoreUI::researchUI, "士兵"));
  hud->cursesMenuButtons = group("Curses");
  menuButton(hud->cursesMenuButtons, "Research", 0, "ui/icon/research", "诅咒", room(&CoreUI::researchUI, "诅咒"));
  hud->prisonMenuButtons = group("Prison");
  menuButton(hud->prisonMenuButtons, "Unlock", 0, "ui/icon/prison", "监狱", room(&CoreUI::unlockCharacterUI, "监狱"));
  hud->homeMenuButtons = group("Home");
  menuButton(hud->homeMenuButtons, "Prestige", 0, "ui/icon/prestige", "声望", room(&CoreUI::prestigeUI, "声望"));
  hud->cheatMenuButtons = group("Hermit");
  menuButton(hud->cheatMenuButtons, "Cheats", 0, "ui/icon/cheats", "隐士", room(&CoreUI::cheatUI, "隐士"));
  hud->battleMenuButtons = group("Battle");
  menuButton(hud->battleMenuButtons, "Battle", 0, "ui/icon/battle", "战斗", room(&CoreUI::battleUI, "战斗"));
  hud->mineMenuButtons = group("Mine");
  menuButton(hud->mineMenuButtons, "Mine", 0, "ui/icon/mine", "矿井", room(&CoreUI::mineClaimUI, "矿井"));
  hud->shopMenuButtons = group("Shop");
  menuButton(hud->shopMenuButtons, "Shop", 0, "ui/icon/shop", "商店", room(&CoreUI::shopUI, "商店"));
  hud->eventMenuButtons = group("Event");
  hud->weeklyEventButton =
      menuButton(hud->eventMenuButtons, "Event", 0, "ui/icon/events", "活动", room(&CoreUI::eventUI, "活动"));
  hud->seasonalMenuButtons = group("Seasonal");
  menuButton(hud->seasonalMenuButtons, "Chest", 0, "ui/icon/chest", "宝箱", room(&CoreUI::chestUI, "宝箱"));
  hud->spellButton = menuButton(menu, "Spell", 1, "ui/icon/spells", "法术", [hud] {
    hud->AdvanceButtons("Spell");
    if (hud->researchUI == nullptr)  // the spells join with the research
      if (UIManager* ui = hud->GetUIManager()) ui->AnswerNotReady("法术");
  });
  hud->powersButton = menuButton(menu, "Powers", 2, "ui/icon/perks", "力量", [hud] {
    hud->AdvanceButtons("Powers");
    hud->PressGemTab();
  });
  hud->achieveButton = menuButton(menu, "Achievements", 3, "ui/icon/achievements", "成就", [hud] { hud->PressAchievementsTab(); });
  hud->travelButton = menuButton(menu, "Travel", 4, "ui/icon/travel", "旅行", [hud] { hud->PressTravelTab(); });
  // A child of the top bar and not of the menu, so it disappears together with the gold and gems
  // when the boss bar takes over.
  hud->gemButton = b.Button(top, "GemButton", {44, 44}, {-230, -20}, {1, 1}, good.green, "ui/icon/plus", "", [hud] {
    hud->AdvanceButtons("NewPlayer");
    if (UIManager* ui = hud->GetUIManager()) ui->ShowMTXUI();
  });
  // The pivot moves to the top edge so that -20 is the button's top, level with the gems box. With
  // a centred pivot the 44 high button would stick out 2 above the bar.
  hud->gemButton->GetComponent<Widget>()->pivot = {0.5f, 1};
  hud->movePanel = nullptr;
  return hud;
}

// Builds one window that serves every kind of question: three text panels, a price, a balance and
// four buttons, all reached through the fields of ConfirmUI. Little of it is hidden here, and no
// button has a handler yet, so ConfirmUI must choose the parts and set the actions each time it
// opens. The window wears the good army's art for both sides.
ConfirmUI* BuildConfirmUI(Builder& b, GameObject* canvas) {
  GameObject* root = b.Fill(canvas, "ConfirmUI");
  root->SetActive(false);
  b.Rounded(root, {0.02f, 0.01f, 0.05f, 0.62f}, 0);
  // The dark layer covers the whole canvas and takes the presses, so the HUD beneath cannot be
  // used while the dialog is open.
  root->GetComponent<Widget>()->blocksPresses = true;
  auto* d = root->AddComponent<ConfirmUI>();
  const Art good = Art::For(false);
  d->genieSprite = "ui/icon/hearts", d->devilSprite = "ui/icon/skulls";
  d->coinSprite = "ui/icon/gold", d->gemSprite = "ui/icon/gems";
  d->heartSprite = "ui/icon/hearts", d->skullSprite = "ui/icon/skulls";
  d->coinBackerSprite = "ui/good/coin_backer", d->gemBackerSprite = "ui/good/gem_backer";

  GameObject* win = b.Box(root, "Window", {780, 860});
  b.Sliced(win, good.panel, 40, 0.1f);
  win->GetComponent<Widget>()->blocksPresses = true;
  // The pop-in is on the window and not on the root, so the dark layer keeps covering the full
  // screen while the window grows.
  auto* pop = win->AddComponent<Expandable>();
  pop->neverConstantlyExpands = true;
  pop->speed = 14;

  // The adviser with a speech bubble of sayings.
  GameObject* adviser = b.Box(win, "Adviser", {130, 130}, {40, -40}, {0, 1}, {0, 1});
  b.Rounded(adviser, {1, 1, 1, 0.45f}, 65);
  d->characterIconImage = b.Icon(adviser, "Picture", "ui/icon/hearts", 100, {0, 0});
  // The adviser has two portraits in one frame, a flat picture and a character rig; ConfirmUI gets
  // both and has to pick one.
  d->adviserRig = BuildCharacterIcon(b, adviser, "Rig", 110, {0, -6});
  d->characterIcon = adviser;
  GameObject* bubble = b.Box(win, "Sayings", {420, 90}, {190, -60}, {0, 1}, {0, 1});
  b.Rounded(bubble, {1, 1, 1, 0.6f}, 24);
  // The four sayings fill the same bubble and start hidden. One is to be shown at a time, chosen
  // by army and by whether the news is good or bad.
  auto saying = [&](const char* name, const char* text) {
    GameObject* g = b.Fill(bubble, name, 8);
    b.Text(g, text, 28, kInk);
    g->SetActive(false);
    return g;
  };
  d->goodPositiveSayings = saying("GoodPositive", "为了荣耀, 勇往直前!");
  d->evilPositiveSayings = saying("EvilPositive", "嘿嘿, 干得漂亮!");
  d->goodNegativeSayings = saying("GoodNegative", "唉, 真是遗憾……");
  d->evilNegativeSayings = saying("EvilNegative", "哼! 下次可别这样。");

  // The balance of one currency, top right.
  GameObject* holder = b.Box(win, "Currency", {170, 48}, {-36, -190}, {1, 1}, {1, 1});
  b.Rounded(holder, kShade, 24);
  d->currencyIcon = b.Icon(holder, "Icon", "ui/icon/gems", 42, {24, 0}, {0, 0.5f});
  d->currencyAmount = b.Label(b.Box(holder, "Amount", {120, 44}, {48, 0}, {0, 0.5f}, {0, 0.5f}), "", 28, TextAlignX::Left);
  d->currencyHolder = holder;

  // The general panel: one block of text.
  GameObject* general = b.Box(win, "General", {680, 360}, {0, 40});
  d->generalDesc = b.Text(b.Fill(general, "Desc"), "", 36, kInk);
  // The general, core and rank panels overlap in the middle of the window and none is switched off
  // here, so ConfirmUI has to leave just one on.
  d->generalPanel = general;
  // The core panel: title, body, an extra line, pictures.
  GameObject* core = b.Box(win, "Core", {700, 420}, {0, 30});
  d->coreName = b.Text(b.Box(core, "Name", {660, 70}, {0, -10}, {0.5f, 1}, {0.5f, 1}), "", 48, kInk);
  d->coreRig = BuildCharacterIcon(b, core, "Character", 150, {0, 70});
  // The character and the plain icon share the centre spot, and each side spot at -200 and 200
  // holds such a pair too. That allows up to three pictures in a row, each either a character or
  // an icon.
  d->coreCharacterIcon = &d->coreRig->gameObject();
  d->coreIcon = &b.Icon(core, "Icon", "", 110, {0, 70})->gameObject();
  d->coreDesc = b.Text(b.Box(core, "Desc", {640, 120}, {0, -40}), "", 32, kInk);
  d->coreStat1 = b.Text(b.Box(core, "Stat1", {640, 44}, {0, -110}), "", 32, {0.1f, 0.5f, 0.2f, 1});
  d->coreStat2 = b.Text(b.Box(core, "Stat2", {640, 40}, {0, -150}), "", 28, kInk);
  d->coreCharacterIcon2 = &b.Icon(core, "Character2", "", 100, {-200, 70})->gameObject();
  d->coreIcon2 = &b.Icon(core, "Icon2", "", 80, {-200, 70})->gameObject();
  d->coreCharacterIcon3 = &b.Icon(core, "Character3", "", 100, {200, 70})->gameObject();
  d->coreIcon3 = &b.Icon(core, "Icon3", "", 80, {200, 70})->gameObject();
  d->corePanel = core;
  GameObject* rank = b.Box(win, "Rank", {680, 460}, {0, 10});
  // Light lines on a dark backing: the ranks taken stand out in green.
  b.Rounded(rank, {0.16f, 0.1f, 0.07f, 0.88f}, 24);
  d->rankTitle = b.Label(b.Box(rank, "Title", {640, 56}, {0, -12}, {0.5f, 1}, {0.5f, 1}), "", 40);
  GameObject* rankLines = b.Fill(rank, "Desc", 24);
  // Leaves 84 at the top and 16 at the bottom. The title takes 12 + 56 = 68 of the top part, so
  // the first line starts 16 below it.
  rankLines->GetComponent<Widget>()->sizeDelta = {-48, -100};
  rankLines->GetComponent<Widget>()->anchoredPosition = {0, -34};
  d->rankDesc = b.Text(rankLines, "", 32, kCream, TextAlignX::Left, TextAlignY::Top);
  d->rankDesc->lineSpacing = 1.4f;
  d->rankPanel = rank;

  // The price and the question, then the buttons along the bottom.
  GameObject* cost = b.Box(win, "Cost", {220, 64}, {-150, -250});
  d->costBacker = b.Sliced(cost, "ui/good/coin_backer", 20, 0.1f);
  d->costIcon = b.Icon(cost, "Icon", "ui/icon/gems", 48, {-80, 0});
  // The amount hangs on an anchor of its own, so it can be shifted without moving the icon or the
  // backing. As built its centre is at -20 + 45 = 25 and it spans -50 to 100, clear of the icon,
  // which ends at -56.
  GameObject* anchor = b.Box(cost, "Anchor", {200, 60}, {-20, 0});
  d->costAmount = b.Label(b.Box(anchor, "Amount", {150, 56}, {45, 0}), "", 32);
  d->costAmountAnchor = anchor;
  d->costPanel = cost;
  GameObject* caption = b.Box(win, "Confirm", {380, 64}, {125, -140});
  d->confirm = b.Text(caption, "", 34, kInk);
  d->confirmAnchor = caption;
  auto button = [&](const char* name, Vec2 at, const std::string& sprite, const char* label, const char* icon = "") {
    GameObject* o = b.Button(win, name, {170, 90}, at, {0.5f, 0}, sprite, icon, label, nullptr, 30);
    // With the pivot on the bottom edge, a y of 40 is the gap between the button and the lower
    // edge of the window.
    o->GetComponent<Widget>()->pivot = {0.5f, 0};
    return o;
  };
  GameObject* yes = button("Yes", {-185, 40}, good.green, "确定");
  d->yesButton = yes->GetComponent<UiButton>();
  // The anchor is the Yes button's own object, so moving it moves the button.
  d->yesButtonAnchor = yes;
  d->noButton = button("No", {185, 40}, good.red, "取消")->GetComponent<UiButton>();
  d->swapButton = button("Swap", {0, 40}, good.button, "50", "ui/icon/gems")->GetComponent<UiButton>();
  // Double stands exactly where No does, so a question can offer one or the other but not both.
  // Yes, Swap and this spot fit side by side: 170 wide at -185, 0 and 185 leaves gaps of 15.
  d->doubleButton = button("Double", {185, 40}, good.button, "双倍", "ui/icon/video")->GetComponent<UiButton>();
  return d;
}

}  // namespace

// Gives the UIManager panels to point at before the real interface exists, so code that runs in
// between finds its slots filled. Without a game manager it only logs a warning; AttachHud then
// finds no screen manager and stops as well.
void AttachScreenManager(Scene& scene, Game& game) {
  GameManager* gm = game.gameManager();
  if (!gm) {
    Log().warn("interface: no game manager in the scene; the screen manager is not built");
    return;
  }
  auto* ui = gm->gameObject().AddComponent<UIManager>();
  // AttachHud reaches the screen manager through this link and builds nothing if it is null.
  gm->uiManager = ui;
  GameObject* canvas = scene.Find("Canvas");
  if (!canvas) canvas = scene.CreateObject("Canvas");
  auto panel = [&](const char* name) {
    GameObject* o = scene.CreateObject(name, canvas);
    o->SetActive(false);
    return o;
  };
  ui->coreUI = panel("CoreUI")->AddComponent<PlainPanel>();
  ui->mtxUI = panel("MTXUI")->AddComponent<PlainPanel>();
  ui->perkUI = panel("PerkUI")->AddComponent<PlainPanel>();
  ui->videoUI = panel("VideoUI")->AddComponent<PlainPanel>();
  ui->confirmUI = panel("ConfirmUI")->AddComponent<ConfirmUI>();
  ui->playerUI = panel("PlayerUI")->AddComponent<PlainPanel>();
  ui->bossKillUI = panel("BossKillUI")->AddComponent<PlainPanel>();
  ui->newsUI = panel("NewsUI")->AddComponent<PlainPanel>();
}

void AttachHud(Scene& scene, Game& game) {
  GameManager* gm = game.gameManager();
  if (!gm || !gm->uiManager) {
    Log().warn("interface: no game manager or screen manager in the scene; the interface is not built");
    return;
  }
  UIManager& ui = *gm->uiManager;
  GameObject* canvas = scene.Find("Canvas");
  if (!canvas) canvas = scene.CreateObject("Canvas");
  auto* c = canvas->GetComponent<Canvas>();
  // AttachScreenManager may have created "Canvas" as a plain object, so the component is added
  // when it is missing.
  if (!c) c = canvas->AddComponent<Canvas>();
  const Engine& engine = game.engine();
  // The cast comes before the division, so 1080 by 1920 gives 0.5625 and not an integer 0. A
  // height of zero or less takes the same portrait ratio and avoids dividing by zero.
  c->FitToAspect(engine.screenHeight > 0 ? static_cast<float>(engine.screenWidth) / engine.screenHeight : 0.5625f);
  c->sortOrder = 10;

  // These four calls must come before the builders, which create children of the canvas under the
  // same names; afterwards a lookup by name could retire a new panel.
  RetirePlaceholder(scene, canvas, "CoreUI");
  RetirePlaceholder(scene, canvas, "ConfirmUI");
  RetirePlaceholder(scene, canvas, "PlayerUI");
  RetirePlaceholder(scene, canvas, "MTXUI");
  Builder b{scene};
  CoreUI* hud = BuildCoreUI(b, canvas, gm->levelManager);
  // Enough look buttons for the hero with the most looks.
  size_t looks = 2;
  // The count is the largest altSkins size but at least 2: sizes 1, 3 and 2 give 3, and no entity
  // manager gives 2. It is fixed here, so looks added to a hero later get no further buttons.
  if (const EntityManager* em = gm->entityManager)
    for (const PlayerEntity* p : em->allPlayers) looks = std::max(looks, p->altSkins.size());
  PlayerUI* heroPanel = BuildPlayerUI(b, canvas, static_cast<int>(looks));
  ConfirmUI* dialog = BuildConfirmUI(b, canvas);
  MTXUI* bundles = BuildMTXUI(b, canvas);
  // The test needs the old slot value, so it comes before the slot is overwritten. In the other
  // order activeUI would keep pointing at a panel that is destroyed at the end of the frame. Only
  // the pointer moves; these lines switch no panel on.
  if (ui.activeUI == ui.mtxUI) ui.activeUI = bundles;
  ui.mtxUI = bundles;
  if (ui.activeUI == ui.coreUI) ui.activeUI = hud;
  if (ui.activeUI == ui.confirmUI) ui.activeUI = dialog;
  if (ui.activeUI == ui.playerUI) ui.activeUI = heroPanel;
  ui.coreUI = hud;
  ui.confirmUI = dialog;
  ui.playerUI = heroPanel;
  // These two come last because they work on the finished HUD, with its fields filled and the
  // UIManager already pointing at the new panels.
  AttachFeaturePanels(scene, game, b, *hud);
  AttachAdvertScreens(scene, game, b, *hud);
}

}  // namespace hs
