// The account side of the start screen against the embedded cloud: login and profile,
// admission, upload and restore with their cool-downs, the summary, delete, gift codes.
#include "account/cloud_restore.h"
#include "start_fixture.h"

namespace hs::test {
namespace {

using namespace start_paths;

// Counts the calls that reach the cloud.
class CountingCloud : public CloudService {
 public:
  // Every call is passed on to the wrapped service unchanged. SaveGame and GameFile are counted
  // before they are forwarded, so an attempt that fails counts as well.
  explicit CountingCloud(std::shared_ptr<CloudService> inner) : inner_(std::move(inner)) {}
  // Atomic because cloud calls run on the worker's thread while the test reads the counts on its
  // own.
  std::atomic<int> fileFetches{0}, saves{0};
  CloudResult<CloudUser> Login(const std::string& a, const std::string& p) override { return inner_->Login(a, p); }
  CloudResult<CloudDone> Logout(const CloudUser& u) override { return inner_->Logout(u); }
  CloudResult<CloudProfile> FetchProfile(const CloudUser& u) override { return inner_->FetchProfile(u); }
  CloudResult<int64_t> SaveGame(const CloudUser& u, const GameSaveRecord& r) override {
    ++saves;
    return inner_->SaveGame(u, r);
  }
  CloudResult<std::vector<GameSaveRecord>> GameSaves(const CloudUser& u) override { return inner_->GameSaves(u); }
  CloudResult<std::string> GameFile(const CloudUser& u, int64_t id) override {
    ++fileFetches;
    return inner_->GameFile(u, id);
  }
  CloudResult<CloudDone> DeleteGameSave(const CloudUser& u, int64_t id) override { return inner_->DeleteGameSave(u, id); }
  CloudResult<std::optional<std::string>> FindCode(const std::string& c) override { return inner_->FindCode(c); }
  CloudResult<bool> DeleteCode(const std::string& c) override { return inner_->DeleteCode(c); }

 private:
  // Shared ownership keeps the wrapped service alive after CountCalls has put the counter in its
  // place.
  std::shared_ptr<CloudService> inner_;
};

class Taptap : public StartFixture {
 protected:
  // Puts a cloud copy (`xml`) into the account "player" of the embedded cloud.
  void CloudCopy(const std::string& xml, const std::string& account = "player") {
    // This is a second service on the database file the game's embedded cloud uses. Tests call it
    // before the start screen is reached, so that the copy is already there when the game logs in.
    auto cloud = OpenEmbeddedCloud(dir / "cloud.sqlite");
    auto user = cloud->Login(account, "");
    ASSERT_TRUE(user.ok()) << user.error;
    GameSaveRecord r;
    r.name = account;
    r.gameFile = xml;
    ASSERT_TRUE(cloud->SaveGame(*user.value, r).ok());
  }
  // Needs a running game, since it swaps the service inside the account component. Calls made
  // before the swap are not counted, and the returned pointer is the same object the game now
  // uses.
  std::shared_ptr<CountingCloud> CountCalls() {
    auto counting = std::make_shared<CountingCloud>(tap().services->cloud);
    tap().services->cloud = counting;
    return counting;
  }
};

TEST_F(Taptap, LoginShowsTheProfileAndTheAdmissionShowsStart) {
  ReachStartScreen();
  EXPECT_EQ(TextAt(kUserName), "用户名:player");
  EXPECT_TRUE(Visible(kHeadIcon));
  EXPECT_TRUE(Visible(kLogout));
  EXPECT_FALSE(Visible(kLogin));
  EXPECT_EQ(TextAt(kVersion), "V" + game->content().build.versionNumber);
  EXPECT_TRUE(tap().kit()->inGame());
  // Nothing has been uploaded to this fresh account, so the summary is the text for no copy.
  EXPECT_EQ(TextAt(kCloudSummary), "没有云存档");
  ASSERT_TRUE(Press(kLogout));
  EXPECT_TRUE(Visible(kLogin));
  EXPECT_FALSE(Visible(kStart));
  EXPECT_FALSE(Visible(kLogout));
  ASSERT_TRUE(Press(kLogin));
  // Logging out took the start button away, so a new login has to pass the admission again before
  // it returns.
  ASSERT_TRUE(Until([&] { return Visible(kStart); }));
  EXPECT_EQ(TextAt(kUserName), "用户名:player");
}

TEST_F(Taptap, UnreachableCloudLeavesTheLoginToPressAgain) {
  Settings({{"cloudUrl", "http://127.0.0.1:9"}, {"password", "whatever-long"}});  // nothing listens there
  Open("load");
  ASSERT_TRUE(Settled());
  EXPECT_TRUE(Visible(kLogin));
  EXPECT_FALSE(Visible(kStart));
  EXPECT_FALSE(Visible(kLogout));
  EXPECT_EQ(TextAt(kCloudSummary), "没有云存档");
  // A second press shows that the failed login left the button working and no call hanging.
  ASSERT_TRUE(Press(kLogin));
  ASSERT_TRUE(Settled());
  EXPECT_TRUE(Visible(kLogin));
  EXPECT_FALSE(tap().currentUser.has_value());
}

TEST_F(Taptap, AntiAddictionAnswers) {
  struct Case {
    const char* answer;
    // Which of kStart, kRealName and kNoNetwork should show. For 1000 and 1030 it is none of the
    // three.
    bool start, realName, noNetwork;
  } cases[] = {{"500", true, false, false},  {"1095", true, false, false}, {"1000", false, false, false},
               {"1030", false, false, false}, {"9002", false, true, false}, {"fail", false, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    Settings({{"antiAddiction", c.answer}});
    Open("load");
    // The count of pending calls can be 0 before the kit has started, so the wait also asks for a
    // first startup. The kit itself is tested for null because the wait begins right after
    // opening.
    ASSERT_TRUE(Until([&] { return tap().kit() && tap().kit()->startups() >= 1 && tap().pendingCalls() == 0; }));
    game->RunFor(0.1);
    EXPECT_EQ(Visible(kStart), c.start);
    EXPECT_EQ(Visible(kRealName), c.realName);
    EXPECT_EQ(Visible(kNoNetwork), c.noNetwork);
  }
}

TEST_F(Taptap, UploadButtonFollowsItsCoolDown) {
  // A time that has passed no longer holds the button back, so -60 behaves like no upload at all.
  // For the others, 5400 seconds are 1 hour 30 minutes and 129600 seconds are 36 hours 0 minutes.
  struct Case {
    int64_t offset;  // seconds from now; 0 = never uploaded
    bool shown;
    const char* text;
  } cases[] = {{0, true, ""}, {-60, true, ""}, {5400, false, "1小时30分钟后刷新"}, {129600, false, "36小时00分钟后刷新"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    // Whole seconds since the epoch, the unit in which the save keeps the end of a cool-down as
    // text.
    const int64_t now = std::chrono::duration_cast<std::chrono::seconds>(TestClockStart().time_since_epoch()).count();
    Prefill([&](PreferenceStore& s) { s.SetString("UPLOAD_NEXT_TIME", c.offset ? std::to_string(now + c.offset) : ""); });
    ReachStartScreen();
    EXPECT_EQ(Visible(kUpload), c.shown);
    EXPECT_EQ(TextAt(kUploadTime), c.text);
  }
  // Hours are not folded into days: 172800 / 3600 gives 48. Below, 59 seconds show as 0 minutes
  // because the remainder is cut off, and minutes take two digits while hours are not padded.
  EXPECT_EQ(taptap_manager::ToDataTimeText(172800), "48小时00分钟后刷新");
  EXPECT_EQ(taptap_manager::ToDataTimeText(59), "0小时00分钟后刷新");
}

TEST_F(Taptap, UploadThenRestoreBringsBackIntegersAndTextsOnly) {
  // One key of each stored type, so that the restore below can show which types come back.
  Prefill([](PreferenceStore& s) {
    s.SetInt("Gems", 250);
    s.SetInt("dollar", 7);
    s.SetString("GoodGold", "1234.5");
    s.SetFloat("CurrentTime", 12.5f);
  });
  ReachStartScreen();
  ASSERT_TRUE(Press(kUpload));
  ASSERT_TRUE(Settled());
  EXPECT_FALSE(Visible(kUpload));
  EXPECT_EQ(TextAt(kUploadTime), "36小时00分钟后刷新");
  // The save holds the moment the cool-down ends, not the time left; the text on the screen is
  // worked out from the difference.
  EXPECT_EQ(game->store().GetString("UPLOAD_NEXT_TIME"), std::to_string(Now() + taptap_manager::kUploadCoolDown));
  // The copy made by this game: zeros everywhere but the advert points.
  EXPECT_EQ(TextAt(kCloudSummary), "等级:0,轮回:0,关卡:0,果冻:7\n钻石:0\n金币:0\n铁矿:0\n红钻:0");
  EXPECT_TRUE(Visible(kCloudCopy));
  EXPECT_FALSE(Visible(kNoCloudCopy));

  // Play on locally, then take the cloud copy back.
  PreferenceStore& s = game->store();
  // Each value now differs from the uploaded one, so the checks after the restore can tell a value
  // taken from the cloud from one left alone.
  s.SetInt("Gems", 999);
  s.SetString("GoodGold", "5");
  s.SetFloat("CurrentTime", 3.0f);
  s.SetString("UPLOAD_NEXT_TIME", "42");
  ASSERT_TRUE(Press(kDownload));
  ASSERT_TRUE(Settled());
  EXPECT_EQ(s.GetInt("Gems"), 250);
  EXPECT_EQ(s.GetString("GoodGold"), "1234.5");
  EXPECT_FLOAT_EQ(s.GetFloat("CurrentTime"), 3.0f);    // floats are not restored
  EXPECT_EQ(s.GetString("UPLOAD_NEXT_TIME"), "42");     // nor the cool-downs
  EXPECT_EQ(s.GetString("DOWNLOAD_NEXT_TIME"), std::to_string(Now() + taptap_manager::kRestoreCoolDown));
  EXPECT_FALSE(Visible(kDownload));
  EXPECT_EQ(TextAt(kDownloadTime), "48小时00分钟后刷新");
  {
    // A second store reads the file itself, which shows that the restore reached the disk and not
    // only the running game's memory.
    PreferenceStore onDisk(SavePath());
    onDisk.Load();
    EXPECT_EQ(onDisk.GetInt("Gems"), 250);
  }

  // One confirmed press brings the save from before the restore back.
  ASSERT_TRUE(Visible(kRestorePoint));
  ASSERT_TRUE(Press(kRestorePoint));
  ASSERT_TRUE(Visible(kRestoreConfirm));
  ASSERT_TRUE(Press(kRestoreNo));
  EXPECT_EQ(s.GetInt("Gems"), 250);
  // Answering no left both the restored values and the restore point in place, so the question can
  // be asked again; answering yes uses the point up.
  ASSERT_TRUE(Press(kRestorePoint));
  ASSERT_TRUE(Press(kRestoreYes));
  // 999 is the value played to locally after the upload, so the whole state from just before the
  // restore is back, not the uploaded one.
  EXPECT_EQ(s.GetInt("Gems"), 999);
  EXPECT_EQ(s.GetString("GoodGold"), "5");
  EXPECT_FALSE(Visible(kRestorePoint));
  EXPECT_TRUE(Visible(kDownload));  // the restore's cool-down went with it
}

TEST_F(Taptap, TwoPressesWithinTheGapStartOneRestore) {
  CloudCopy("<map><int name=\"Gems\" value=\"5\" /></map>");
  ReachStartScreen();
  // Installed only after the start screen has settled, so the calls of the login stay out of the
  // count.
  auto calls = CountCalls();
  const int before = calls->fileFetches;
  // Called directly and not through the button, so only the method's own time gap can hold the
  // second call back.
  tap().get_current_user_gamesaves();
  game->RunFor(0.2);
  tap().get_current_user_gamesaves();  // 0.2 s later: ignored
  ASSERT_TRUE(Settled());
  EXPECT_EQ(calls->fileFetches - before, 1);
  // The third call comes at least 0.6 seconds after the first and 0.4 after the ignored one. It
  // fetches the file again although a restore has just been made, so the long cool-down does not
  // stop a direct call.
  game->RunFor(0.4);
  tap().get_current_user_gamesaves();  // past the gap: a second restore
  ASSERT_TRUE(Settled());
  EXPECT_EQ(calls->fileFetches - before, 2);
}

TEST_F(Taptap, RefusedCloudFilesWriteNothing) {
  const std::string good = "<map><int name=\"Gems\" value=\"5\" /><string name=\"T\">x</string></map>";
  // The first file is cut in half and the second is not XML. The third holds a well-formed map
  // that never uses the declared entity, so the document type alone is enough to refuse it.
  for (const std::string& bad : {good.substr(0, good.size() / 2), std::string("\x01\x02 garbage"),
                                 std::string("<!DOCTYPE map [<!ENTITY a \"aaaa\">]><map><int name=\"Gems\" value=\"5\" /></map>")}) {
    SCOPED_TRACE(bad);
    // Without a new database the copy from the round before would still be in the account.
    std::filesystem::remove_all(dir / "cloud.sqlite");
    std::filesystem::remove(SavePath());
    Prefill([](PreferenceStore& s) { s.SetInt("Gems", 77); });
    CloudCopy(bad);
    ReachStartScreen();
    // Taken after the start screen is up, so keys the game writes while starting are on both sides
    // of the comparison.
    const std::string before = game->store().ToXml();
    ASSERT_TRUE(Press(kDownload));
    ASSERT_TRUE(Settled());
    EXPECT_EQ(game->store().ToXml(), before);  // not even the cool-down
    EXPECT_TRUE(Visible(kDataWrong));
    EXPECT_TRUE(Visible(kDownload));
    // A restore point belongs to a restore that changed something, and here nothing was written.
    EXPECT_FALSE(tap().HasRestorePoint());
  }
}

TEST_F(Taptap, ImplausibleGemsStopTheRestoreAndBlockTheStart) {
  // The order matters: A stands before the gem count and B after it, which shows where the writing
  // stops.
  CloudCopy("<map><int name=\"A\" value=\"1\" /><int name=\"Gems\" value=\"5000000\" /><int name=\"B\" value=\"2\" /></map>");
  ReachStartScreen();
  ASSERT_TRUE(Press(kDownload));
  ASSERT_TRUE(Settled());
  EXPECT_EQ(game->store().GetInt("A"), 1);  // written before the check stays written
  EXPECT_FALSE(game->store().HasKey("B"));
  EXPECT_NE(game->store().GetInt("Gems"), 5000000);
  EXPECT_TRUE(Visible(kDataWrong));
  ASSERT_TRUE(Press(kDataWrongOk));
  EXPECT_FALSE(Visible(kDataWrong));

  // A save that already holds too many gems cannot start the game.
  CloseGame();
  // The running game is closed first because Prefill writes to the same save file.
  Prefill([](PreferenceStore& s) { s.SetInt("Gems", 2'000'000); });
  // ReachStartScreen would fail here, as it waits for the start button that this save keeps
  // hidden.
  Open("load");
  game->RunFor(0.5);
  EXPECT_TRUE(Visible(kDataWrongQuit));
  EXPECT_FALSE(Visible(kStart));
  ASSERT_TRUE(Press(kDataWrongQuitButton));
  EXPECT_TRUE(game->engine().QuitRequested());
}

TEST_F(Taptap, DeleteEmptiesTheCloud) {
  CloudCopy("<map><int name=\"dollar\" value=\"3\" /></map>");
  ReachStartScreen();
  EXPECT_EQ(TextAt(kCloudSummary).find("果冻:3"), TextAt(kCloudSummary).find("果冻:"));
  ASSERT_TRUE(Press(kDelete));
  ASSERT_TRUE(Settled());
  EXPECT_EQ(TextAt(kCloudSummary), "没有云存档");
  EXPECT_FALSE(Visible(kCloudCopy));
  // Reads the stored saves through a service of its own, so the deletion is proved in the database
  // and not just on the screen.
  auto cloud = OpenEmbeddedCloud(dir / "cloud.sqlite");
  auto user = cloud->Login("player", "");
  EXPECT_TRUE(cloud->GameSaves(*user.value).value->empty());
}

TEST_F(Taptap, CloudGiftCodeWorksOnceForAllAccounts) {
  // The code goes straight into the cloud's database; 003 is the id handed to the callback when
  // the code is accepted.
  OpenSqliteCloudStore(dir / "cloud.sqlite")->PutCode("SPRING-2027", "003");
  std::vector<std::string> granted;
  for (const char* account : {"anna", "ben"}) {
    // Reaching the start screen closes the old game and opens a new one, which logs in with this
    // account on the same cloud.
    Settings({{"account", account}});
    ReachStartScreen();
    tap().handle_cloud_storage_cdkey("SPRING-2027", [&](const std::string& id) { granted.push_back(id); });
    // The question mark would show up in the list if an unknown code were ever granted.
    tap().handle_cloud_storage_cdkey("NO-SUCH-CODE", [&](const std::string& id) { granted.push_back("?" + id); });
    ASSERT_TRUE(Settled());
  }
  // The first account uses the code up, so the second adds nothing.
  EXPECT_EQ(granted, std::vector<std::string>{"003"});
}

}  // namespace
}  // namespace hs::test
