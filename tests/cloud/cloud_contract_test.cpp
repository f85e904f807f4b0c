// What every size of the cloud must do alike, through the client the game uses.
#include <chrono>

#include "cloud/cloud_backends.h"

namespace hs::test {
namespace {

// Holds the three kinds of cloud to one behaviour, running every test here once for each backend.
// The tests act as the game does, through the CloudService client, and reach for the store behind
// it only to plant what they need, such as aged sessions and gift codes. Copy builds an upload
// whose details are fixed, so that the listing can be compared with them field by field.
GameSaveRecord Copy(const std::string& file, const std::string& name = "anna") {
  GameSaveRecord r;
  r.name = name;
  r.summary = "gem:0";
  r.modifiedAt = 1'800'000'000;
  r.playedTime = 60000;
  r.progressValue = 3;
  r.gameFile = file;
  return r;
}

TEST_P(CloudBackend, AccountsSessionsAndProfiles) {
  // There is no separate registration: the first login under a name creates the account, and later
  // ones must bring the same password.
  const CloudUser a = LoginAs("anna");
  ASSERT_FALSE(a.objectId.empty());
  const CloudUser again = LoginAs("anna");
  EXPECT_EQ(again.objectId, a.objectId);
  EXPECT_NE(again.token, a.token);
  EXPECT_FALSE(cloud->Login("anna", "wrong password!").ok());
  EXPECT_NE(LoginAs("ben").objectId, a.objectId);

  auto p = cloud->FetchProfile(a);
  ASSERT_TRUE(p.ok()) << p.error;
  EXPECT_EQ(p.value->name, "anna");
  EXPECT_FALSE(p.value->openid.empty());
  // The openid must not give away the account's object id.
  EXPECT_EQ(p.value->openid.find(a.objectId), std::string::npos);

  ASSERT_TRUE(cloud->Logout(a).ok());
  EXPECT_FALSE(cloud->FetchProfile(a).ok());      // that session is over
  EXPECT_TRUE(cloud->FetchProfile(again).ok());   // the other one is not
  // A token of the right length that was never issued, then one made of SQL: both must simply be
  // unknown.
  EXPECT_FALSE(cloud->FetchProfile(CloudUser{a.objectId, std::string(64, 'f')}).ok());
  EXPECT_FALSE(cloud->FetchProfile(CloudUser{a.objectId, "' OR '1'='1"}).ok());

  // Sessions last thirty days.
  const int64_t now = std::chrono::duration_cast<std::chrono::seconds>(
                          std::chrono::system_clock::now().time_since_epoch()).count();
  const std::string fresh(64, 'a'), stale(64, 'b');
  // The store is given the hash while the client sends the token itself, so the lookup has to hash
  // what it receives. Ages of 29 and 31 days lie a full day either side of the limit, which keeps
  // a slow run from changing the result.
  store->AddSession(Sha256Hex(fresh), a.objectId, now - 29 * 86400);
  store->AddSession(Sha256Hex(stale), a.objectId, now - 31 * 86400);
  EXPECT_TRUE(cloud->FetchProfile(CloudUser{a.objectId, fresh}).ok());
  EXPECT_FALSE(cloud->FetchProfile(CloudUser{a.objectId, stale}).ok());
}

TEST_P(CloudBackend, SavesBelongToTheirAccountOnly) {
  const CloudUser a = LoginAs("anna"), b = LoginAs("ben");
  // Escaped markup and Chinese text must come back byte for byte.
  const std::string first = "<map><string name=\"Tag\">&lt;size=25&gt;金币</string></map>";
  auto id1 = cloud->SaveGame(a, Copy(first));
  auto id2 = cloud->SaveGame(a, Copy("<map><int name=\"Gems\" value=\"7\" /></map>"));
  ASSERT_TRUE(id1.ok() && id2.ok()) << id1.error << id2.error;
  auto list = cloud->GameSaves(a);
  ASSERT_TRUE(list.ok());
  ASSERT_EQ(list.value->size(), 2u);
  EXPECT_EQ(list.value->front().id, *id1.value);  // oldest first
  EXPECT_EQ(list.value->back().id, *id2.value);
  EXPECT_EQ(list.value->front().name, "anna");
  EXPECT_EQ(list.value->front().summary, "gem:0");
  EXPECT_EQ(list.value->front().modifiedAt, 1'800'000'000);
  EXPECT_EQ(list.value->front().playedTime, 60000);
  EXPECT_EQ(list.value->front().progressValue, 3);
  EXPECT_TRUE(list.value->front().gameFile.empty());  // files are fetched one by one
  auto file = cloud->GameFile(a, *id1.value);
  ASSERT_TRUE(file.ok());
  EXPECT_EQ(*file.value, first);

  // Ben uses an id that really exists, so only ownership can stop him. Anna's delete then
  // succeeds, which shows that his attempt removed nothing.
  EXPECT_TRUE(cloud->GameSaves(b).value->empty());
  EXPECT_FALSE(cloud->GameFile(b, *id1.value).ok());
  EXPECT_FALSE(cloud->DeleteGameSave(b, *id1.value).ok());
  EXPECT_TRUE(cloud->DeleteGameSave(a, *id1.value).ok());
  EXPECT_EQ(cloud->GameSaves(a).value->size(), 1u);
  EXPECT_FALSE(cloud->GameFile(a, *id1.value).ok());
}

TEST_P(CloudBackend, UploadsAreBounded) {
  const CloudUser a = LoginAs("anna");
  EXPECT_FALSE(cloud->SaveGame(a, Copy(std::string(kMaxCloudFileBytes + 1, 'x'))).ok());
  EXPECT_FALSE(cloud->SaveGame(a, Copy("")).ok());
  // A name that is too long is cut, not refused: three times the limit goes in and exactly the
  // limit comes back.
  const std::string longName(3 * kMaxCloudFieldBytes, 'n');
  ASSERT_TRUE(cloud->SaveGame(a, Copy("<map />", longName)).ok());
  // The spaces and the seven characters of the tag come to 93 bytes under the limit. The list then
  // holds two entries, so the refused uploads left nothing behind.
  EXPECT_TRUE(cloud->SaveGame(a, Copy(std::string(kMaxCloudFileBytes - 100, ' ') + "<map />")).ok());
  auto list = cloud->GameSaves(a);
  ASSERT_EQ(list.value->size(), 2u);
  EXPECT_EQ(list.value->front().name, std::string(kMaxCloudFieldBytes, 'n'));
}

TEST_P(CloudBackend, GiftCodeIsTakenOnce) {
  store->PutCode("SPRING-2027", "003");
  auto found = cloud->FindCode("SPRING-2027");
  ASSERT_TRUE(found.ok()) << found.error;
  EXPECT_EQ(found.value->value_or(""), "003");
  // Only the first delete reports true, which is how a caller learns that the code was still there
  // to take.
  EXPECT_TRUE(*cloud->DeleteCode("SPRING-2027").value);
  EXPECT_FALSE(*cloud->DeleteCode("SPRING-2027").value);
  EXPECT_FALSE(cloud->FindCode("SPRING-2027").value->has_value());
  // A code that does not exist is an answer, not an error: the call succeeds with an empty
  // optional, even for text that means something in a path, in SQL or in percent-encoding.
  for (const char* odd : {"NOPE", "", "a/../b", "' OR 1=1 --", "x%00y"}) {
    auto r = cloud->FindCode(odd);
    ASSERT_TRUE(r.ok()) << odd;
    EXPECT_FALSE(r.value->has_value()) << odd;
  }
}

// BackendName supplies the last part of each test's name, as in
// Sizes/CloudBackend.GiftCodeIsTakenOnce/Embedded.
INSTANTIATE_TEST_SUITE_P(Sizes, CloudBackend,
                         ::testing::Values(Backend::Embedded, Backend::ServerSqlite, Backend::ServerPostgres),
                         BackendName);

}  // namespace
}  // namespace hs::test
