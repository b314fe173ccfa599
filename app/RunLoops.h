#pragma once

#include "app/CommandLine.h"
#include "game/Composition/GameSession.h"

// The two ways gambit-run plays: headless (fixed frames, optionally rendered offscreen for a
// screenshot) and in the window. Both return the process exit code.
int RunHeadless(const GameSession::Options& options, const CommandLine& line);
int RunWindowed(const GameSession::Options& options, const CommandLine& line);
// Plays `--replay FILE` again headless, in a data folder of its own that it removes at the end.
int RunReplay(GameSession::Options options, const CommandLine& line);
