/*
 * Passes typed reads and writes through to the preference store, adding text forms for doubles and
 * date-times, range checks for amounts and counters, and a routine that flushes at a fixed
 * interval. Setters only hand values to the store; Flush asks it to write them to disk. The
 * routine goes through that same Flush, so a failed periodic save counts towards the notice as a
 * direct one does.
 */
#include "core/save_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "core/notices.h"
#include "platform/engine/log.h"
#include "platform/store/save_codec.h"

namespace hs {

void SaveManager::SaveData(std::string_view k, int32_t v) { store_->SetInt(k, v); }
int32_t SaveManager::GetSaveData(std::string_view k) const { return store_->GetInt(k); }
void SaveManager::SaveDataDouble(std::string_view k, double v) { store_->SetString(k, FormatDouble(v)); }
double SaveManager::GetSaveDataDouble(std::string_view k) const { return ParseDouble(store_->GetStringView(k)); }
void SaveManager::SaveDataString(std::string_view k, std::string_view v) { store_->SetString(k, v); }
std::string SaveManager::GetSaveDataString(std::string_view k) const { return store_->GetString(k); }
void SaveManager::SaveDataFloat(std::string_view k, float v) { store_->SetFloat(k, v); }
float SaveManager::GetSaveDataFloat(std::string_view k) const { return store_->GetFloat(k); }

void SaveManager::SaveDataDateTime(std::string_view k, SystemTime utc) { store_->SetString(k, FormatDateTime(utc)); }

std::optional<SystemTime> SaveManager::GetSaveDataDateTime(std::string_view k) const {
  const std::string_view text = store_->GetStringView(k);
  if (text.empty()) return std::nullopt;
  SystemTime t;
  if (!ParseDateTime(text, t)) return std::nullopt;
  return t;
}

void SaveManager::Refuse(std::string_view key, std::string_view what) {
  Log().warn("save: '{}' {}", key, what);
}

// Text that does not parse returns 0 and stays in the store, while a number out of range is
// overwritten with 0. After that the next read finds a valid 0 and logs nothing.
double SaveManager::GetCheckedDouble(std::string_view k, double max) {
  const std::string_view text = store_->GetStringView(k);
  if (text.empty()) return 0.0;
  bool ok = false;
  const double v = ParseDouble(text, &ok);
  if (!ok) return 0.0;  // not a number: 0, as the store's doubles read
  if (std::isfinite(v) && v >= 0 && v <= max) return v;
  Refuse(k, fmt::format("held {}, which cannot be; it reads as 0", text));
  store_->SetString(k, FormatDouble(0.0));
  return 0.0;
}

int32_t SaveManager::GetCheckedCount(std::string_view k) {
  const int32_t v = store_->GetInt(k);
  if (v >= 0 && v <= kMaxCount) return v;
  // Capped in the result only: the stored value stays and nothing is logged. The one value that
  // gets here is 2147483647.
  if (v > kMaxCount) return kMaxCount;
  Refuse(k, fmt::format("held {}, which cannot be; it reads as 0", v));
  store_->SetInt(k, 0);
  return 0;
}

void SaveManager::SaveCheckedDouble(std::string_view k, double v) {
  // This test comes before the sign test because NaN < 0 is false, so NaN would slip past it and
  // be stored.
  if (!std::isfinite(v)) {
    Refuse(k, fmt::format("was to be set to {}; it keeps {}", v, store_->GetStringView(k)));
    return;
  }
  if (v < 0) {
    Refuse(k, fmt::format("was to be set to {}; it is set to 0", v));
    v = 0;
  }
  SaveDataDouble(k, v);
}

int32_t SaveManager::AddSaturated(int32_t a, int64_t b) {
  // The sum is made in 64 bits so that it cannot wrap at the 32-bit limit before the clamp:
  // 2147483646 + 10 gives 2147483647, and 5 + -8 gives 0.
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{a} + b, 0, int64_t{kMaxCount} + 1));
}

bool SaveManager::Flush() {
  const bool ok = store_->Flush();
  AfterFlush();
  return ok;
}

void SaveManager::AfterFlush() {
  const int inARow = store_->failedFlushesInARow();
  if (inARow == 0) {
    failureShown_ = false;
    return;
  }
  // Failures one and two return here, the third goes on to the notice, and later ones return
  // because the flag is set.
  if (inARow < kFailuresBeforeNotice || failureShown_) return;
  failureShown_ = true;
  Log().error("save: {} saves in a row failed ({}); telling the player", inARow, store_->lastFlushError());
  if (Notices* n = GetNotices()) n->ShowNotification(NotificationType::SaveFailed);
}

void SaveManager::OnEnable() {
  // Asking by name keeps a repeated enable from starting a second loop beside the running one.
  if (!IsRoutineRunning("ManualSave")) StartRoutine("ManualSave", ManualSave());
}

Routine SaveManager::ManualSave() {
  for (;;) {
    co_await Wait(kFlushInterval);
    Flush();
  }
}

}  // namespace hs
