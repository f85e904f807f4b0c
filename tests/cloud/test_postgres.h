// A PostgreSQL server of the test's own: a fresh cluster in a temporary folder, on a free
// loopback port, with a random password, stopped and removed at the end. PostgreSQL
// refuses to run as root, so under root the cluster belongs to the "postgres" user the
// Debian package makes, and runs as that user.
#pragma once
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/outside/cloud.h"

namespace hs::test {

// Sets up and starts a throwaway database server in its constructor and takes it down in its
// destructor. The constructor works through finding the programs, making a folder, creating the
// cluster and starting it, and returns early when a step fails. Only a server that has started
// makes ok() true, so callers check that first, skip their test with the text in skip if it is
// false, and otherwise connect with connection. Copying is forbidden because two owners would stop
// the same server and delete the same folder.
class TestPostgres {
 public:
  TestPostgres() {
    const std::filesystem::path bin = FindBin();
    if (bin.empty()) {
      skip = "PostgreSQL is not installed (deps.txt lists it; ./test installs it)";
      return;
    }
    static int counter = 0;
    // The process id keeps parallel test programs apart, the counter several servers within one. A
    // folder left by an earlier process with the same id is cleared first.
    dir_ = std::filesystem::temp_directory_path() /
           ("hs-pg-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    std::string as;
    if (::geteuid() == 0) {
      const passwd* pw = ::getpwnam("postgres");
      if (!pw) {
        skip = "running as root and there is no postgres user";
        return;
      }
      // Under root the commands run as postgres, which must be able to create the cluster inside
      // this folder.
      if (::chown(dir_.c_str(), pw->pw_uid, pw->pw_gid) != 0) {
        skip = "the cluster folder cannot be given to the postgres user";
        return;
      }
      as = "runuser -u postgres -- ";
    }
    password_ = RandomHex(16);
    const auto pwfile = dir_ / "pw";
    std::ofstream(pwfile) << password_ << "\n";
    if (!as.empty()) {
      const passwd* pw = ::getpwnam("postgres");
      if (::chown(pwfile.c_str(), pw->pw_uid, pw->pw_gid) != 0) return;
    }
    const std::string data = (dir_ / "data").string();
    if (Shell(as + "'" + (bin / "initdb").string() + "' -D '" + data + "' -U postgres -A scram-sha-256 --pwfile='" +
              pwfile.string() + "' -E UTF8 --locale=C -N") != 0) {
      skip = "initdb failed";
      return;
    }
    // Only initdb needs the password in a file.
    std::filesystem::remove(pwfile);
    port_ = FreePort();
    // The data is thrown away afterwards, so surviving a crash is traded for speed. The socket
    // goes into the cluster's own folder.
    const std::string opts = "-c listen_addresses=127.0.0.1 -p " + std::to_string(port_) + " -k '" + dir_.string() +
                             "' -c fsync=off -c synchronous_commit=off -c full_page_writes=off";
    // Kept as a member because the destructor stops the server with the same user and data folder.
    ctl_ = as + "'" + (bin / "pg_ctl").string() + "' -D '" + data + "'";
    // The options sit in double quotes, so their inner single quotes reach pg_ctl intact.
    if (Shell(ctl_ + " -l '" + (dir_ / "log").string() + "' -w -t 30 -o \"" + opts + "\" start") != 0) {
      skip = "the PostgreSQL server did not start";
      return;
    }
    started_ = true;
    connection = "host=127.0.0.1 port=" + std::to_string(port_) + " user=postgres dbname=postgres password=" + password_;
  }
  ~TestPostgres() {
    if (started_) Shell(ctl_ + " -m immediate -w stop");
    // With an error code, a failed removal cannot throw out of the destructor.
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }
  TestPostgres(const TestPostgres&) = delete;
  TestPostgres& operator=(const TestPostgres&) = delete;

  bool ok() const { return started_; }
  std::string connection;
  std::string skip;

 private:
  // Gives the command's exit code, or -1 if it did not exit normally.
  static int Shell(const std::string& cmd) {
    const int status = std::system((cmd + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  static std::filesystem::path FindBin() {
    std::error_code ec;
    const std::filesystem::path root = "/usr/lib/postgresql";
    if (!std::filesystem::exists(root, ec)) return {};
    std::filesystem::path best;
    for (const auto& e : std::filesystem::directory_iterator(root, ec))
      if (std::filesystem::exists(e.path() / "bin" / "pg_ctl")) best = std::max(best, e.path() / "bin");
    return best;
  }
  // Binding to port 0 lets the system choose a free port, which getsockname reads back. The socket
  // is closed so that the server can take the port.
  static int FreePort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t n = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n);
    const int port = ntohs(a.sin_port);
    ::close(s);
    return port;
  }

  std::filesystem::path dir_;
  std::string password_, ctl_;
  int port_ = 0;
  bool started_ = false;
};

}  // namespace hs::test
