// Where the road's feedback sits on the screen: world points turned into positions on an
// overlay canvas (anchored bottom-left), and the presentation's own random numbers.
#pragma once
#include <cstdint>

#include "platform/engine/math.h"

namespace hs {

class Scene;
class Engine;
class Canvas;
class GameObject;

// The canvas position (from its bottom-left corner) of a world point seen by the main
// camera; false when the scene has no camera.
bool WorldToCanvas(const Scene& scene, const Engine& engine, const Canvas& canvas, Vec3 world, Vec2& out);

// The world point just above the top of a character's head (its rig's head part), or
// `fallbackHeight` above its feet when it has no head.
class GameEntity;
Vec3 AboveHead(const GameEntity& entity, float fallbackHeight = 1.6f);

// A scale effect on `o` that pops in and pulses once when asked; with `canPulse`, it also
// pulses on and on while StartConstantExpand is on.
class Expandable;
Expandable* AddPopEffect(GameObject* o, Vec3 expandSize = {1, 1, 1}, Vec3 shrinkSize = {0.95f, 0.95f, 0.95f},
                         float timeDelay = 0.05f, float speed = 10, bool canPulse = false);

// Random numbers for what is drawn only for the eye: never the game's seeded source, so a
// run that draws nothing plays the very same game.
class EyeRandom {
 public:
  explicit EyeRandom(uint32_t seed = 0x9e3779b9u) : state_(seed ? seed : 1) {}
  // An integer from [a, b).
  int32_t Range(int32_t a, int32_t b);
  // A float from [a, b].
  float Range(float a, float b);
  bool Coin() { return Range(0, 2) == 0; }

 private:
  uint32_t Next();
  uint32_t state_;
};

}  // namespace hs
