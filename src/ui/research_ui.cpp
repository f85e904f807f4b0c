/*
 * Shows research lines and mines as cards, reacts to presses on them, and builds those cards as
 * tabs of the main screen. Each frame a visible tab asks its watches what changed: a change in the
 * game's state binds and redraws the cards, while a mere tick rewrites only the countdown texts. A
 * press goes to the research line or the research manager and then has the HUD redraw, so the
 * cards hold no progress of their own. Cards are built empty and get their content once SetButtons
 * gives them a page or a kind.
 */
#include "ui/research_ui.h"

#include "core/game.h"
#include "core/game_manager.h"
#include "journey/location.h"
#include "platform/engine/log.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/widget.h"
#include "progression/research.h"
#include "progression/spell_manager.h"
#include "ui/army_look.h"
#include "ui/core_ui.h"
#include "ui/spell_buttons.h"
#include "ui/ui_builder.h"
#include "ui/ui_character_icon.h"
#include "ui/ui_manager.h"
#include "ui/widget_set.h"

namespace hs {

namespace {

using namespace ui_look;
using widget_set::Show;
using widget_set::Write;

// The description and next-level inks of each army's card.
constexpr Color kGoodDescInk{0.35f, 0.22f, 0.1f, 1}, kEvilDescInk{0.86f, 0.8f, 0.92f, 1};
constexpr Color kGoodNextInk{0.06f, 0.36f, 0.12f, 1}, kEvilNextInk{0.55f, 0.92f, 0.6f, 1};

// Accepts null because a card may lack some of its lines; the other writers here test their
// widgets for the same reason.
void Ink(UiText* t, const Color& c) {
  if (t) t->color = c;
}

// Without a location the answer is None, which matches no room, so the research tab's title comes
// out empty.
LocationID Here(const GameClass& c) {
  const Location* l = c.GetLocation();
  return l ? l->locationID : LocationID::None;
}

// What a tab re-reads for: research and spells, the wallets (prices turn affordable), the
// army and the place (another room's list).
bool Moved(StaleWatch& watch) {
  // Without a game manager nothing counts as changed, so the tab keeps what it shows.
  GameManager* gm = GameClass::GetGameManager();
  return gm && watch.Changed(gm->notices, {Shown::Research, Shown::Spells, Shown::Currency, Shown::Mode,
                                           Shown::Location, Shown::Mines});
}

// A countdown of kind `time` ticked since the tab last looked.
bool TimeTicked(StaleWatch& watch, Shown time) {
  // Needs a watch of its own, apart from the one given to Moved, so that a tick is not mistaken
  // for a change that calls for a full rebuild.
  GameManager* gm = GameClass::GetGameManager();
  return gm && watch.Changed(gm->notices, {time});
}

// The page number and title texts belong to the HUD and are shared by its tabs. Only the active
// tab may write them, or another tab's refresh would put its own title over the one on screen.
void WritePageText(CoreUI* hud, const UITab& tab) {
  if (hud && hud->activeTab == &tab) {
    Write(hud->pageNumberText, tab.GetPageNumberAsString());
    Write(hud->tabTitle, tab.GetTabName());
  }
}

}  // namespace

// --- The research button ----------------------------------------------------------------

void ResearchButton::Initialize(int32_t newNumber, bool newShowLevel) {
  // Binds the card to entry `number` of the home list or of the current room's list. A number with
  // no entry leaves `research` null and hides the card; the other methods test for that null and
  // do nothing.
  number = newNumber;
  showLevel = newShowLevel;
  ResearchManager* rm = GetResearchManager();
  research = !rm ? nullptr : home ? rm->GetHomeResearchByOrder(number) : rm->GetActiveResearchByOrder(number);
  gameObject().SetActive(research != nullptr);
  if (!research) return;
  // A line with a skeleton is drawn as a character, one without as a flat icon. Both widgets are
  // switched each time, because the same card is reused for other entries as the player turns
  // pages.
  const bool rig = research->skeleton != nullptr;
  if (characterIcon) {
    characterIcon->gameObject().SetActive(rig);
    if (rig) characterIcon->SetImage(research->skeleton);
  }
  if (icon) {
    icon->sprite = research->GetIcon();
    icon->gameObject().SetActive(!rig);
  }
  UpdateButton();
}

// Redraws everything but the binding. The order matters: the price and currency icons are first
// set as for an idle line, and the running-countdown branch further down hides them again.
void ResearchButton::UpdateButton() {
  if (!research) return;
  const Research& r = *research;
  const bool evil = InVillainMode();
  // The card is the army's slot: dark ink on the Good parchment, light ink on the Evil one.
  Ink(researchName, evil ? army_look::kEvilInk : army_look::kGoodInk);
  Ink(researchLevel, evil ? army_look::kEvilInk : army_look::kGoodInk);
  Ink(researchDesc, evil ? kEvilDescInk : kGoodDescInk);
  Ink(researchNext, evil ? kEvilNextInk : kGoodNextInk);
  Write(researchName, r.GetName());
  // The two forms count differently. With GetLevel() at 2 and GetMaxLevel() at 5, the first reads
  // "Lvl 3/5" and the second "(2)". EvilPitsMineGold takes the second form even when showLevel is
  // set.
  if (showLevel && r.researchID != ResearchID::EvilPitsMineGold)
    Write(researchLevel, "<size=25>Lvl </size>" + std::to_string(r.GetLevel() + 1) + "/" + std::to_string(r.GetMaxLevel()));
  else
    Write(researchLevel, "(" + FormatNumberN(r.GetLevel(), 0) + ")");
  const CostsType currency = r.GetCostType();
  // Boss points have one icon per army, the skull in villain mode and the heart otherwise. The
  // four tests exclude each other, so at most one icon shows in the spot they share.
  Show(skullHolder, currency == CostsType::BossPoints && evil);
  Show(heartHolder, currency == CostsType::BossPoints && !evil);
  Show(gemHolder, currency == CostsType::Gems);
  Show(coinHolder, currency == CostsType::Gold);
  Write(researchDesc, r.GetDesc());
  Write(researchNext, r.GetNext());
  const char* side = r.bonusType == BonusType::BothArmies ? "Both"
                     : r.bonusType == BonusType::GoodArmy ? "Good"
                     : r.bonusType == BonusType::EvilArmy ? "Evil"
                                                          : "";
  Write(researchSide, side);
  // The text sits inside a small pill, so the parent is what gets hidden. `*side` is the first
  // character, which is zero for the empty string of an unlisted bonus type.
  if (researchSide && researchSide->gameObject().parent()) researchSide->gameObject().parent()->SetActive(*side != 0);
  // Turned on again at every refresh because a running countdown hides it below; without this the
  // price would stay missing after the countdown ends.
  Show(researchCost ? &researchCost->gameObject() : nullptr, true);
  // Instant research never counts as running here, even though it may have a cooldown.
  const bool counting = !r.DoesResearchInstantly() && r.IsResearching();
  if (r.IsMaxLevel()) {
    // The maximum level is tested first, so a finished line shows the tick and "N/A" whatever its
    // price or lock state.
    if (buyButton) buyButton->interactable = false;
    if (buyImage) buyImage->sprite = tickSprite;
    Write(researchCost, "N/A");
  } else {
    Write(researchCost, "-" + ConvertNumberToNiceNumber(r.GetCost()));
    // The button stays pressable during a countdown too, since PressButton then opens the speed-up
    // question.
    if (buyButton) buyButton->interactable = true;
    // An empty sprite name means no picture: the line after this block hides the image for it.
    // That keeps the upgrade and lock icons off a card whose countdown runs.
    if (buyImage) buyImage->sprite = counting ? "" : r.IsUnlocked() ? upgradeSprite : lockSprite;
  }
  if (buyImage) buyImage->gameObject().SetActive(!buyImage->sprite.empty());
  if (r.DoesResearchInstantly()) {
    Show(speedUpPanel, false);
    Show(activityText ? &activityText->gameObject() : nullptr, false);
    // An instant line has no duration, so the time strip shows its cooldown instead and disappears
    // when that is zero.
    Show(timePanel, r.coolDown > 0);
    Write(timeTitle, "冷却");
  } else {
    Show(timePanel, true);
    Write(timeTitle, "时间");
    Show(speedUpPanel, counting);
    Show(activityText ? &activityText->gameObject() : nullptr, counting);
    if (counting) {
      // The place is tested before the research, so in GoodBarracks the hiring text wins for any
      // line.
      const char* activity = Here(*this) == LocationID::GoodBarracks ? "雇佣..."
                             : r.researchID == ResearchID::EvilPitsMineGold ? "占领..."
                                                                             : "研究...";
      Write(activityText, activity);
      // Must come after the currency icons and the price were set above; the activity text takes
      // their place on the button.
      for (GameObject* o : {coinHolder, gemHolder, skullHolder, heartHolder}) Show(o, false);
      Show(researchCost ? &researchCost->gameObject() : nullptr, false);
    }
  }
  UpdateResearchTime();
}

// The cheap part of a refresh, also called alone when a countdown ticks. It writes only the texts
// that depend on time and leaves icons, prices and visibility to UpdateButton.
void ResearchButton::UpdateResearchTime() {
  if (!research) return;
  const Research& r = *research;
  if (r.DoesResearchInstantly()) {
    Write(researchTime, GameManager::ConvertIntToTime(r.coolDown, 20, false));
  } else if (r.IsMaxLevel()) {
    Write(researchTime, "N/A");
  } else {
    // A running line shows the time left, an idle one the full time it would take.
    const int32_t t = r.IsResearching() ? r.GetCurrentResearchTime() : r.GetResearchTotalTime();
    Write(researchTime, GameManager::ConvertIntToTime(t, 20, false));
    // The gem price is worked out again along with the time, so the two texts on the card agree.
    if (r.IsResearching()) Write(speedUpCost, "-" + FormatNumberN(ResearchManager::CalculateGemCost(&r), 0));
  }
}

// Both the buy button and the speed-up button end here, and the state of the line decides what the
// press means.
void ResearchButton::PressButton() {
  if (!research) return;
  // A running line only raises the question; paying and finishing happen when the dialog is
  // confirmed. The return keeps the same press from also unlocking or upgrading the line.
  if (!research->DoesResearchInstantly() && research->IsResearching()) {
    if (UIManager* ui = GetUIManager()) {
      NotificationRequest request{NotificationType::SpeedUpResearch};
      request.research = research;
      ui->ShowNotification(request);
    }
    return;
  }
  // One press does one step: a locked line is unlocked, and only a later press upgrades it. At the
  // maximum level nothing is bought. No price is checked here.
  if (!research->IsUnlocked()) research->Unlock();
  else if (!research->IsMaxLevel()) research->Upgrade();
  if (hud) hud->UpdatePanel();
}

// --- The research tab -------------------------------------------------------------------

std::string ResearchUI::GetTabName() const {
  // The title follows the room, because this one tab serves the research of several places. A
  // place not listed gives an empty title.
  switch (Here(*this)) {
    case LocationID::EvilCurses: return "寺庙";
    case LocationID::GoodMain:
    case LocationID::EvilMain: return "技能";
    case LocationID::EvilPit: return "矿区";
    case LocationID::GoodLab: return "实验室";
    case LocationID::GoodBarracks: return "兵营";
    case LocationID::GoodHome:
    case LocationID::EvilHome: return "城堡";
    default: return "";
  }
}

int32_t ResearchUI::GetMaxPageNumber() const {
  // The result is the highest page allowed, not a number of pages: SetButtons accepts a page equal
  // to it. Each page holds one entry.
  const ResearchManager* rm = GetResearchManager();
  return rm ? rm->GetActiveResearchNumber() : 0;
}

void ResearchUI::SetButtons() {
  // Another room may have a shorter list, so a page kept from the last room is pulled back to the
  // last one allowed before it is used.
  if (pageNumber > GetMaxPageNumber()) pageNumber = GetMaxPageNumber();
  // In GoodBarracks the level is written as a bare number in brackets instead of level and
  // maximum.
  if (button) button->Initialize(pageNumber, Here(*this) != LocationID::GoodBarracks);
}

namespace {
// A research tab after a frame: rebuilt when what it lists changed, otherwise only its
// countdowns re-read when one ticked.
template <class Tab>
void FollowChanges(Tab& tab, bool moved, bool ticked) {
  // A rebuild rewrites the countdowns as well, so a tick in the same frame needs no work of its
  // own. SetButtons goes first: it may lower the page number and rebind the cards, and UpdatePanel
  // then writes the resulting page.
  if (moved) {
    tab.SetButtons();
    tab.UpdatePanel();
  } else if (ticked) {
    tab.UpdateTime();
  }
}
}  // namespace

void ResearchUI::UpdatePanel() {
  if (button) button->UpdateButton();
  WritePageText(hud, *this);
}

void ResearchUI::UpdateTime() {
  if (button) button->UpdateResearchTime();
}

void ResearchUI::Update() {
  // Both watches are asked every frame, whichever of them leads to work.
  const bool ticked = TimeTicked(timeWatch_, Shown::ResearchTime);
  FollowChanges(*this, Moved(watch_), ticked);
}

// --- The home tab -----------------------------------------------------------------------

int32_t HomeUI::GetMaxPageNumber() const {
  const ResearchManager* rm = GetResearchManager();
  // Two entries share a page, and the division rounds down. A home number of 5 gives 2 as the
  // highest page, and page 2 shows entries 4 and 5.
  return rm ? rm->GetHomeResearchNumber() / 2 : 0;
}

void HomeUI::SetButtons() {
  if (pageNumber > GetMaxPageNumber()) pageNumber = GetMaxPageNumber();
  // Page p starts at entry 2p. When the last page has only one entry, Initialize finds nothing for
  // the second card and hides it.
  for (size_t k = 0; k < buttons.size(); ++k)
    if (buttons[k]) buttons[k]->Initialize(pageNumber * 2 + static_cast<int32_t>(k), true);
}

void HomeUI::UpdatePanel() {
  for (ResearchButton* b : buttons)
    if (b) b->UpdateButton();
  WritePageText(hud, *this);
}

void HomeUI::UpdateTime() {
  for (ResearchButton* b : buttons)
    if (b) b->UpdateResearchTime();
}

void HomeUI::Update() {
  const bool ticked = TimeTicked(timeWatch_, Shown::ResearchTime);
  FollowChanges(*this, Moved(watch_), ticked);
}

// --- The mines --------------------------------------------------------------------------

void MineButton::Initialize(bool state) {
  // The flag selects the texts, the countdown and what a press collects, so it has to be set
  // before the refresh.
  gemMine = state;
  UpdateButton();
}

void MineButton::UpdateButton() {
  ResearchManager* rm = GetResearchManager();
  GameManager* gm = GetGameManager();
  if (!rm || !gm) return;
  Ink(mineDesc, InVillainMode() ? army_look::kEvilInk : army_look::kGoodInk);
  // Once unlocked, this research halves the hours named below: 24 to 12 for gems, 12 to 6 for
  // gold. They are fixed texts, while the real countdown comes from the research manager, so a
  // change to the waiting times must be made in both places.
  const Research* speed = rm->FindResearchByID(ResearchID::EvilPitsMineSpeed);
  const bool fast = speed && speed->IsUnlocked();
  if (gemMine) {
    Write(mineDesc, std::string("每 ") + (fast ? "12<size=25>小时</size>" : "24<size=25>小时</size>") + " 获得一次钻石运输");
    Write(mineQuantity, "10");
  } else {
    Write(mineDesc, std::string("每 ") + (fast ? "6<size=25>小时</size>" : "12<size=25>小时</size>") + " 获得一个黄金货物");
    // The gold load is asked from the game manager at each refresh, unlike the gem load, which is
    // a fixed text.
    Write(mineQuantity, ConvertNumberToNiceNumber(gm->GetGoldForMine()));
  }
  UpdateTime();
}

void MineButton::UpdateTime() {
  const ResearchManager* rm = GetResearchManager();
  if (!rm) return;
  const int32_t t = gemMine ? rm->GetGemMineTime() : rm->GetGoldMineTime();
  // The button is enabled exactly when no time is left, and its label then changes from the
  // countdown to the word for collecting.
  if (mineButton) mineButton->interactable = t <= 0;
  Write(mineTime, t > 0 ? GameManager::ConvertIntToTime(t, 20, false) : "收集");
}

void MineButton::PressButton() {
  if (ResearchManager* rm = GetResearchManager()) gemMine ? rm->CollectGemMine() : rm->CollectGoldMine();
  if (hud) hud->UpdatePanel();
}

void MineClaimUI::SetButtons() {
  // Here `gemMine` is the tab's pointer to a card; inside MineButton the same name is the flag
  // that this argument sets.
  if (gemMine) gemMine->Initialize(true);
  if (goldMine) goldMine->Initialize(false);
}

void MineClaimUI::UpdatePanel() {
  SetButtons();
  if (gemMine) gemMine->UpdateButton();
  if (goldMine) goldMine->UpdateButton();
}

void MineClaimUI::UpdateTime() {
  if (gemMine) gemMine->UpdateTime();
  if (goldMine) goldMine->UpdateTime();
}

void MineClaimUI::Update() {
  // Read into a variable before Moved is asked. Tested only in the else branch, the time watch
  // would be skipped in a frame with a full refresh.
  const bool ticked = TimeTicked(timeWatch_, Shown::MineTime);
  if (Moved(watch_)) UpdatePanel();
  else if (ticked) UpdateTime();
}

// --- Building ---------------------------------------------------------------------------

namespace {

// A pill of one currency: its icon, shown for the lines paid in it.
GameObject* Holder(Builder& b, GameObject* parent, const char* name, const char* sprite) {
  // All the holders of a card are placed on the same spot, which works because UpdateButton shows
  // no more than one.
  GameObject* o = b.Box(parent, name, {48, 48}, {34, 0}, {0, 0.5f});
  b.Image(o, sprite)->preserveAspect = true;
  return o;
}

// Builds one card for either tab; sizes derive from `height`, 440 for the single research card and
// 220 for each of the home pair. It only creates and wires the widgets, and Initialize must run
// before the card shows a line.
ResearchButton* BuildResearchCard(Builder& b, GameObject* parent, const std::string& name, float height, float y,
                                  CoreUI& hud) {
  const Art good = Art::For(false);
  GameObject* card = b.Box(parent, name, {830, height}, {0, y});
  b.Sliced(card, good.slot, 22, 0.12f);
  auto* button = card->AddComponent<ResearchButton>();
  button->hud = &hud;
  const float top = height / 2;

  // Heights of 440 and 220 both give 130. Only a card lower than 190 gets a smaller medal, which
  // leaves 60 for the rest.
  const float medalSize = std::min(130.0f, height - 60);
  GameObject* medal = b.Box(card, "Medal", {medalSize, medalSize}, {24, 10}, {0, 0.5f}, {0, 0.5f});
  b.Rounded(medal, {1, 0.93f, 0.72f, 0.9f}, medalSize / 2);
  button->icon = b.Icon(medal, "Icon", "ui/icon/research", medalSize * 0.75f, {0, 0});
  button->characterIcon = BuildCharacterIcon(b, medal, "Portrait", medalSize * 0.95f, {0, 0});
  button->characterIcon->gameObject().SetActive(false);
  button->researchLevel =
      b.Text(b.Box(card, "Level", {150, 34}, {24 + medalSize / 2, -top + 22}, {0, 0.5f}), "", 26, kInk);

  button->researchName = b.Text(b.Box(card, "Name", {330, 44}, {180, top - 30}, {0, 0.5f}, {0, 0.5f}), "", 34, kInk,
                                TextAlignX::Left);
  GameObject* sidePill = b.Box(card, "Side", {90, 32}, {520, top - 30}, {0, 0.5f}, {0, 0.5f});
  b.Rounded(sidePill, kShade, 16);
  button->researchSide = b.Label(b.Fill(sidePill, "Text", 2), "", 20);
  // Keeps 110 free for the name above and the next-level line below: 330 remain on a 440 card, 110
  // on a 220 one.
  const float descHeight = height - 110;
  button->researchDesc = b.Text(b.Box(card, "Desc", {440, descHeight}, {180, 6}, {0, 0.5f}, {0, 0.5f}), "", 24,
                                {0.35f, 0.22f, 0.1f, 1}, TextAlignX::Left);
  button->researchNext = b.Text(b.Box(card, "Next", {440, 34}, {180, -top + 26}, {0, 0.5f}, {0, 0.5f}), "", 24,
                                {0.1f, 0.45f, 0.18f, 1}, TextAlignX::Left);

  // The buy button on the right, the speed-up below it, the time above it.
  const float buyY = height > 260 ? 0.0f : -10.0f;
  GameObject* buy = b.Box(card, "Buy", {190, 84}, {-20, buyY}, {1, 0.5f}, {1, 0.5f});
  b.Sliced(buy, good.green, 18, 0.12f);
  button->buyButton = buy->AddComponent<UiButton>();
  // The handler holds a plain pointer to the card's component; the buy button is a child of that
  // same card.
  button->buyButton->onClick.Subscribe([button] { button->PressButton(); });
  buy->AddComponent<HudPulse>()->amount = 0.06f;
  button->buyImage = b.Icon(buy, "State", "ui/icon/upgrade", 40, {-22, 0}, {1, 0.5f});
  button->coinHolder = Holder(b, buy, "Coin", "ui/icon/gold");
  button->gemHolder = Holder(b, buy, "Gem", "ui/icon/gems");
  button->heartHolder = Holder(b, buy, "Heart", "ui/icon/hearts");
  button->skullHolder = Holder(b, buy, "Skull", "ui/icon/skulls");
  button->researchCost = b.Label(b.Box(buy, "Price", {110, 50}, {62, 0}, {0, 0.5f}, {0, 0.5f}), "", 26, TextAlignX::Left);
  button->activityText = b.Label(b.Box(buy, "Activity", {150, 50}, {0, 0}), "", 26);

  GameObject* time = b.Box(card, "Time", {190, 40}, {-20, buyY + 64}, {1, 0.5f}, {1, 0.5f});
  b.Rounded(time, kShade, 20);
  button->timeTitle = b.Label(b.Box(time, "Title", {70, 36}, {8, 0}, {0, 0.5f}, {0, 0.5f}), "", 20, TextAlignX::Left);
  button->researchTime = b.Label(b.Box(time, "Text", {112, 36}, {-8, 0}, {1, 0.5f}, {1, 0.5f}), "", 20, TextAlignX::Right);
  button->timePanel = time;

  // On a 220 card buyY is -10, so this button is centred at -80 and reaches down to -106, just
  // inside the card's lower edge at -110. Taller or lower offsets need the same sum.
  GameObject* speed = b.Box(card, "SpeedUp", {190, 52}, {-20, buyY - 70}, {1, 0.5f}, {1, 0.5f});
  b.Sliced(speed, good.button, 16, 0.12f);
  speed->AddComponent<UiButton>()->onClick.Subscribe([button] { button->PressButton(); });
  b.Icon(speed, "Gem", "ui/icon/gems", 36, {26, 0}, {0, 0.5f});
  b.Label(b.Box(speed, "Caption", {70, 40}, {50, 0}, {0, 0.5f}, {0, 0.5f}), "加速", 22, TextAlignX::Left);
  button->speedUpCost = b.Label(b.Box(speed, "Price", {70, 40}, {-10, 0}, {1, 0.5f}, {1, 0.5f}), "", 24, TextAlignX::Right);
  button->speedUpPanel = speed;
  speed->SetActive(false);
  // Handed to the HUD's list of themed buttons. The buy button is not added, so it stays out of
  // whatever is done through that list.
  hud.themedButtons.push_back(speed->GetComponent<UiImage>());
  return button;
}

// Builds the card for either mine. Only title, picture and position differ here; which mine it
// stands for is set later by MineClaimUI::SetButtons.
MineButton* BuildMineCard(Builder& b, GameObject* parent, const char* name, const char* title, const char* picture,
                          float x, CoreUI& hud) {
  const Art good = Art::For(false);
  GameObject* card = b.Box(parent, name, {410, 456}, {x, 0});
  b.Sliced(card, good.slot, 26, 0.12f);
  auto* mine = card->AddComponent<MineButton>();
  mine->hud = &hud;
  GameObject* band = b.Box(card, "Ribbon", {300, 46}, {0, -14}, {0.5f, 1}, {0.5f, 1});
  b.Rounded(band, {0.2f, 0.12f, 0.06f, 0.85f}, 23);
  b.Label(b.Fill(band, "Title", 4), title, 26)->color = kGold;
  GameObject* medal = b.Box(card, "Medal", {150, 150}, {0, 90});
  b.Rounded(medal, {1, 0.93f, 0.72f, 0.9f}, 75);
  b.Icon(medal, "Icon", picture, 110, {0, 0});
  GameObject* load = b.Box(card, "Load", {220, 50}, {0, -10});
  b.Rounded(load, kShade, 25);
  b.Icon(load, "Icon", picture, 40, {26, 0}, {0, 0.5f});
  mine->mineQuantity = b.Label(b.Box(load, "Quantity", {150, 46}, {54, 0}, {0, 0.5f}, {0, 0.5f}), "", 28, TextAlignX::Left);
  mine->mineDesc = b.Text(b.Box(card, "Desc", {370, 70}, {0, -80}), "", 26, kInk);
  GameObject* collect = b.Box(card, "Collect", {250, 84}, {0, -170});
  b.Sliced(collect, good.green, 18, 0.12f);
  mine->mineButton = collect->AddComponent<UiButton>();
  mine->mineButton->onClick.Subscribe([mine] { mine->PressButton(); });
  collect->AddComponent<HudPulse>()->amount = 0.06f;
  mine->mineTime = b.Label(b.Box(collect, "Time", {230, 60}), "", 30);
  return mine;
}

}  // namespace

// Needs the HUD's main panel with its "Tabs" child to exist already. Each tab is built under it,
// switched off, and stored in the HUD.
void AttachResearchPanels(Scene& scene, Game& game, Builder& b, CoreUI& hud) {
  GameManager* gm = game.gameManager();
  GameObject* tabs = hud.main ? hud.main->FindChild("Tabs") : nullptr;
  // Leaving here also skips the spell buttons attached at the end, and the HUD's pointers to these
  // tabs are not set.
  if (!gm || !tabs) {
    Log().warn("research: the main screen has no tab area; the research tabs are not built");
    return;
  }
  GameObject* researchRoot = b.Fill(tabs, "Research");
  auto* research = researchRoot->AddComponent<ResearchUI>();
  research->hud = &hud;
  research->button = BuildResearchCard(b, researchRoot, "Line", 440, 0, hud);
  researchRoot->SetActive(false);
  hud.researchUI = research;

  GameObject* homeRoot = b.Fill(tabs, "Home");
  auto* home = homeRoot->AddComponent<HomeUI>();
  home->tabName = "城堡";
  home->hud = &hud;
  // The cards sit at 114 and -114; at a height of 220 that leaves a gap of 8 between them.
  for (int k = 0; k < 2; ++k) {
    home->buttons[static_cast<size_t>(k)] =
        BuildResearchCard(b, homeRoot, "Line" + std::to_string(k + 1), 220, 114 - 228.0f * static_cast<float>(k), hud);
    // Has to be set before the first Initialize, which uses it to choose the home list over the
    // current room's.
    home->buttons[static_cast<size_t>(k)]->home = true;
  }
  homeRoot->SetActive(false);
  hud.homeUI = home;

  GameObject* minesRoot = b.Fill(tabs, "Mines");
  auto* mines = minesRoot->AddComponent<MineClaimUI>();
  mines->tabName = "矿井";
  // The cards are 410 wide and centred at -216 and 216, which leaves 22 between them.
  mines->gemMine = BuildMineCard(b, minesRoot, "GemMine", "钻石矿", "ui/icon/gems", -216, hud);
  mines->goldMine = BuildMineCard(b, minesRoot, "GoldMine", "金矿", "ui/icon/gold", 216, hud);
  minesRoot->SetActive(false);
  hud.mineClaimUI = mines;

  AttachSpellButtons(scene, game, b, hud);
}

}  // namespace hs
