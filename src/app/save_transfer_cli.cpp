/*
 * Carries out one export or import of the save and turns the outcome into an exit code. The store
 * is loaded first for both directions. An export then writes the loaded values out as a code,
 * while an import is checked in full, backed by a restore point and applied last.
 */
#include "app/save_transfer_cli.h"

#include <chrono>
#include <cstdio>

#include "core/game.h"
#include "platform/store/preference_store.h"
#include "services/restore_points.h"
#include "services/save_transfer.h"

namespace hs {

int RunSaveTransfer(const AppOptions& options) {
  if (!options.exportFile.empty() && !options.importFile.empty()) {
    std::fprintf(stderr, "--export and --import cannot be given together\n");
    return 1;
  }
  PreferenceStore store(options.savePath.empty() ? Game::DefaultSavePath() : std::filesystem::path(options.savePath));
  const LoadResult loaded = store.Load();
  if (!loaded.message.empty()) std::fprintf(stderr, "%s\n", loaded.message.c_str());
  std::string error;
  if (!options.exportFile.empty()) {
    // These two outcomes leave nothing to export; after any other load message the export goes on
    // with what was loaded.
    if (loaded.outcome == LoadOutcome::Missing || loaded.outcome == LoadOutcome::DamagedEmpty) {
      std::fprintf(stderr, "there is no save to export at %s\n", store.file().string().c_str());
      return 1;
    }
    if (!WriteSaveCodeFile(options.exportFile, ExportSaveCode(store), error)) {
      std::fprintf(stderr, "export failed: %s\n", error.c_str());
      return 1;
    }
    std::printf("exported %zu values to %s\n", store.Size(), options.exportFile.c_str());
    return 0;
  }
  const SaveImport checked = ReadSaveCodeFile(options.importFile);
  if (!checked.ok) {
    std::fprintf(stderr, "import refused, nothing changed: %s\n", checked.error.c_str());
    return 1;
  }
  // The restore point must be kept before the import replaces the values, and failing to keep it
  // cancels the import. An empty store skips this step.
  if (store.Size() > 0 && !KeepRestorePoint(store, RestoreKind::Import, std::chrono::system_clock::now(), &error)) {
    std::fprintf(stderr, "import cancelled, nothing changed: %s\n", error.c_str());
    return 1;
  }
  if (!ApplySaveImport(checked, store, error)) {
    std::fprintf(stderr, "import failed, nothing changed: %s\n", error.c_str());
    return 1;
  }
  std::printf("imported %zu values into %s\n", checked.entries, store.file().string().c_str());
  return 0;
}

}  // namespace hs
