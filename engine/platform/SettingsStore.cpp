#include "engine/platform/SettingsStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/io/TextFile.h"

namespace engine {

namespace {

using Json = nlohmann::json;
using Value = SettingsStore::Value;

// Copies of damaged files are numbered; the bound only keeps a pathological directory from
// turning the search into an endless loop.
constexpr int MaxDamagedCopies = 1000;

// Takes the call's name as a plain pointer so nothing can allocate, and so touch errno, before
// errno is read.
std::string ErrnoText(const char* call, const std::filesystem::path& path) {
    const int error = errno;
    return std::string(call) + " " + path.string() + ": " + std::strerror(error);
}

enum class ReadResult { Missing, Read, Failed };

// Through the bounded reader every file the game is pointed at goes through: a pipe, a device
// or a link to one is refused at once instead of blocking the start or reading without end.
ReadResult ReadWholeFile(const std::filesystem::path& file, std::string& text, std::string& error) {
    std::error_code missing;
    if (std::filesystem::status(file, missing).type() == std::filesystem::file_type::not_found) {
        return ReadResult::Missing;
    }
    return TextFile::Read(file, SettingsStore::MaxFileBytes, text, error) ? ReadResult::Read
                                                                          : ReadResult::Failed;
}

bool WriteAll(int fd, const std::string& contents, const std::filesystem::path& file,
              std::string& error) {
    std::size_t done = 0;
    while (done < contents.size()) {
        const ssize_t count = ::write(fd, contents.data() + done, contents.size() - done);
        if (count >= 0) {
            done += static_cast<std::size_t>(count);
        } else if (errno != EINTR) {
            error = ErrnoText("write", file);
            return false;
        }
    }
    return true;
}

bool WriteAndSync(const std::filesystem::path& file, const std::string& contents,
                  std::string& error) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = ErrnoText("open", file);
        return false;
    }
    bool ok = WriteAll(fd, contents, file, error);
    if (ok && ::fsync(fd) != 0) {
        error = ErrnoText("fsync", file);
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        error = ErrnoText("close", file);
        ok = false;
    }
    return ok;
}

// A rename is only durable once the directory that holds both names is on disk.
bool SyncDirectory(const std::filesystem::path& directory, std::string& error) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = ErrnoText("open", directory);
        return false;
    }
    bool ok = true;
    if (::fsync(fd) != 0) {
        error = ErrnoText("fsync", directory);
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        error = ErrnoText("close", directory);
        ok = false;
    }
    return ok;
}

std::optional<Value> ToValue(const Json& json) {
    if (json.is_number_unsigned()) {
        const auto number = json.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            return static_cast<int>(number);
        }
        return std::nullopt;
    }
    if (json.is_number_integer()) {
        const auto number = json.get<std::int64_t>();
        if (number >= std::numeric_limits<int>::min() &&
            number <= std::numeric_limits<int>::max()) {
            return static_cast<int>(number);
        }
        return std::nullopt;
    }
    if (json.is_number_float()) {
        const auto number = json.get<double>();
        if (std::fabs(number) <= static_cast<double>(std::numeric_limits<float>::max())) {
            return static_cast<float>(number);
        }
        return std::nullopt;
    }
    if (json.is_string()) {
        return json.get<std::string>();
    }
    return std::nullopt;
}

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path directory)
    : _directory(std::move(directory)),
      _file(_directory / FileName),
      _tempFile(_directory / (std::string(FileName) + ".tmp")) {
    std::error_code error;
    std::filesystem::create_directories(_directory, error);
    if (error) {
        StopWriting("Settings directory " + _directory.string() + " cannot be created (" +
                    error.message() + ")");
        return;
    }
    Load();
}

SettingsStore::~SettingsStore() {
    Flush();
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) {
    return Get(key, defaultValue, "an integer");
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) {
    return Get(key, defaultValue, "a float");
}

std::string SettingsStore::GetString(std::string_view key, const std::string& defaultValue) {
    return Get(key, defaultValue, "a string");
}

void SettingsStore::SetInt(std::string_view key, int value) {
    Set(key, value);
}

void SettingsStore::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        Log::Warning("Settings key \"" + std::string(key) +
                     "\" cannot hold a float that is not finite; kept its value");
        return;
    }
    Set(key, value);
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

bool SettingsStore::HasKey(std::string_view key) const {
    return _values.find(key) != _values.end();
}

void SettingsStore::DeleteKey(std::string_view key) {
    const auto found = _values.find(key);
    if (found == _values.end()) {
        return;
    }
    _values.erase(found);
    MarkDirty();
}

void SettingsStore::Tick(float realSeconds) {
    if (!_dirty || _inMemoryOnly) {
        return;
    }
    _dirtySeconds += realSeconds;
    if (_dirtySeconds >= FlushDelaySeconds) {
        Flush();
    }
}

bool SettingsStore::Flush() {
    if (!_dirty) {
        return true;
    }
    if (_inMemoryOnly) {
        return false;
    }
    std::string error;
    if (!WriteFile(Serialize(), error)) {
        StopWriting("Settings file " + _file.string() + " cannot be written (" + error + ")");
        return false;
    }
    _dirty = false;
    _dirtySeconds = 0.0f;
    if (_onFileWritten) {
        _onFileWritten();
    }
    return true;
}

template <typename T>
T SettingsStore::Get(std::string_view key, const T& defaultValue, const char* typeName) {
    const auto found = _values.find(key);
    if (found == _values.end()) {
        return defaultValue;
    }
    if (const T* held = std::get_if<T>(&found->second)) {
        return *held;
    }
    // Progress stored as 1.5 or "x" must not silently become the default with nothing kept.
    const std::string reason = "\"" + found->first + "\" is not " + typeName;
    _values.erase(found);
    RecoverFromDamage(reason);
    return defaultValue;
}

void SettingsStore::Set(std::string_view key, Value value) {
    const auto found = _values.find(key);
    if (found == _values.end()) {
        _values.emplace(std::string(key), std::move(value));
    } else if (found->second != value) {
        found->second = std::move(value);
    } else {
        return;
    }
    MarkDirty();
}

// The delay counts from the oldest unwritten change, so a steady stream of changes is still
// written every FlushDelaySeconds instead of being put off for ever.
void SettingsStore::MarkDirty() {
    if (!_dirty) {
        _dirty = true;
        _dirtySeconds = 0.0f;
    }
}

std::string SettingsStore::Serialize() const {
    Json document = Json::object();
    for (const auto& entry : _values) {
        const std::string& key = entry.first;
        std::visit([&document, &key](const auto& held) { document[key] = held; }, entry.second);
    }
    // Strings the game hands over are not checked for UTF-8; bad bytes become U+FFFD instead of
    // failing the write.
    return document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

void SettingsStore::Load() {
    std::string text;
    std::string error;
    switch (ReadWholeFile(_file, text, error)) {
        case ReadResult::Missing:
            return;
        case ReadResult::Failed:
            RecoverFromDamage("unreadable: " + error);
            return;
        case ReadResult::Read:
            break;
    }
    const Json document = Json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        RecoverFromDamage("not valid JSON");
        return;
    }
    if (!document.is_object()) {
        RecoverFromDamage("not a JSON object");
        return;
    }
    std::string unusableKeys;
    for (const auto& [key, json] : document.items()) {
        if (std::optional<Value> value = ToValue(json)) {
            _values.emplace(key, std::move(*value));
        } else {
            unusableKeys += (unusableKeys.empty() ? "\"" : ", \"") + key + "\"";
        }
    }
    if (!unusableKeys.empty()) {
        RecoverFromDamage("unusable values for " + unusableKeys);
    }
}

// The damaged file is kept under a new name before anything replaces it; the rewrite that
// follows stops every later start from warning about the same damage again.
void SettingsStore::RecoverFromDamage(const std::string& reason) {
    std::filesystem::path copy;
    std::string error;
    if (!KeepDamagedCopy(copy, error)) {
        StopWriting("Settings file " + _file.string() + " is damaged (" + reason +
                    ") and could not be kept aside (" + error + ")");
        return;
    }
    Log::Warning("Settings file " + _file.string() + " is damaged (" + reason + "); kept it as " +
                 copy.string() + ", unusable parts read as defaults");
    MarkDirty();
    Flush();
}

// A hard link never replaces an existing copy and leaves settings.json in place until the
// rewrite has safely replaced it.
bool SettingsStore::KeepDamagedCopy(std::filesystem::path& copy, std::string& error) const {
    for (int number = 1; number <= MaxDamagedCopies; ++number) {
        copy = _directory / (std::string(FileName) + ".damaged-" + std::to_string(number));
        if (::link(_file.c_str(), copy.c_str()) == 0) {
            return true;
        }
        if (errno != EEXIST) {
            error = ErrnoText("link", copy);
            return false;
        }
    }
    error = "too many damaged copies already";
    return false;
}

bool SettingsStore::WriteFile(const std::string& contents, std::string& error) const {
    if (!WriteAndSync(_tempFile, contents, error)) {
        // The next write truncates a left-over temporary file, so a failed unlink costs nothing.
        (void)::unlink(_tempFile.c_str());
        return false;
    }
    if (::rename(_tempFile.c_str(), _file.c_str()) != 0) {
        error = ErrnoText("rename", _tempFile);
        (void)::unlink(_tempFile.c_str());
        return false;
    }
    return SyncDirectory(_directory, error);
}

void SettingsStore::StopWriting(const std::string& problem) {
    Log::Warning(problem + "; settings are kept in memory for this session");
    _inMemoryOnly = true;
}

}  // namespace engine
