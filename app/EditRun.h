#pragma once

#include "app/CommandLine.h"

// `--edit FILE --edit-script SCRIPT`: the script's operations applied headless to the level
// FILE. Returns the process exit code: 2 when the script or the file cannot be read, 1 when an
// operation is refused.
int RunEditScript(const CommandLine& line);
// `--edit FILE`: the editor in the window, until it is closed (or for --frames N frames, the
// last one written to --screenshot FILE).
int RunEditor(const CommandLine& line);
