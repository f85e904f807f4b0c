/*
 * Plays music and effects through SDL_mixer, and keeps the same bookkeeping when there is no
 * device. A source's start call first resolves the clip name to a file, then loads it through the
 * cache and starts it if device_ is set, and records its state last, so a failed start leaves the
 * earlier record in place. Both sources reach back into the Audio that holds them for the device,
 * the pause flag and the caches. With Device::Later, OpenDeviceAsync must come first and Poll
 * afterwards, since only Poll or the destructor takes the worker's result.
 */
#include "platform/audio/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <system_error>

#include "platform/engine/log.h"

namespace hs {
namespace {

constexpr int kChannels = 16;        // mixer channels for effects
// Claimed in the constructor, also for Device::Later before anything is open. Every path that
// gives up on the device must hand it back, or later Audio objects stay silent.
std::atomic<bool> g_deviceTaken{false};  // one Audio owns SDL_mixer at a time

// MIX_MAX_VOLUME is 128, so 0.4 gives 51.2 and rounds to 51.
int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// A dot counts only after the last slash: "music/home.ogg" has an extension, "v1.2/home" has none.
bool HasExtension(std::string_view name) {
  const auto slash = name.find_last_of('/');
  const auto dot = name.find_last_of('.');
  return dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash);
}

}  // namespace

// ------------------------------------------------------------------ volume

void AudioVolume::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  fadeLeft_ = 0;
  ApplyVolume();
}

void AudioVolume::FadeTo(float target, float seconds) {
  target = std::clamp(target, 0.0f, 1.0f);
  // A target equal to the current volume also lands here, which cancels a running glide and holds
  // the volume where it is.
  if (seconds <= 0 || target == volume_) {
    SetVolume(target);
    return;
  }
  target_ = target;
  fadeLeft_ = seconds;
}

bool AudioVolume::Advance(double dt) {
  if (fadeLeft_ <= 0 || dt <= 0) return false;
  // A step that reaches or passes the end lands exactly on the target, so the glide cannot
  // overshoot.
  if (dt >= fadeLeft_) {
    volume_ = target_;
    fadeLeft_ = 0;
  } else {
    // Covers the share dt / fadeLeft_ of the way still to go, which keeps the glide linear. From 0
    // to 1 over 2 s in steps of 0.5 s: 1 x 0.5/2 gives 0.25, then 0.75 x 0.5/1.5 adds another
    // 0.25.
    volume_ += static_cast<float>((target_ - volume_) * (dt / fadeLeft_));
    fadeLeft_ -= dt;
  }
  ApplyVolume();
  return true;
}

// ------------------------------------------------------------------ music

bool MusicSource::Play(std::string_view clip, bool loop) {
  if (!audio_.Exists(clip)) return false;
  if (audio_.device_) {
    Mix_Music* track = audio_.Track(clip);
    if (!track) return false;
    // Mix_PlayMusic counts plays: -1 repeats without end, 1 plays once.
    if (Mix_PlayMusic(track, loop ? -1 : 1) != 0) {
      Log().warn("audio: cannot play music '{}': {}", clip, Mix_GetError());
      return false;
    }
    // A track started during a pause is held at once and sounds only after SetPaused(false).
    if (audio_.paused_) Mix_PauseMusic();
  }
  clip_ = std::string(clip);
  loop_ = loop;
  requested_ = true;
  ApplyVolume();
  return true;
}

void MusicSource::Stop() {
  requested_ = false;
  clip_.clear();
  if (audio_.device_) Mix_HaltMusic();
}

bool MusicSource::IsPlaying() const {
  if (!requested_) return false;
  // With a device the mixer decides, so a track played once stops counting when it ends although
  // requested_ is still true.
  return audio_.device_ ? Mix_PlayingMusic() != 0 : true;
}

void MusicSource::ApplyVolume() {
  if (audio_.device_) Mix_VolumeMusic(MixVolume(Volume()));
}

// ------------------------------------------------------------------ effects

bool EffectsSource::PlayOnce(std::string_view clip, float volumeScale) { return Start(clip, volumeScale, false); }

bool EffectsSource::PlayLooped(std::string_view clip, float volumeScale) { return Start(clip, volumeScale, true); }

bool EffectsSource::Start(std::string_view clip, float volumeScale, bool loop) {
  if (!audio_.Exists(clip)) return false;
  if (audio_.device_) {
    Mix_Chunk* chunk = audio_.Chunk(clip);
    if (!chunk) return false;
    // Channel -1 takes the first free one. The last argument counts repeats, not plays, so once is
    // 0 here.
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) return false;  // every channel busy: the clip is skipped (not worth a log line per tap)
    // Grows only as far as the channels used so far, which are the ones ApplyVolume has to
    // revisit.
    if (static_cast<std::size_t>(channel) >= channelScale_.size()) channelScale_.resize(channel + 1, 1.0f);
    channelScale_[channel] = std::clamp(volumeScale, 0.0f, 1.0f);
    // The scale is kept apart from the source volume so that later glides preserve it: volume 0.5
    // with scale 0.4 gives 0.2, mixer level 26.
    Mix_Volume(channel, MixVolume(Volume() * channelScale_[channel]));
    if (audio_.paused_) Mix_Pause(channel);
  }
  last_ = std::string(clip);
  ++started_;
  // Stays set when a single clip follows a looped one; Stop and ClearCache reset it.
  looping_ = looping_ || loop;
  return true;
}

void EffectsSource::Stop() {
  last_.clear();
  started_ = 0;
  looping_ = false;
  if (audio_.device_) Mix_HaltChannel(-1);
}

bool EffectsSource::IsPlaying() const {
  if (audio_.device_) return Mix_Playing(-1) > 0;
  return looping_;  // without a device only a looped effect is known to be still running
}

void EffectsSource::ApplyVolume() {
  if (!audio_.device_) return;
  for (std::size_t ch = 0; ch < channelScale_.size(); ++ch)
    Mix_Volume(static_cast<int>(ch), MixVolume(Volume() * channelScale_[ch]));
}

// ------------------------------------------------------------------ the service

std::filesystem::path Audio::DefaultSoundDir() { return std::filesystem::path(HS_DATA_DIR) / "sound"; }

Audio::Audio(Device device, std::filesystem::path soundDir)
    : soundDir_(std::move(soundDir)), music_(*this), effects_(*this) {
  if (device == Device::None) {
    Log().info("audio: running silent (no audio device requested)");
    return;
  }
  // The exchange tests and claims in one step, so two services cannot both find the device free.
  if (g_deviceTaken.exchange(true)) {
    Log().warn("audio: another audio service owns the device; this one stays silent");
    return;
  }
  if (device == Device::Later) {
    later_ = true;
    return;
  }
  if (!OpenMixer()) {
    g_deviceTaken = false;
    return;
  }
  // Must be set before the volumes are applied, because ApplyVolume does nothing without a device.
  device_ = true;
  music_.ApplyVolume();
  effects_.ApplyVolume();
}

bool Audio::OpenMixer() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log().warn("audio: no audio device ({}); running silent", SDL_GetError());
    return false;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log().warn("audio: cannot open the audio device ({}); running silent", Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(kChannels);
  Log().info("audio: device open ({})", SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?");
  return true;
}

void Audio::OpenDeviceAsync() {
  if (!later_) return;
  // From here on the destructor leaves the claim on the device to the branch that joins the
  // worker.
  later_ = false;
  opener_ = std::thread([this] {
    const bool open = OpenMixer();
    // SDL keeps per-thread data (its error text) that only its own threads free at their
    // end: this one is ours, so it frees it itself.
    SDL_TLSCleanup();
    // The worker reports only through this atomic and leaves device_ and the sources to the main
    // thread. The release pairs with the acquire in Poll.
    opened_.store(open ? 1 : -1, std::memory_order_release);
  });
}

bool Audio::Poll() {
  if (!opener_.joinable() || opened_.load(std::memory_order_acquire) == 0) return false;
  // After the join the thread is no longer joinable, so later polls return at the first test and
  // the outcome is handled once.
  opener_.join();
  if (opened_.load() < 0) {
    g_deviceTaken = false;
    return false;
  }
  device_ = true;
  effects_.ApplyVolume();
  if (music_.requested_) {
    // The track asked for while silent starts now, as it was asked for.
    const std::string clip = music_.clip_;
    // Needs device_ set above, or Play would only update its record again.
    music_.Play(clip, music_.loop_);
  } else {
    music_.ApplyVolume();
  }
  if (paused_) {
    Mix_Pause(-1);
    Mix_PauseMusic();
  }
  return true;
}

Audio::~Audio() {
  if (later_) g_deviceTaken = false;  // never opened
  if (opener_.joinable()) {
    opener_.join();
    if (opened_.load() > 0) device_ = true;  // opened after the last Poll: closed below
    else g_deviceTaken = false;
  }
  if (!device_) return;
  // Playback stops and the clips are freed while the mixer is still open. The claim is given back
  // last, so another Audio cannot open the device during the shutdown.
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  ClearCache();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  g_deviceTaken = false;
}

void Audio::Update(double dt) {
  music_.Advance(dt);
  effects_.Advance(dt);
}

void Audio::SetPaused(bool paused) {
  if (paused == paused_) return;
  // Recorded without a device too: Poll applies it when the device opens.
  paused_ = paused;
  if (!device_) return;
  if (paused) {
    Mix_Pause(-1);
    Mix_PauseMusic();
  } else {
    Mix_Resume(-1);
    Mix_ResumeMusic();
  }
}

std::filesystem::path Audio::Resolve(std::string_view clip) {
  // Misses are remembered as empty paths, so a file added after a failed lookup is not found by
  // this object. ClearCache leaves these entries alone.
  auto it = resolved_.find(std::string(clip));
  if (it != resolved_.end()) return it->second;
  std::filesystem::path found;
  const std::filesystem::path rel(clip);
  std::error_code ec;
  // Empty and absolute names are refused and end up as missing clips.
  if (!clip.empty() && rel.is_relative()) {
    if (HasExtension(clip)) {
      if (std::filesystem::is_regular_file(soundDir_ / rel, ec)) found = soundDir_ / rel;
    } else {
      // The order decides when both files exist: the .ogg wins.
      for (const char* ext : {".ogg", ".wav"}) {
        std::filesystem::path p = soundDir_ / rel;
        p += ext;
        if (std::filesystem::is_regular_file(p, ec)) {
          found = p;
          break;
        }
      }
    }
  }
  if (found.empty()) Log().warn("audio: no sound clip '{}' under {}", clip, soundDir_.string());
  resolved_.emplace(std::string(clip), found);
  return found;
}

Mix_Chunk* Audio::Chunk(std::string_view clip) {
  const std::string key(clip);
  auto it = chunks_.find(key);
  if (it != chunks_.end()) return it->second;
  Mix_Chunk* chunk = nullptr;
  const auto file = Resolve(clip);
  if (!file.empty()) {
    chunk = Mix_LoadWAV(file.string().c_str());
    if (!chunk) Log().warn("audio: cannot load '{}': {}", file.string(), Mix_GetError());
  }
  // A null is stored as well, so a broken file is tried and logged once until ClearCache. Track
  // does the same.
  chunks_.emplace(key, chunk);
  return chunk;
}

Mix_Music* Audio::Track(std::string_view clip) {
  const std::string key(clip);
  auto it = tracks_.find(key);
  if (it != tracks_.end()) return it->second;
  Mix_Music* track = nullptr;
  const auto file = Resolve(clip);
  if (!file.empty()) {
    track = Mix_LoadMUS(file.string().c_str());
    if (!track) Log().warn("audio: cannot load music '{}': {}", file.string(), Mix_GetError());
  }
  tracks_.emplace(key, track);
  return track;
}

bool Audio::Preload(std::string_view clip, bool asMusic) {
  if (!device_) return Exists(clip);
  return asMusic ? Track(clip) != nullptr : Chunk(clip) != nullptr;
}

std::size_t Audio::CachedClips() const {
  std::size_t n = 0;
  // Failed loads are skipped, and a clip loaded both as sample and as music counts twice.
  for (const auto& [name, chunk] : chunks_) n += chunk != nullptr;
  for (const auto& [name, track] : tracks_) n += track != nullptr;
  return n;
}

void Audio::ClearCache() {
  if (device_) {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
  }
  for (auto& [name, chunk] : chunks_)
    if (chunk) Mix_FreeChunk(chunk);
  for (auto& [name, track] : tracks_)
    if (track) Mix_FreeMusic(track);
  chunks_.clear();
  tracks_.clear();
  // The halted music must not count as requested, or a later Poll would start it again.
  music_.requested_ = false;
  music_.clip_.clear();
  effects_.looping_ = false;
}

}  // namespace hs
