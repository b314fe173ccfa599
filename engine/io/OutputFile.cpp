/*
 * Wraps a C stream and remembers the first thing that went wrong with it. Write and Flush return
 * nothing; they record a failure in _failure, and Close turns it into the caller's error. A caller
 * that wants to know must call Close itself, since the destructor drops the message.
 */
#include "engine/io/OutputFile.h"

#include <cerrno>
#include <cstring>

namespace engine {

OutputFile::~OutputFile() {
    std::string ignored;
    Close(ignored);
}

bool OutputFile::Open(const std::filesystem::path& path, std::string& error) {
    std::string ignored;
    Close(ignored);
    _path = path;
    _failure.clear();
    std::error_code notChecked;
    // The error_code overload does not throw; a path that does not exist yet counts as no folder
    // and goes on to fopen.
    if (std::filesystem::is_directory(path, notChecked)) {
        error = path.string() + ": cannot be written: it is a folder";
        return false;
    }
    _file = std::fopen(path.c_str(), "w");
    if (!_file) {
        error = path.string() + ": cannot be written (" + std::strerror(errno) + ")";
        return false;
    }
    return true;
}

void OutputFile::Write(std::string_view text) {
    // After a failure further text is skipped, so the first cause is the one reported.
    if (_file && _failure.empty() &&
        std::fwrite(text.data(), 1, text.size(), _file) != text.size()) {
        Fail("be written");
    }
}

void OutputFile::Flush() {
    if (_file && _failure.empty() && std::fflush(_file) != 0) {
        Fail("be written");
    }
}

bool OutputFile::Close(std::string& error) {
    if (_file) {
        Flush();
        if (std::fclose(_file) != 0 && _failure.empty()) {
            Fail("be closed");
        }
        // A second Close skips the stream but repeats the same result, as _failure stays until the
        // next Open.
        _file = nullptr;
    }
    if (_failure.empty()) {
        return true;
    }
    error = _path.string() + ": " + _failure;
    return false;
}

// errno is read first, before anything can change it.
void OutputFile::Fail(const char* what) {
    const int cause = errno;
    _failure = std::string("cannot ") + what + " (" + std::strerror(cause) + ")";
}

}  // namespace engine
