// The sound catalogue against data/sound, and the Audio service with and without a device.
// A device is only ever SDL's dummy driver here, so nothing is heard.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/audio/audio.h"
#include "platform/engine/log.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Clip paths in the catalogue are relative to this folder.
const fs::path kSound = fs::path(HS_DATA_DIR) / "sound";

// Uses EXPECT because the ASSERT macros return without a value and cannot be used in a function
// that returns one. A missing file therefore yields an empty object.
json SoundCatalogue() {
  std::ifstream in(kSound / "catalogue.json");
  EXPECT_TRUE(in) << "no data/sound/catalogue.json";
  return in ? json::parse(in) : json::object();
}

// Collects the warnings and errors the log receives while it lives.
class LogCapture {
 public:
  // Hooks into the shared logger from construction on, so where it is declared decides what it
  // sees: before the Audio object to catch the lines of its constructor, after it to leave them
  // out. The buffer keeps the last 256 lines.
  LogCapture() : sink_(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(256)) {
    hs::Log().sinks().push_back(sink_);
  }
  // The logger holds a shared pointer of its own, so without this the sink would go on collecting
  // after the test. The sink list is changed without a lock, so no other thread should be logging
  // at that moment.
  ~LogCapture() {
    auto& sinks = hs::Log().sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
  }
  // Counts lines, not occurrences: a line that contains the text twice adds one.
  int Count(std::string_view needle) const {
    int n = 0;
    for (const auto& line : sink_->last_formatted()) n += line.find(needle) != std::string::npos;
    return n;
  }
  std::size_t Lines() const { return sink_->last_formatted().size(); }

 private:
  std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink_;
};

// Every test starts with SDL's audio shut and a driver of its choice.
class AudioTest : public ::testing::Test {
 protected:
  // SDL reads the variable when its audio starts, so this must come before an Audio that opens a
  // device. The value stays in the process environment after the test.
  void UseDriver(const char* driver) { setenv("SDL_AUDIODRIVER", driver, 1); }
  // Runs after the test body has returned, when its local Audio objects are already destroyed, so
  // it checks that their destructors shut the subsystem.
  void TearDown() override { EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the audio subsystem was left open"; }
};

// ------------------------------------------------------------------ catalogue and files

TEST(SoundCatalogue, EveryEffectTheGamePlaysHasClipsOnDisk) {
  const json cat = SoundCatalogue();
  for (const char* effect : {"button", "build", "purchase", "gems", "tap", "staff", "sword", "bow", "coin",
                             "bossAppear", "victory", "defeat"}) {
    ASSERT_TRUE(cat["effects"].contains(effect)) << effect;
    const json& clips = cat["effects"][effect];
    ASSERT_TRUE(clips.is_array() && !clips.empty()) << effect;
    for (const json& c : clips) EXPECT_TRUE(fs::is_regular_file(kSound / c.get<std::string>())) << c;
  }
  // The list above guards the names that must exist; this pass covers any further effects in the
  // catalogue.
  for (auto& [name, clips] : cat["effects"].items())
    for (const json& c : clips) EXPECT_TRUE(fs::is_regular_file(kSound / c.get<std::string>())) << name << ": " << c;
}

TEST(SoundCatalogue, EveryPlaceHasMusic) {
  const json cat = SoundCatalogue();
  for (const char* m : {"roadGood", "roadEvil", "home", "battle", "shop"}) {
    ASSERT_TRUE(cat["music"].contains(m)) << m;
    EXPECT_TRUE(fs::is_regular_file(kSound / cat["music"][m].get<std::string>())) << m;
  }
  // The two arrays are read with one index and must both keep ten entries: index 1 gives
  // GoodBarracks and EvilCurses, index 3 GoodLab and EvilPit.
  const char* places[] = {"Main", "Barracks", "Prison", "Lab", "Hermit", "Battle", "Home", "Shop", "Event", "Seasonal"};
  const char* evil[] = {"Main", "Curses", "Prison", "Pit", "Hermit", "Battle", "Home", "Shop", "Event", "Seasonal"};
  for (int i = 0; i < 10; ++i)
    for (const std::string& loc : {std::string("Good") + places[i], std::string("Evil") + evil[i]}) {
      ASSERT_TRUE(cat["locationMusic"].contains(loc)) << loc;
      // A location names a track in the music section, not a file, so the lookup takes two steps.
      EXPECT_TRUE(cat["music"].contains(cat["locationMusic"][loc].get<std::string>())) << loc;
    }
  EXPECT_EQ(cat["locationMusic"]["GoodMain"], "roadGood");
  EXPECT_EQ(cat["locationMusic"]["EvilMain"], "roadEvil");
}

TEST(SoundCatalogue, ClipsAreOggVorbisAndSmall) {
  std::uintmax_t total = 0;
  int files = 0;
  for (const auto& e : fs::recursive_directory_iterator(kSound)) {
    if (!e.is_regular_file() || e.path().extension() == ".json") continue;
    ++files;
    total += e.file_size();
    std::ifstream in(e.path(), std::ios::binary);
    // Filled with zeros, so a file shorter than 64 bytes fails the comparisons instead of leaving
    // stray data. In an Ogg Vorbis file the first page starts with OggS and the word vorbis
    // follows at about byte 29, well within this length.
    std::string head(64, '\0');
    in.read(head.data(), head.size());
    EXPECT_EQ(head.substr(0, 4), "OggS") << e.path();
    EXPECT_NE(head.find("vorbis"), std::string::npos) << e.path();
  }
  EXPECT_GE(files, 17);
  // The limit is for all clips together, 3145728 bytes.
  EXPECT_LT(total, 3u * 1024 * 1024);
}

TEST_F(AudioTest, EveryClipDecodesAndMusicLoopsLastTenToTwentySeconds) {
  UseDriver("dummy");
  const json cat = SoundCatalogue();
  {
    hs::Audio audio(hs::Audio::Device::Open);
    ASSERT_TRUE(audio.HasDevice()) << "SDL's dummy audio driver should always open";
    std::size_t clips = 0;
    for (auto& [name, list] : cat["effects"].items())
      for (const json& c : list) {
        EXPECT_TRUE(audio.Preload(c.get<std::string>())) << name << ": " << c;
        ++clips;
      }
    for (auto& [name, file] : cat["music"].items()) {
      EXPECT_TRUE(audio.Preload(file.get<std::string>(), true)) << name;
      // Loaded a second time through the mixer because the duration needs a music handle. This
      // works only while audio above keeps the mixer open. An unknown duration comes back negative
      // and fails the lower limit.
      Mix_Music* m = Mix_LoadMUS((kSound / file.get<std::string>()).string().c_str());
      ASSERT_NE(m, nullptr) << name;
      const double seconds = Mix_MusicDuration(m);
      Mix_FreeMusic(m);
      EXPECT_GE(seconds, 10.0) << name;
      EXPECT_LE(seconds, 20.0) << name;
      ++clips;
    }
    // Clips are cached by name, so an effect clip listed under two effects would be counted twice
    // here but cached once, and the totals would differ.
    EXPECT_EQ(audio.CachedClips(), clips);
  }
}

// ------------------------------------------------------------------ the service without a device

TEST_F(AudioTest, WithoutADeviceNothingIsOpenedAndCallsOnlyKeepState) {
  // Declared before the service so that the line logged during its construction is captured.
  LogCapture log;
  hs::Audio audio(hs::Audio::Device::None);
  EXPECT_FALSE(audio.HasDevice());
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  EXPECT_EQ(log.Lines(), 1u) << "one line says the audio is silent";

  auto& music = audio.Music();
  // A silent service still checks that the clip exists and remembers what was asked for, so game
  // code can read the same state with or without a device.
  EXPECT_TRUE(music.Play("music/home"));
  EXPECT_EQ(music.Clip(), "music/home");
  EXPECT_TRUE(music.IsLooping());
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_FALSE(music.Play("music/no_such_track"));
  EXPECT_EQ(music.Clip(), "music/home") << "a missing clip leaves the music as it was";
  music.Stop();
  EXPECT_FALSE(music.IsPlaying());
  EXPECT_EQ(music.Clip(), "");

  auto& fx = audio.Effects();
  // Names work with and without the extension.
  EXPECT_TRUE(fx.PlayOnce("sfx/coin_1.ogg"));
  EXPECT_TRUE(fx.PlayOnce("sfx/button", 0.4f));
  EXPECT_EQ(fx.StartedCount(), 2);
  EXPECT_EQ(fx.LastClip(), "sfx/button");
  EXPECT_FALSE(fx.IsPlaying()) << "a one-off clip without a device is over at once";
  EXPECT_TRUE(fx.PlayLooped("sfx/freeze"));
  EXPECT_TRUE(fx.IsPlaying());
  fx.Stop();
  EXPECT_FALSE(fx.IsPlaying());
  // Stop also sets the count of started clips back to zero.
  EXPECT_EQ(fx.StartedCount(), 0);
  // Succeeds because the file exists, although nothing enters the cache.
  EXPECT_TRUE(audio.Preload("sfx/tap_1"));
  EXPECT_EQ(audio.CachedClips(), 0u) << "nothing is decoded without a device";
  audio.SetPaused(true);
  EXPECT_TRUE(audio.IsPaused());
}

TEST_F(AudioTest, AMissingClipIsReportedOnceAndNeverPlays) {
  hs::Audio audio(hs::Audio::Device::None);
  LogCapture log;
  // Six failed requests from two sources must give one log line, so the record of reported names
  // is shared by music and effects.
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(audio.Effects().PlayOnce("sfx/does_not_exist"));
    EXPECT_FALSE(audio.Music().Play("sfx/does_not_exist"));
  }
  EXPECT_EQ(log.Count("does_not_exist"), 1);
  // This file exists on Unix systems, so the refusal has to come from the path being absolute and
  // not from a missing file.
  EXPECT_FALSE(audio.Effects().PlayOnce("/etc/passwd")) << "clip names are relative to data/sound";
  EXPECT_FALSE(audio.Effects().PlayOnce(""));
  EXPECT_EQ(audio.Effects().StartedCount(), 0);
}

TEST_F(AudioTest, VolumesClampAndGlideWithUpdates) {
  hs::Audio audio(hs::Audio::Device::None);
  auto& music = audio.Music();
  music.SetVolume(1.7f);
  EXPECT_FLOAT_EQ(music.Volume(), 1.0f);
  music.SetVolume(-0.2f);
  EXPECT_FLOAT_EQ(music.Volume(), 0.0f);

  struct Step {
    double dt;
    float volume;
    bool fading;
  };
  music.SetVolume(1.0f);
  // From 1 to 0 in 2 seconds is 0.5 per second, so two steps of 0.5 give 0.75 and 0.5, and 0.75
  // more gives 0.125. The next full second would overshoot, so the volume must stop at the target
  // and the glide end; the last step shows that it stays there.
  music.FadeTo(0.0f, 2.0f);
  for (const Step& s : {Step{0.5, 0.75f, true}, Step{0.5, 0.5f, true}, Step{0.75, 0.125f, true},
                        Step{1.0, 0.0f, false}, Step{1.0, 0.0f, false}}) {
    audio.Update(s.dt);
    EXPECT_NEAR(music.Volume(), s.volume, 1e-5);
    EXPECT_EQ(music.IsFading(), s.fading);
  }
  audio.Effects().SetVolume(0.0f);
  // Gliding up from 0 to 0.6 in one second stands at 0.3 halfway. The glide is then cut short, and
  // the later update must not resume it.
  audio.Effects().FadeTo(0.6f, 1.0f);
  audio.Update(0.5);
  EXPECT_NEAR(audio.Effects().Volume(), 0.3f, 1e-5);
  audio.Effects().SetVolume(0.9f);
  EXPECT_FALSE(audio.Effects().IsFading()) << "setting a volume cancels the glide";
  audio.Update(1.0);
  EXPECT_FLOAT_EQ(audio.Effects().Volume(), 0.9f);
  audio.Effects().FadeTo(0.2f, 0.0f);
  EXPECT_FLOAT_EQ(audio.Effects().Volume(), 0.2f) << "a glide of no time sets the volume at once";
}

TEST_F(AudioTest, ADeviceThatCannotOpenLeavesTheServiceSilent) {
  UseDriver("no_such_audio_driver");
  LogCapture log;
  {
    // The failure is not an error for the caller: the service falls back to the same silent
    // behaviour as Device::None, with one log line, and requests still succeed.
    hs::Audio audio(hs::Audio::Device::Open);
    EXPECT_FALSE(audio.HasDevice());
    EXPECT_EQ(log.Lines(), 1u);
    EXPECT_TRUE(audio.Music().Play("music/shop"));
    EXPECT_TRUE(audio.Effects().PlayOnce("sfx/gems"));
    audio.Update(0.1);
  }
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

// ------------------------------------------------------------------ the service on SDL's dummy device

TEST_F(AudioTest, MusicAndEffectsReachTheMixer) {
  UseDriver("dummy");
  hs::Audio audio(hs::Audio::Device::Open);
  ASSERT_TRUE(audio.HasDevice());
  auto& music = audio.Music();
  music.SetVolume(0.6f);
  ASSERT_TRUE(music.Play("music/road_good"));
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  // 0.6 times 128 is 76.8, rounded to 77. Halfway through the fade, 0.3 times 128 is 38.4, which
  // gives 38. Passing -1 only reads the volume.
  EXPECT_EQ(Mix_VolumeMusic(-1), 77);  // 0.6 of the mixer's 128
  music.FadeTo(0.0f, 1.0f);
  audio.Update(0.5);
  EXPECT_EQ(Mix_VolumeMusic(-1), 38);
  audio.Update(0.5);
  EXPECT_EQ(Mix_VolumeMusic(-1), 0);
  ASSERT_TRUE(music.Play("music/home", false));
  EXPECT_FALSE(music.IsLooping());
  EXPECT_EQ(music.Clip(), "music/home");
  audio.SetPaused(true);
  EXPECT_EQ(Mix_PausedMusic(), 1);
  audio.SetPaused(false);
  EXPECT_EQ(Mix_PausedMusic(), 0);
  music.Stop();
  EXPECT_FALSE(music.IsPlaying());

  auto& fx = audio.Effects();
  fx.SetVolume(1.0f);
  ASSERT_TRUE(fx.PlayLooped("sfx/freeze", 0.4f));
  ASSERT_TRUE(fx.PlayLooped("sfx/thunder"));
  EXPECT_EQ(Mix_Playing(-1), 2) << "effects play over each other";
  int quiet = 0, loud = 0;
  // Which channel a clip lands on is left open, so the two clips are told apart by their volume.
  // Passing -1 to Mix_AllocateChannels returns the number of channels without changing it.
  for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch) {
    if (!Mix_Playing(ch)) continue;
    quiet += Mix_Volume(ch, -1) == 51;  // 0.4 of 128
    loud += Mix_Volume(ch, -1) == 128;
  }
  EXPECT_EQ(quiet, 1);
  EXPECT_EQ(loud, 1);
  // The source's volume multiplies each clip's own: 0.5 times 0.4 times 128 is 25.6, rounded to
  // 26, and 0.5 times 128 is 64.
  fx.SetVolume(0.5f);  // the source's volume reaches clips already playing
  for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch)
    if (Mix_Playing(ch)) {
      EXPECT_TRUE(Mix_Volume(ch, -1) == 26 || Mix_Volume(ch, -1) == 64) << Mix_Volume(ch, -1);
    }
  fx.Stop();
  EXPECT_EQ(Mix_Playing(-1), 0);
}

// A window opens first; the device is opened on a worker after it, and the music asked for
// meanwhile starts once it is open.
TEST_F(AudioTest, ALaterDeviceOpensOnAWorkerAndStartsTheMusicAskedForMeanwhile) {
  UseDriver("dummy");
  {
    hs::Audio audio(hs::Audio::Device::Later);
    EXPECT_FALSE(audio.HasDevice());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "nothing probed before it is asked for";
    // The request and the volume set after it are only remembered for now; both must take effect
    // when the device is switched on.
    ASSERT_TRUE(audio.Music().Play("music/road_good"));
    audio.Music().SetVolume(0.5f);
    EXPECT_FALSE(audio.Poll()) << "not asked to open yet";
    audio.OpenDeviceAsync();
    bool opened = false;
    // Poll returns true on the one call that switches the device on, so the loop must stop there
    // and keep the result. Up to 2000 waits of a millisecond give the worker about two seconds or
    // more.
    for (int i = 0; i < 2000 && !opened; ++i) {
      opened = audio.Poll();
      if (!opened) SDL_Delay(1);
    }
    ASSERT_TRUE(opened);
    EXPECT_TRUE(audio.HasDevice());
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    // 0.5 of 128, the volume set before the device was open.
    EXPECT_EQ(Mix_VolumeMusic(-1), 64);
    EXPECT_FALSE(audio.Poll()) << "switched on once";
    hs::Audio second(hs::Audio::Device::Open);
    EXPECT_FALSE(second.HasDevice()) << "the later one owns the device";
  }
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  {
    // Its destruction must release the claim on the device, or the service created next could not
    // open it.
    hs::Audio never(hs::Audio::Device::Later);  // never asked to open: gives the device up
  }
  hs::Audio after(hs::Audio::Device::Open);
  EXPECT_TRUE(after.HasDevice());
}

TEST_F(AudioTest, ClipsAreLoadedOnceAndOnlyOneServiceOwnsTheDevice) {
  UseDriver("dummy");
  hs::Audio audio(hs::Audio::Device::Open);
  ASSERT_TRUE(audio.HasDevice());
  EXPECT_TRUE(audio.Preload("sfx/coin_1"));
  // Uses the entry made by Preload; the name with the extension on the next line adds a second
  // entry for the same file.
  EXPECT_TRUE(audio.Effects().PlayOnce("sfx/coin_1"));
  EXPECT_TRUE(audio.Effects().PlayOnce("sfx/coin_1.ogg"));
  EXPECT_EQ(audio.CachedClips(), 2u) << "by name: with and without the extension are two names";
  EXPECT_TRUE(audio.Effects().PlayOnce("sfx/coin_1"));
  EXPECT_EQ(audio.CachedClips(), 2u);
  {
    LogCapture log;
    // A second service while the first lives turns silent with one log line. Its end must not
    // close the device, which the play after this block checks.
    hs::Audio second(hs::Audio::Device::Open);
    EXPECT_FALSE(second.HasDevice());
    EXPECT_EQ(log.Lines(), 1u);
    EXPECT_TRUE(second.Effects().PlayOnce("sfx/coin_2"));
  }
  EXPECT_TRUE(audio.Effects().PlayOnce("sfx/coin_2")) << "the first service still owns the device";
  audio.ClearCache();
  EXPECT_EQ(audio.CachedClips(), 0u);
}

}  // namespace
