#include "app/RunLoops.h"
#include "app/SessionRun.h"

// The page always draws: fixed-step runs without a screen belong to the desktop build.
int RunHeadless(const GameSession::Options&, const CommandLine&) {
    return Fail("--headless needs the desktop build; the browser build always draws");
}
