/*
 * Gives components null-tolerant access to the single game manager and turns numbers into display
 * text. The accessors look the manager up on every call and keep no copy, so they yield null or
 * false while no game exists. Amounts enter through ConvertNumberToNiceNumber, which follows the
 * process-wide notation setting and picks either scientific form or a unit from a descending
 * table. Both paths use FormatPositive for plain digits, and it expects a finite, non-negative
 * value, so its callers deal with NaN, infinity and the sign first.
 */
#include "core/game_class.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "core/game_manager.h"
#include "core/save_manager.h"
#include "journey/location.h"

namespace hs {

GameManager* GameClass::GetGameManager() { return GameManager::gameManager; }

// The result points into the game manager itself, so it must not be kept beyond that manager's
// life.
Notices* GameClass::GetNotices() {
  GameManager* gm = GameManager::gameManager;
  return gm ? &gm->notices : nullptr;
}

// Defines one accessor for each pair of type and GameManager field. The type name also forms the
// method name, so each use below needs a matching declaration in the header.
#define HS_MANAGER_ACCESSOR(Type, field)              \
  Type* GameClass::Get##Type() const {                \
    GameManager* gm = GameManager::gameManager;       \
    return gm ? gm->field : nullptr;                  \
  }
HS_MANAGER_ACCESSOR(SaveManager, saveManager)
HS_MANAGER_ACCESSOR(CameraManager, cameraManager)
HS_MANAGER_ACCESSOR(EntityManager, entityManager)
HS_MANAGER_ACCESSOR(LevelManager, levelManager)
HS_MANAGER_ACCESSOR(BackgroundManager, backgroundManager)
HS_MANAGER_ACCESSOR(UIManager, uiManager)
HS_MANAGER_ACCESSOR(SoundManager, soundManager)
HS_MANAGER_ACCESSOR(SpellManager, spellManager)
HS_MANAGER_ACCESSOR(ResearchManager, researchManager)
HS_MANAGER_ACCESSOR(PerkManager, perkManager)
HS_MANAGER_ACCESSOR(ItemManager, itemManager)
HS_MANAGER_ACCESSOR(QuestManager, questManager)
HS_MANAGER_ACCESSOR(ConversationManager, conversationManager)
HS_MANAGER_ACCESSOR(AchievementManager, achievementManager)
HS_MANAGER_ACCESSOR(CheatManager, cheatManager)
HS_MANAGER_ACCESSOR(MessageManager, messageManager)
HS_MANAGER_ACCESSOR(AdvertManager, advertManager)
HS_MANAGER_ACCESSOR(WeeklyEventManager, weeklyEventManager)
HS_MANAGER_ACCESSOR(ChestManager, chestManager)
#undef HS_MANAGER_ACCESSOR

Location* GameClass::GetLocation() const {
  GameManager* gm = GameManager::gameManager;
  return gm ? gm->ActiveLocation() : nullptr;
}

// With no active location this and the two checks below are all false, so a false answer does not
// prove that the army stands elsewhere.
bool GameClass::IsMainLocation() const {
  const Location* l = GetLocation();
  return l && (l->locationID == LocationID::GoodMain || l->locationID == LocationID::EvilMain);
}

bool GameClass::IsBattleLocation() const {
  const Location* l = GetLocation();
  return l && (l->locationID == LocationID::GoodBattle || l->locationID == LocationID::EvilBattle);
}

bool GameClass::IsHomeLocation() const {
  const Location* l = GetLocation();
  return l && (l->locationID == LocationID::GoodHome || l->locationID == LocationID::EvilHome);
}

bool GameClass::IsGameStarted() {
  GameManager* gm = GameManager::gameManager;
  return gm && gm->GameStarted();
}

bool GameClass::InVillainMode() {
  GameManager* gm = GameManager::gameManager;
  return gm && gm->IsInVillainMode();
}

bool GameClass::IsAmazonBuild() {
  GameManager* gm = GameManager::gameManager;
  return gm && gm->buildType == BuildType::amazon;
}

// Multiplies numberToCheck - 1 times: level 4 with 1.5 gives 3.375, and level 1 or below gives 1.
double GameClass::GetModifier(int32_t numberToCheck, float newModifier) {
  double result = 1.0;
  if (numberToCheck < 2) return result;
  const double m = static_cast<double>(newModifier);
  // Once the product is infinite or zero it stays so: stop there (a level read from a
  // damaged save may be near 2^31).
  for (int32_t i = 1; i < numberToCheck && std::isfinite(result) && result != 0; ++i) result *= m;
  return result;
}

namespace {

// Rounds the exact decimal expansion of `value` (non-negative, finite) to `decimals`
// places, halves away from zero, and writes it with thousands grouped. The digits come from
// std::to_chars, which prints exactly what the C library's "%.*f" prints, several times faster.
std::string FormatPositive(double value, int decimals) {
  // The exact binary value printed to decimals + 30 places, as the C library's %f would.
  char buf[512];
  // Thirty extra places keep the printer's own rounding away from the digit that decides ours. At
  // one place 0.15 prints as 0.1499999... and becomes 0.1, while 0.25 is exact and becomes 0.3.
  const int extra = decimals + 30;
  const char* end = nullptr;
  if (auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, extra); r.ec == std::errc()) {
    end = r.ptr;
  } else {
    // If to_chars fails, snprintf fills the buffer instead. It returns the length it wanted, so
    // the end is limited to what fits, and an error counts as no text.
    const int n = std::snprintf(buf, sizeof buf, "%.*f", extra, value);
    end = buf + std::min<int>(n < 0 ? 0 : n, static_cast<int>(sizeof buf) - 1);
  }
  const char* begin = buf;
  const char* dot = std::find(begin, end, '.');
  const size_t d = static_cast<size_t>(decimals);
  // The kept digits: the whole part, then the first `decimals` places (zeros past the end).
  std::string kept(1, '0');  // room for a carry into a new leading digit
  kept.append(begin, dot);
  const char* frac = dot < end ? dot + 1 : end;
  for (size_t i = 0; i < d; ++i) kept.push_back(frac + i < end ? frac[i] : '0');
  const size_t k = kept.size();
  // The first dropped digit alone decides: 5 or more means at least half, whatever follows it.
  const char next = frac + d < end ? frac[d] : '0';
  if (next >= '5') {
    size_t i = k;
    // The carry runs left through nines and ends at the spare leading zero at the latest: 999.5 at
    // no places goes from 0999 to 1000 and prints as "1,000".
    while (i-- > 0) {
      if (kept[i] != '9') {
        ++kept[i];
        break;
      }
      kept[i] = '0';
    }
  }
  const size_t first = kept[0] == '0' ? 1 : 0;  // the carry digit, if it was used
  const size_t intLen = k - d - first;
  std::string out;
  out.reserve(k + k / 3 + 2);
  for (size_t i = 0; i < intLen; ++i) {
    // A comma goes in wherever the number of whole digits still to come is a multiple of three,
    // never before the first digit.
    if (i > 0 && (intLen - i) % 3 == 0) out.push_back(',');
    out.push_back(kept[first + i]);
  }
  if (d > 0) {
    out.push_back('.');
    out.append(kept, k - d, d);
  }
  return out;
}

struct Unit {
  double threshold;
  const char* text;
};
// Must stay in descending order, since the search takes the first threshold that the value
// reaches. Each text brings its own leading space.
constexpr Unit kUnits[] = {
    {1e72, " 大数"}, {1e68, " 无量"}, {1e64, " 不可思议"}, {1e60, " 那由他"}, {1e56, " 阿僧祇"},
    {1e52, " 恒河沙"}, {1e48, " 极"}, {1e44, " 载"}, {1e40, " 正"}, {1e36, " 涧"},
    {1e32, " 沟"}, {1e28, " 穰"}, {1e24, " 秭"}, {1e20, " 垓"}, {1e16, " 京"},
    {1e12, " 兆"}, {1e8, " 亿"}, {1e4, " 万"},
};

}  // namespace

std::string FormatNumberN(double value, int decimals) {
  if (std::isnan(value)) return "NaN";
  // Negative zero is excluded so that it prints without a minus sign.
  const bool negative = std::signbit(value) && value != 0;
  if (std::isinf(value)) return negative ? "-∞" : "∞";
  std::string s = FormatPositive(std::fabs(value), decimals < 0 ? 0 : decimals);
  return negative ? "-" + s : s;
}

namespace {
// Shared by the whole process and atomic, so the notation can be read and changed from different
// threads without a data race.
std::atomic<int> notationInUse{static_cast<int>(GameClass::Notation::Myriad)};
}  // namespace

void GameClass::SetNumberNotation(Notation notation) { notationInUse.store(static_cast<int>(notation)); }

GameClass::Notation GameClass::NumberNotation() { return static_cast<Notation>(notationInUse.load()); }

std::string GameClass::FormatScientific(double value) {
  if (std::isnan(value)) return "NaN";
  const bool negative = value < 0;
  const double x = negative ? -value : value;
  if (std::isinf(x)) return negative ? "-∞" : "∞";
  // Below a thousand the plain digits are shorter; rounding up to 1000 goes on to 1.00e3.
  if (x < 999.5) return (negative ? "-" : "") + FormatPositive(x, 0);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2e", x);  // "1.00e+72": rounded correctly by the C library
  std::string s(buf);
  // The C library writes a sign and at least two exponent digits. The plus and leading zeros are
  // dropped, so "1.00e+03" becomes "1.00e3", while a minus sign would stay.
  const auto e = s.find('e');
  if (e == std::string::npos) return s;
  std::string mantissa = s.substr(0, e), exponent = s.substr(e + 1);
  if (!exponent.empty() && exponent[0] == '+') exponent.erase(0, 1);
  while (exponent.size() > 1 && exponent[0] == '0') exponent.erase(0, 1);
  return (negative ? "-" : "") + mantissa + "e" + exponent;
}

std::string GameClass::ConvertNumberToNiceNumber(double newNumber) {
  if (NumberNotation() == Notation::Scientific) return FormatScientific(newNumber);
  if (std::isnan(newNumber)) return "NaN";
  const bool negative = newNumber < 0;
  double x = negative ? -newNumber : newNumber;
  if (std::isinf(x)) return negative ? "-∞" : "∞";
  std::string out;
  const Unit* unit = nullptr;
  for (const Unit& u : kUnits)
    if (x >= u.threshold) {
      unit = &u;
      break;
    }
  // Values below 1e4 have no unit. The unit is chosen before rounding, so 9999.6 prints as
  // "10,000" and not as one 万.
  if (!unit) {
    out = FormatPositive(x, 0);
  } else {
    const double divided = x / unit->threshold;
    // Truncate toward zero to a 32-bit integer; past its range the value is far above 10.
    const int32_t whole = divided < 2147483647.0 ? static_cast<int32_t>(divided) : 2147483647;
    // The decimal depends on the truncated quotient: 12345 gives "1.2 万" and 123456 gives "12 万".
    // Rounding comes later, so 99600 keeps its decimal and prints as "10.0 万".
    const int decimals = std::string_view(GetDecimalPoints(whole)) == "N1" ? 1 : 0;
    out = FormatPositive(divided, decimals) + unit->text;
  }
  return negative ? "-" + out : out;
}

const char* GameClass::GetDecimalPoints(int32_t number) { return number < 10 ? "N1" : "N0"; }

std::string GameClass::AddOrdinal(int32_t num) {
  std::string s = std::to_string(num);
  if (num <= 0) return s;
  // The last two digits are checked first because 11, 12 and 13 take "th" in every hundred: 111
  // gives "111th", while 21 falls through to "21st".
  switch (num % 100) {
    case 11:
    case 12:
    case 13: return s + "th";
    default: break;
  }
  switch (num % 10) {
    case 1: return s + "st";
    case 2: return s + "nd";
    case 3: return s + "rd";
    default: return s + "th";
  }
}

std::string GameClass::GetStepsText(int32_t) { return "米"; }

}  // namespace hs
