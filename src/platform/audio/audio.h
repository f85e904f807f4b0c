// The game's sound output over SDL_mixer: a music source (one streamed track at a time)
// and an effects source (short clips played over each other), each with a volume from 0
// to 1 that can also glide to a target over time. Clips are files under data/sound named
// by their relative path, with or without the extension ("sfx/coin_1", "music/home.ogg");
// each is loaded once and kept in a cache.
//
// Without an audio device (Device::None, or when none can be opened: CI, headless runs)
// the service logs one line and stays silent: every call still updates the sources' state
// (clip, volume, fades, looping) so game code behaves the same, but nothing is loaded or
// played. A clip counts as playing from Play() until Stop() there, since no decoder runs.
//
// Main thread only. Only one Audio owns the device at a time; a second one runs silent.
#pragma once
#include <cstdint>
#include <filesystem>
#include <atomic>
#include <memory>
#include <thread>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace hs {

class Audio;

// Volume and volume glide shared by both sources.
class AudioVolume {
 public:
  float Volume() const { return volume_; }
  // Sets the volume at once (clamped to 0..1) and cancels a running glide.
  void SetVolume(float volume);
  // Glides the volume linearly to `target` (clamped) over `seconds` of Audio::Update time;
  // seconds <= 0 sets it at once.
  void FadeTo(float target, float seconds);
  bool IsFading() const { return fadeLeft_ > 0; }

 protected:
  explicit AudioVolume(float volume) : volume_(volume) {}
  // Advances the glide by dt seconds; returns true when the volume changed.
  bool Advance(double dt);
  virtual void ApplyVolume() = 0;
  virtual ~AudioVolume() = default;

 private:
  float volume_;
  float target_ = 0;
  double fadeLeft_ = 0;  // seconds of glide left; 0 = no glide
};

// The music source: one track at a time, replaced by the next Play().
class MusicSource : public AudioVolume {
 public:
  // Starts `clip` from its beginning, looped or once; returns false (and stays silent)
  // when the clip does not exist. Replaces whatever music played.
  bool Play(std::string_view clip, bool loop = true);
  void Stop();
  const std::string& Clip() const { return clip_; }  // the clip last started, "" once stopped
  bool IsLooping() const { return loop_; }
  bool IsPlaying() const;

 private:
  friend class Audio;
  explicit MusicSource(Audio& audio) : AudioVolume(1.0f), audio_(audio) {}
  void ApplyVolume() override;
  Audio& audio_;
  std::string clip_;
  bool loop_ = false;
  bool requested_ = false;  // Play() succeeded and Stop() has not been called
};

// The effects source: clips play over each other, all at this source's volume.
class EffectsSource : public AudioVolume {
 public:
  // Plays `clip` once over whatever plays, at Volume() x volumeScale (the button sound
  // uses 0.4). Returns false when the clip does not exist.
  bool PlayOnce(std::string_view clip, float volumeScale = 1.0f);
  // Plays `clip` over and over until Stop(). Returns false when the clip does not exist.
  bool PlayLooped(std::string_view clip, float volumeScale = 1.0f);
  // Stops every effect of this source.
  void Stop();
  bool IsPlaying() const;
  // The clip last started, "" once stopped.
  const std::string& LastClip() const { return last_; }
  // How many clips were started since the last Stop() (with or without a device).
  int StartedCount() const { return started_; }

 private:
  friend class Audio;
  explicit EffectsSource(Audio& audio) : AudioVolume(1.0f), audio_(audio) {}
  bool Start(std::string_view clip, float volumeScale, bool loop);
  void ApplyVolume() override;
  Audio& audio_;
  std::string last_;
  int started_ = 0;
  bool looping_ = false;  // a looped effect is running (no-device bookkeeping)
  std::vector<float> channelScale_;  // per mixer channel: the volume scale of its clip
};

class Audio {
 public:
  // None: never touches the audio device. Later: silent until OpenDeviceAsync() opens it
  // (a window opens first; probing for a device can take a tenth of a second).
  enum class Device { Open, None, Later };

  // Opens the audio device unless `device` is None. Clips are looked up under soundDir.
  explicit Audio(Device device = Device::Open, std::filesystem::path soundDir = DefaultSoundDir());
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  // data/sound of the source tree (HS_DATA_DIR).
  static std::filesystem::path DefaultSoundDir();

  bool HasDevice() const { return device_; }
  // Device::Later: opens the device on a worker thread (once; later calls do nothing).
  // The output stays silent until Poll() sees it open; the music asked for meanwhile then
  // starts. Main thread.
  void OpenDeviceAsync();
  // Takes the outcome of OpenDeviceAsync when it is ready (call once a frame; cheap).
  // True on the call that switched the device on.
  bool Poll();
  MusicSource& Music() { return music_; }
  EffectsSource& Effects() { return effects_; }
  const MusicSource& Music() const { return music_; }
  const EffectsSource& Effects() const { return effects_; }

  // Advances both sources' volume glides by dt seconds (call once per frame).
  void Update(double dt);

  // Pauses or resumes everything that plays (the application going to the background).
  void SetPaused(bool paused);
  bool IsPaused() const { return paused_; }

  // The file a clip name stands for, or empty when there is none (logged once per name).
  std::filesystem::path Resolve(std::string_view clip);
  // Loads a clip into the cache without playing it; false when it is missing or not valid
  // audio. Without a device it only checks that the file exists.
  bool Preload(std::string_view clip, bool asMusic = false);
  // Number of clips held in the cache (loaded samples and music tracks).
  std::size_t CachedClips() const;
  void ClearCache();

 private:
  friend class MusicSource;
  friend class EffectsSource;
  Mix_Chunk* Chunk(std::string_view clip);
  Mix_Music* Track(std::string_view clip);
  bool Exists(std::string_view clip) { return !Resolve(clip).empty(); }
  // Opens SDL's audio and the mixer; false (logged, nothing left open) when it cannot.
  static bool OpenMixer();

  std::filesystem::path soundDir_;
  bool device_ = false;
  bool paused_ = false;
  bool later_ = false;                 // Device::Later and OpenDeviceAsync not yet called
  std::thread opener_;                 // OpenDeviceAsync's worker, joined by Poll or the destructor
  std::atomic<int> opened_{0};         // the worker's outcome: 0 running, 1 open, -1 failed
  MusicSource music_;
  EffectsSource effects_;
  std::unordered_map<std::string, std::filesystem::path> resolved_;  // name -> file ("" = missing)
  std::unordered_map<std::string, Mix_Chunk*> chunks_;                // loaded samples (null = failed)
  std::unordered_map<std::string, Mix_Music*> tracks_;                // loaded music (null = failed)
};

}  // namespace hs
