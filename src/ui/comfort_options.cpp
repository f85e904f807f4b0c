/*
 * Moves the comfort options between the preference store, a plain struct and the running engine.
 * Reading replaces unusable values with defaults and logs them, so what Apply receives from it is
 * in range.
 */
#include "ui/comfort_options.h"

#include "core/game_class.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/store/preference_store.h"

namespace hs {

namespace {

bool ReadSwitch(const PreferenceStore& store, const char* key) {
  const int32_t v = store.GetInt(key, 0);
  if (v == 0 || v == 1) return v == 1;
  Log().warn("options: '{}' holds {}, read as off", key, v);
  return false;
}

}  // namespace

ComfortOptions ComfortOptions::Read(const PreferenceStore& store) {
  ComfortOptions o;
  // The key is stored inverted, so a damaged value such as 2 reads as "not off" and leaves the
  // shortcuts on.
  o.keyboard = !ReadSwitch(store, kKeyboardOffKey);
  o.reduceMotion = ReadSwitch(store, kReduceMotionKey);
  const int32_t size = store.GetInt(kTextSizeKey, 0);
  // TextScale indexes its table without a check and relies on this range.
  if (size >= 0 && size < kTextSizes) o.textSize = size;
  else Log().warn("options: '{}' holds {}, read as the standard size", kTextSizeKey, size);
  o.scientific = ReadSwitch(store, kScientificKey);
  return o;
}

// Sets all four keys, defaults included, so a later import finds each of them here and keeps it.
void ComfortOptions::Write(PreferenceStore& store) const {
  store.SetInt(kKeyboardOffKey, keyboard ? 0 : 1);
  store.SetInt(kReduceMotionKey, reduceMotion ? 1 : 0);
  store.SetInt(kTextSizeKey, textSize);
  store.SetInt(kScientificKey, scientific ? 1 : 0);
}

void ComfortOptions::Apply(Engine& engine) const {
  engine.reduceMotion = reduceMotion;
  engine.textScale = TextScale();
  GameClass::SetNumberNotation(scientific ? GameClass::Notation::Scientific : GameClass::Notation::Myriad);
}

void ApplyComfortOptions(const PreferenceStore& store, Engine& engine) { ComfortOptions::Read(store).Apply(engine); }

}  // namespace hs
