/*
 * Lays out and runs the single modal dialog for every notification kind. UpdatePanel turns
 * notificationType and the stored arguments into a Layout, then writes that Layout to the widgets
 * in one pass. The buttons switch on the same notificationType, so the kind and its arguments must
 * stay unchanged between layout and press. A press either ends in ReturnToGame or returns early
 * because another screen or dialog has taken over.
 */
#include "ui/confirm_ui.h"

#include "services/bundles.h"
#include "ui/mtx_ui.h"

#include "combat/skeleton.h"
#include "ui/army_look.h"
#include "ui/offline_report.h"
#include "ui/ui_character_icon.h"

#include "combat/entity_manager.h"
#include "combat/enemy_entity.h"
#include "combat/player_entity.h"
#include "core/game_manager.h"
#include "core/save_manager.h"
#include "journey/level_manager.h"
#include "journey/location.h"
#include "platform/engine/log.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/widget.h"
#include "progression/chest.h"
#include "progression/perk.h"
#include "progression/weekly_event.h"
#include "progression/quest_manager.h"
#include "services/advert_manager.h"
#include "account/cdkey_reward.h"
#include "ui/core_ui.h"
#include "ui/item_dialogs.h"
#include "ui/research_dialogs.h"
#include "ui/ui_manager.h"
#include "ui/widget_set.h"

namespace hs {

namespace {

using widget_set::Show;
using widget_set::Write;

// Takes a component but switches its whole game object, so a button disappears together with its
// children. Null is skipped because any widget of the dialog may be absent.
template <class C>
void ShowOf(C* c, bool on) {
  if (c) c->gameObject().SetActive(on);
}
void Place(GameObject* o, Vec2 at) {
  if (!o) return;
  if (auto* w = o->GetComponent<Widget>()) w->anchoredPosition = at;
}
template <class C>
bool Visible(C* c) {
  return c && c->gameObject().activeSelf();
}

// What one kind puts in the dialog (Algorithm 2's decisions).
struct Layout {
  // A fresh Layout is made for each UpdatePanel call, so a kind sets only what differs from these
  // defaults. Left untouched, it means no panel, no cost, no extra buttons and a yes button that
  // can be pressed.
  bool core = false, general = false, rank = false;
  std::string title, body, stat1, generalText, rankTitle, rankText, caption;
  std::string icon;              // flat icon of the core panel
  bool rig = false;              // the core panel shows a character picture
  const Skeleton* rigLook = nullptr;      // ... this one
  bool rigFacesLeft = false;              // an Evil figure faces left, as on the road
  const Skeleton* adviserLook = nullptr;  // the adviser portrait's figure (none: the army's adviser)
  bool noButton = false, swapButton = false, doubleButton = false;
  bool yesPressable = true, doublePressable = false;
  CostsType readout = CostsType::None;
  CostsType cost = CostsType::None;
  double costAmount = 0;
  bool negative = false;
  bool hideAdviser = false;
};

}  // namespace

// Guarded because a second subscription would make one press run its handler twice, for example
// unlocking a hero two times.
void ConfirmUI::Start() {
  if (wired_) return;
  wired_ = true;
  if (yesButton) yesButton->onClick.Subscribe([this] { PressYesButton(); });
  if (noButton) noButton->onClick.Subscribe([this] { PressNoButton(); });
  if (swapButton) swapButton->onClick.Subscribe([this] { PressCheatbutton(); });
  if (doubleButton) doubleButton->onClick.Subscribe([this] { PressCheatbutton(); });
}

// Gives an empty string when there is no UIManager; UpdateCostPanel hides its icon in that case.
std::string ConfirmUI::CostIcon(CostsType currency) const {
  UIManager* ui = GetUIManager();
  return ui ? ui->GetCostIcon(currency) : std::string();
}

// Shows how much of a currency the player holds, as opposed to the price in UpdateCostPanel. The
// GameManager is used unchecked because UpdatePanel, the caller, has already returned if there is
// none.
void ConfirmUI::ShowReadout(CostsType currency) {
  shownReadout = currency;
  Show(currencyHolder, currency != CostsType::None);
  if (currency == CostsType::None) return;
  GameManager* gm = GetGameManager();
  double amount = 0;
  switch (currency) {
    case CostsType::Gold: amount = gm->GetGold(); break;
    case CostsType::Gems: amount = gm->GetGems(); break;
    case CostsType::BossPoints: amount = gm->GetEarnedBossPoints(); break;
    case CostsType::SeasonalCurrency: amount = gm->GetSeasonalCurrency(); break;
    // The count comes from the active chest alone, and stays 0 when there is no chest manager or
    // no active chest.
    case CostsType::Chests:
      if (ChestManager* chests = GetChestManager())
        if (const Chest* chest = chests->GetActiveChest()) amount = chest->GetChestAmount();
      break;
    case CostsType::EventTokens:
      if (const WeeklyEventManager* events = GetWeeklyEventManager()) amount = events->GetWeeklyEventAmount();
      break;
    // Currencies without a case still show the holder, with an amount of 0.
    default: break;
  }
  if (currencyIcon) currencyIcon->sprite = CostIcon(currency);
  Write(currencyAmount, ConvertNumberToNiceNumber(amount));
}

// The shown values are recorded before the early return, so they are right for a hidden panel too.
void ConfirmUI::UpdateCostPanel(double costAmountDouble, CostsType costType) {
  shownCost = costType;
  shownCostAmount = costAmountDouble;
  Show(costPanel, costType != CostsType::None);
  if (costType == CostsType::None) return;
  // Only gems have a backing of their own; every other cost uses the coin one.
  if (costBacker) costBacker->sprite = costType == CostsType::Gems ? gemBackerSprite : coinBackerSprite;
  std::string text = ConvertNumberToNiceNumber(costAmountDouble);
  if (costType == CostsType::Wins) text += " <size=20>战斗</size>";
  if (costType == CostsType::Steps) text += " <size=20>" + GetStepsText(static_cast<int32_t>(costAmountDouble)) + "</size>";
  Write(costAmount, text);
  // Wins and steps carry a word after the number and are centred. Other costs move 20 to the left
  // to sit beside the currency icon.
  const bool plain = costType == CostsType::Wins || costType == CostsType::Steps;
  Place(costAmountAnchor, {plain ? 0.0f : -20.0f, 0});
  const std::string icon = CostIcon(costType);
  if (costIcon) {
    costIcon->sprite = icon;
    // An empty sprite name hides the icon object instead of leaving a blank picture or the one
    // from the previous cost.
    costIcon->gameObject().SetActive(!icon.empty());
  }
}

// Positions depend on how many buttons show, and the yes button always counts as one. Unlocking a
// hero (no button, gold cost) gives 2 visible: yes at -185, caption at (125, -140). A locked swap
// with its paid button gives 3 and no cost: yes at -185, caption at (190, -170). A lone yes button
// is centred at 0.
void ConfirmUI::UpdateButtons(bool showNoButton, bool showSwapButton, bool showDoubleButton, CostsType costType) {
  ShowOf(noButton, showNoButton);
  ShowOf(swapButton, showSwapButton);
  ShowOf(doubleButton, showDoubleButton);
  const int visible = 1 + (showNoButton ? 1 : 0) + (showSwapButton ? 1 : 0) + (showDoubleButton ? 1 : 0);
  Place(yesButtonAnchor, {showDoubleButton || visible > 1 ? -185.0f : 0.0f, 40});
  const float x = costType != CostsType::None || visible < 3 ? 125.0f : 190.0f;
  Place(confirmAnchor, {x, costType != CostsType::None ? -140.0f : -170.0f});
}

// All four sayings are hidden before one is shown, since the previous layout may have used another
// army or mood.
void ConfirmUI::SetSayings(bool negativeSayings) {
  const bool evil = InVillainMode();
  for (GameObject* g : {goodPositiveSayings, evilPositiveSayings, goodNegativeSayings, evilNegativeSayings}) Show(g, false);
  Show(negativeSayings ? (evil ? evilNegativeSayings : goodNegativeSayings) : (evil ? evilPositiveSayings : goodPositiveSayings),
       true);
  if (characterIconImage) characterIconImage->sprite = evil ? devilSprite : genieSprite;
}

void ConfirmUI::ForgetGoneHero() {
  // The stored hero outlives the question it was asked for; once the road is rebuilt
  // (travel, a swap, a prestige) its object is gone and must not be read.
  EntityManager* entities = GetEntityManager();
  // Without an EntityManager nothing can confirm the hero, so the pointer is dropped as well. The
  // kinds that need a hero test it for null afterwards and then leave their layout at the
  // defaults.
  if (storedPlayerEntity && (!entities || !entities->IsLivePlayer(storedPlayerEntity))) storedPlayerEntity = nullptr;
}

// Can be called again at any time for the current kind, since it rebuilds everything from the
// stored arguments. The hero check must come first, because several cases read through that
// pointer.
void ConfirmUI::UpdatePanel() {
  GameManager* gm = GetGameManager();
  if (!gm) return;
  ForgetGoneHero();
  ShowMainPanel();
  // Layout has no fields for the second and third icons, so they are switched off here and the
  // final pass does not touch them.
  Show(coreIcon2, false);
  Show(coreIcon3, false);
  Show(coreCharacterIcon2, false);
  Show(coreCharacterIcon3, false);
  if (yesButton) yesButton->interactable = true;
  if (doubleButton) doubleButton->interactable = false;

  const bool evil = InVillainMode();
  Layout k;
  using N = NotificationType;
  switch (notificationType) {
    case N::BeatenByBoss:
      k.general = true, k.generalText = "你被BOSS击败了", k.negative = true;
      break;
    case N::OfflineGold:
      k.core = true, k.title = ConvertNumberToNiceNumber(storedValue), k.icon = coinSprite, k.readout = CostsType::Gold;
      // storedBool separates two sources of gold: false is the offline income, with the report
      // lines and the offer to double it; true is the gold won with the other army, which has no
      // such offer.
      if (!storedBool) {
        k.body = "您在离线时获得了这些", k.caption = "观看视频双倍获取?";
        if (std::string lines = OfflineReportLines(gm->lastOfflineReport); !lines.empty()) k.body += "\n" + lines;
        k.doubleButton = true, k.doublePressable = true;
      } else {
        k.body = "这是你和其他军队在一起时赢得的";
      }
      k.hideAdviser = true;
      break;
    case N::SwapArmies: {
      k.core = true, k.title = "交换军队?", k.caption = "交换?", k.noButton = true, k.readout = CostsType::Gems, k.rig = true;
      if (const EntityManager* em = GetEntityManager()) {
        // The picture is the front figure of the army being swapped to. In villain mode that is
        // the first good player, facing right; otherwise the first evil one, facing left. An empty
        // list leaves the picture out.
        const auto& other = evil ? em->goodPlayers : em->evilPlayers;
        if (!other.empty() && other.front()) k.rigLook = other.front()->GetSkeleton(), k.rigFacesLeft = !evil;
      }
      const int32_t count = gm->GetKillCount(), target = gm->GetKillCountTarget();
      // Below the kill target the yes button is locked, and the paid swap button appears only if
      // the NewPlayerButton save value is not zero. Reaching the target exactly is enough: with a
      // target of 100, 99 kills lock it and 100 open it.
      if (count < target) {
        k.body = "先杀死 " + FormatNumberN(target, 0) + " 个敌人";
        k.yesPressable = false;
        k.swapButton = gm->saveManager && gm->saveManager->GetSaveData("NewPlayerButton") != 0;
      } else {
        // The text includes the 0.2 on top of the current modifier: 0.4 gives (0.4 + 0.2) * 100 =
        // 60. Printing no decimals hides the tiny excess that 0.2f has once widened to double.
        k.body = "两个军队一起 +" + FormatNumberN((gm->GetSwapModifier() + static_cast<double>(0.2f)) * 100, 0) +
                 "% <size=25>秒伤</size>";
      }
      break;
    }
    case N::UnlockHero:
      if (storedPlayerEntity) {
        k.core = true, k.title = storedPlayerEntity->GetEntityName(), k.body = storedPlayerEntity->desc;
        k.stat1 = storedPlayerEntity->playerClass, k.rig = true, k.caption = "解锁?", k.noButton = true;
        k.rigLook = storedPlayerEntity->GetSkeleton(), k.rigFacesLeft = storedPlayerEntity->evil;
        // The readout shows the gold held and the cost panel the hero's price, so the player can
        // compare them before answering.
        k.readout = CostsType::Gold, k.cost = CostsType::Gold, k.costAmount = storedPlayerEntity->baseUnlockCost;
      }
      break;
    case N::NotEnoughCurrency: {
      k.negative = true, k.core = true;
      // The currency arrives as a plain integer in storedCostType and is cast back here;
      // PressYesButton compares the same integer.
      const auto currency = static_cast<CostsType>(storedCostType);
      k.icon = CostIcon(currency);
      switch (currency) {
        case CostsType::Gold:
          k.title = "金币不足", k.body = "通过杀死你的敌人获得更多", k.readout = CostsType::Gold;
          break;
        case CostsType::Gems:
          // Gems and chests get a caption and a no button because yes opens the bundle screen for
          // these two. For the other currencies yes merely closes the dialog.
          k.title = "钻石不足", k.body = "你没有足够的钻石，想要得到更多吗?", k.caption = "获得更多?", k.noButton = true;
          k.readout = CostsType::Gems;
          break;
        case CostsType::BossPoints:
          if (evil) k.title = "头骨不足", k.body = "BOSS 的头骨只有在战斗后才能获得", k.readout = CostsType::BossPoints;
          else k.title = "红心不够", k.body = "BOSS 的心只有在战斗后才能获得。";
          break;
        case CostsType::SeasonalCurrency:
          k.title = "笔记不够", k.body = "通过杀死BOSS获得更多", k.readout = CostsType::SeasonalCurrency;
          break;
        case CostsType::Chests:
          k.title = "宝箱不够", k.body = "通过购买捆绑包或消费爱情笔记获得更多", k.caption = "获取更多?", k.noButton = true;
          k.readout = CostsType::Chests;
          break;
        default: break;
      }
      break;
    }
    case N::ResearchActive:
      k.general = true, k.negative = true;
      if (storedLocation)
        k.generalText = storedLocation->locationID == LocationID::GoodBarracks
                            ? "在军营中一次只能雇佣一名士兵。3"
                            : "你一次只能研究一项技术 " + storedLocation->locationName + "。";
      break;
    case N::Battle:
      k.general = true, k.generalText = "声望之战!\n\n所有金币、英雄和法术将被重置", k.caption = "战斗?", k.noButton = true;
      break;
    case N::Quest:
    case N::QuestRecap:
      // With no active quest the case sets nothing, so neither the core nor the general panel
      // appears.
      if (QuestManager* quests = GetQuestManager(); quests && quests->IsQuestActive()) {
        k.core = true, k.title = "你的任务", k.rig = true;
        const std::string target = std::to_string(quests->GetQuestTarget());
        k.body = evil ? "麦克斯，我有工作给你。 杀死其中的 " + target + " 个" : "伊万，我命令你杀 " + target + " 个人";
        // A reward of 0 is the damage bonus; any other value is the gold bonus.
        k.stat1 = quests->GetQuestReward() != 0 ? "+15% 金币" : "+15% 秒伤";
        // The quest giver speaks; the core rig shows the enemy to hunt, turned as it walks
        // towards the army on the road.
        k.rigLook = quests->GetQuestSkeleton(), k.rigFacesLeft = !evil;
        // If the quest giver has no figure set, adviserLook stays null and the army's usual
        // adviser is drawn.
        if (const EntityManager* em = GetEntityManager()) k.adviserLook = evil ? em->evilQuestGiverLook : em->goodQuestGiverLook;
      }
      break;
    case N::DPSBoost:
      k.general = true, k.generalText = "观看视频可将两个军队的 DPS 提高 +50%，持续 4 小时", k.caption = "观看视频?";
      k.noButton = true, k.hideAdviser = true;
      break;
    case N::GoldBoost:
      k.general = true, k.generalText = "观看视频可将两个军队的金币收益提高 +50%，持续 4 小时。", k.caption = "观看视频?";
      k.noButton = true, k.hideAdviser = true;
      break;
    case N::RefreshItemShop:
      k.general = true, k.generalText = "立即刷新商店", k.caption = "刷新?", k.noButton = true;
      k.readout = CostsType::Gems, k.cost = CostsType::Gems, k.costAmount = 25;
      break;
    case N::RefreshBattleDistance:
      k.general = true, k.generalText = "将您的战斗距离重置为 300", k.caption = "重置?", k.noButton = true;
      // This is only the figure displayed. PressYesButton tests against
      // LevelManager::kResetDistanceCost, so the two have to agree.
      k.readout = CostsType::Gems, k.cost = CostsType::Gems, k.costAmount = 250;
      break;
    case N::RefreshPerks:
      k.general = true, k.generalText = "刷新您的福利", k.caption = "刷新?", k.noButton = true;
      // Must match the 15 that PressYesButton uses to tell whether the refresh could be paid for.
      k.readout = CostsType::Gems, k.cost = CostsType::Gems, k.costAmount = 15;
      break;
    case N::RankLevel:
      k.general = true, k.generalText = "你的英雄必须是更高的等级", k.negative = true;
      break;
    case N::ClaimCode:
      if (storedCode) {
        k.core = true, k.body = storedCode->cheatCode + " is a correct code!";
        if (CdkeyReward* gift = CdkeyReward::instance) k.title = ConvertNumberToNiceNumber(gift->TabCodeValue(*storedCode));
        const std::string& t = storedCode->rewardType;
        // A reward type outside these four yields an empty name, and the icon is then hidden.
        k.icon = t == "Gem" ? gemSprite : t == "Gold" ? coinSprite : t == "Heart" ? heartSprite : t == "Skull" ? skullSprite : "";
      }
      break;
    case N::SaveFailed:
      k.general = true, k.negative = true;
      k.generalText = "无法保存游戏进度。\n\n请检查磁盘空间和存档文件夹的写入权限。";
      break;
    case N::NoCodes:
      k.general = true, k.generalText = "不是有效的兑换码，最好再试一次。", k.negative = true;
      break;
    case N::DuplicateCode:
      k.general = true, k.generalText = "您已经认领了此兑换码。", k.negative = true, k.hideAdviser = true;
      break;
    case N::Credits: {
      auto heading = [](const char* h) { return std::string("<size=25><color=#10CDFFFF>") + h + "</color></size>"; };
      k.general = true;
      k.generalText = heading("Developed") + "\n" + creditsDeveloper + "\n\n" + heading("Graphics") + "\n" + creditsStudio1 +
                      "\n" + creditsStudio2;
      break;
    }
    case N::DoubleOfflineGold:
      // The stored amount is the undoubled one, so it is doubled for display: 500 earned is shown
      // as 1000 gold in the current number format.
      k.core = true, k.title = ConvertNumberToNiceNumber(2 * gm->lastOfflineGoldAmount), k.body = "你的金币翻倍了";
      k.icon = coinSprite, k.readout = CostsType::Gold;
      break;
    // Fills the Layout directly. The item dialogs below use a type of their own and have to be
    // copied across.
    case N::SpeedUpResearch: LayoutSpeedUpResearch(storedResearch, k); break;
    case N::RankHistory:
      if (storedPlayerEntity) {
        k.rank = true, k.rankTitle = storedPlayerEntity->GetEntityName() + " 排行";
        k.rankText = storedPlayerEntity->GetAllRankDescription();
      }
      break;
    default:
      // A false result means the kind was not laid out there, and d is discarded. On true the
      // fields are copied one by one, so a field added to ItemDialogLayout needs its own
      // assignment here. Those not copied, such as negative and hideAdviser, keep the Layout
      // defaults.
      if (ItemDialogLayout d; LayOutItemDialog(*this, notificationType, d)) {
        k.core = d.core, k.title = d.title, k.body = d.body, k.icon = d.icon, k.caption = d.caption, k.rig = d.rig;
        k.noButton = d.noButton, k.yesPressable = d.yesPressable, k.readout = d.readout, k.cost = d.cost;
        k.costAmount = d.costAmount, k.rigLook = d.rigLook, k.rigFacesLeft = d.rigFacesLeft;
        break;
      }
      // The gift-code and bundle kinds
      // lay out once their records exist; until then they keep the defaults, as do
      // EventTokenAd, News and None.
      break;
  }

  // From here on the widgets are written for every kind, empty values included, which clears
  // whatever the previous notification left behind.
  SetSayings(k.negative);
  Show(characterIcon, !k.hideAdviser);
  if (adviserRig) {
    const EntityManager* em = GetEntityManager();
    // The kind's own figure comes first, then the army's adviser, then none. The rig and the flat
    // portrait exclude each other: without a skeleton the rig is hidden and the picture takes its
    // place.
    const Skeleton* adviser = k.adviserLook ? k.adviserLook : em ? (evil ? em->devilSkeleton : em->genieSkeleton) : nullptr;
    adviserRig->gameObject().SetActive(adviser != nullptr);
    if (adviser) {
      adviserRig->SetImage(adviser);
      adviserRig->FaceLeft(!evil);  // the adviser turns towards the dialog's text
    }
    if (characterIconImage) characterIconImage->gameObject().SetActive(adviser == nullptr);
  }
  if (coreRig && k.rigLook) {
    coreRig->SetImage(k.rigLook);
    coreRig->FaceLeft(k.rigFacesLeft);
  }
  // If the rig exists but the kind supplied no figure, the whole icon is hidden, because the rig
  // would still hold the character of an earlier dialog.
  Show(coreCharacterIcon, k.core && k.rig && (k.rigLook || !coreRig));
  Write(coreName, k.title);
  Write(coreDesc, k.body);
  Write(coreStat1, k.stat1);
  Write(coreStat2, "");
  Write(generalDesc, k.generalText);
  Write(rankTitle, k.rankTitle);
  Write(rankDesc, k.rankText);
  Write(confirm, k.caption);
  ShowOf(confirm, !k.caption.empty());
  Show(corePanel, k.core);
  Show(generalPanel, k.general);
  Show(rankPanel, k.rank);
  if (yesButton) yesButton->interactable = k.yesPressable;
  if (doubleButton) doubleButton->interactable = k.doublePressable;
  ShowReadout(k.readout);
  UpdateCostPanel(k.costAmount, k.cost);
  if (coreIcon) {
    if (auto* img = coreIcon->GetComponent<UiImage>()) img->sprite = k.icon;
    // Kinds that use a rig leave the icon name empty, which keeps the flat icon from showing with
    // the character.
    coreIcon->SetActive(!k.icon.empty());
  }
  UpdateButtons(k.noButton, k.swapButton, k.doubleButton, k.cost);
  ApplyArmyLook(Root(), evil);
}

// In this switch break means the dialog is finished and ReturnToGame runs, while return leaves the
// view to whatever the case has opened. The hero is checked again because the road may have been
// rebuilt while the dialog was open.
void ConfirmUI::PressYesButton() {
  GameManager* gm = GetGameManager();
  UIManager* ui = GetUIManager();
  if (!gm || !ui) return;
  ForgetGoneHero();
  using N = NotificationType;
  switch (notificationType) {
    case N::UnlockHero:
      if (storedPlayerEntity) storedPlayerEntity->Unlock(false);
      break;
    case N::NotEnoughCurrency:
      // Short of gems or chests: the bundle screen instead of closing (on the seasonal
      // bundle for chests); other currencies close.
      if (storedCostType == static_cast<int32_t>(CostsType::Gems) ||
          storedCostType == static_cast<int32_t>(CostsType::Chests)) {
        const BundleManager* bundles = gm->bundleManager;
        OpenBundleScreen(storedCostType == static_cast<int32_t>(CostsType::Chests) && bundles ? bundles->SeasonalIAP()
                                                                                            : nullptr);
        return;
      }
      break;
    case N::Quest:
      // Accepting a quest removes the first active enemy only when it is a game event; an ordinary
      // enemy at the front is left alone.
      if (EntityManager* entities = GetEntityManager())
        if (EnemyEntity* first = entities->GetFirstActiveEnemy(); first && first->IsGameEvent()) first->SetDead();
      break;
    case N::RefreshPerks: {
      // The balance is read before the refresh, which may spend it. With 20 gems a paid refresh
      // leaves 5, and testing that afterwards would look like a failed purchase and keep the
      // dialog open.
      const int32_t gems = gm->GetGems();
      if (PerkManager* perks = GetPerkManager()) perks->ConfirmRefreshPerk();
      if (gems < 15) return;  // the not-enough dialog raised by the refresh stays
      break;
    }
    case N::SwapArmies:
      // ReturnToGame is called here and not reached by break, because AfterSwap has to update the
      // HUD after the dialog has given way.
      gm->ChangeArmy();
      ReturnToGame();
      AfterSwap();
      return;
    case N::Battle:
      // Goes straight to the core screen instead of through ReturnToGame, so neither a waiting
      // message nor the previous panel comes between the answer and the battle.
      ui->ShowCoreUI();
      if (LevelManager* level = GetLevelManager()) level->StartBattle();
      return;
    case N::RefreshBattleDistance: {
      // Read before ResetDistance for the same reason as in the perk refresh: afterwards the
      // balance no longer tells whether the price could be met.
      const int32_t gems = gm->GetGems();
      if (LevelManager* level = GetLevelManager()) level->ResetDistance();
      if (gems < LevelManager::kResetDistanceCost) return;  // the not-enough dialog stays
      break;
    }
    case N::RankHistory:
      // Back to the hero's detail panel, which is where the history was asked for.
      ui->ShowPlayerUI(storedPlayerEntity);
      return;
    case N::ItemInformation:
    case N::RefreshItemShop:
    case N::ClaimReward: {
      bool handled = false;
      // A true result skips ReturnToGame and leaves the screen as the item dialog code set it.
      if (PressItemDialogYes(*this, notificationType, handled)) return;
      break;
    }
    case N::DPSBoost:
      if (AdvertManager* adverts = GetAdvertManager()) adverts->AcceptDPSBoost();
      break;
    case N::GoldBoost:
      if (AdvertManager* adverts = GetAdvertManager()) adverts->AcceptGoldBoost();
      break;
    case N::SpeedUpResearch:
      if (!PressSpeedUpResearch(storedResearch)) return;  // the not-enough dialog stays
      break;
    // Kinds that only inform, such as BeatenByBoss or Credits, have nothing to run and just close.
    default:
      break;
  }
  ReturnToGame();
}

void ConfirmUI::PressCheatbutton() {
  GameManager* gm = GetGameManager();
  UIManager* ui = GetUIManager();
  if (!gm || !ui) return;
  if (notificationType == NotificationType::SwapArmies) {
    // The paid swap needs 50 gems: 49 raises the not-enough notification, 50 goes ahead. Returning
    // at once matters, as ReturnToGame would close the notification just raised.
    if (gm->GetGems() < 50) {
      ui->ShowNotification(NotificationType::NotEnoughCurrency, CostsType::Gems);
      return;
    }
    gm->ChangeArmyCheat();
    ReturnToGame();
    AfterSwap();
  } else if (notificationType == NotificationType::OfflineGold) {
    // The dialog stays open; the doubled-gold notification replaces it.
    if (AdvertManager* adverts = GetAdvertManager()) adverts->ShowVidForGoldDouble();
  }
}

void ConfirmUI::AfterSwap() {
  // The post-unlock checks of the arriving army run in the swap itself, once that army is
  // in play (the swap takes a second); the tab's buttons follow what the game marks stale.
  if (UIManager* ui = GetUIManager())
    if (CoreUI* hud = ui->GetCoreUI()) hud->SetButtons();
}

// A further message takes precedence: if the GameManager shows one, the dialog is not left.
// Otherwise, or with no GameManager, the UIManager goes back to the earlier panel.
void ConfirmUI::ReturnToGame() {
  GameManager* gm = GetGameManager();
  if (gm && gm->TryToShowMessage()) return;
  if (UIManager* ui = GetUIManager()) ui->ReturnFromConfirmUI();
}

}  // namespace hs
