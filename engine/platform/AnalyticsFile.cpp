#include "engine/platform/AnalyticsFile.h"

#include <fcntl.h>
#include <sys/stat.h>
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

// One write per line: with O_APPEND the line lands whole at the end of the file, unless the
// disk fills up in the middle of it.
bool WriteAll(int fd, const std::string& text, std::string& error) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t count = ::write(fd, text.data() + done, text.size() - done);
        if (count > 0) {
            done += static_cast<std::size_t>(count);
        } else if (count == 0) {
            error = "write: nothing written";
            return false;
        } else if (errno != EINTR) {
            error = ErrnoText("write");
            return false;
        }
    }
    return true;
}

// Where the last whole line ends: the file's size when it ends in a newline (or is empty).
off_t EndOfLastWholeLine(int fd, off_t size) {
    char block[4096];
    off_t end = size;
    while (end > 0) {
        const off_t start =
            end > static_cast<off_t>(sizeof block) ? end - static_cast<off_t>(sizeof block) : 0;
        const ssize_t count = ::pread(fd, block, static_cast<std::size_t>(end - start), start);
        if (count != end - start) {
            return size;  // unreadable: left as it is
        }
        for (ssize_t i = count; i > 0; --i) {
            if (block[i - 1] == '\n') {
                return start + i;
            }
        }
        end = start;
    }
    return 0;
}

}  // namespace

AnalyticsFile::AnalyticsFile(std::filesystem::path directory) : _file(directory / FileName) {
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error) {
        StopWriting("directory " + directory.string() + " cannot be created (" + error.message() +
                    ")");
        return;
    }
    CutTornTail();
}

// A session killed or starved of disk in the middle of a line leaves a piece of it; a line
// appended after that piece would not parse either.
void AnalyticsFile::CutTornTail() {
    const int fd = ::open(_file.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        return;  // none yet: the first event makes it
    }
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        const off_t whole = EndOfLastWholeLine(fd, info.st_size);
        if (whole < info.st_size && ::ftruncate(fd, whole) != 0) {
            StopWriting(ErrnoText("ftruncate"));
        }
    }
    (void)::close(fd);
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
    struct stat before {};
    const bool sized = ::fstat(fd, &before) == 0 && S_ISREG(before.st_mode);
    bool ok = WriteAll(fd, line, error);
    // A line is there whole or not at all.
    if (!ok && sized) {
        (void)::ftruncate(fd, before.st_size);
    }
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
