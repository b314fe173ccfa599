/*
 * Applies a script to a level without a window: the whole script is parsed before the level is
 * opened, so a script that does not parse leaves the level unread.
 */
#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/EditRun.h"
#include "editor/EditScript.h"
#include "editor/LevelEditor.h"

int RunEditScript(const CommandLine& line) {
    // Binary mode hands the parser the bytes as they stand in the file, line ends included.
    std::ifstream in(line.editScriptFile, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "gambit-run: %s: cannot be read\n", line.editScriptFile.c_str());
        return 2;
    }
    std::ostringstream text;
    text << in.rdbuf();
    EditScript script;
    std::string error;
    if (!script.Parse(text.str(), line.editScriptFile, error)) {
        std::fprintf(stderr, "gambit-run: %s\n", error.c_str());
        return 2;
    }
    LevelEditor editor;
    if (!editor.Open(line.editFile, error)) {
        std::fprintf(stderr, "gambit-run: %s\n", error.c_str());
        return 2;
    }
    if (!script.Run(editor, error)) {
        std::fprintf(stderr, "gambit-run: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
