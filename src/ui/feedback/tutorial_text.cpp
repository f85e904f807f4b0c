/*
 * Start destroys the object at once when the save already holds 5; otherwise it hides the text,
 * and Update reveals it after the delay and checks the save each frame for the end.
 */
#include "ui/feedback/tutorial_text.h"

#include "core/save_manager.h"
#include "platform/engine/scene.h"
#include "platform/ui/text.h"

namespace hs {

void TutorialText::Start() {
  const SaveManager* s = GetSaveManager();
  if (s && s->GetSaveData("Tutorial") >= 5) {
    scene().Destroy(&gameObject());
    return;
  }
  if (text) text->gameObject().SetActive(false);
}

void TutorialText::Update() {
  timeToShow += DeltaTime();
  if (text && timeToShow > kDelay && !text->gameObject().activeSelf()) text->gameObject().SetActive(true);
  const SaveManager* s = GetSaveManager();
  if (s && s->GetSaveData("Tutorial") > 4) scene().Destroy(&gameObject());
}

}  // namespace hs
