#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "support/TempDir.h"

// A folder for the files one fuzz input becomes, emptied before every input so nothing one
// input leaves behind (a damaged copy, a rewritten file) changes what the next one meets.
class FuzzScratch {
public:
    const std::filesystem::path& path() const { return _dir.path(); }

    void Clear() const {
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(_dir.path(), ignored)) {
            std::filesystem::remove_all(entry.path(), ignored);
        }
    }

    void Write(const std::string& name, const std::uint8_t* data, std::size_t size) const {
        std::ofstream(_dir / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

private:
    TempDir _dir;
};
