// The base of every game component: access to the single game manager and through it to
// every subsystem manager, the two questions nearly every rule asks first (which army is
// played, what kind of place the army stands in), and the shared number display.
#pragma once
#include <cstdint>
#include <string>

#include "platform/engine/object.h"

namespace hs {

class GameManager;
class SaveManager;
class CameraManager;
class EntityManager;
class LevelManager;
class BackgroundManager;
class UIManager;
class SoundManager;
class SpellManager;
class ResearchManager;
class PerkManager;
class ItemManager;
class QuestManager;
class ConversationManager;
class AchievementManager;
class CheatManager;
class MessageManager;
class AdvertManager;
class WeeklyEventManager;
class ChestManager;
class PlayGameServices;
class GameCenter;
class Location;
class Notices;

// Store flavour of the build.
enum class BuildType : int32_t { iOS = 0, googlePlay = 1, amazon = 2, samsung = 3 };

class GameClass : public Component {
 public:
  // The single game manager, or null while no game exists.
  static GameManager* GetGameManager();

  // The game manager's reference of the same name (null until that manager is built).
  SaveManager* GetSaveManager() const;
  CameraManager* GetCameraManager() const;
  EntityManager* GetEntityManager() const;
  LevelManager* GetLevelManager() const;
  BackgroundManager* GetBackgroundManager() const;
  UIManager* GetUIManager() const;
  SoundManager* GetSoundManager() const;
  SpellManager* GetSpellManager() const;
  ResearchManager* GetResearchManager() const;
  PerkManager* GetPerkManager() const;
  ItemManager* GetItemManager() const;
  QuestManager* GetQuestManager() const;
  ConversationManager* GetConversationManager() const;
  AchievementManager* GetAchievementManager() const;
  CheatManager* GetCheatManager() const;
  MessageManager* GetMessageManager() const;
  AdvertManager* GetAdvertManager() const;
  WeeklyEventManager* GetWeeklyEventManager() const;
  ChestManager* GetChestManager() const;
  // What the game tells the screen (core/notices.h); null while no game exists.
  static Notices* GetNotices();

  // The level manager's active location (null before the journey is set up).
  Location* GetLocation() const;
  bool IsMainLocation() const;
  bool IsBattleLocation() const;
  bool IsHomeLocation() const;
  // True once the game manager has finished its first-frame set-up.
  static bool IsGameStarted();
  // True exactly when the save key "VillainMode" holds 1.
  static bool InVillainMode();

  static bool IsAmazonBuild();
  static bool IsInAndroidMode() { return true; }

  // m^(n-1) in double precision with the float m widened once; 1 for n < 2.
  static double GetModifier(int32_t numberToCheck, float newModifier);
  // Gold, damage and costs in myriad units ("1.2 万", "100,000,000 大数"), or in scientific
  // notation ("1.23e15") when the player chose it (see SetNumberNotation).
  static std::string ConvertNumberToNiceNumber(double newNumber);
  // How every amount on screen is written: the myriad units (the default) or scientific
  // notation from a thousand up. A comfort option of the player's; no rule reads it.
  enum class Notation { Myriad, Scientific };
  static void SetNumberNotation(Notation notation);
  static Notation NumberNotation();
  // `value` in scientific notation: below a thousand as the myriad units write it ("999"),
  // else three significant digits and the power of ten ("1.00e3", "-4.57e72").
  static std::string FormatScientific(double value);
  // "N1" below 10, else "N0".
  static const char* GetDecimalPoints(int32_t number);
  static std::string AddOrdinal(int32_t num);
  // The distance unit, whatever the amount.
  static std::string GetStepsText(int32_t amount);
};

// Formats `value` with `decimals` places (0 or 1 and beyond), halves rounded away from
// zero on the exact value, thousands grouped with ",".
std::string FormatNumberN(double value, int decimals);

}  // namespace hs
