/*
 * Loads the clip catalogue, plays effects and changes the music with the place. Effects asked for
 * by list or by name are reduced to one clip and end in Play, which applies the sound switch and
 * drops the request when there is no output or it is paused. Configure has to come first, since
 * the source pointers are null until then and requests are ignored. Music changes go through a
 * named routine, so a new request replaces the one under way.
 */
#include "ui/sound_manager.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "combat/entity_types.h"
#include "core/game_manager.h"
#include "core/save_manager.h"
#include "journey/location.h"
#include "platform/audio/audio.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"

namespace hs {

// The pointer leads into the map, so it holds only until the catalogue is replaced. An unknown
// name gives null, which PlaySound accepts as nothing to play. The transparent comparator lets the
// lookup use the string_view without building a string.
const SoundClips* SoundCatalogue::Effect(std::string_view name) const {
  auto it = effects.find(name);
  return it == effects.end() ? nullptr : &it->second;
}

std::string SoundCatalogue::MusicFor(std::string_view locationName) const {
  auto it = locationMusic.find(locationName);
  return it == locationMusic.end() ? std::string() : it->second;
}

SoundCatalogue LoadSoundCatalogue(const std::filesystem::path& file) {
  SoundCatalogue c;
  std::ifstream in(file);
  if (!in) {
    Log().error("sound: cannot open {}", file.string());
    return c;
  }
  try {
    const nlohmann::json root = nlohmann::json::parse(in);
    // at() throws when a section is missing, so "effects", "music" and "locationMusic" must all be
    // present, even if empty.
    for (const auto& [name, clips] : root.at("effects").items()) c.effects[name] = clips.get<SoundClips>();
    const auto& music = root.at("music");
    for (const auto& [place, track] : root.at("locationMusic").items()) {
      const std::string t = track.get<std::string>();
      // Places name a track and tracks name a clip; the two steps are resolved here. With "music":
      // {"calm": "m/a"} and "locationMusic": {"X": "calm"}, place X maps to "m/a". An unknown
      // track costs only its own place its music.
      if (music.contains(t)) c.locationMusic[place] = music.at(t).get<std::string>();
      else Log().error("sound: {}: place {} names the unknown track '{}'", file.string(), place, t);
    }
  } catch (const std::exception& e) {
    Log().error("sound: {}: {}", file.string(), e.what());
    // A fresh catalogue is returned because c may be half filled when the exception arrives.
    return SoundCatalogue{};
  }
  return c;
}

void SoundManager::Configure(Audio* output, SoundCatalogue sounds) {
  audio = output;
  mainAudioSource = output ? &output->Music() : nullptr;
  mainSoundAudioSource = output ? &output->Effects() : nullptr;
  // Must precede the clips() calls below, which read the member. The lists they return are copies,
  // so a later change to the catalogue needs another Configure to reach them.
  catalogue = std::move(sounds);
  auto clips = [this](const char* name) {
    const SoundClips* c = catalogue.Effect(name);
    return c ? *c : SoundClips{};
  };
  buttonSound = clips("button");
  buildSound = clips("build");
  purchaseSound = clips("purchase");
  gemsSound = clips("gems");
  tapSound = clips("tap");
  staffSound = clips("staff");
  swordSound = clips("sword");
  bowSound = clips("bow");
  coinSound = clips("coin");
}

// Copies the output, the clips and the catalogue. The subscriptions are left out because their
// callbacks capture the original's this; the copy makes its own in OnEnable. The fade flags,
// refreshOptions and the clip picker start from their defaults.
SoundManager::SoundManager(const SoundManager& o)
    : Cloneable(o), audio(o.audio), buttonSound(o.buttonSound), buildSound(o.buildSound),
      purchaseSound(o.purchaseSound), gemsSound(o.gemsSound), tapSound(o.tapSound), staffSound(o.staffSound),
      swordSound(o.swordSound), bowSound(o.bowSound), coinSound(o.coinSound), catalogue(o.catalogue) {
  mainAudioSource = o.mainAudioSource;
  mainSoundAudioSource = o.mainSoundAudioSource;
}

void SoundManager::OnEnable() {
  if (GameManager* gm = GetGameManager())
    refresh_ = Subscription(gm->refreshGame, [this] {
      // Compared with the clip already set, so a refresh at the same place doesn't restart its
      // music. A place without music leaves the current clip on.
      const std::string music = PlaceMusic();
      if (mainAudioSource && !music.empty() && music != mainAudioSource->Clip())
        ChangeMusic();
    });
  if (GameManager* gm = GetGameManager())
    requests_ = Subscription(gm->notices.sound, [this](std::string_view name) { PlayNamed(name); });
}

void SoundManager::OnDisable() {
  refresh_.Reset();
  requests_.Reset();
}

std::string SoundManager::PlaceMusic() const {
  const Location* l = GetLocation();
  return l ? catalogue.MusicFor(LocationName(l->locationID)) : std::string();
}

void SoundManager::Start() {
  ChangeMusic();
  // The routine started above waits half a second before it touches the clip, so the volume
  // follows the music switch before the new clip begins.
  RefreshMusic();
  RefreshSound();
}

void SoundManager::OnApplicationPause(bool paused) {
  if (audio) audio->SetPaused(paused);
  if (!paused) {
    RefreshMusic();
    RefreshSound();
  }
}

void SoundManager::Update() {
  if (!mainSoundAudioSource) return;
  const float dt = static_cast<float>(DeltaTime());
  const float v = mainSoundAudioSource->Volume();
  if (quiet && v > 0) mainSoundAudioSource->SetVolume(v - dt);
  else if (loud && IsMusicOn() && v < 1) mainSoundAudioSource->SetVolume(v + dt);
}

std::string SoundManager::ClipOf(const SoundClips& clips) {
  if (clips.empty()) return {};
  // The upper bound is used as exclusive: three clips give index 0, 1 or 2. Empty lists have
  // returned above, as they have no index to pick.
  return clips[static_cast<size_t>(clipPick_.Range(0, static_cast<int32_t>(clips.size())))];
}

// Effects requested during a pause are dropped, not queued. With the sound switch off the clip
// still starts, at volume 0. The volume is set on the source, not on the single clip.
void SoundManager::Play(EffectsSource* source, const std::string& clip, float volume) {
  if (clip.empty() || !source || !audio || audio->IsPaused()) return;
  source->PlayOnce(clip);
  source->SetVolume(IsSoundOn() ? volume : 0.0f);
}

void SoundManager::PlaySound(EffectsSource* newAudioSource, const SoundClips* musicToPlay) {
  if (!musicToPlay || musicToPlay->empty()) return;
  PlaySoundSpecific(newAudioSource, ClipOf(*musicToPlay));
}

void SoundManager::PlaySoundSpecific(EffectsSource* newAudioSource, const std::string& musicToPlay) {
  Play(newAudioSource, musicToPlay, 1.0f);
}

void SoundManager::TapSoundToPlay(EffectsSource* newAudioSource, const std::string& musicToPlay) {
  Play(newAudioSource, musicToPlay, 0.4f);
}

void SoundManager::PlayAttackSound(WeaponType weaponType) {
  switch (weaponType) {
    // An attack without a weapon shares the sword's clips; types not listed are silent.
    case WeaponType::None:
    case WeaponType::Sword:
      PlaySound(mainSoundAudioSource, &swordSound);
      break;
    case WeaponType::Bow:
      PlaySound(mainSoundAudioSource, &bowSound);
      break;
    case WeaponType::Staff:
      PlaySound(mainSoundAudioSource, &staffSound);
      break;
    default:
      break;
  }
}

void SoundManager::PlayNamed(std::string_view effect) { PlaySound(mainSoundAudioSource, catalogue.Effect(effect)); }

void SoundManager::ChangeMusic() {
  // Stops a change still in its waits, so two routines never set quiet and loud against each
  // other.
  StopRoutine("ChangeMusic");
  StartRoutine("ChangeMusic", ChangeMusicRoutine());
}

Routine SoundManager::ChangeMusicRoutine() {
  quiet = true;
  loud = false;
  co_await Wait(0.5);
  if (mainAudioSource) {
    // The current clip is the fallback: at a place without music of its own it starts again from
    // the beginning.
    std::string clip = mainAudioSource->Clip();
    if (const std::string own = PlaceMusic(); !own.empty()) clip = own;
    if (!clip.empty()) mainAudioSource->Play(clip, true);  // from its beginning
  }
  quiet = false;
  loud = true;
  co_await Wait(0.5);
  loud = false;
}

// Without a save manager the answer is off, and so is any stored value other than 1.
bool SoundManager::IsMusicOn() const {
  const SaveManager* s = GetSaveManager();
  return s && s->GetSaveData("music") == 1;
}

bool SoundManager::IsSoundOn() const {
  const SaveManager* s = GetSaveManager();
  return s && s->GetSaveData("sound") == 1;
}

void SoundManager::RefreshMusic() {
  if (mainAudioSource) mainAudioSource->SetVolume(IsMusicOn() ? 0.6f : 0.0f);
  if (refreshOptions) refreshOptions();
}

// No volume is set here because Play reads the switch at each effect; only the options tab needs
// telling.
void SoundManager::RefreshSound() {
  if (refreshOptions) refreshOptions();
}

void SoundManager::TurnMusicOn() {
  if (SaveManager* s = GetSaveManager()) s->SaveData("music", 1);
  RefreshMusic();
}

void SoundManager::TurnMusicOff() {
  if (SaveManager* s = GetSaveManager()) s->SaveData("music", 0);
  RefreshMusic();
}

// Without a save manager IsMusicOn is false, so this takes the "on" path, stores nothing and
// leaves the music at volume 0.
void SoundManager::ToggleMusic() { IsMusicOn() ? TurnMusicOff() : TurnMusicOn(); }

void SoundManager::TurnSoundOn() {
  if (SaveManager* s = GetSaveManager()) s->SaveData("sound", 1);
  RefreshSound();
}

void SoundManager::TurnSoundOff() {
  if (SaveManager* s = GetSaveManager()) s->SaveData("sound", 0);
  RefreshSound();
}

void SoundManager::ToggleSound() { IsSoundOn() ? TurnSoundOff() : TurnSoundOn(); }

}  // namespace hs
