/*
 * Drives the main screen from the game's state. Update asks its watches which kinds of data went
 * stale and rewrites the matching readouts, or refreshes the whole panel when the place, the
 * line-up or the battle moved on. Two timed routines run beside it: one re-reads the distance, the
 * other polls the button unlocks and the message strip. A saved number per button (0 locked, 1
 * new, 2 seen) decides whether it shows and pulses. The open tab is held in activeTab, which the
 * panel refresh reads for title, page and contents, so it has to be set before that refresh runs.
 */
#include "ui/core_ui.h"
#include "ui/video_ui.h"

#include <algorithm>
#include <array>
#include <utility>

#include "combat/enemy_entity.h"
#include "combat/entity_manager.h"
#include "core/game_manager.h"
#include "core/save_manager.h"
#include "journey/level_manager.h"
#include "journey/location.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/widget.h"
#include "progression/achievement_manager.h"
#include "progression/message_manager.h"
#include "progression/quest_manager.h"
#include "progression/weekly_event.h"
#include "ui/army_look.h"
#include "ui/hud_pulse.h"
#include "ui/travel_ui.h"
#include "ui/ui_manager.h"
#include "ui/widget_set.h"

namespace hs {

namespace {

using widget_set::Show;
using widget_set::Write;

// A null object, or one without a Widget, is left alone, so callers may pass references that were
// never filled in.
void Place(GameObject* o, Vec2 at) {
  if (!o) return;
  if (auto* w = o->GetComponent<Widget>()) w->anchoredPosition = at;
}
// An empty sprite name keeps the current picture, so a missing name does not blank the image.
void Sprite(GameObject* o, const std::string& sprite) {
  if (!o || sprite.empty()) return;
  if (auto* img = o->GetComponent<UiImage>()) img->sprite = sprite;
}
// A null location counts as off the road, which hides the widgets that belong to the road.
bool OnMainRoad(const Location* l) {
  return l && (l->locationID == LocationID::GoodMain || l->locationID == LocationID::EvilMain);
}
// Passing the same id twice tests for a single place. A null location matches nothing.
bool Either(const Location* l, LocationID a, LocationID b) { return l && (l->locationID == a || l->locationID == b); }

}  // namespace

CoreUI::CoreUI(const CoreUI& o) : Cloneable<CoreUI, UIMaster>(o) {}

// --- Hooks --------------------------------------------------------------------------

void CoreUI::Start() {
  // The tab area opens on the heroes until the game manager chooses a tab.
  if (!activeTab) SwitchTab(heroUI);
  // Has to follow the tab choice: in battle mode it closes the tabs again, which a later SwitchTab
  // would undo.
  UpdateMenuButtons();
  // SwitchTab refreshes the panel itself, but it does not run when a tab was already chosen and
  // returns early when heroUI is null; this call covers both cases.
  UpdatePanel();
}

void CoreUI::OnEnable() {
  // Everything is read afresh when the screen comes back.
  sceneWatch_.Reset();
  currencyWatch_.Reset();
  killsWatch_.Reset();
  bossWatch_.Reset();
  questWatch_.Reset();
  modeWatch_.Reset();
  damageWatch_.Reset();
  // The routines stop with the panel while another one is shown; they resume with it.
  if (!IsRoutineRunning("RefreshDistanceLoop")) StartRoutine("RefreshDistanceLoop", RefreshDistanceLoop());
  // The check leaves a loop that is still running alone, so its wait is not begun afresh.
  if (!IsRoutineRunning("CheckButtonsLoop")) StartRoutine("CheckButtonsLoop", CheckButtonsLoop());
}

// Each frame the screen re-reads what it shows whose kind the game marked stale.
void CoreUI::Update() {
  GameManager* gm = GetGameManager();
  if (!gm) return;
  const Notices& n = gm->notices;
  // All the watches are asked before any branch, so each takes note of the current marks even when
  // the scene refresh covers its readout. Asked only in the else branch, they would report the
  // same change again on the next frame and cause a second refresh.
  const bool scene = sceneWatch_.Changed(n, {Shown::Location, Shown::Lineup, Shown::Heroes, Shown::Battle,
                                             Shown::Perks, Shown::Achievements, Shown::Research, Shown::Spells,
                                             Shown::Mines, Shown::Items, Shown::Rewards, Shown::Events,
                                             Shown::Cheats, Shown::Adverts, Shown::Options});
  const bool currency = currencyWatch_.Changed(n, {Shown::Currency});
  const bool kills = killsWatch_.Changed(n, {Shown::Kills});
  const bool bossShown = bossWatch_.Changed(n, {Shown::Boss});
  const bool quest = questWatch_.Changed(n, {Shown::Quest});
  const bool modeShown = modeWatch_.Changed(n, {Shown::Mode});
  const bool damage = damageWatch_.Changed(n, {Shown::Damage});
  if (scene) {
    // The army, the place, the line-up or the battle moved on: everything is read again.
    UpdateMenuButtons();
    // Covers the currency, kill, boss, quest and mode readouts, which is why their own branches
    // are skipped. The damage figure is not part of it and is written separately below.
    UpdatePanel();
  } else {
    if (modeShown) UpdateModeText();
    if (currency) UpdateCurrency();
    if (kills) {
      UpdateKillCount();
      // UpdateKillCount does not touch the pulse. On the full path UpdateButtons sets it by the
      // same test: 99 kills of 100 leave the button still, 100 of 100 start it.
      Pulse(swapButton, gm->GetKillCount() >= gm->GetKillCountTarget());
    }
    if (bossShown) UpdateBossBar();
    if (quest) UpdateQuestPanel();
  }
  if (damage) UpdateDPSText(gm->shownDPS);
  // The boss's health is read every frame while its bar shows.
  if (boss && boss->activeSelf()) UpdateBossHealth();
}

// The distance has no watch in Update, so this loop keeps it current. Between two ticks a full
// panel refresh also rewrites it.
Routine CoreUI::RefreshDistanceLoop() {
  for (;;) {
    co_await Wait(1.0);
    UpdateDistance();
  }
}

// Gold, distance and achievements are polled here against the unlock rules, so a newly earned
// button appears about a tenth of a second later at normal frame rates.
Routine CoreUI::CheckButtonsLoop() {
  for (;;) {
    co_await Wait(0.1);
    CheckButtons();
    UpdateMessageStrip();
  }
}

// --- Tabs ---------------------------------------------------------------------------

void CoreUI::SwitchTab(UITab* tab) {
  // A tab that is not built leaves the open one in place. Otherwise activeTab is set first,
  // because the UpdatePanel call at the end takes its title, page and contents from it.
  if (!tab) return;
  activeTab = tab;
  HideTabs(tab);
  tab->ShowTab();
  Show(movePanel, !tab->hideMovePanel);
  UpdatePanel();
}

// Closes the listed tabs except the given one and shows the main area only if there is one to
// show. Null closes them all, as battle mode needs. activeTab is not cleared, so it still names
// the last tab opened. A new tab has to join this list or it will stay visible behind the others.
void CoreUI::HideTabs(UITab* tabToShow) {
  // The list needs one element type, so travelUI is cast to its base.
  for (UITab* t : {heroUI, static_cast<UITab*>(travelUI), researchUI, battleUI, prestigeUI, mineClaimUI, unlockCharacterUI,
                   cheatUI, shopUI, eventUI, chestUI, optionsUI, achievementsUI, itemUI, gemUI, homeUI, codeUI,
                   eventInAppUI, seasonalUI})
    if (t && t != tabToShow) t->HideTab();
  if (!tabToShow) Show(main, false);
  else Show(main, true);
}

// Opening the tab counts as having seen it: a saved state of 1 becomes 2 and the travel button
// stops pulsing. States 0 and 2 stay as they are.
void CoreUI::PressTravelTab() {
  AdvanceButtons("Travel");
  SwitchTab(travelUI);
}

// Opens the tab that belongs to the army's place; the first match wins. A place without a branch
// keeps the open tab, and so does a match whose tab is null, since SwitchTab ignores it.
void CoreUI::SetToDefaultUI() {
  const Location* l = GetLocation();
  if (!l) return;
  using L = LocationID;
  if (OnMainRoad(l)) SwitchTab(heroUI);
  else if (l->IsBattlefield()) SwitchTab(battleUI);
  else if (Either(l, L::GoodHome, L::EvilHome)) SwitchTab(prestigeUI);
  else if (Either(l, L::EvilCurses, L::EvilCurses)) SwitchTab(researchUI);
  else if (Either(l, L::EvilPit, L::EvilPit)) SwitchTab(mineClaimUI);
  else if (Either(l, L::GoodPrison, L::EvilPrison)) SwitchTab(unlockCharacterUI);
  else if (Either(l, L::GoodHermit, L::EvilHermit)) SwitchTab(cheatUI);
  else if (Either(l, L::GoodLab, L::GoodBarracks)) SwitchTab(researchUI);
  else if (Either(l, L::GoodShop, L::EvilShop)) SwitchTab(shopUI);
  else if (Either(l, L::GoodEvent, L::EvilEvent)) SwitchTab(eventUI);
  else if (Either(l, L::GoodSeasonal, L::EvilSeasonal)) SwitchTab(chestUI);
}

// The tab moves its own page. The label and the title are read back afterwards, so they show the
// page it ended on, not the one asked for.
void CoreUI::ChangePageNumber(int32_t modifier) {
  if (!activeTab) return;
  activeTab->ChangePageNumber(modifier);
  Write(pageNumberText, activeTab->GetPageNumberAsString());
  Write(tabTitle, activeTab->GetTabName());
}

void CoreUI::SetButtons() {
  if (activeTab) activeTab->SetButtons();
}

void CoreUI::UpdateTime() {
  if (activeTab) activeTab->UpdateTime();
}

// --- Readouts -----------------------------------------------------------------------

void CoreUI::UpdatePanel() {
  GameManager* gm = GetGameManager();
  if (!gm) return;
  const bool evil = InVillainMode();
  if (activeTab) activeTab->SetButtons();
  UpdateButtons();
  UpdateQuestPanel();
  UpdateBossBar();
  UpdateBoostButtons(*this);
  UpdateKillCount();
  if (activeTab) Write(tabTitle, activeTab->GetTabName());
  UpdateCurrency();
  // The page is pulled back before the tab's own UpdatePanel and before the label is written: on
  // page 5 with a maximum of 3, both work from page 3.
  if (activeTab && activeTab->pageNumber > activeTab->GetMaxPageNumber())
    activeTab->pageNumber = activeTab->GetMaxPageNumber();
  // The hero rows' SetButtons above already refreshed every row it showed, and nothing since
  // changes a hero, so the same refresh again would only format the same texts twice.
  if (activeTab && activeTab != heroUI) activeTab->UpdatePanel();
  UpdateDistance();
  // Every framed picture and the ink on the panels follow the army; the buttons below keep
  // their own rules (the swap button shows the other army).
  ApplyArmyLook(Root(), evil);
  Sprite(mainButton, evil ? evilButtonSprite : goodButtonSprite);
  Sprite(shopMenuButtons, evil ? evilShopSprite : goodShopSprite);
  Sprite(swapButton, evil ? goodButtonSprite : evilButtonSprite);
  // These three loops assign the name directly, so unlike Sprite they also write an empty one.
  for (UiImage* img : themedPanels)
    if (img) img->sprite = evil ? evilPanelSprite : goodPanelSprite;
  for (UiImage* img : themedButtons)
    if (img) img->sprite = evil ? evilButtonSprite : goodButtonSprite;
  for (UiImage* img : themedHeaders)
    if (img) img->sprite = evil ? evilHeaderSprite : goodHeaderSprite;
  Show(skullDistanceHolder, evil);
  Show(heartDistanceHolder, !evil);
  if (bossPointholder)
    if (GameObject* icon = bossPointholder->FindChild("Icon")) Sprite(icon, evil ? skullSprite : heartSprite);
  // Written after the clamp and the tab's own refresh, so the label names the page in its final
  // state.
  if (activeTab) Write(pageNumberText, activeTab->GetPageNumberAsString());
  // The three spell buttons (spell_buttons.cpp) show themselves on the road.
  UpdateModeText();
  UpdateMessageStrip();
}

void CoreUI::UpdateCurrency() {
  GameManager* gm = GetGameManager();
  if (!gm) return;
  std::string points = ConvertNumberToNiceNumber(gm->GetEarnedBossPoints());
  // The bracket with the plus is left out while there are no unearned points.
  if (gm->GetUnearnedBossPoints() > 0) points += " (+" + ConvertNumberToNiceNumber(gm->GetUnearnedBossPoints()) + ")";
  Write(bossPointAmountText, points);
  Write(gemAmountText, ConvertNumberToNiceNumber(gm->GetGems()));
  Write(coinAmountText, ConvertNumberToNiceNumber(gm->GetGold()));
  Write(seasonalAmountText, ConvertNumberToNiceNumber(gm->GetSeasonalCurrency()));
  // The weekly tokens come from a manager of their own; without it the last text stays.
  if (const WeeklyEventManager* events = GetWeeklyEventManager())
    Write(eventAmountText, ConvertNumberToNiceNumber(events->GetWeeklyEventAmount()));
}

void CoreUI::UpdateDistance() {
  GameManager* gm = GetGameManager();
  if (!gm) return;
  const double d = gm->GetDistance();
  // The cast drops the fraction for choosing the steps word, so 99.8 passes 99, while the number
  // is formatted from the full value.
  Write(distanceText, ConvertNumberToNiceNumber(d) + " <size=25>" + GetStepsText(static_cast<int32_t>(d)) + "</size>");
}

// The suffix is Chinese for damage per second.
void CoreUI::UpdateDPSText(double amount) { Write(dpsText, ConvertNumberToNiceNumber(amount) + " 秒伤"); }

void CoreUI::UpdateKillCount() {
  GameManager* gm = GetGameManager();
  if (!gm) return;
  // Off the road the whole swap region hides, and its inner parts keep whatever state they had
  // until the army is back on it.
  if (!OnMainRoad(GetLocation())) {
    Show(swapArmy, false);
    return;
  }
  Show(swapArmy, true);
  const int32_t count = gm->GetKillCount(), target = gm->GetKillCountTarget();
  // The progress and the swap text take turns: 40 kills of 100 show "40/100", and from 100 onwards
  // the holder gives way to the text.
  if (count < target) {
    Write(killCountTarget, std::to_string(count) + "/" + std::to_string(target));
    Show(swapHolder, true);
    Show(swapText, false);
  } else {
    Show(swapHolder, false);
    Show(swapText, true);
  }
}

// Besides the quest badge this lays out the whole top-right row, because whether the badge shows
// decides where the swap region goes.
void CoreUI::UpdateQuestPanel() {
  QuestManager* quests = GetQuestManager();
  const bool road = OnMainRoad(GetLocation());
  if (quests) Write(questTarget, std::to_string(quests->GetQuestCurrent()) + "/" + std::to_string(quests->GetQuestTarget()));
  const bool questShown = quests && quests->IsQuestActive() && road;
  Show(questPanel, questShown);
  // The null test comes first because gameObject() is called through the pointer.
  Show(dpsText ? &dpsText->gameObject() : nullptr, road);
  // The top-right row fills from the right, next to the bundle button (at 345 once the
  // player has it): the seasonal button, the event button, the quest badge, then the swap
  // region, each only when shown, so none covers another.
  GameManager* gm = GetGameManager();
  // The seasonal button also needs the events condition, so it cannot show without the event
  // button.
  const bool events = road && gm && gm->CanPlayerPlayEvents();
  const bool seasonal = events && gm->CanPlayerPlaySeasonalEvent();
  // With the bundle button, seasonal, event and quest all showing, the row lands at 245, 145, 45
  // and the swap region at -55. With none of the four, the swap region sits at 345.
  float x = GetButton("NewPlayer") != 0 ? 245.0f : 345.0f;
  // The comma keeps the step inside the if, so a button that is not shown takes up no room.
  if (seasonal) Place(seasonalButton, {x, 655}), x -= 100;
  if (events) Place(eventButton, {x, 655}), x -= 100;
  // The badge is placed even while hidden, but it uses up a step only when it shows.
  Place(questPanel, {x, 655});
  if (questShown) x -= 100;
  Place(swapArmy, {x, 650});
  Show(eventButton, events);
  Show(seasonalButton, seasonal);
  SetEventButtonSprites();
}

// The road's medallion sits in a child named "Button", while the event place's button carries its
// icon directly. Without an event manager the name is empty and Sprite keeps the old icons.
void CoreUI::SetEventButtonSprites() {
  const WeeklyEventManager* events = GetWeeklyEventManager();
  const std::string sprite = events ? events->GetWeeklyEventButton() : std::string();
  GameObject* roadButton = eventButton ? eventButton->FindChild("Button") : nullptr;
  for (GameObject* b : {roadButton, weeklyEventButton})
    if (b)
      if (GameObject* icon = b->FindChild("Icon")) Sprite(icon, sprite);
}

void CoreUI::UpdateModeText() {
  LevelManager* level = GetLevelManager();
  GameManager* gm = GetGameManager();
  if (!mode || !level || !gm) return;
  // The first match wins, so one line shows at a time: doom during a triple-damage spell shows the
  // doom line alone. The Chinese texts mean falling gold, triple damage, double damage and nearing
  // the boss.
  std::string text;
  if (level->doom) text = "DOOM (x25 Damage)";
  else if (level->rainFalling) text = "金币降落";
  else if (level->IsInTripleMode()) text = "三倍伤害";
  else if (level->IsInDoubleMode()) text = "双倍伤害";
  else if (gm->IsInBossMode() && !gm->bossFight && level->IsMoving()) text = "接近BOSS";
  mode->text = text;
  // With no mode active the text is empty and the whole line hides.
  mode->gameObject().SetActive(!text.empty());
}

// Copies the message manager's strip on each poll. A text put up through ShowMessage directly
// therefore lasts only until the next poll, unless the manager holds the same one.
void CoreUI::UpdateMessageStrip() {
  MessageManager* messages = GetMessageManager();
  if (!messages) return;
  if (messages->stripVisible) ShowMessage(messages->stripText);
  else HideMessage();
}

void CoreUI::PulseAmount(int32_t typeOfCurrency) {
  // Kind 1 is coins, 2 gems and 3 boss points; other values do nothing. Coins have no holder field
  // here, so the parent of their text is bumped.
  GameObject* target = typeOfCurrency == 1 ? (coinAmountText ? coinAmountText->gameObject().parent() : nullptr)
                       : typeOfCurrency == 2 ? gemHolder
                       : typeOfCurrency == 3 ? bossPointholder
                                             : nullptr;
  if (!target) return;
  if (auto* pulse = target->GetComponent<HudPulse>()) pulse->Bump();
}

// --- Boss bar -----------------------------------------------------------------------

void CoreUI::ShowBossPanel() {
  // Restores the full scale only. Whether the bar shows is still decided by UpdateBossBar, inside
  // the refresh that follows.
  if (boss) boss->transform.localScale = {1, 1, 1};
  UpdatePanel();
}

void CoreUI::UpdateBossBar() {
  GameManager* gm = GetGameManager();
  if (!gm) return;
  const bool bossMode = gm->IsInBossMode();
  // The bar shows through the fight; the top bar with the wallets comes back once the
  // boss mode ends (the boss beaten, the time run out).
  Show(boss, bossMode && gm->bossFight);
  Show(top, !bossMode);
  // Before the fight starts the clock shows the full fight length instead of the countdown.
  UpdateBossTime(gm->bossFight ? gm->bossCountDown : gm->GetBossFightLength());
  // Without a boss in front, the last name stays written, and the health fill likewise keeps its
  // last width.
  if (const EnemyEntity* b = FightingBoss()) SetBossNameText(b->entityName);
  UpdateBossHealth();
  // The boss approach line depends on the same boss mode and fight flags, so it is refreshed along
  // with the bar.
  UpdateModeText();
}

// Looks at the first active enemy only, so a boss standing behind another enemy gives null.
// Callers ask again for each read instead of keeping the pointer.
const EnemyEntity* CoreUI::FightingBoss() const {
  const EntityManager* em = GetEntityManager();
  const EnemyEntity* first = em ? em->GetFirstActiveEnemy() : nullptr;
  return first && first->IsBoss() ? first : nullptr;
}

void CoreUI::UpdateBossHealth() {
  // A last blow can take the health below zero, so -20 is passed on as 0.
  if (const EnemyEntity* b = FightingBoss()) UpdateBossHealthBar(std::max(0.0, b->tempHealth), b->maxHealth);
}

void CoreUI::UpdateBossTime(int32_t currentTime) { Write(bossTime, GameManager::ConvertIntToTime(currentTime, 30, true)); }

void CoreUI::SetBossNameText(const std::string& name) { Write(bossName, name); }

void CoreUI::UpdateBossHealthBar(double current, double max) {
  if (!bossHealthFill) return;
  auto* w = bossHealthFill->GetComponent<Widget>();
  if (!w) return;
  // Health 250 of 1000 gives 0.25, which puts the fill's right anchor a quarter of the way across
  // its parent. A maximum of zero or less gives an empty bar instead of a division by zero.
  const double share = max > 0 ? std::clamp(current / max, 0.0, 1.0) : 0.0;
  w->anchorMax.x = static_cast<float>(share);
}

// --- Messages -----------------------------------------------------------------------

void CoreUI::ShowMessage(const std::string& text) {
  Write(mainMessage, text);
  Show(messageStrip, true);
}

void CoreUI::HideMessage() { Show(messageStrip, false); }

// --- Menu buttons -------------------------------------------------------------------

void CoreUI::HideMenuButtons() {
  // The persistent group is not in this list; the battle lock hides it by itself. The same list
  // stands in UpdateMenuButtons, so a new group has to be added to both.
  for (GameObject* g : {coreMenuButtons, labMenuButtons, barracksMenuButtons, prisonMenuButtons, homeMenuButtons,
                        cheatMenuButtons, battleMenuButtons, cursesMenuButtons, mineMenuButtons, shopMenuButtons,
                        eventMenuButtons, seasonalMenuButtons})
    Show(g, false);
}

void CoreUI::UpdateMenuButtons() {
  GameManager* gm = GetGameManager();
  LevelManager* level = GetLevelManager();
  if (!gm) {
    HideMenuButtons();
    return;
  }
  if (level && level->IsInBattleMode()) {
    // The battle locks the screen: no tab and no menu button until the reset sends the
    // army home.
    HideMenuButtons();
    Show(persistantMenuButtons, false);
    HideTabs(nullptr);
    return;
  }
  Show(persistantMenuButtons, true);
  // During boss mode the top bar is left alone, because UpdateBossBar hides it then.
  if (!gm->IsInBossMode()) Show(top, true);
  // Only the place's own group shows. The group already shown stays as it is: hiding it
  // for a moment would drop a press that went down on one of its buttons.
  GameObject* group = MenuGroupHere();
  // The test on g keeps a null entry from counting as a match when the place has no group.
  for (GameObject* g : {coreMenuButtons, labMenuButtons, barracksMenuButtons, prisonMenuButtons, homeMenuButtons,
                        cheatMenuButtons, battleMenuButtons, cursesMenuButtons, mineMenuButtons, shopMenuButtons,
                        eventMenuButtons, seasonalMenuButtons})
    Show(g, g && g == group);
}

// Only picks the group and shows nothing. A null result, for an unknown location or an unmatched
// place, makes UpdateMenuButtons hide them all.
GameObject* CoreUI::MenuGroupHere() const {
  const Location* l = GetLocation();
  if (!l) return nullptr;
  using L = LocationID;
  GameObject* group = nullptr;
  if (OnMainRoad(l)) group = coreMenuButtons;
  else if (Either(l, L::GoodBarracks, L::GoodBarracks)) group = barracksMenuButtons;
  else if (Either(l, L::EvilCurses, L::EvilCurses)) group = cursesMenuButtons;
  else if (Either(l, L::EvilPit, L::EvilPit)) group = mineMenuButtons;
  else if (Either(l, L::GoodShop, L::EvilShop)) group = shopMenuButtons;
  else if (Either(l, L::GoodLab, L::GoodLab)) group = labMenuButtons;
  else if (Either(l, L::GoodHome, L::EvilHome)) group = homeMenuButtons;
  else if (Either(l, L::GoodPrison, L::EvilPrison)) group = prisonMenuButtons;
  else if (Either(l, L::GoodHermit, L::EvilHermit)) group = cheatMenuButtons;
  else if (l->IsBattlefield()) group = battleMenuButtons;
  else if (Either(l, L::GoodEvent, L::EvilEvent)) group = eventMenuButtons;
  else if (Either(l, L::GoodSeasonal, L::EvilSeasonal)) group = seasonalMenuButtons;
  return group;
}

namespace {

// The saved state of each menu button the HUD polls ten times a second, read through key
// handles (no key is built or searched for on each read).
const PrefKey* ButtonKey(std::string_view buttonName) {
  // Built on the first call and kept for the rest of the program, so the pointers handed out stay
  // valid. The array size has to follow the number of rows.
  static const std::array<std::pair<std::string_view, PrefKey>, 7> keys = {{
      {"Spell", PrefKey("SpellButton")},
      {"Powers", PrefKey("PowersButton")},
      {"DPSBoost", PrefKey("DPSBoostButton")},
      {"GoldBoost", PrefKey("GoldBoostButton")},
      {"Item", PrefKey("ItemButton")},
      {"NewPlayer", PrefKey("NewPlayerButton")},
      {"Travel", PrefKey("TravelButton")},
  }};
  for (const auto& [name, key] : keys)
    if (name == buttonName) return &key;
  return nullptr;
}

}  // namespace

int32_t CoreUI::GetButton(std::string_view buttonName) const {
  SaveManager* save = GetSaveManager();
  // Without a save manager the buttons read as locked.
  if (!save) return 0;
  // Both paths read the same entry: "Item" means "ItemButton" in the table and in the built name.
  // AdvanceButtons and CheckButtons save under the built name, so a table row that differed would
  // never see their writes.
  if (const PrefKey* key = ButtonKey(buttonName)) return save->GetSaveData(*key);
  return save->GetSaveData(std::string(buttonName) + "Button");
}

void CoreUI::AdvanceButtons(std::string_view buttonName) {
  SaveManager* save = GetSaveManager();
  // Moves state 1 to 2 and nothing else: a locked button cannot be skipped ahead, and a seen one
  // is not saved again.
  if (!save || GetButton(buttonName) != 1) return;
  save->SaveData(std::string(buttonName) + "Button", 2);
  UpdateButtons();
}

void CoreUI::CheckButtons() {
  GameManager* gm = GetGameManager();
  SaveManager* save = GetSaveManager();
  if (!gm || !save) return;
  const double distance = gm->GetDistance();
  AchievementManager* achievements = GetAchievementManager();
  // Saves only from state 0, so a seen button never turns new again, and one stays unlocked when
  // its condition later fails, such as gold being spent.
  auto unlock = [&](const char* name, bool condition) {
    if (condition && GetButton(name) == 0) save->SaveData(std::string(name) + "Button", 1);
  };
  // Strictly more than 100 gold is needed, while the distance limits below include their own
  // value.
  unlock("Spell", gm->GetGold() > 100);
  unlock("Powers", achievements && achievements->GetNumberOfCompletedAchievements() > 0);
  unlock("DPSBoost", distance >= 250);
  unlock("GoldBoost", distance >= 150);
  unlock("Item", distance >= 200 || gm->GetPrestigelevel() > 0);
  // Has to come after the Powers rule: it reads the state just saved, so both can unlock in the
  // same pass.
  unlock("NewPlayer", GetButton("Powers") != 0);
  // Runs even when nothing unlocked, so the kill and achievement pulses follow the game at the
  // polling rate too.
  UpdateButtons();
}

void CoreUI::Pulse(GameObject* button, bool on) {
  if (!button) return;
  if (auto* p = button->GetComponent<HudPulse>()) p->SetPulsing(on);
}

// A hidden button is also told to stop pulsing, so a new one (state 1) pulses on the road and is
// still when the army leaves it.
void CoreUI::SetButtonState(GameObject* button, int32_t state, bool shown) {
  Show(button, shown);
  Pulse(button, shown && state == 1);
}

void CoreUI::UpdateButtons() {
  GameManager* gm = GetGameManager();
  if (!gm) return;
  const bool road = OnMainRoad(GetLocation());
  const int32_t spell = GetButton("Spell");
  // Only the pulse is set here, since the spell buttons decide for themselves whether they show.
  if (spell != 0) Pulse(spellButton, spell == 1);
  SetButtonState(dpsBoostButton, GetButton("DPSBoost"), GetButton("DPSBoost") != 0 && road);
  SetButtonState(goldBoostButton, GetButton("GoldBoost"), GetButton("GoldBoost") != 0 && road);
  SetButtonState(itemButton, GetButton("Item"), GetButton("Item") != 0 && road);
  const int32_t newPlayer = GetButton("NewPlayer");
  SetButtonState(gemButton, newPlayer, newPlayer != 0);
  Show(gemHolder, newPlayer != 0);
  // Follows the same state as the gem holder above: y is -65 while the holder shows and -20 while
  // it is hidden. Change the two together.
  Place(bossPointholder, newPlayer != 0 ? Vec2{-105, -65} : Vec2{-105, -20});
  Pulse(travelButton, GetButton("Travel") == 1);
  SetButtonState(powersButton, GetButton("Powers"), GetButton("Powers") != 0);
  Pulse(swapButton, gm->GetKillCount() >= gm->GetKillCountTarget());
  AchievementManager* achievements = GetAchievementManager();
  // This pulse and the swap button's come from live counts, not from a saved state, so they stop
  // once the counts no longer call for them.
  Pulse(achieveButton, achievements && achievements->GetNumberOfUnclaimedAchievements() > 0);
}

void CoreUI::PressSwapButton() {
  // Passes the press on without testing the kill count here.
  if (GameManager* gm = GetGameManager()) gm->OpenSwapNotification();
}

}  // namespace hs
