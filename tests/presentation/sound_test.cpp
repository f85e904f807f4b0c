// The sound manager on a silent output: the music and sound switches, effect volumes,
// attack sounds by weapon and the music of each place.
#include <gtest/gtest.h>

#include "combat/entity_types.h"
#include "journey/level_manager.h"
#include "journey/location.h"
#include "platform/audio/audio.h"
#include "support/game_fixture.h"
#include "ui/sound_manager.h"

namespace hs {
namespace {

// Plays effects and music through the sound manager and reads the result from the two audio
// sources, as no device is opened. An effect shows at once in the effects source's last clip,
// volume and count of starts. A change of music needs frames, because the old clip is quieted
// first and the new one then grows loud. The music and sound switches are numbers in the save
// data, and only 1 means on.
class Sound : public test::GameFixture {
 protected:
  SoundManager& sm() { return *gm().soundManager; }
  EffectsSource& fx() { return game->audio().Effects(); }
  MusicSource& music() { return game->audio().Music(); }
};

TEST_F(Sound, AFreshInstallationPlaysMusicAtPointSixAndEffectsAtOne) {
  StartGame();
  Frames(60);  // the music change has run
  EXPECT_FALSE(game->audio().HasDevice());
  ASSERT_TRUE(sm().IsMusicOn());
  ASSERT_TRUE(sm().IsSoundOn());
  EXPECT_FLOAT_EQ(music().Volume(), 0.6f);
  EXPECT_EQ(music().Clip(), "music/road_good.ogg");
  EXPECT_TRUE(music().IsLooping());
  sm().PlayGemsSound();
  EXPECT_EQ(fx().LastClip(), "sfx/gems.ogg");
  EXPECT_FLOAT_EQ(fx().Volume(), 1.0f);
  sm().PlayButtonSound();
  EXPECT_EQ(fx().LastClip(), "sfx/button.ogg");
  // The volume belongs to the effect just played: the button sets 0.4 on the same source that the
  // gems left at 1.
  EXPECT_FLOAT_EQ(fx().Volume(), 0.4f);
}

TEST_F(Sound, TheSwitchesAreSavedAndSilenceWithoutStoppingEffects) {
  StartGame();
  Frames(60);
  int refreshed = 0;
  // Counts the calls to the options window's callback; the two toggles below must make one each.
  sm().refreshOptions = [&] { ++refreshed; };
  sm().ToggleMusic();
  EXPECT_EQ(save().GetSaveData("music"), 0);
  EXPECT_FLOAT_EQ(music().Volume(), 0.0f);
  sm().ToggleSound();
  EXPECT_EQ(save().GetSaveData("sound"), 0);
  EXPECT_EQ(refreshed, 2);
  const int started = fx().StartedCount();
  sm().PlayPurchaseSound();
  EXPECT_EQ(fx().StartedCount(), started + 1);  // the effect still starts
  EXPECT_FLOAT_EQ(fx().Volume(), 0.0f);          // at volume 0
  // Anything but exactly 1 is off.
  save().SaveData("music", 2);
  EXPECT_FALSE(sm().IsMusicOn());
  // Overwrites the 2 with 1 and restores the volume within the call, without waiting for a frame.
  sm().TurnMusicOn();
  sm().TurnSoundOn();
  EXPECT_EQ(save().GetSaveData("music"), 1);
  EXPECT_FLOAT_EQ(music().Volume(), 0.6f);
  EXPECT_TRUE(sm().IsSoundOn());
}

TEST_F(Sound, AttackSoundsFollowTheWeapon) {
  StartGame();
  Frames(1);
  struct Case {
    WeaponType weapon;
    const char* prefix;
  } cases[] = {{WeaponType::None, "sfx/sword_"}, {WeaponType::Sword, "sfx/sword_"},
               {WeaponType::Bow, "sfx/bow"},     {WeaponType::Staff, "sfx/staff"}};
  for (const Case& c : cases) {
    sm().PlayAttackSound(c.weapon);
    EXPECT_EQ(fx().LastClip().rfind(c.prefix, 0), 0u) << fx().LastClip();
  }
  const int started = fx().StartedCount();
  // A weapon value outside the cases above, a null clip and a null source are all ignored, so the
  // count of starts stays as it was.
  sm().PlayAttackSound(static_cast<WeaponType>(9));
  sm().PlaySound(sm().mainSoundAudioSource, nullptr);
  sm().PlaySoundSpecific(nullptr, "sfx/bow.ogg");
  EXPECT_EQ(fx().StartedCount(), started);
}

TEST_F(Sound, NothingPlaysWhileTheOutputIsPaused) {
  StartGame();
  Frames(1);
  game->Pause(true);
  const int started = fx().StartedCount();
  sm().ColletCoinSound();
  // The request made during the pause is dropped, not kept for later: after the pause one more
  // call brings the count to one more, not two.
  EXPECT_EQ(fx().StartedCount(), started);
  game->Pause(false);
  sm().ColletCoinSound();
  EXPECT_EQ(fx().StartedCount(), started + 1);
}

TEST_F(Sound, EveryPlaceOfTheCatalogueHasATrack) {
  const SoundCatalogue c = LoadSoundCatalogue(std::filesystem::path(HS_DATA_DIR) / "sound" / "catalogue.json");
  EXPECT_EQ(c.MusicFor("EvilMain"), "music/road_evil.ogg");
  EXPECT_EQ(c.MusicFor("GoodBattle"), "music/battle.ogg");
  // A place the catalogue does not know gives an empty name, and a missing file gives an empty
  // catalogue.
  EXPECT_EQ(c.MusicFor("Nowhere"), "");
  ASSERT_NE(c.Effect("tap"), nullptr);
  EXPECT_EQ(c.Effect("tap")->size(), 3u);
  EXPECT_TRUE(LoadSoundCatalogue("/nonexistent.json").effects.empty());
}

}  // namespace
}  // namespace hs

namespace hs {
namespace {

TEST_F(Sound, ARebuildAtAPlaceWithOtherMusicChangesItAfterTheQuietHalfSecond) {
  StartGame();
  Frames(90);
  ASSERT_EQ(music().Clip(), "music/road_good.ogg");
  Location* home = gm().levelManager->FindLocationById(LocationID::GoodHome);
  ASSERT_NE(home, nullptr);
  // The place is set in both the level manager and the game manager before the rebuild, which
  // starts the change of music.
  gm().levelManager->SetLocation(home);
  gm().SetActiveLocation(home);
  gm().RaiseRefreshGame();
  EXPECT_TRUE(sm().quiet);
  // 20 frames are a third of a second, still inside the quiet half second; 20 more make two
  // thirds, and the clip has changed.
  Frames(20);
  EXPECT_EQ(music().Clip(), "music/road_good.ogg");  // still quieting
  Frames(20);
  EXPECT_EQ(music().Clip(), "music/home.ogg");
  EXPECT_TRUE(sm().loud);
  Frames(40);
  EXPECT_FALSE(sm().loud);
  // A change where the place has no music restarts the clip that played.
  gm().levelManager->SetLocation(nullptr);
  gm().SetActiveLocation(nullptr);
  sm().ChangeMusic();
  Frames(40);
  EXPECT_EQ(music().Clip(), "music/home.ogg");
  EXPECT_TRUE(music().IsPlaying());
}

}  // namespace
}  // namespace hs
