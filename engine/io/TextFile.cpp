/*
 * Opens a file by descriptor, checks what it is and how large, then reads it in blocks into the
 * caller's string. Each check returns early with its own reason, and the Descriptor object closes
 * the file on those paths. The size limit is tested twice, once on the reported size and again on
 * the bytes that arrive.
 */
#include "engine/io/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

// Closes the descriptor on every way out of Read.
class Descriptor {
public:
    explicit Descriptor(int fd) : _fd(fd) {}
    ~Descriptor() {
        // A failed open leaves a negative number, which there is nothing to close for.
        if (_fd >= 0) {
            (void)::close(_fd);
        }
    }
    // A copy would close the same descriptor a second time.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return _fd; }

private:
    int _fd;
};

std::string OpenError(int error) {
    // A missing file is the common case and gets the short message; other causes add the system's
    // text.
    if (error == ENOENT) {
        return "cannot be opened";
    }
    return std::string("cannot be opened (") + std::strerror(error) + ")";
}

}  // namespace

bool TextFile::Read(const std::filesystem::path& file, std::size_t maxBytes, std::string& text,
                    std::string& error) {
    const std::string& name = file.native();
    // The open call takes a C string that ends at the first NUL, so a name like "a", NUL, "b"
    // would open "a" instead.
    if (name.find('\0') != std::string::npos) {
        error = "has a NUL byte in its name";
        return false;
    }
    // O_NONBLOCK keeps a pipe without a writer from stalling the open; it is refused below.
    Descriptor fd(::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) {
        error = OpenError(errno);
        return false;
    }
    struct stat info {};
    // Asking the descriptor and not the path examines the very file that was opened, even if the
    // path is replaced meanwhile.
    if (::fstat(fd.get(), &info) != 0) {
        error = std::string("cannot be examined (") + std::strerror(errno) + ")";
        return false;
    }
    if (S_ISDIR(info.st_mode)) {
        error = "is a folder, not a file";
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        error = "is not a regular file";
        return false;
    }
    if (static_cast<std::size_t>(info.st_size) > maxBytes) {
        error = "is larger than " + std::to_string(maxBytes) + " bytes";
        return false;
    }
    // From here on a failure can leave `text` empty or partly filled; the earlier ones leave it
    // untouched.
    text.clear();
    text.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[16384];
    for (;;) {
        const ssize_t count = ::read(fd.get(), buffer, sizeof buffer);
        if (count == 0) {
            return true;
        }
        if (count < 0) {
            // A signal interrupted the read before any data came, so it is simply tried again.
            if (errno == EINTR) {
                continue;
            }
            error = std::string("cannot be read (") + std::strerror(errno) + ")";
            return false;
        }
        // The file may grow while it is read; the limit holds for what is read, too.
        if (text.size() + static_cast<std::size_t>(count) > maxBytes) {
            error = "is larger than " + std::to_string(maxBytes) + " bytes";
            return false;
        }
        // With a limit of 20000, blocks of 16384 and 3616 bytes are both taken; one byte more is
        // refused before it is appended.
        text.append(buffer, static_cast<std::size_t>(count));
    }
}

}  // namespace engine
