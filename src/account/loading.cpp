/*
 * Runs the loading text as a routine with no exit of its own and asks for the scene once, 0.6 s
 * after the start, when the first two texts have had their time.
 */
#include "account/loading.h"

#include "platform/engine/engine.h"
#include "platform/engine/routine.h"
#include "platform/ui/text.h"

namespace hs {

namespace {

void Write(GameObject* o, const char* text) {
  if (!o) return;
  if (auto* t = o->GetComponent<UiText>()) t->text = text;
}

}  // namespace

Routine Loading::LoadingRoutine() {
  for (;;) {
    if (loadingText) loadingText->SetActive(true);
    Write(loadingText, "加载中");
    co_await Wait(0.3);
    Write(loadingText, "加载中.");
    co_await Wait(0.3);
    // The loop passes here every 1.2 s; loading2 keeps later rounds from requesting again.
    if (!loading2) LoadLevel();
    Write(loadingText, "加载中..");
    co_await Wait(0.3);
    Write(loadingText, "加载中...");
    co_await Wait(0.3);
  }
}

void Loading::StartGame() {
  if (loading) return;
  loading = true;
  StartRoutine("LoadingRoutine", LoadingRoutine());
}

void Loading::LoadLevel() {
  loading2 = true;
  ++loadRequests;
  engine().LoadSceneAsync("Main");
}

}  // namespace hs
