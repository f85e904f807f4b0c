// The three sizes of the cloud behind one CloudService: the embedded SQLite file, the
// server on SQLite, the server on PostgreSQL.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "cloud/cloud_server.h"
#include "cloud/test_postgres.h"
#include "platform/outside/cloud.h"
#include "support/temp_dir.h"

namespace hs::test {

enum class Backend { Embedded, ServerSqlite, ServerPostgres };

inline std::string BackendName(const ::testing::TestParamInfo<Backend>& info) {
  switch (info.param) {
    case Backend::Embedded: return "Embedded";
    case Backend::ServerSqlite: return "ServerSqlite";
    case Backend::ServerPostgres: return "ServerPostgres";
  }
  return "?";
}

inline constexpr const char* kPassword = "correct horse battery";

class CloudBackend : public ::testing::TestWithParam<Backend> {
 protected:
  TempDir dir;
  std::unique_ptr<TestPostgres> pg;
  std::shared_ptr<CloudStore> store;      // for setting up gift codes and looking inside
  std::unique_ptr<CloudServer> server;
  std::shared_ptr<CloudService> cloud;

  void SetUp() override {
    switch (GetParam()) {
      case Backend::Embedded:
        cloud = OpenEmbeddedCloud(dir / "cloud.sqlite");
        store = OpenSqliteCloudStore(dir / "cloud.sqlite");
        return;
      case Backend::ServerSqlite:
        store = OpenSqliteCloudStore(dir / "cloud.sqlite");
        break;
      case Backend::ServerPostgres:
        pg = std::make_unique<TestPostgres>();
        if (!pg->ok()) GTEST_SKIP() << pg->skip;
        store = OpenPostgresCloudStore(pg->connection, 4);
        break;
    }
    server = std::make_unique<CloudServer>(store, CloudServerOptions{});
    ASSERT_TRUE(server->Start());
    cloud = OpenHttpCloud(server->url());
  }
  void TearDown() override {
    cloud.reset();  // closes its kept-alive connection, so the server stops at once
    if (server) server->Stop();
  }
  CloudUser LoginAs(const std::string& account) {
    auto r = cloud->Login(account, kPassword);
    EXPECT_TRUE(r.ok()) << r.error;
    return r.ok() ? *r.value : CloudUser{};
  }
};

}  // namespace hs::test
