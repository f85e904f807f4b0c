/*
 * Keeps one effect's particles in a vector and advances them on the CPU. Play seeds the random
 * source and starts a cycle, LateUpdate hands the frame time to Simulate, and Simulate moves the
 * living before turning the rate into new particles through Emit. Emit alone adds particles, so
 * the cap is enforced there. The effect counts as playing after emission has ended, until its last
 * particle dies.
 */
#include "platform/render/particles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/engine.h"
#include "platform/render/geometry.h"

namespace hs {

// Sets just the fields that differ from the ParticleSettings defaults, so changing a default there
// also changes the presets that leave it alone.
ParticleSettings ParticleSystem::Preset(ParticlePreset preset) {
  ParticleSettings s;
  switch (preset) {
    case ParticlePreset::Custom:
      break;
    case ParticlePreset::CoinSparkle:  // small gold glints rising around a coin
      s.duration = 1;
      s.looping = true;
      s.rate = 6;
      s.lifetimeMin = 0.4f;
      s.lifetimeMax = 0.8f;
      s.speedMin = 0.1f;
      s.speedMax = 0.4f;
      s.angle = 90;
      s.spread = 120;
      s.spawnRadius = 0.2f;
      s.startColor = {1.0f, 0.95f, 0.5f, 1};
      s.startColor2 = {1.0f, 0.8f, 0.2f, 1};
      s.endColor = {1.0f, 1.0f, 0.8f, 0};
      s.startSize = 0.12f;
      s.endSize = 0.02f;
      s.additive = true;
      s.maxParticles = 24;
      break;
    case ParticlePreset::HitSparks:  // one quick burst of hot sparks, pulled down
      s.duration = 0.2f;
      s.looping = false;
      // With no rate the burst is the whole effect; it stays playing past its 0.2 s duration until
      // the last spark dies, at most about 0.35 s.
      s.rate = 0;
      s.burst = 14;
      s.lifetimeMin = 0.15f;
      s.lifetimeMax = 0.35f;
      s.speedMin = 2.5f;
      s.speedMax = 5.0f;
      s.spread = 360;
      s.gravity = {0, -9};
      s.drag = 2;
      s.startColor = {1.0f, 0.9f, 0.4f, 1};
      s.startColor2 = {1.0f, 0.5f, 0.1f, 1};
      s.endColor = {1.0f, 0.2f, 0.0f, 0};
      s.startSize = 0.1f;
      s.endSize = 0.02f;
      s.additive = true;
      s.maxParticles = 40;
      break;
    case ParticlePreset::DeathPuff:  // grey smoke that swells and fades
      s.duration = 0.3f;
      s.looping = false;
      s.rate = 0;
      s.burst = 16;
      s.lifetimeMin = 0.5f;
      s.lifetimeMax = 0.9f;
      s.speedMin = 0.3f;
      s.speedMax = 1.2f;
      s.spread = 360;
      s.spawnRadius = 0.3f;
      s.gravity = {0, 0.6f};
      s.drag = 1.5f;
      s.startColor = {0.85f, 0.85f, 0.85f, 0.9f};
      s.startColor2 = {0.6f, 0.6f, 0.65f, 0.9f};
      s.endColor = {0.5f, 0.5f, 0.5f, 0};
      s.startSize = 0.3f;
      s.endSize = 0.7f;
      s.maxParticles = 40;
      break;
    case ParticlePreset::FireballTrail:  // embers left behind a flying fireball
      s.duration = 1;
      s.looping = true;
      s.rate = 40;
      s.lifetimeMin = 0.2f;
      s.lifetimeMax = 0.45f;
      s.speedMin = 0.1f;
      s.speedMax = 0.6f;
      s.spread = 360;
      s.spawnRadius = 0.08f;
      s.gravity = {0, 1.0f};
      s.startColor = {1.0f, 0.85f, 0.3f, 1};
      s.startColor2 = {1.0f, 0.35f, 0.05f, 1};
      s.endColor = {0.6f, 0.1f, 0.0f, 0};
      s.startSize = 0.22f;
      s.endSize = 0.04f;
      s.additive = true;
      s.maxParticles = 60;
      break;
  }
  return s;
}

// The playing_ test keeps a running effect from being reseeded and bursting again when its object
// is re-enabled.
void ParticleSystem::OnEnable() {
  if (playOnAwake && !playing_) Play();
}

// Living particles are kept, so on a replay they count against the cap and can crowd out part of
// the new burst.
void ParticleSystem::Play() {
  uint64_t s = seed;
  if (s == 0 && gameObject().scene()) s = engine().presentationRandom().NextU64();
  // A zero seed can remain when the object has no scene, and then 1 is used.
  rng_.Seed(s == 0 ? 1 : s);
  playing_ = true;
  emitting_ = true;
  cycleTime_ = 0;
  emitDebt_ = 0;
  particles_.reserve(static_cast<size_t>(std::max(0, settings.maxParticles)));
  Emit(settings.burst);
}

// Without clear the living particles still age in LateUpdate, although IsPlaying is already false.
void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  emitting_ = false;
  emitDebt_ = 0;
  if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
  if (count <= 0) return;
  const GameObject& obj = gameObject();
  const Vec2 origin = settings.worldSpace ? obj.Position().xy() : Vec2{};
  // A mirrored emitter (a character turned about y) mirrors its emission direction.
  const bool mirrored = obj.LocalToWorld().a < 0;
  constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;
  for (int i = 0; i < count; ++i) {
    // Tested before any random draw, so dropped particles do not advance the random sequence.
    if (static_cast<int>(particles_.size()) >= settings.maxParticles) return;
    Particle p;
    // Half the spread falls on each side: angle 90 with spread 120 gives 30 to 150 degrees.
    float angle = settings.angle + rng_.Range(-0.5f, 0.5f) * settings.spread;
    // Reverses x and keeps y: 30 degrees becomes 150.
    if (mirrored) angle = 180.0f - angle;
    const float speed = rng_.Range(settings.speedMin, settings.speedMax);
    p.velocity = {std::cos(angle * kDeg) * speed, std::sin(angle * kDeg) * speed};
    p.position = origin;
    if (settings.spawnRadius > 0) {
      const float a = rng_.Range(0.0f, 360.0f) * kDeg;
      // The square root spreads the starts evenly over the disc's area; a plain random radius
      // would crowd them at the centre.
      const float r = settings.spawnRadius * std::sqrt(rng_.Range(0.0f, 1.0f));
      p.position = origin + Vec2{std::cos(a) * r, std::sin(a) * r};
    }
    // The floor keeps the lifetime above zero whatever the settings hold, so age divided by
    // lifetime is defined.
    p.lifetime = std::max(0.01f, rng_.Range(settings.lifetimeMin, settings.lifetimeMax));
    p.color = Lerp(settings.startColor, settings.startColor2, rng_.Range(0.0f, 1.0f));
    particles_.push_back(p);
  }
}

void ParticleSystem::Simulate(float dt) {
  if (dt < 0) dt = 0;
  // Move and age the living.
  const float dragKeep = settings.drag > 0 ? std::max(0.0f, 1.0f - settings.drag * dt) : 1.0f;
  // Velocity changes before position, and drag also scales this step's gravity. With drag 2 and dt
  // 0.1 a particle keeps 0.8 of its speed; from dt 0.5 on the factor stays at 0 instead of
  // reversing the motion.
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity = (p.velocity + settings.gravity * dt) * dragKeep;
    p.position = p.position + p.velocity * dt;
  }
  // The dead go before emission so that their places under the cap are free in this same step.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (emitting_) {
    cycleTime_ += dt;
    // Carries fractions between frames: rate 6 at dt 0.1 owes 0.6 and emits none, then owes 1.2,
    // emits one and keeps 0.2.
    emitDebt_ += settings.rate * dt;
    const int n = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(n);
    Emit(n);
    if (cycleTime_ >= settings.duration) {
      if (settings.looping) {
        // Subtracting keeps the overshoot, so 1.05 s into a 1 s cycle starts the next at 0.05. At
        // most one cycle ends per call, and a duration of zero or less bursts on every step.
        cycleTime_ -= settings.duration;
        if (settings.duration <= 0) cycleTime_ = 0;
        Emit(settings.burst);
      } else {
        emitting_ = false;
      }
    }
  }
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::LateUpdate() {
  if (DrawsFrames() && !engine().reduceMotion) {
    Simulate(static_cast<float>(DeltaTime()));
    return;
  }
  // Nobody sees it (or the player asked for less motion): no particles live, and a one-off effect is over at once.
  particles_.clear();
  // A looping effect stays playing and emitting, so it resumes from an empty state once frames are
  // drawn again.
  emitDebt_ = 0;
  if (!settings.looping) playing_ = emitting_ = false;
}

}  // namespace hs
