// The typed layer over the preference store that most components use, and the periodic
// flush. Doubles are stored as decimal texts, date-times as the binary date-time text.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/game_class.h"
#include "platform/engine/clock.h"
#include "platform/store/preference_store.h"

namespace hs {

class SaveManager : public Cloneable<SaveManager, GameClass> {
 public:
  explicit SaveManager(PreferenceStore* store = nullptr) : store_(store) {}

  void SaveData(std::string_view saveString, int32_t saveValue);
  int32_t GetSaveData(std::string_view saveString) const;
  // A key read every frame, through its handle (see PrefKey).
  int32_t GetSaveData(const PrefKey& key) const { return store_->GetInt(key); }
  void SaveDataDouble(std::string_view saveString, double value);
  double GetSaveDataDouble(std::string_view saveString) const;
  void SaveDataString(std::string_view saveString, std::string_view saveValue);
  std::string GetSaveDataString(std::string_view saveString) const;
  void SaveDataFloat(std::string_view saveString, float saveValue);
  float GetSaveDataFloat(std::string_view saveString) const;
  // A moment as the binary date-time text (local kind); an empty text clears the key.
  void SaveDataDateTime(std::string_view saveString, SystemTime utc);
  // The stored moment, or none when the key is empty, missing or damaged.
  std::optional<SystemTime> GetSaveDataDateTime(std::string_view saveString) const;

  // Writes the store to disk now (see PreferenceStore::Flush).
  bool Flush();
  PreferenceStore& store() const { return *store_; }

  // Seconds between periodic flushes.
  static constexpr double kFlushInterval = 15.0;

  void OnEnable() override;

 private:
  // Waits 15 seconds, flushes, and goes on for as long as the manager is active.
  Routine ManualSave();

  PreferenceStore* store_;  // owned by the Game; outlives every scene
};

}  // namespace hs
