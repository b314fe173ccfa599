/*
 * Runs the level editor in a window and gives it a way to prove the level being edited. RunEditor
 * opens the level, then the window, then the editor's own view, and stops with a message at the
 * first that fails. After that the platform's loop calls back with the seconds passed, and the
 * callback returns false to end it.
 */
#include <algorithm>
#include <memory>

#include "app/EditRun.h"
#include "app/LevelProof.h"
#include "app/SessionRun.h"
#include "editor/EditorWindow.h"
#include "editor/LevelCheck.h"
#include "engine/core/WorkerPool.h"
#include "engine/platform/Platform.h"
#include "tools/TempDataDir.h"

namespace {

// A longer gap counts as this much: after a stall of 2 s the editor moves on by 0.1 s.
constexpr float kLongestFrameSeconds = 0.1f;

const char* Ended(bool won) {
    return won ? "won" : "lost";
}

// The proof of a set that holds only this level.
std::string ProveOne(const std::string& fileName, const std::string& text) {
    TempDataDir folder;
    std::string error;
    if (!folder.Create(error)) {
        return "cannot prove: " + error;
    }
    if (!LevelCheck::WriteAlone(folder.path(), fileName, text)) {
        return "cannot prove: the level cannot be written into " + folder.path().string();
    }
    std::vector<LevelProof::Row> rows;
    std::vector<std::string> problems;
    engine::WorkerPool pool(engine::WorkerPool::CoreCount());
    int wonInOneSession = 0;
    if (!LevelProof::Prove(folder.path(), pool, rows, wonInOneSession, problems) || rows.empty()) {
        return "cannot prove: " + (problems.empty() ? std::string("no run") : problems.front());
    }
    const LevelProof::Row& row = rows.front();
    const long margin = row.margin();
    // std::to_string writes a minus but no plus, so the plus is added here: 7 reads +7, 0 reads 0
    // and -3 reads -3.
    return std::string("proof: built-in player ") + Ended(row.autoplay.won) + ", margin " +
           (margin > 0 ? "+" : "") + std::to_string(margin) + "; never steers " +
           Ended(row.unsteered.won);
}

}  // namespace

int RunEditor(const CommandLine& line) {
    LevelEditor editor;
    std::string error;
    if (!editor.Open(line.editFile, error)) {
        return Fail(error);
    }
    std::unique_ptr<engine::Platform> platform = engine::Platform::Make();
    engine::Platform::Options window;
    window.title = "Gambit Run editor: " + line.editFile;
    if (!platform->Create(window, error)) {
        return Fail("cannot open the window: " + error);
    }
    EditorWindow editorWindow(editor, ProveOne);
    if (!editorWindow.Start(error)) {
        return Fail(error);
    }
    engine::Input input;
    long frame = 0;
    // The callback's result only says whether to go on, so a failed screenshot leaves its exit
    // code here.
    int exitCode = 0;
    platform->Run(input, [&](float seconds) {
        // With --frames 3 the callback runs three frames and ends the loop on its fourth call; a
        // negative count sets no limit.
        if (line.frames >= 0 && frame >= line.frames) {
            return false;
        }
        editorWindow.Frame(std::min(seconds, kLongestFrameSeconds), input);
        ++frame;
        if (line.frames >= 0 && frame == line.frames && !line.screenshotFile.empty() &&
            !platform->WritePng(line.screenshotFile, error)) {
            exitCode = Fail(error);
            return false;
        }
        return true;
    });
    return exitCode;
}
