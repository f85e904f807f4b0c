#include "core/save_manager.h"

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

bool SaveManager::Flush() { return store_->Flush(); }

void SaveManager::OnEnable() {
  if (!IsRoutineRunning("ManualSave")) StartRoutine("ManualSave", ManualSave());
}

Routine SaveManager::ManualSave() {
  for (;;) {
    co_await Wait(kFlushInterval);
    store_->Flush();
  }
}

}  // namespace hs
