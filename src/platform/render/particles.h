// Particle effects: a component that emits small sprites from its object and moves them
// under speed, drag and gravity. Simulated in LateUpdate (so headless runs simulate them
// too) with a random source seeded from the game's one random source on each Play, so a
// run with the same seed gives the same particles. Drawn by the scene renderer, sorted
// with the sprites by (sortingLayer, sortingOrder).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/random.h"

namespace hs {

enum class ParticlePreset { Custom, CoinSparkle, HitSparks, DeathPuff, FireballTrail };

// What an effect emits. Distances in world units, times in seconds, angles in degrees
// (0 = +x, counter-clockwise).
struct ParticleSettings {
  float duration = 1;        // emission length of one cycle
  bool looping = true;       // start a new cycle when one ends
  float rate = 10;           // particles per second while emitting
  int burst = 0;             // particles emitted at once when a cycle starts
  int maxParticles = 200;    // alive at once; further emission is dropped
  float lifetimeMin = 0.5f, lifetimeMax = 1.0f;
  float speedMin = 0.5f, speedMax = 1.5f;
  float angle = 90;          // emission direction
  float spread = 360;        // full cone width around `angle`
  float spawnRadius = 0;     // particles start within this distance of the emitter
  Vec2 gravity{0, 0};        // acceleration, world units / s^2
  float drag = 0;            // velocity lost per second (fraction)
  Color startColor = Color::White();
  Color startColor2 = Color::White();  // each particle starts at a random mix of the two
  Color endColor{1, 1, 1, 0};
  float startSize = 0.2f, endSize = 0.05f;  // world units
  std::string sprite;        // picture under data/art; empty = a soft round dot
  bool additive = false;     // add light instead of covering
  bool worldSpace = true;    // particles stay where emitted; false: they follow the emitter
};

struct Particle {
  Vec2 position;  // world units (relative to the emitter when not worldSpace)
  Vec2 velocity;
  float age = 0, lifetime = 1;
  Color color;    // start colour of this particle
};

class ParticleSystem : public Cloneable<ParticleSystem> {
 public:
  explicit ParticleSystem(ParticlePreset preset = ParticlePreset::Custom) : settings(Preset(preset)) {}

  ParticleSettings settings;
  bool playOnAwake = false;  // starts playing when the object becomes active
  uint64_t seed = 0;         // fixed seed for every Play; 0 = draw one from the game's random source
  int sortingLayer = 0;
  int sortingOrder = 0;

  static ParticleSettings Preset(ParticlePreset preset);

  // Starts a new cycle (also while playing: the burst is emitted again).
  void Play();
  // Stops emitting; alive particles live on unless `clear`.
  void Stop(bool clear = false);
  // True from Play until Stop, or until a non-looping cycle has ended and its last
  // particle has died.
  bool IsPlaying() const { return playing_; }
  bool IsEmitting() const { return emitting_; }
  void Clear() { particles_.clear(); }

  const std::vector<Particle>& particles() const { return particles_; }
  size_t ParticleCount() const { return particles_.size(); }
  // Advances the effect by `dt` seconds (what LateUpdate does each frame).
  void Simulate(float dt);

  void OnEnable() override;
  void LateUpdate() override;

 private:
  void Emit(int count);

  std::vector<Particle> particles_;
  Random rng_{1};
  float cycleTime_ = 0;
  float emitDebt_ = 0;  // fractional particles owed by the rate
  bool playing_ = false;
  bool emitting_ = false;
};

}  // namespace hs
