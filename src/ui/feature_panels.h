// The feature panels of the main screen that live beside the HUD: the gem hire tab, the
// perk offer, the achievements, battle, powers, prestige and options tabs, and the
// settings button of the top bar. Built right after the HUD.
#pragma once

namespace hs {

class Scene;
class Game;
class CoreUI;
namespace ui_look {
struct Builder;
}

// Where the panels' buttons stand, for the autoplayer and the tests to press.
namespace panel_paths {
// The perk offer at a tower: the two perks and the paid new draw.
inline constexpr const char* kPerkUI = "Canvas/PerkUI";
inline constexpr const char* kPerk1 = "Canvas/PerkUI/Window/Perk1";
inline constexpr const char* kPerk2 = "Canvas/PerkUI/Window/Perk2";
inline constexpr const char* kPerkRefresh = "Canvas/PerkUI/Window/Refresh";
// The prison's gem hire tab: the premium hero and the next hero for gems.
inline constexpr const char* kUnlockTab = "Canvas/CoreUI/Main/Tabs/Unlock";
inline constexpr const char* kBuyPremium = "Canvas/CoreUI/Main/Tabs/Unlock/BuyPremium";
inline constexpr const char* kBuyNext = "Canvas/CoreUI/Main/Tabs/Unlock/BuyNext";
// The achievements tab: three entries a page, each with its claim button.
inline constexpr const char* kAchievementsTab = "Canvas/CoreUI/Main/Tabs/Achievements";
inline constexpr const char* kAchievementEntry[3] = {"Canvas/CoreUI/Main/Tabs/Achievements/Entry1",
                                                     "Canvas/CoreUI/Main/Tabs/Achievements/Entry2",
                                                     "Canvas/CoreUI/Main/Tabs/Achievements/Entry3"};
inline constexpr const char* kAchievementClaim[3] = {"Canvas/CoreUI/Main/Tabs/Achievements/Entry1/Claim",
                                                     "Canvas/CoreUI/Main/Tabs/Achievements/Entry2/Claim",
                                                     "Canvas/CoreUI/Main/Tabs/Achievements/Entry3/Claim"};
// The battlefield's tab: both armies' outcome of the last battle.
inline constexpr const char* kBattleTab = "Canvas/CoreUI/Main/Tabs/Battle";
inline constexpr const char* kBattleFight = "Canvas/CoreUI/Main/Tabs/Battle/Fight";
// The powers tab: a card per power, the card itself takes the press.
inline constexpr const char* kPowersTab = "Canvas/CoreUI/Main/Tabs/Powers";
inline constexpr const char* kGoldRain = "Canvas/CoreUI/Main/Tabs/Powers/GoldRain";
inline constexpr const char* kDoom = "Canvas/CoreUI/Main/Tabs/Powers/Doom";
inline constexpr const char* kDash = "Canvas/CoreUI/Main/Tabs/Powers/Dash";
// The prestige tab of the home: the paid reset of the battle distance.
inline constexpr const char* kPrestigeTab = "Canvas/CoreUI/Main/Tabs/Prestige";
inline constexpr const char* kPrestigeReset = "Canvas/CoreUI/Main/Tabs/Prestige/Reset";
// The options tab: the two switches and the credits; the top bar's button opens it.
inline constexpr const char* kOptionsTab = "Canvas/CoreUI/Main/Tabs/Options";
inline constexpr const char* kMusic = "Canvas/CoreUI/Main/Tabs/Options/Music";
inline constexpr const char* kSound = "Canvas/CoreUI/Main/Tabs/Options/Sound";
inline constexpr const char* kCredits = "Canvas/CoreUI/Main/Tabs/Options/Credits";
inline constexpr const char* kSettings = "Canvas/CoreUI/Top/Settings";
}  // namespace panel_paths

// Adds the feature tabs to the HUD's tab area and the full panels to the canvas,
// replacing the scene's placeholders.
void AttachFeaturePanels(Scene& scene, Game& game, ui_look::Builder& b, CoreUI& hud);

}  // namespace hs
