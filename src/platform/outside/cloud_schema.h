// The cloud's one schema, as numbered migrations applied in order. Each store keeps the
// versions it applied in `schema_migrations` and applies the missing ones at open.
#pragma once
#include <array>

namespace hs::cloud_schema {

struct Migration {
  int version;
  const char* sqlite;    // statements separated by ';'
  const char* postgres;
};

inline constexpr std::array<Migration, 3> kMigrations{{
    {1,
     "CREATE TABLE accounts(object_id TEXT PRIMARY KEY, name TEXT NOT NULL UNIQUE, password_hash TEXT NOT NULL);"
     "CREATE TABLE sessions(token_hash TEXT PRIMARY KEY, object_id TEXT NOT NULL, created_at BIGINT NOT NULL);"
     "CREATE TABLE game_saves(id INTEGER PRIMARY KEY AUTOINCREMENT, owner TEXT NOT NULL, name TEXT NOT NULL,"
     " summary TEXT NOT NULL, modified_at BIGINT NOT NULL, played_time BIGINT NOT NULL,"
     " progress_value INTEGER NOT NULL, game_file TEXT NOT NULL);"
     "CREATE TABLE cdkay(object_id TEXT PRIMARY KEY, item_id TEXT NOT NULL)",
     "CREATE TABLE accounts(object_id TEXT PRIMARY KEY, name TEXT NOT NULL UNIQUE, password_hash TEXT NOT NULL);"
     "CREATE TABLE sessions(token_hash TEXT PRIMARY KEY, object_id TEXT NOT NULL, created_at BIGINT NOT NULL);"
     "CREATE TABLE game_saves(id BIGSERIAL PRIMARY KEY, owner TEXT NOT NULL, name TEXT NOT NULL,"
     " summary TEXT NOT NULL, modified_at BIGINT NOT NULL, played_time BIGINT NOT NULL,"
     " progress_value INTEGER NOT NULL, game_file TEXT NOT NULL);"
     "CREATE TABLE cdkay(object_id TEXT PRIMARY KEY, item_id TEXT NOT NULL)"},
    // Listing one account's saves is the common query.
    {2, "CREATE INDEX game_saves_owner ON game_saves(owner, id)",
     "CREATE INDEX game_saves_owner ON game_saves(owner, id)"},
    // Sessions run out; logins clear the old ones.
    {3, "CREATE INDEX sessions_created ON sessions(created_at)", "CREATE INDEX sessions_created ON sessions(created_at)"},
}};

inline constexpr int kLatestVersion = kMigrations.back().version;

}  // namespace hs::cloud_schema
