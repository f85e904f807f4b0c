// The base of every full-screen panel.
#pragma once
#include "core/game_class.h"

namespace hs {

class UIMaster : public GameClass {
 public:
  GameObject* mainPanel = nullptr;  // the panel's root widget (its own object when unset)

  virtual void ShowMainPanel() { Root().SetActive(true); }
  virtual void HideMainPanel() { Root().SetActive(false); }
  virtual void UpdatePanel() {}
  bool IsShown() const { return mainPanel ? mainPanel->activeSelf() : gameObject().activeSelf(); }

 protected:
  GameObject& Root() const { return mainPanel ? *mainPanel : gameObject(); }
};

// A full panel with no content of its own yet.
class PlainPanel : public Cloneable<PlainPanel, UIMaster> {};

}  // namespace hs
