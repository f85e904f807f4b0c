// The save panel, opened from the options tab: the save as a code (export into the text
// field and a file beside the save; import from the text field), and the restore points
// with a confirmed one-step restore; the code also goes to and comes from the clipboard. An import or a restore replaces the save between
// scenes: the game scene is left, the checked save written, and the scene built afresh.
#pragma once
#include <string>
#include <vector>

#include "platform/engine/object.h"
#include "services/restore_points.h"
#include "services/save_transfer.h"

namespace hs {

class Game;
class UiText;
class UiInputField;

class SaveTransferUI : public Cloneable<SaveTransferUI> {
 public:
  static constexpr int kRows = 6;  // restore points listed, newest first
  Game* game = nullptr;
  GameObject* panel = nullptr;     // the whole overlay
  GameObject* confirm = nullptr;   // the confirmation box
  UiInputField* codeField = nullptr;
  UiText* status = nullptr;
  UiText* confirmText = nullptr;
  UiText* rowTexts[kRows] = {};
  GameObject* rows[kRows] = {};

  void Open();
  void Close();
  void PressExport();
  void PressImport();
  // The clipboard: a copy exports first (the code stays in the field and the file when
  // there is no clipboard); a paste puts the clipboard's code in the field and checks it
  // as an import does.
  void PressCopy();
  void PressPaste();
  void PressRestore(int row);
  void PressConfirm();
  void PressCancel();

 private:
  void ListPoints();
  std::vector<RestorePoint> points_;
  SaveImport pending_;  // the checked save waiting for the confirmation
  bool pendingIsImport_ = false;
};

// Builds the panel on `canvas` and the options tab's button that opens it.
void AttachSaveTransfer(Scene& scene, Game& game, GameObject* canvas, GameObject* optionsTab);

}  // namespace hs
