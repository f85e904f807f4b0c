// --export FILE and --import FILE: moving the save as a save code from the command line.
#pragma once
#include "app/options.h"

namespace hs {

// Exit code 0 when done; 1 with a message on standard error when refused or failed.
int RunSaveTransfer(const AppOptions& options);

}  // namespace hs
