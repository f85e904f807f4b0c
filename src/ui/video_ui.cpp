/*
 * Builds the advert screens onto an already assembled scene and keeps them in step with the game's
 * advert state. AttachAdvertScreens replaces the placeholder offer panel, then adds two notices,
 * the overlay for a playing video and the buttons on the code and event tabs. From then on
 * AdvertScreens::Update does the work: the overlay is checked on every update, while the offer,
 * boost buttons and notices are redrawn when a watched notice has changed. The handlers of the
 * advert buttons set no widget themselves; they call the managers, and the screens follow the
 * state those hold.
 */
#include "ui/video_ui.h"

#include "ui/mtx_ui.h"

#include <cmath>

#include "account/offline_reward.h"
#include "core/game.h"
#include "core/game_manager.h"
#include "platform/engine/log.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/widget.h"
#include "services/advert_manager.h"
#include "services/anythink_ads_manager.h"
#include "ui/code_ui.h"
#include "ui/leaderboard_ui.h"
#include "ui/core_ui.h"
#include "ui/ui_builder.h"
#include "ui/ui_manager.h"
#include "ui/widget_set.h"

namespace hs {

using widget_set::Show;
using widget_set::Write;
using namespace ui_look;

namespace {
// Shows or hides the object that carries a component, so a text or icon pointer can be passed
// directly; an unwired (null) one is skipped.
template <class C>
void ShowOf(C* c, bool on) {
  if (c) c->gameObject().SetActive(on);
}
}  // namespace

// --- The offer panel ----------------------------------------------------------------

void VideoUI::UpdatePanel() {
  // With either manager missing the panel keeps whatever it showed before.
  GameManager* gm = GetGameManager();
  AdvertManager* adverts = GetAdvertManager();
  if (!gm || !adverts) return;
  const bool evil = InVillainMode();
  if (characterIcon) characterIcon->sprite = evil ? devilSprite : genieSprite;
  Show(goodSayings, !evil), Show(evilSayings, evil);
  Show(goodRatings, !evil), Show(evilRatings, evil);
  Show(goodVideo, !evil), Show(evilVideo, evil);
  Show(goodClaim, !evil), Show(evilClaim, evil);
  // Asking for a rating reuses the offer window, so every part of the offer is hidden here and the
  // method returns before the reward code can show it again. The button row stays, since its
  // accept button also serves the rating.
  if (adverts->RateMode()) {
    Show(ratingPanel, true), Show(videoButtons, true);
    for (GameObject* o : {collectPanel, videoPanel, claimButton, gemHolder, coinHolder, currencyHolder}) Show(o, false);
    ShowOf(amountText, false);
    return;
  }
  // Undoes the rating layout: the amount text was hidden there and nothing further down would
  // bring it back.
  Show(ratingPanel, false);
  ShowOf(amountText, true);
  const bool gems = adverts->IsGemReward();
  Write(amountText, gems ? FormatNumberN(AdvertManager::kOfferGems, 0) : ConvertNumberToNiceNumber(adverts->GetGoldForVideo()));
  Show(gemHolder, gems), Show(coinHolder, !gems);
  Show(currentGemHolder, gems), Show(currentCoinHolder, !gems);
  Write(currentAmountText, gems ? FormatNumberN(gm->GetGems(), 0) : ConvertNumberToNiceNumber(gm->GetGold()));
  // Before the video the balance, the invitation and the watch/cancel row are up; afterwards the
  // thanks and the claim button replace them. The two sets are exact opposites, so the panel
  // cannot be left without a button.
  const bool watched = adverts->watched;
  Show(currencyHolder, !watched), Show(videoPanel, !watched), Show(videoButtons, !watched);
  Show(collectPanel, watched), Show(claimButton, watched);
}

// --- The HUD's boost buttons --------------------------------------------------------

void UpdateBoostButtons(CoreUI& hud) {
  AdvertManager* adverts = hud.GetAdvertManager();
  // A missing advert manager counts as no time left, which gives blank times and pressable
  // buttons.
  const int32_t dps = adverts ? adverts->GetDPSBoostTime() : 0;
  const int32_t gold = adverts ? adverts->GetGoldBoostTime() : 0;
  Write(hud.dpsBoostTime, dps > 0 ? GameManager::ConvertIntToTime(dps, 20, false) : "");
  Write(hud.goldBoostTime, gold > 0 ? GameManager::ConvertIntToTime(gold, 20, false) : "");
  auto pressable = [](GameObject* b, bool on) {
    if (UiButton* button = b ? b->GetComponent<UiButton>() : nullptr) button->interactable = on;
  };
  // A boost cannot be started again while it runs: at 1 second left the button is still locked, at
  // 0 it opens and its time goes blank.
  pressable(hud.dpsBoostButton, dps <= 0);
  pressable(hud.goldBoostButton, gold <= 0);
}

// --- What the game asks for ------------------------------------------------------------

AdvertScreens::AdvertScreens(const AdvertScreens& o)
    : Cloneable(o),
      hud(o.hud),
      videoUI(o.videoUI),
      overlay(o.overlay),
      overlayCountdown(o.overlayCountdown),
      clockErrorPanel(o.clockErrorPanel),
      vipPanel(o.vipPanel) {}

void AdvertScreens::OnEnable() {
  watch_.Reset();
  boostWatch_.Reset();
}

void AdvertScreens::Update() {
  GameManager* gm = GetGameManager();
  if (!gm) return;
  // The video overlay follows the playing video every frame (its countdown moves), from
  // the provider or from the engine's advert service.
  AnyThinkAdsManager* ads = AnyThinkAdsManager::instance;
  const AdvertManager* adverts = gm->advertManager;
  // Each flag also proves its pointer: provider is true only with ads set, service only with
  // adverts set. The countdown below relies on this when it uses them without a check. If both
  // play at once, the provider's time is shown.
  const bool provider = ads && ads->VideoPlaying();
  const bool service = adverts && adverts->service.Playing();
  const bool playing = provider || service;
  if (overlay && overlay->activeSelf() != playing) overlay->SetActive(playing);
  if (playing && overlayCountdown) {
    const double remaining = provider ? ads->provider()->Remaining() : adverts->service.Remaining();
    // Rounds up so the count reaches 0 only when no time is left: 4.2 seconds remaining shows 5,
    // and 0.3 shows 1.
    const auto left = static_cast<int>(std::ceil(remaining));
    Write(overlayCountdown, "广告 " + std::to_string(left) + " 秒");
  }
  // Asked ahead of the branch so that this watch is consulted on every update. Inside the else-if
  // it would be skipped whenever the full refresh runs.
  const bool boostTicked = boostWatch_.Changed(gm->notices, {Shown::BoostTime});
  // The full refresh already redraws the boost buttons, so a boost tick needs handling only when
  // it does not run.
  if (watch_.Changed(gm->notices, {Shown::Adverts, Shown::Currency})) Refresh();
  // A running boost's time moved on: only the boost buttons' times.
  else if (boostTicked && hud) UpdateBoostButtons(*hud);
}

// A hidden offer panel is not redrawn here, so code that opens it must refresh it, as
// UIManager::SetActivePanel does. Without an OffLineReward both notices are hidden.
void AdvertScreens::Refresh() {
  if (hud) UpdateBoostButtons(*hud);
  if (videoUI && videoUI->IsShown()) videoUI->UpdatePanel();
  const OffLineReward* limits = OffLineReward::instance;
  Show(clockErrorPanel, limits && limits->time_wrong_shown);
  Show(vipPanel, limits && limits->vip_reward_shown);
}

// --- Building ---------------------------------------------------------------------------

namespace {

// Returns the panel hidden and with its amounts blank; UpdatePanel fills them in and picks which
// of the overlapping groups is visible. A widget added here for one state only must be switched
// there too.
VideoUI* BuildVideoUI(Builder& b, GameObject* canvas) {
  GameObject* root = b.Fill(canvas, "VideoUI");
  root->SetActive(false);
  b.Rounded(root, {0.02f, 0.01f, 0.05f, 0.62f}, 0);
  root->GetComponent<Widget>()->blocksPresses = true;
  auto* v = root->AddComponent<VideoUI>();
  // The window art is chosen once, for both armies; UpdatePanel later changes only the adviser's
  // picture and the wording.
  const Art good = Art::For(false);
  GameObject* win = b.Box(root, "Window", {780, 900});
  b.Sliced(win, good.panel, 40, 0.1f);
  win->GetComponent<Widget>()->blocksPresses = true;

  GameObject* adviser = b.Box(win, "Adviser", {130, 130}, {40, -40}, {0, 1}, {0, 1});
  b.Rounded(adviser, {1, 1, 1, 0.45f}, 65);
  v->characterIcon = b.Icon(adviser, "Picture", v->genieSprite, 100, {0, 0});
  GameObject* bubble = b.Box(win, "Sayings", {440, 100}, {190, -55}, {0, 1}, {0, 1});
  b.Rounded(bubble, {1, 1, 1, 0.6f}, 24);
  // Fills the parent with one text. The Good and Evil groups of a parent therefore lie on top of
  // each other, and UpdatePanel must show exactly one.
  auto group = [&](GameObject* parent, const char* name, const std::string& text, float size = 28) {
    GameObject* g = b.Fill(parent, name, 8);
    b.Text(g, text, size, kInk);
    return g;
  };
  v->goodSayings = group(bubble, "Good", "勇士, 来看一段视频吧!");
  v->evilSayings = group(bubble, "Evil", "嘿嘿, 看段视频, 拿点好处!");

  // The reward: its amount with the gem or coin icon.
  GameObject* reward = b.Box(win, "Reward", {500, 120}, {0, 170});
  b.Rounded(reward, {1, 1, 1, 0.35f}, 24);
  // The gem and coin icons share one spot, so only one may be visible at a time. Each holder is
  // the icon's own object, not a box around it.
  v->gemHolder = &b.Icon(reward, "Gem", "ui/icon/gems", 90, {-150, 0})->gameObject();
  v->coinHolder = &b.Icon(reward, "Coin", "ui/icon/gold", 90, {-150, 0})->gameObject();
  v->amountText = b.Text(b.Box(reward, "Amount", {300, 100}, {50, 0}), "", 56, kInk);

  // The balance of that currency.
  GameObject* balance = b.Box(win, "Balance", {260, 52}, {-36, -190}, {1, 1}, {1, 1});
  b.Rounded(balance, kShade, 26);
  v->currentGemHolder = &b.Icon(balance, "Gem", "ui/icon/gems", 44, {26, 0}, {0, 0.5f})->gameObject();
  v->currentCoinHolder = &b.Icon(balance, "Coin", "ui/icon/gold", 44, {26, 0}, {0, 0.5f})->gameObject();
  v->currentAmountText = b.Label(b.Box(balance, "Amount", {200, 48}, {52, 0}, {0, 0.5f}, {0, 0.5f}), "", 28, TextAlignX::Left);
  // The whole balance box is the holder, so hiding it takes both currency icons and the amount
  // along.
  v->currencyHolder = balance;

  GameObject* video = b.Box(win, "Video", {680, 150}, {0, 0});
  v->goodVideo = group(video, "Good", "观看一段视频即可获得这份奖励", 34);
  v->evilVideo = group(video, "Evil", "看完视频, 奖励就归你了", 34);
  v->videoPanel = video;
  GameObject* collect = b.Box(win, "Collect", {680, 150}, {0, 0});
  v->goodClaim = group(collect, "Good", "奖励已发放, 感谢观看!", 34);
  v->evilClaim = group(collect, "Evil", "奖励到手了, 嘿嘿!", 34);
  v->collectPanel = collect;
  GameObject* rating = b.Box(win, "Rating", {680, 300}, {0, 80});
  v->goodRatings = group(rating, "Good", "喜欢这个游戏吗?\n请在商店里给我们评分!", 36);
  v->evilRatings = group(rating, "Evil", "玩得开心吗?\n去商店给我们打个分吧!", 36);
  v->ratingPanel = rating;

  // Read once, at build time, and copied into the button handlers. The manager must therefore
  // outlive the panel, and a panel built before the manager exists gets buttons that do nothing.
  AdvertManager* adverts = nullptr;
  if (GameManager* gm = GameManager::gameManager) adverts = gm->advertManager;
  auto button = [&](GameObject* parent, const char* name, Vec2 at, const std::string& sprite, const char* label,
                    std::function<void()> click) {
    GameObject* o = b.Button(parent, name, {220, 96}, at, {0.5f, 0}, sprite, "", label, std::move(click), 30);
    // The pivot at the bottom centre makes the y offset the height of the button's lower edge
    // above the window's: 50 for all three buttons.
    o->GetComponent<Widget>()->pivot = {0.5f, 0};
    return o;
  };
  // Watch and Cancel share this parent so that one switch hides both. Claim hangs on the window
  // itself, because it appears exactly when this row is gone.
  GameObject* buttons = b.Fill(win, "Buttons");
  v->videoButtons = buttons;
  button(buttons, "Watch", {-200, 50}, good.green, "观看视频", [adverts] {
    if (!adverts) return;
    // The mode is asked at the moment of the press, so one button serves both rating and watching.
    if (adverts->RateMode()) adverts->RateGame();
    else adverts->PressAcceptButton();
  });
  button(buttons, "Cancel", {200, 50}, good.red, "不用了", [adverts] {
    if (adverts) adverts->PressCancleButton();
  });
  v->claimButton = button(win, "Claim", {0, 50}, good.green, "领取", [adverts] {
    if (adverts) adverts->ReturnFromVideo();
  });
  return v;
}

// A full-screen panel with one message and one button.
GameObject* BuildNotice(Builder& b, GameObject* canvas, const char* name, const std::string& title, const std::string& body,
                        const char* buttonName, const char* label, std::function<void()> click) {
  // Built hidden; AdvertScreens::Refresh decides from the OffLineReward flags when a notice is
  // seen.
  GameObject* root = b.Fill(canvas, name);
  b.Rounded(root, {0.02f, 0.01f, 0.05f, 0.8f}, 0);
  root->GetComponent<Widget>()->blocksPresses = true;
  GameObject* win = b.Box(root, "Window", {760, 620});
  b.Sliced(win, Art::For(false).panel, 40, 0.1f);
  b.Text(b.Box(win, "Title", {680, 90}, {0, -40}, {0.5f, 1}, {0.5f, 1}), title, 52, kInk);
  b.Text(b.Box(win, "Body", {660, 300}, {0, 20}), body, 34, kInk);
  GameObject* o = b.Button(win, buttonName, {260, 100}, {0, 50}, {0.5f, 0}, Art::For(false).green, "", label,
                           std::move(click), 32);
  o->GetComponent<Widget>()->pivot = {0.5f, 0};
  root->SetActive(false);
  return root;
}

}  // namespace

// Needs the game manager, its UI manager and the scene's "Canvas"; without any of them it returns
// before changing anything.
void AttachAdvertScreens(Scene& scene, Game& game, Builder& b, CoreUI& hud) {
  GameManager* gm = game.gameManager();
  if (!gm || !gm->uiManager) return;
  GameObject* canvas = scene.Find("Canvas");
  if (!canvas) return;
  UIManager& ui = *gm->uiManager;
  if (GameObject* old = canvas->FindChild("VideoUI")) {
    // Renamed before it is destroyed, so a search for "VideoUI" finds the new panel even if the
    // old one is still attached for a while.
    old->name = "VideoUIPlaceholder";
    old->SetActive(false);
    scene.Destroy(old);
  }
  VideoUI* video = BuildVideoUI(b, canvas);
  // Must come before videoUI is overwritten: the comparison needs the old pointer, and an active
  // panel left pointing at the destroyed one would be used by the next UpdatePanels.
  if (ui.activeUI == ui.videoUI) ui.activeUI = video;
  ui.videoUI = video;

  GameObject* screensObject = scene.CreateObject("AdvertScreens", canvas);
  // Kept inactive until the last line of this function, so the component starts its updates with
  // all its pointers set.
  screensObject->SetActive(false);
  auto* screens = screensObject->AddComponent<AdvertScreens>();
  screens->hud = &hud;
  screens->videoUI = video;

  screens->clockErrorPanel = BuildNotice(b, canvas, "ClockError", "时间错误",
                                         "您设备的时间与网络时间不一致。\n请把时间设置为自动, 然后重新启动游戏。", "Quit",
                                         "退出游戏", [] {
                                           if (OffLineReward* r = OffLineReward::instance) r->Quit();
                                         });
  screens->vipPanel = BuildNotice(b, canvas, "VipCard", "月卡已激活",
                                  "30 天内, 所有视频奖励无需观看视频即可直接领取。\n每日钻石奖励上限仍为 40 次。", "Ok",
                                  "好的", [] {
                                    if (OffLineReward* r = OffLineReward::instance) {
                                      // Clearing the flag does not hide the card by itself.
                                      // Marking Adverts stale makes watch_ report a change, and
                                      // the Refresh that follows hides it.
                                      r->vip_reward_shown = false;
                                      if (GameManager* g = GameManager::gameManager) g->notices.MarkStale(Shown::Adverts);
                                    }
                                  });

  // The video itself, over everything: a dark screen, the countdown, and a close button
  // that gives up the reward.
  GameObject* overlay = b.Fill(canvas, "AdvertVideo");
  b.Rounded(overlay, {0.03f, 0.03f, 0.05f, 0.97f}, 0);
  overlay->GetComponent<Widget>()->blocksPresses = true;
  GameObject* screen = b.Box(overlay, "Screen", {820, 560}, {0, 80});
  b.Rounded(screen, {0.16f, 0.2f, 0.3f, 1}, 24);
  b.Icon(screen, "Icon", "ui/icon/video", 220, {0, 40});
  b.Label(b.Box(screen, "Caption", {760, 80}, {0, -180}), "视频广告 (测试替身)", 38);
  screens->overlayCountdown = b.Label(b.Box(overlay, "Countdown", {400, 70}, {-30, -30}, {1, 1}, {1, 1}), "", 36);
  b.Label(b.Box(overlay, "Hint", {800, 60}, {0, -300}), "看完视频才能获得奖励", 30);
  GameObject* close = b.Button(overlay, "Close", {90, 90}, {40, -40}, {0, 1}, Art::For(false).red, "ui/icon/cross", "", [] {
    // The overlay can belong to either source, so both are told to close. The overlay itself is
    // taken down by Update once neither is playing.
    if (AnyThinkAdsManager* ads = AnyThinkAdsManager::instance) ads->CloseVideo();
    if (GameManager* g = GameManager::gameManager)
      if (g->advertManager) g->advertManager->service.Close();
  });
  close->GetComponent<Widget>()->pivot = {0, 1};
  overlay->SetActive(false);
  screens->overlay = overlay;

  // The code tab, and the options tab's way to it.
  if (GameObject* tabs = hud.main ? hud.main->FindChild("Tabs") : nullptr) {
    hud.codeUI = BuildCodeTab(b, tabs, hud);
    if (GameObject* options = tabs->FindChild("Options")) {
      // The credits make room for the codes on the bottom row.
      if (GameObject* credits = options->FindChild("Credits")) {
        // Credits and Codes are both 255 wide with centres 275 apart (12.5 and 287.5), which
        // leaves a gap of 20 when both are placed by their centres. Changing one width or position
        // means adjusting the other.
        credits->GetComponent<Widget>()->sizeDelta = {255, 100};
        credits->GetComponent<Widget>()->anchoredPosition = {12.5f, -150};
        // The narrower button has no room for the icon beside its label, so the icon goes and the
        // label moves to the middle.
        if (GameObject* icon = credits->FindChild("Icon")) icon->SetActive(false);
        if (GameObject* label = credits->FindChild("Label")) {
          label->GetComponent<Widget>()->anchoredPosition = {0, 0};
          label->GetComponent<Widget>()->sizeDelta = {160, 60};
          if (auto* t = label->GetComponent<UiText>()) t->fontSize = 30;
        }
      }
      // The handler keeps this pointer for later presses, so the HUD must outlive the button.
      CoreUI* h = &hud;
      GameObject* codes = b.Button(options, "Codes", {255, 100}, {287.5f, -150}, {0.5f, 0.5f}, Art::For(false).button,
                                   "", "兑换码", [h] { h->PressCodeTab(); }, 30);
      hud.themedButtons.push_back(codes->GetComponent<UiImage>());
    }
  }
  BuildGameServicesScreen(b, canvas, hud);

  // The event tab's advert: one event token for a video.
  if (GameObject* tabs = hud.main ? hud.main->FindChild("Tabs") : nullptr)
    if (GameObject* event = tabs->FindChild("Event")) {
      AdvertManager* adverts = gm->advertManager;
      GameObject* o = b.Button(event, "Advert", {200, 52}, {380, 82}, {0.5f, 0.5f}, Art::For(false).green, "",
                               "看视频 +1", [adverts] {
                                 if (adverts) adverts->ShowVidForEventToken();
                               }, 26);
      (void)o;
    }
  // The bundles of the weekly and seasonal events (their tabs exist by now).
  AttachBundlePanels(b, hud, hud.main ? hud.main->FindChild("Tabs") : nullptr);
  // Switched on last, when the overlay, both notices and the offer panel are all wired.
  screensObject->SetActive(true);
}

}  // namespace hs
