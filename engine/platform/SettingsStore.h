#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace engine {

// The player's persistent key-value settings: integers, floats and strings in one flat JSON
// object, `settings.json`, in the directory given at construction.
//
// The game only reads and writes values; the store decides when they reach the disk. A change
// is written once it has waited FlushDelaySeconds of real time (Tick), so a burst of changes
// costs one write, and whatever is still pending is written by Flush or the destructor at quit.
// Every write replaces the file atomically and durably, so a crash or power cut leaves either
// the previous or the new contents, never a mix.
//
// A key reads back with the type it was written with; a missing key yields the default. A key
// that holds another type than the one asked for (GetInt on a key holding 1.5 or "x") is
// damage, handled like a damaged file: one warning names the file and the key, the file is
// kept beside it as `settings.json.damaged-<n>`, the key is dropped and reads as the default.
//
// A file that cannot be read or parsed (a pipe, a device or anything over MaxFileBytes is not
// read at all), is not a JSON object, or holds values that are not an
// int-sized integer, a finite float or a string never stops the game: one warning names the
// file, the file is kept beside it as `settings.json.damaged-<n>`, the keys with usable values
// are kept, the others read as defaults, and `settings.json` is rewritten with what was kept.
// A directory that cannot be created or written costs one warning; from then on the store
// keeps its values in memory for the rest of the session.
class SettingsStore {
public:
    static constexpr float FlushDelaySeconds = 0.5f;
    static constexpr const char* FileName = "settings.json";
    // A few keys take a few hundred bytes; anything near this is not the game's file.
    static constexpr std::size_t MaxFileBytes = 1u << 20;

    using Value = std::variant<int, float, std::string>;

    explicit SettingsStore(std::filesystem::path directory);
    // Writes pending changes: quitting is one of the store's own times to persist.
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0);
    float GetFloat(std::string_view key, float defaultValue = 0.0f);
    std::string GetString(std::string_view key, const std::string& defaultValue = {});
    void SetInt(std::string_view key, int value);
    // JSON has no NaN or infinity: such a value is refused with a warning and the key keeps
    // what it held, so the file never gains a value it could not read back.
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    // Any of the three kinds, as `values()` hands them out.
    void Set(std::string_view key, Value value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);

    // Called every frame with the frame's real (unscaled) duration.
    void Tick(float realSeconds);
    // Writes pending changes now. Returns true when the file holds every change.
    bool Flush();

    // Called after each write that reached the file, for platforms whose files become durable
    // only once they are copied on (the browser's IndexedDB).
    void SetOnFileWritten(std::function<void()> call) { _onFileWritten = std::move(call); }
    // Every key and its value, in key order.
    const std::map<std::string, Value, std::less<>>& values() const { return _values; }

    bool HasPendingChanges() const { return _dirty; }
    bool IsInMemoryOnly() const { return _inMemoryOnly; }
    const std::filesystem::path& FilePath() const { return _file; }

private:
    template <typename T>
    T Get(std::string_view key, const T& defaultValue, const char* typeName);
    void MarkDirty();
    std::string Serialize() const;

    void Load();
    void RecoverFromDamage(const std::string& reason);
    bool KeepDamagedCopy(std::filesystem::path& copy, std::string& error) const;
    bool WriteFile(const std::string& contents, std::string& error) const;
    void StopWriting(const std::string& why);

    std::filesystem::path _directory;
    std::filesystem::path _file;
    std::filesystem::path _tempFile;
    std::map<std::string, Value, std::less<>> _values;
    bool _dirty = false;
    float _dirtySeconds = 0.0f;
    bool _inMemoryOnly = false;
    std::function<void()> _onFileWritten;
};

}  // namespace engine
