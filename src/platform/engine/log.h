// The game's log: one spdlog logger, to stderr and (once SetLogFile is called) a file in
// the data folder. Secrets are never passed to it.
#pragma once
#include <spdlog/spdlog.h>

#include <filesystem>

namespace hs {

spdlog::logger& Log();
// Adds a file sink (the log file in the data folder). Safe to call more than once.
void SetLogFile(const std::filesystem::path& file);
// Quiet mode for tests and benchmarks: only warnings and errors reach stderr.
void SetLogLevel(spdlog::level::level_enum level);

}  // namespace hs
