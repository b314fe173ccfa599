#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// A file the run writes for someone else to read (an event log, a session recording, a
// picture). A write that fails never passes unnoticed: the first failure of a write, a flush or
// the close is kept, and Close reports it naming the file, so a full disk or /dev/full is an
// error and not an empty file that looks like success.
class OutputFile {
public:
    OutputFile() = default;
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Creates or empties `path`; false with `error` naming the file when it cannot.
    bool Open(const std::filesystem::path& path, std::string& error);
    bool IsOpen() const { return _file != nullptr; }
    void Write(std::string_view text);
    // Hands everything written so far to the system, so a killed run keeps it.
    void Flush();
    // Closes the file; false with `error` naming the file when anything written to it was lost.
    bool Close(std::string& error);

private:
    void Fail(const char* what);

    std::FILE* _file = nullptr;
    std::filesystem::path _path;
    std::string _failure;
};

}  // namespace engine
