// The base of every feature tab of the main screen's tab area: a title, a page number
// and a root widget that is shown while the tab is open.
#pragma once
#include <string>

#include "core/game_class.h"

namespace hs {

class UITab : public GameClass {
 public:
  std::string tabName;          // the main screen's tab title while this tab is open
  int32_t pageNumber = 0;       // 0-based page shown now
  GameObject* panel = nullptr;  // the tab's root widget (its own object when unset)
  bool hideMovePanel = false;   // the main screen's move panel hides while this tab is open
  bool showGems = false, showBossPoints = false;  // layout settings of the scene

  virtual std::string GetTabName() const { return tabName; }
  virtual int32_t GetMaxPageNumber() const { return 1; }
  // Moves `modifier` pages, stopping at the last page and at page 0, then refreshes.
  virtual void ChangePageNumber(int32_t modifier) {
    const int32_t maxPage = GetMaxPageNumber();
    pageNumber = pageNumber + modifier > maxPage ? maxPage : pageNumber + modifier;
    if (pageNumber < 0) pageNumber = 0;
    SetButtons();
    UpdatePanel();
  }
  virtual void SetButtons() {}
  virtual void UpdatePanel() {}
  virtual void UpdateTime() {}
  virtual void HideTab() { Root().SetActive(false); }
  virtual void ShowTab() { Root().SetActive(true); }
  // "2/2" for the last page of a tab with two pages.
  std::string GetPageNumberAsString() const {
    return std::to_string(pageNumber + 1) + "/" + std::to_string(GetMaxPageNumber() + 1);
  }
  bool IsTabShown() const { return Root().activeSelf(); }

 protected:
  GameObject& Root() const { return panel ? *panel : gameObject(); }
};

// A tab whose content belongs to another screen of the game and is not built yet: it
// opens, titles and pages like every tab, with an empty page.
class PlainTab : public Cloneable<PlainTab, UITab> {};

}  // namespace hs
