#pragma once

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "game/Composition/GameSession.h"

// What the ways of running gambit-run share: starting the session as the command line asks and
// knowing when the run is over.

// Exit code 1 with the message on stderr.
int Fail(const std::string& error);
// One line on stderr, the message escaped so that no byte of it can cut it short.
void PrintLine(const std::string& prefix, const std::string& message);
// Bad level data exits with 2, after one line per problem.
int Refuse(const std::vector<std::string>& problems);
bool LevelsDone(GameSession& session, const CommandLine& line);
// Starts the session, with the scripted finger, the built-in player and the recorder when asked
// for; 0 or the exit code of the refusal.
int StartSession(GameSession& session, const GameSession::Options& options,
                 const CommandLine& line);
// Closes what the run wrote as it went (the event log, the recording); 0, or exit code 1 with
// a message naming the first file that lost part of what was written to it.
int CloseOutputs(GameSession& session);
