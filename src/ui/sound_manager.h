// The game's music and sound effects, and the player's two switches ("music" and
// "sound", 1 = on) kept in the preference store. Every effect is named in
// data/sound/catalogue.json; each place has its music there under "locationMusic".
#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "combat/held_subscription.h"
#include "core/game_class.h"
#include "platform/engine/random.h"

namespace hs {

class Audio;
class MusicSource;
class EffectsSource;
enum class WeaponType : int32_t;

using SoundClips = std::vector<std::string>;  // one clip of the list plays, picked at random

struct SoundCatalogue {
  std::map<std::string, SoundClips, std::less<>> effects;     // effect name -> clips
  std::map<std::string, std::string, std::less<>> locationMusic;  // LocationID name -> clip
  const SoundClips* Effect(std::string_view name) const;
  std::string MusicFor(std::string_view locationName) const;  // "" when the place has none
};

// data/sound/catalogue.json; a missing or malformed file is logged and gives no clips.
SoundCatalogue LoadSoundCatalogue(const std::filesystem::path& file);

class SoundManager : public Cloneable<SoundManager, GameClass> {
 public:
  MusicSource* mainAudioSource = nullptr;        // music
  EffectsSource* mainSoundAudioSource = nullptr; // effects
  Audio* audio = nullptr;                        // the output both sources belong to
  SoundClips buttonSound, buildSound, purchaseSound, gemsSound, tapSound, staffSound, swordSound, bowSound,
      coinSound;
  SoundCatalogue catalogue;                      // every effect by name, the places' music
  bool quiet = false, loud = false;              // drive the fade
  std::function<void()> refreshOptions;          // the options tab shows the switches again

  // Takes the sources of `audio` and the named clips of `catalogue`.
  void Configure(Audio* output, SoundCatalogue sounds);

  SoundManager() = default;
  SoundManager(const SoundManager& o);

  void Start() override;
  // A scene rebuild at a place with other music than the one playing changes the music;
  // the effects the game asks for (its notices) play while enabled.
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

  void PlayButtonSound() { TapSoundToPlay(mainSoundAudioSource, ClipOf(buttonSound)); }
  void PlayBuildSound() { PlaySound(mainSoundAudioSource, &buildSound); }
  void PlayPurchaseSound() { PlaySound(mainSoundAudioSource, &purchaseSound); }
  void PlayGemsSound() { PlaySound(mainSoundAudioSource, &gemsSound); }
  void PlayTapSound() { PlaySound(mainSoundAudioSource, &tapSound); }
  void PlayAttackSound(WeaponType weaponType);
  void ColletCoinSound() { PlaySound(mainSoundAudioSource, &coinSound); }
  // Any effect of the catalogue by name ("levelUp", "bossAppear", ...).
  void PlayNamed(std::string_view effect);

  // A random clip of the list; nothing for a missing or empty list.
  void PlaySound(EffectsSource* newAudioSource, const SoundClips* musicToPlay);
  // The clip once at volume 1 (0 with the sound switch off); nothing when the clip or the
  // source is missing or the output is paused.
  void PlaySoundSpecific(EffectsSource* newAudioSource, const std::string& musicToPlay);
  // As PlaySoundSpecific at volume 0.4.
  void TapSoundToPlay(EffectsSource* newAudioSource, const std::string& musicToPlay);

  // Quiets, puts on the place's music, brings it back up.
  void ChangeMusic();
  void RefreshMusic();
  void ToggleMusic();
  void TurnMusicOn();
  void TurnMusicOff();
  bool IsMusicOn() const;
  void RefreshSound();
  void ToggleSound();
  void TurnSoundOn();
  void TurnSoundOff();
  bool IsSoundOn() const;

 private:
  std::string ClipOf(const SoundClips& clips);
  void Play(EffectsSource* source, const std::string& clip, float volume);
  Routine ChangeMusicRoutine();
  std::string PlaceMusic() const;  // the music of the place in play, "" when it has none
  HeldSubscription refresh_, requests_;
  // The clip of a list is picked with a source of its own: sound never draws from the
  // game's seeded random numbers, so a silent run and a loud one play the same game.
  Random clipPick_{0x5eed50u};
};

}  // namespace hs
