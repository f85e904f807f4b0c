// The player's comfort options: keyboard shortcuts on or off, less motion and flashes, the
// interface text size and the way amounts are written. They live in the save beside the
// sound switches (no reset of the game touches them, and an import or a restore from the
// save panel keeps the player's own) and change what is shown, never a rule.
#pragma once
#include <array>
#include <cstddef>

namespace hs {

class Engine;
class PreferenceStore;

struct ComfortOptions {
  // The save's keys. "KeyboardOff" holds 1 when the shortcuts are turned off, so a save that
  // never heard of them has them on.
  static constexpr const char* kKeyboardOffKey = "KeyboardOff";
  static constexpr const char* kReduceMotionKey = "ReduceMotion";
  static constexpr const char* kTextSizeKey = "TextSize";
  static constexpr const char* kScientificKey = "ScientificNumbers";
  static constexpr int kTextSizes = 3;
  static constexpr std::array<float, kTextSizes> kTextScales = {1.0f, 1.15f, 1.3f};
  static constexpr std::array<const char*, kTextSizes> kTextSizeNames = {"标准", "大", "特大"};

  bool keyboard = true;
  bool reduceMotion = false;
  int textSize = 0;  // 0..kTextSizes - 1
  bool scientific = false;

  // Out-of-range values (a damaged or hand-edited save) read as the defaults.
  static ComfortOptions Read(const PreferenceStore& store);
  void Write(PreferenceStore& store) const;
  // Puts the options into effect: the engine's motion and text scale, the number notation.
  void Apply(Engine& engine) const;
  float TextScale() const { return kTextScales[static_cast<std::size_t>(textSize)]; }
};

// Read from the store and put into effect.
void ApplyComfortOptions(const PreferenceStore& store, Engine& engine);

}  // namespace hs
