#include "ui/research_dialogs.h"

namespace hs {

bool PressSpeedUpResearch(Research* r) {
  GameManager* gm = GameClass::GetGameManager();
  ResearchManager* rm = gm ? gm->researchManager : nullptr;
  if (!rm || !r) return true;
  if (!r->IsResearching()) return true;  // it finished while the question was open
  return rm->SpeedResearch(r);
}

}  // namespace hs
