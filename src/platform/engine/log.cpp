#include "platform/engine/log.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <mutex>

namespace hs {
namespace {
std::shared_ptr<spdlog::logger>& Logger() {
  static std::shared_ptr<spdlog::logger> logger = [] {
    auto l = std::make_shared<spdlog::logger>("hs", std::make_shared<spdlog::sinks::stderr_sink_mt>());
    l->set_pattern("[%H:%M:%S.%e] [%l] %v");
    l->set_level(spdlog::level::info);
    // Warnings and errors reach the file at once, so a kill right after one keeps it.
    l->flush_on(spdlog::level::warn);
    return l;
  }();
  return logger;
}
std::filesystem::path g_file;
std::mutex g_mutex;
}  // namespace

spdlog::logger& Log() { return *Logger(); }

void SetLogFile(const std::filesystem::path& file) {
  std::lock_guard lock(g_mutex);
  if (g_file == file) return;
  try {
    // Rotated by size: the file and kLogFiles - 1 older ones of at most kLogFileBytes each.
    auto sink = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(file.string(), kLogFileBytes, kLogFiles - 1);
    sink->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
    Logger()->sinks().push_back(sink);
    g_file = file;
  } catch (const spdlog::spdlog_ex& e) {
    Logger()->warn("cannot open the log file {}: {}", file.string(), e.what());
  }
}

void SetLogLevel(spdlog::level::level_enum level) { Logger()->set_level(level); }

}  // namespace hs
