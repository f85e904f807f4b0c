// The Evil temple's three curse piles: one stone per level of each curse line and the
// curse's emblem on top, shown once the curse is unlocked. Only in the temple itself.
#pragma once
#include <array>
#include <vector>

#include "core/game_class.h"
#include "platform/engine/event.h"

namespace hs {

class Research;

class Temple : public Cloneable<Temple, GameClass> {
 public:
  // For each curse line (0, 1, 2 of the temple's list): its stones, bottom first, and its
  // emblem. Built with the scene.
  std::vector<GameObject*> stack1, stack2, stack3;
  GameObject *curse1 = nullptr, *curse2 = nullptr, *curse3 = nullptr;
  GameObject* piles = nullptr;  // parent of everything; shown only in the temple

  void Start() override { Hook(); }
  void OnEnable() override { Hook(); }
  void OnDisable() override;
  void UpdateTemple();
  void PositionStack(std::vector<GameObject*>& stack, GameObject* curse, const Research* line);

 private:
  void Hook();
  Event<>::Token researchToken_ = 0, refreshToken_ = 0;
  bool subscribed_ = false;
};

}  // namespace hs
