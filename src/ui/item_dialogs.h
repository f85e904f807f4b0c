// The dialog kinds of items and rewards: an owned item with its use question, a reward to
// claim or buy, and a reward only viewed. The dialog asks these for its layout and hands
// them its Yes.
#pragma once
#include <string>

#include "core/notification.h"

namespace hs {

class ConfirmUI;
class Reward;
class Skeleton;

// What one of these kinds puts in the dialog.
struct ItemDialogLayout {
  bool core = false;
  std::string title, body, icon, caption;
  bool rig = false, noButton = false, yesPressable = true;
  CostsType readout = CostsType::None, cost = CostsType::None;
  double costAmount = 0;
  const Skeleton* rigLook = nullptr;  // the character of a skin or hero reward
  bool rigFacesLeft = false;
};

// The rig a skin or new-hero reward shows: the skin's own look (the hero's default look for
// skin 0 and for a new hero); none for other kinds, or when the look is missing.
const Skeleton* RewardSkeleton(const Reward& reward);
// Whether that rig belongs to the Evil army (it then faces left, as on the road).
bool RewardFacesLeft(const Reward& reward);

// Lays out ItemInformation, ClaimReward and ViewReward; false for every other kind.
bool LayOutItemDialog(const ConfirmUI& dialog, NotificationType kind, ItemDialogLayout& out);
// Yes of ItemInformation, RefreshItemShop and ClaimReward. Answers whether the dialog
// stays open (another dialog took its place); `handled` is false for every other kind.
bool PressItemDialogYes(ConfirmUI& dialog, NotificationType kind, bool& handled);

}  // namespace hs
