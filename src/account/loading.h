// The start button's loading text: "加载中" with one to three dots while the game scene
// "Main" loads in the background. A second press while loading does nothing.
#pragma once
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace hs {

class Loading : public Cloneable<Loading> {
 public:
  GameObject* loadingText = nullptr;  // a widget with a UiText
  bool loading = false;               // the loading routine runs
  bool loading2 = false;              // the scene load was requested
  int loadRequests = 0;               // how many loads it asked for (one)

  void StartGame();
  void LoadLevel();

 private:
  Routine LoadingRoutine();
};

}  // namespace hs
