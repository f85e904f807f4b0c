// The statistics panel, opened from the options tab: every counter of Statistics::Lines,
// kept current while it is open.
#pragma once
#include "platform/engine/object.h"

namespace hs {

class UiText;
class SaveManager;

class StatisticsUI : public Cloneable<StatisticsUI> {
 public:
  static constexpr int kRows = 13;
  SaveManager* save = nullptr;
  GameObject* panel = nullptr;
  UiText* labels[kRows] = {};
  UiText* values[kRows] = {};

  void Open();
  void Close();
  void Update() override;

 private:
  void Fill();
  double sinceFill_ = 0;
};

// Builds the panel on `canvas`; its button goes into the options tab.
void AttachStatistics(Scene& scene, SaveManager& save, GameObject* canvas, GameObject* optionsTab);

}  // namespace hs
