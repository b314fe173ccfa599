#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The game's one log. Lines go to stderr unless a capture is active, which tests use to read
// exactly what a piece of code reported.
class Log {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // While a Capture lives, the lines its thread writes are recorded instead of printed.
    class Capture {
    public:
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;

        const std::vector<Line>& Lines() const { return _lines; }
        bool Contains(LogLevel level, std::string_view text) const;
        void Clear() { _lines.clear(); }

    private:
        friend class Log;
        std::vector<Line> _lines;
        Capture* _previous = nullptr;
    };

    // Quiet mode drops information lines; warnings and errors still print.
    static void SetQuiet(bool quiet);

    // Sees every error line, captured or printed, so a test harness can fail a test that
    // reported an error nobody expected. Null removes it.
    using ErrorWatcher = void (*)(std::string_view text);
    static void SetErrorWatcher(ErrorWatcher watcher);

private:
    static Capture*& ActiveCapture();
};

}  // namespace engine
