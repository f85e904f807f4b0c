// The game's log: one spdlog logger, to stderr and (once SetLogFile is called) a file in
// the data folder. Secrets are never passed to it.
#pragma once
#include <spdlog/spdlog.h>

#include <filesystem>

namespace hs {

// Warnings and errors are written through at once; the rest at latest with the next flush
// of the save (the store calls Log().flush()). The file is rotated by size.
spdlog::logger& Log();
inline constexpr size_t kLogFileBytes = 4u << 20;
inline constexpr size_t kLogFiles = 3;
// Adds a file sink (the log file in the data folder). Safe to call more than once.
void SetLogFile(const std::filesystem::path& file);
// Quiet mode for tests and benchmarks: only warnings and errors reach stderr.
void SetLogLevel(spdlog::level::level_enum level);

}  // namespace hs
