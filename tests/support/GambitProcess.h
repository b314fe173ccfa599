#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/TempDir.h"

// Runs the real gambit-run binary, as a player's shell or CI would, and reads what it wrote.
struct GambitProcess {
    int exitCode = -1;
    std::string output;  // stdout and stderr together

    static std::string ReadAll(const std::filesystem::path& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    static void WriteFile(const std::filesystem::path& file, const std::string& text) {
        std::ofstream(file) << text;
    }

    // `environment` goes before the binary on the shell's line ("env -u DISPLAY", "A=b").
    static GambitProcess Run(const std::string& arguments, const TempDir& scratch,
                             const std::string& environment = "") {
        const auto log = scratch / "output.txt";
        const std::string command = environment + " " + std::string(GAMBIT_RUN_BINARY) + " " +
                                    arguments + " > " + log.string() + " 2>&1";
        const int status = std::system(command.c_str());
        GambitProcess result;
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.output = ReadAll(log);
        return result;
    }
};
