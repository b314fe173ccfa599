#include "engine/platform/AnalyticsFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Reads errno first, before anything else can change it.
std::string ErrnoText(const char* call) {
    const int error = errno;
    return std::string(call) + ": " + std::strerror(error);
}

// One write per line: with O_APPEND the line lands whole at the end of the file.
bool WriteAll(int fd, const std::string& text, std::string& error) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t count = ::write(fd, text.data() + done, text.size() - done);
        if (count >= 0) {
            done += static_cast<std::size_t>(count);
        } else if (errno != EINTR) {
            error = ErrnoText("write");
            return false;
        }
    }
    return true;
}

}  // namespace

AnalyticsFile::AnalyticsFile(std::filesystem::path directory) : _file(directory / FileName) {
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error) {
        StopWriting("directory " + directory.string() + " cannot be created (" + error.message() +
                    ")");
    }
}

void AnalyticsFile::RecordProgression(ProgressionStatus status, std::string_view progression,
                                      int value) {
    if (!_writing) {
        return;
    }
    const nlohmann::json event = {{"event", "progression"},
                                  {"status", ToString(status)},
                                  {"progression", progression},
                                  {"value", value}};
    // A name that is not valid UTF-8 is written with replacement characters rather than lost.
    Append(event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
}

// The file is opened for each line: events are a few per level, and a file that was moved or
// deleted meanwhile is simply started again.
void AnalyticsFile::Append(const std::string& line) {
    const int fd = ::open(_file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0) {
        StopWriting(ErrnoText("open"));
        return;
    }
    std::string error;
    bool ok = WriteAll(fd, line, error);
    if (::close(fd) != 0 && ok) {
        error = ErrnoText("close");
        ok = false;
    }
    if (!ok) {
        StopWriting(error);
    }
}

void AnalyticsFile::StopWriting(const std::string& why) {
    _writing = false;
    Log::Warning("Analytics file " + _file.string() + ": " + why +
                 "; analytics events are dropped from now on");
}

}  // namespace engine
