// The cloud server itself: what it keeps, two servers on one database, the start screen
// against it, a server that dies under an upload, and a short load run.
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <sqlite3.h>
#include <thread>

#include "account/start_fixture.h"
#include "cloud/cloud_backends.h"
#include "cloud/cloud_load.h"
#include "platform/outside/cloud_schema.h"

namespace hs::test {
namespace {

// Tests the server where the shared contract does not reach. Some tests start CloudServer inside
// the test process and look at it through HTTP clients or straight in its database; one forks the
// real server program, because it has to be killed. The start screen tests write the server's
// address into the game's settings before the game starts, then press the same buttons a player
// would. ReadAll returns a whole file as bytes, or an empty string if it cannot be opened.
std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(CloudServer, KeepsTokensAndPasswordsOnlyAsHashes) {
  TempDir dir;
  std::shared_ptr<CloudStore> store = OpenSqliteCloudStore(dir / "cloud.sqlite");
  CloudServer server(store, {});
  ASSERT_TRUE(server.Start());
  auto cloud = OpenHttpCloud(server.url());
  auto user = cloud->Login("anna", kPassword);
  ASSERT_TRUE(user.ok()) << user.error;
  EXPECT_FALSE(cloud->Login("short", "1234567").ok());  // the server wants a real password
  // Client, server and the test's own store handle are let go before the database file is opened
  // directly.
  cloud.reset();
  server.Stop();
  store.reset();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir / "cloud.sqlite").c_str(), &db), SQLITE_OK);
  std::string all;
  for (const char* sql : {"SELECT token_hash || object_id FROM sessions", "SELECT password_hash FROM accounts"}) {
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, sql, -1, &st, nullptr), SQLITE_OK);
    while (sqlite3_step(st) == SQLITE_ROW) all += reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    // A statement left open would make sqlite3_close refuse with a busy error.
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  // Finding the hash proves that the session row was really read; without that, the missing token
  // below would prove nothing. The pbkdf2 prefix does the same for the password row.
  EXPECT_NE(all.find(Sha256Hex(user.value->token)), std::string::npos);
  EXPECT_EQ(all.find(user.value->token), std::string::npos);
  EXPECT_EQ(all.find(kPassword), std::string::npos);
  EXPECT_NE(all.find("pbkdf2-sha256$"), std::string::npos);
}

TEST(CloudServer, TwoServersOnOnePostgresServeOneAccount) {
  TestPostgres pg;
  if (!pg.ok()) GTEST_SKIP() << pg.skip;
  std::shared_ptr<CloudStore> s1, s2;
  // Both start at once: the migrations run once, under their lock.
  std::thread other([&] { s2 = OpenPostgresCloudStore(pg.connection, 2); });
  s1 = OpenPostgresCloudStore(pg.connection, 2);
  // The other thread writes s2, so it must not be touched before this join.
  other.join();
  EXPECT_EQ(s1->SchemaVersion(), cloud_schema::kLatestVersion);
  CloudServer a(s1, {}), b(s2, {});
  ASSERT_TRUE(a.Start() && b.Start());
  auto viaA = OpenHttpCloud(a.url()), viaB = OpenHttpCloud(b.url());
  // The first login creates the account through one server and the second finds it through the
  // other. Equal ids show that accounts live in the database, not in a server.
  auto userA = viaA->Login("anna", kPassword);
  auto userB = viaB->Login("anna", kPassword);
  ASSERT_TRUE(userA.ok() && userB.ok());
  EXPECT_EQ(userA.value->objectId, userB.value->objectId);
  GameSaveRecord r;
  r.name = "anna";
  r.gameFile = "<map><int name=\"Gems\" value=\"42\" /></map>";
  ASSERT_TRUE(viaA->SaveGame(*userA.value, r).ok());
  auto list = viaB->GameSaves(*userB.value);
  ASSERT_TRUE(list.ok());
  ASSERT_EQ(list.value->size(), 1u);
  // Read with the session that server B issued, so both the file and its owner have to be found
  // across servers.
  EXPECT_EQ(*viaB->GameFile(*userB.value, list.value->back().id).value, r.gameFile);
  viaA.reset();
  viaB.reset();
}

// The start screen, pointed at a server by its setting: login, upload, restore.
class StartScreenOnServer : public StartFixture, public ::testing::WithParamInterface<Backend> {
 protected:
  // Declared before the server, so it is destroyed after it and the database outlives its user. It
  // stays null for SQLite.
  std::unique_ptr<TestPostgres> pg;
  std::unique_ptr<CloudServer> server;
  void SetUp() override {
    std::shared_ptr<CloudStore> store;
    if (GetParam() == Backend::ServerPostgres) {
      pg = std::make_unique<TestPostgres>();
      if (!pg->ok()) GTEST_SKIP() << pg->skip;
      store = OpenPostgresCloudStore(pg->connection, 2);
    } else {
      store = OpenSqliteCloudStore(dir / "server.sqlite");
    }
    server = std::make_unique<CloudServer>(store, CloudServerOptions{});
    ASSERT_TRUE(server->Start());
    // Has to follow Start, since the address is known only once the server is listening.
    Settings({{"cloudUrl", server->url()}, {"account", "anna"}, {"password", kPassword}});
  }
  void TearDown() override {
    // The game goes first, while the server it talks to is still there. After a skipped SetUp
    // googletest still calls this function, hence the null check on the server.
    CloseGame();
    if (server) server->Stop();
  }
};

TEST_P(StartScreenOnServer, UploadThenRestoreOnAnotherInstallation) {
  using namespace start_paths;
  // Written into the save before the game starts, so the start screen finds them as an earlier
  // session's values.
  Prefill([](PreferenceStore& s) {
    s.SetInt("Gems", 321);
    s.SetInt("dollar", 5);
  });
  ReachStartScreen();
  EXPECT_EQ(TextAt(kUserName), "用户名:anna");
  ASSERT_TRUE(Press(kUpload));
  ASSERT_TRUE(Settled());
  EXPECT_FALSE(Visible(kUpload));
  EXPECT_EQ(TextAt(kCloudSummary), "等级:0,轮回:0,关卡:0,果冻:5\n钻石:0\n金币:0\n铁矿:0\n红钻:0");
  // A second installation of the same account: a fresh save, then the restore.
  CloseGame();
  // Removed only after the game is closed, so that nothing the game writes on closing can bring
  // the old save back.
  std::filesystem::remove(SavePath());
  // A different number of gems and no dollar at all: 321 and 5 can then only have come from the
  // cloud.
  Prefill([](PreferenceStore& s) { s.SetInt("Gems", 1); });
  ReachStartScreen();
  ASSERT_TRUE(Press(kDownload));
  ASSERT_TRUE(Settled());
  EXPECT_EQ(game->store().GetInt("Gems"), 321);
  EXPECT_EQ(game->store().GetInt("dollar"), 5);
}

INSTANTIATE_TEST_SUITE_P(Servers, StartScreenOnServer, ::testing::Values(Backend::ServerSqlite, Backend::ServerPostgres),
                         BackendName);

// Kills the server process just as the upload goes out.
class KillingCloud : public CloudService {
 public:
  // Wraps the real client and passes every call on unchanged except SaveGame. The process id
  // belongs to a child of this test process, which waitpid requires.
  KillingCloud(std::shared_ptr<CloudService> inner, pid_t server) : inner_(std::move(inner)), server_(server) {}
  CloudResult<CloudUser> Login(const std::string& a, const std::string& p) override { return inner_->Login(a, p); }
  CloudResult<CloudDone> Logout(const CloudUser& u) override { return inner_->Logout(u); }
  CloudResult<CloudProfile> FetchProfile(const CloudUser& u) override { return inner_->FetchProfile(u); }
  // Waiting after the kill makes sure the process is gone, and its port closed, before the upload
  // is sent. Without it the dying server might still answer. It also collects the child, so no
  // zombie is left.
  CloudResult<int64_t> SaveGame(const CloudUser& u, const GameSaveRecord& r) override {
    ::kill(server_, SIGKILL);
    ::waitpid(server_, nullptr, 0);
    return inner_->SaveGame(u, r);
  }
  CloudResult<std::vector<GameSaveRecord>> GameSaves(const CloudUser& u) override { return inner_->GameSaves(u); }
  CloudResult<std::string> GameFile(const CloudUser& u, int64_t id) override { return inner_->GameFile(u, id); }
  CloudResult<CloudDone> DeleteGameSave(const CloudUser& u, int64_t id) override { return inner_->DeleteGameSave(u, id); }
  CloudResult<std::optional<std::string>> FindCode(const std::string& c) override { return inner_->FindCode(c); }
  CloudResult<bool> DeleteCode(const std::string& c) override { return inner_->DeleteCode(c); }

 private:
  std::shared_ptr<CloudService> inner_;
  pid_t server_;
};

TEST_F(StartFixture, ServerKilledAtAnUploadLeavesTheLocalSaveIntact) {
  using namespace start_paths;
  const auto portFile = dir / "port";
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  // In the child, exec replaces the copied test program with the server. If that fails, _exit
  // leaves at once with 127, so the copy neither runs on into the other tests nor runs the
  // parent's exit handlers.
  if (pid == 0) {
    const std::string db = (dir / "server.sqlite").string(), pf = portFile.string();
    ::execl(HS_CLOUD_EXE, HS_CLOUD_EXE, "--sqlite", db.c_str(), "--port-file", pf.c_str(), "--threads", "4",
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // The port file is the sign that the server is up. Up to 500 waits of 10 ms give it about five
  // seconds.
  for (int i = 0; i < 500 && !std::filesystem::exists(portFile); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(std::filesystem::exists(portFile)) << "the server did not start";
  const std::string url = "http://127.0.0.1:" + std::to_string(std::stoi(ReadAll(portFile)));
  Settings({{"cloudUrl", url}, {"account", "anna"}, {"password", kPassword}});
  Prefill([](PreferenceStore& s) {
    s.SetInt("Gems", 500);
    s.SetString("GoodGold", "12.5");
  });
  ReachStartScreen();
  // Wrapped only once the start screen is up, so everything before it reached a living server. The
  // old client is copied into the wrapper before the assignment replaces it.
  tap().services->cloud = std::make_shared<KillingCloud>(tap().services->cloud, pid);
  ASSERT_TRUE(Press(kUpload));
  ASSERT_TRUE(Settled());
  EXPECT_FALSE(Visible(kUpload));  // hidden until the next start, as after any failed upload
  EXPECT_EQ(game->store().GetString("UPLOAD_NEXT_TIME"), "");
  // A second store reads the file afresh, so these checks are about what is on disk and not what
  // the running game holds in memory.
  PreferenceStore onDisk(SavePath());
  EXPECT_EQ(onDisk.Load().outcome, LoadOutcome::Loaded);
  EXPECT_EQ(onDisk.GetInt("Gems"), 500);
  EXPECT_EQ(onDisk.GetString("GoodGold"), "12.5");
  EXPECT_EQ(onDisk.GetString("UPLOAD_NEXT_TIME"), "");
}

TEST(CloudLoad, TwoHundredClientsOnLoopbackLoseAndMixNothing) {
  TempDir dir;
  std::shared_ptr<CloudStore> store = OpenSqliteCloudStore(dir / "cloud.sqlite");
  CloudServerOptions o;
  // More threads than the 200 clients, so clients that keep their connections open cannot use them
  // all up.
  o.threads = 256;
  CloudServer server(store, o);
  ASSERT_TRUE(server.Start());
  CloudLoadOptions lo;
  lo.url = server.url();
  lo.clients = 200;
  lo.seconds = 10;
  lo.run = "ci";
  const CloudLoadReport r = RunCloudLoad(lo);
  server.Stop();
  // Checked first, because the counters mean nothing for a run that was refused.
  ASSERT_FALSE(r.refused) << r.error;
  std::printf("load: %s\n", r.Json().c_str());
  // More than 200 uploads means that on average each client got beyond its first.
  EXPECT_GT(r.uploads, 200u);
  EXPECT_EQ(r.lost, 0u);
  EXPECT_EQ(r.mixed, 0u);
  // Failures must stay under one in a hundred: with 5000 requests, 49 pass and 50 do not.
  // Multiplying avoids the rounding of an integer division.
  EXPECT_LT(r.failures * 100, r.requests);  // a stray dropped connection, no more

  // The same load aimed at an address that is not loopback has to be refused.
  CloudLoadOptions away = lo;
  away.url = "http://10.0.0.1:8787";
  EXPECT_TRUE(RunCloudLoad(away).refused);
}

}  // namespace
}  // namespace hs::test
