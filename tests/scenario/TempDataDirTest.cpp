#include "tools/TempDataDir.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "support/TempDir.h"

namespace {

// TMPDIR as a case wants it, and as it was once the case is done.
class ScopedTmpDir {
public:
    explicit ScopedTmpDir(const std::optional<std::string>& value) {
        if (const char* was = std::getenv("TMPDIR")) {
            _was = was;
        }
        Set(value);
    }
    ~ScopedTmpDir() { Set(_was); }
    ScopedTmpDir(const ScopedTmpDir&) = delete;
    ScopedTmpDir& operator=(const ScopedTmpDir&) = delete;

private:
    static void Set(const std::optional<std::string>& value) {
        if (value) {
            setenv("TMPDIR", value->c_str(), 1);
        } else {
            unsetenv("TMPDIR");
        }
    }
    std::optional<std::string> _was;
};

// The level proof's sessions each sync their settings as they end; on disk those syncs cost
// more than the play, so a scratch folder goes to memory unless TMPDIR asks for another place.
TEST(TempDataDir, LandsInMemoryUnlessTmpDirNamesAPlaceAndGoesAwayWithEverythingInIt) {
    const TempDir chosen;
    const bool hasMemory = access("/dev/shm", W_OK | X_OK) == 0;
    struct Case {
        const char* what;
        std::optional<std::string> tmpDir;
        std::filesystem::path parent;
    };
    const Case cases[] = {
        {"TMPDIR unset", std::nullopt, hasMemory ? "/dev/shm" : "/tmp"},
        {"TMPDIR empty", std::string(), hasMemory ? "/dev/shm" : "/tmp"},
        {"TMPDIR set", chosen.path().string(), chosen.path()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ScopedTmpDir tmpDir(c.tmpDir);
        std::filesystem::path made;
        {
            TempDataDir data;
            std::string error;
            ASSERT_TRUE(data.Create(error)) << error;
            made = data.path();
            EXPECT_EQ(made.parent_path(), c.parent);
            std::FILE* file = std::fopen((made / "settings.json").c_str(), "w");
            ASSERT_NE(file, nullptr);
            std::fclose(file);
        }
        EXPECT_FALSE(std::filesystem::exists(made));
    }
}

}  // namespace
