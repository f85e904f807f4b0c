// The dialog's research kinds: the speed-up question of a running countdown (its layout and
// its yes-button). The "another line is running" warning is a plain message of the dialog.
#pragma once
#include <string>

#include "core/game_manager.h"
#include "core/notification.h"
#include "progression/research.h"

namespace hs {

// Sets the dialog layout `k` (the dialog's own layout record) for the speed-up of `r`; an
// absent line leaves the dialog empty.
template <class Layout>
void LayoutSpeedUpResearch(const Research* r, Layout& k) {
  if (!r) return;
  k.general = true;
  k.generalText = "剩余" + GameManager::ConvertIntToTime(r->GetCurrentResearchTime(), 30, false) + ", 立即完成" +
                  r->researchName + "?";
  k.caption = "加速";
  k.noButton = true;
  k.readout = CostsType::Gems;
  k.cost = CostsType::Gems;
  k.costAmount = ResearchManager::CalculateGemCost(r);
}

// The yes-button: pays and finishes the countdown; true when the dialog may close (false
// while the not-enough-gems dialog raised by the purchase is on screen).
bool PressSpeedUpResearch(Research* r);

}  // namespace hs
