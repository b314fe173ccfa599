#include "engine/io/PngFile.h"

#include <stb_image_write.h>

#include "engine/io/OutputFile.h"

namespace engine {

namespace {

void AppendTo(void* context, void* data, int size) {
    static_cast<OutputFile*>(context)->Write(
        std::string_view(static_cast<const char*>(data), static_cast<std::size_t>(size)));
}

}  // namespace

// The picture goes through a file that reports every failed write and close: a full disk must
// not leave an empty picture behind a run that looks successful.
bool PngFile::Write(const std::string& path, int width, int height,
                    const std::vector<std::uint8_t>& rgba, std::string& error) {
    OutputFile file;
    if (!file.Open(path, error)) {
        return false;
    }
    if (!stbi_write_png_to_func(&AppendTo, &file, width, height, 4, rgba.data(), width * 4)) {
        error = path + ": cannot be encoded as a PNG";
        return false;
    }
    return file.Close(error);
}

}  // namespace engine
