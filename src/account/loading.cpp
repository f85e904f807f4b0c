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

Routine LoadingRoutine(Loading& l) {
  for (;;) {
    if (l.loadingText) l.loadingText->SetActive(true);
    Write(l.loadingText, "加载中");
    co_await Wait(0.3);
    Write(l.loadingText, "加载中.");
    co_await Wait(0.3);
    if (!l.loading2) l.LoadLevel();
    Write(l.loadingText, "加载中..");
    co_await Wait(0.3);
    Write(l.loadingText, "加载中...");
    co_await Wait(0.3);
  }
}

}  // namespace

void Loading::StartGame() {
  if (loading) return;
  loading = true;
  StartRoutine("LoadingRoutine", LoadingRoutine(*this));
}

void Loading::LoadLevel() {
  loading2 = true;
  ++loadRequests;
  engine().LoadSceneAsync("Main");
}

}  // namespace hs
