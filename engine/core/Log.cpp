/*
 * Sends each log line through Write, which offers errors to the watcher, then either records the
 * line in the thread's active capture or prints it to stderr. The quiet flag and the watcher are
 * shared by all threads, while the active capture is per thread.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <string>

#include "engine/core/PrintableText.h"

namespace engine {

namespace {
bool g_quiet = false;
Log::ErrorWatcher g_errorWatcher = nullptr;

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}
}  // namespace

// A capture records its own thread's lines: worlds on other threads keep printing theirs.
Log::Capture*& Log::ActiveCapture() {
    thread_local Capture* active = nullptr;
    return active;
}

void Log::SetQuiet(bool quiet) {
    g_quiet = quiet;
}

void Log::SetErrorWatcher(ErrorWatcher watcher) {
    g_errorWatcher = watcher;
}

void Log::Write(LogLevel level, std::string_view text) {
    // Comes before the capture's early return, so captured errors reach the watcher too.
    if (level == LogLevel::Error && g_errorWatcher) {
        g_errorWatcher(text);
    }
    if (Capture* capture = ActiveCapture()) {
        // Captures keep the raw text, and information lines even in quiet mode.
        capture->_lines.push_back({level, std::string(text)});
        return;
    }
    if (g_quiet && level == LogLevel::Info) {
        return;
    }
    // Escaping turns a newline inside the text into \x0a, so one message stays on one line.
    const std::string shown = PrintableText::Escaped(text);
    std::fprintf(stderr, "[%s] %s\n", Prefix(level), shown.c_str());
}

// Captures nest by remembering the one they replace, so they must end in reverse order of
// creation.
Log::Capture::Capture() : _previous(ActiveCapture()) {
    ActiveCapture() = this;
}

Log::Capture::~Capture() {
    ActiveCapture() = _previous;
}

bool Log::Capture::Contains(LogLevel level, std::string_view text) const {
    for (const Line& line : _lines) {
        if (line.level == level && line.text.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace engine
