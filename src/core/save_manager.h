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
  void SaveData(const PrefKey& key, int32_t value) { store_->SetInt(key, value); }
  void SaveDataFloat(const PrefKey& key, float value) { store_->SetFloat(key, value); }
  float GetSaveDataFloat(const PrefKey& key) const { return store_->GetFloat(key); }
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

  // The checked path for currencies, distances and counters. A stored value that cannot be
  // (not finite, negative, above `max`) reads as 0: the key is set to 0 and one line is
  // logged. Text that is not a number reads as 0, as every double does.
  double GetCheckedDouble(std::string_view saveString, double max = kMaxAmount);
  // A counter or a wallet of whole units: negative reads as 0 (set and logged, as above),
  // and anything above kMaxCount as kMaxCount, so one more never overflows.
  int32_t GetCheckedCount(std::string_view saveString);
  // The same through a key handle (read every frame); the checks only cost on a bad value.
  int32_t GetCheckedCount(const PrefKey& key) {
    const int32_t v = store_->GetInt(key);
    return v >= 0 && v <= kMaxCount ? v : GetCheckedCount(std::string_view(key.name()));
  }
  // Writes an amount: a value that is not finite is refused (the key keeps its last good
  // value) and a negative one is written as 0, with one log line each.
  void SaveCheckedDouble(std::string_view saveString, double value);
  // a + b held to [0, kMaxCount + 1]: counters saturate instead of overflowing.
  static int32_t AddSaturated(int32_t a, int64_t b);
  static constexpr double kMaxAmount = 1.7976931348623157e308;
  static constexpr int32_t kMaxCount = 2147483646;
  // Distances of the road: the boss, tower and quest-giver keys are 32-bit metres.
  static constexpr double kMaxDistance = 2147483647.0;

  // Writes the store to disk now (see PreferenceStore::Flush).
  bool Flush();
  PreferenceStore& store() const { return *store_; }

  // Seconds between periodic flushes.
  static constexpr double kFlushInterval = 15.0;
  // Failed flushes in a row after which the player is told (the SaveFailed notice, once
  // until a flush works again).
  static constexpr int kFailuresBeforeNotice = 3;

  void OnEnable() override;

 private:
  // Waits 15 seconds, flushes, and goes on for as long as the manager is active.
  Routine ManualSave();

  void Refuse(std::string_view key, std::string_view what);
  // After a flush: tells the player once when saving keeps failing.
  void AfterFlush();
  bool failureShown_ = false;  // the SaveFailed notice is up for the current streak

  PreferenceStore* store_;  // owned by the Game; outlives every scene
};

}  // namespace hs
