/*
 * Tests the settings store against real files: values across restarts, damaged or unusual files,
 * delayed writes, directories that cannot be written, and a writer killed in mid-work. A restart
 * is played by building a second SettingsStore on the same directory, often after the first has
 * gone out of scope, so the disk is the only link between them. Captured log lines are counted as
 * strictly as values, because one problem should give one warning and a healthy start none. The
 * last part forks a separate writer program, kills it at random moments and demands a complete
 * batch in the file each time.
 */
#include "engine/platform/SettingsStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "tools/SettingsBatch.h"

namespace {

namespace fs = std::filesystem;
using engine::Log;
using engine::LogLevel;
using engine::SettingsStore;

// Binary mode lets damaged contents be compared byte for byte. A file that cannot be opened reads
// as an empty string.
std::string ReadRaw(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteRaw(const fs::path& file, const std::string& contents) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << contents;
}

int CountLines(const Log::Capture& capture, LogLevel level) {
    int count = 0;
    for (const Log::Line& line : capture.Lines()) {
        count += line.level == level ? 1 : 0;
    }
    return count;
}

// Gives each test a new directory of its own and removes it afterwards, so no settings file or
// damaged copy carries over and copy numbers start at 1.
class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "gambit-settings-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable string, and the path
        // is taken only after the call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        _root = pattern;
    }
    void TearDown() override { fs::remove_all(_root); }

    const fs::path& Root() const { return _root; }
    fs::path SettingsFile() const { return _root / SettingsStore::FileName; }
    fs::path DamagedCopy(int number) const {
        return _root / ("settings.json.damaged-" + std::to_string(number));
    }
    // What a fresh start would read: a second store on the same directory.
    int OnDisk(const std::string& key) const { return SettingsStore(_root).GetInt(key, -1); }

private:
    fs::path _root;
};

TEST_F(SettingsStoreTest, ValuesSurviveARestartWithTheirTypes) {
    const std::string text = "quote \" backslash \\ \xc3\xbc newline \n";
    Log::Capture capture;
    {
        SettingsStore store(Root());
        store.SetInt("LevelIndex", 7);
        store.SetInt("Lowest", std::numeric_limits<int>::min());
        // The float 0.1f is not exactly a tenth, so the equality after the restart holds only if
        // the file keeps enough digits to give the same float back.
        store.SetFloat("Volume", 0.1f);
        store.SetString("Name", text);
        store.SetInt("Gone", 1);
        store.DeleteKey("Gone");
        store.SetInt("Replaced", 1);
        store.SetString("Replaced", "now a string");
    }
    SettingsStore store(Root());
    EXPECT_EQ(store.GetInt("LevelIndex"), 7);
    EXPECT_EQ(store.GetInt("Lowest"), std::numeric_limits<int>::min());
    EXPECT_EQ(store.GetFloat("Volume"), 0.1f);
    EXPECT_EQ(store.GetString("Name"), text);
    EXPECT_FALSE(store.HasKey("Gone"));
    EXPECT_EQ(store.GetString("Replaced"), "now a string");
    EXPECT_TRUE(capture.Lines().empty());
}

// A value the game reads as another type than it holds is damage: reading it as the default
// with nothing kept would silently throw progress away.
TEST_F(SettingsStoreTest, AKeyOfAnotherTypeIsKeptAsideWithAWarningAndReadsAsDefault) {
    struct Case {
        const char* contents;
        const char* asked;  // "int", "float" or "string", of the key "K"
    } cases[] = {
        {R"({"K": 1.5, "audioON": 0})", "int"},
        {R"({"K": "x", "audioON": 0})", "int"},
        {R"({"K": 7, "audioON": 0})", "float"},
        {R"({"K": 7, "audioON": 0})", "string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contents + std::string(" read as ") + c.asked);
        // The cases share one directory. Without this, the copy left by the previous case would
        // hold number 1 and the check below would read the wrong one.
        fs::remove(DamagedCopy(1));
        WriteRaw(SettingsFile(), c.contents);
        {
            Log::Capture capture;
            SettingsStore store(Root());
            const std::string asked = c.asked;
            if (asked == "int") {
                EXPECT_EQ(store.GetInt("K", -1), -1);
            } else if (asked == "float") {
                // A whole number does not pass as a float: 7 gives the default 2.5, not 7.0.
                EXPECT_EQ(store.GetFloat("K", 2.5f), 2.5f);
            } else {
                EXPECT_EQ(store.GetString("K", "none"), "none");
            }
            // The mismatched read also drops the key, while its neighbour audioON keeps its 0.
            EXPECT_FALSE(store.HasKey("K"));
            EXPECT_EQ(store.GetInt("audioON", 1), 0);
            ASSERT_EQ(capture.Lines().size(), 1u);
            EXPECT_TRUE(capture.Contains(LogLevel::Warning, SettingsFile().string()));
            EXPECT_TRUE(capture.Contains(LogLevel::Warning, "\"K\""));
        }
        // The copy holds the full original text, both keys included, not just the value that was
        // refused.
        EXPECT_EQ(ReadRaw(DamagedCopy(1)), c.contents);
        Log::Capture capture;
        SettingsStore restarted(Root());
        EXPECT_EQ(restarted.GetInt("audioON", 1), 0);
        EXPECT_FALSE(restarted.HasKey("K"));
        // The dropped key is gone from the disk as well, so the next start has nothing left to
        // warn about.
        EXPECT_TRUE(capture.Lines().empty());
    }
}

TEST_F(SettingsStoreTest, AFreshInstallCreatesTheDirectoryAndWritesNothing) {
    const fs::path directory = Root() / "user" / "gambit-run";
    Log::Capture capture;
    {
        SettingsStore store(directory);
        EXPECT_EQ(store.GetInt("audioON", 1), 1);
        EXPECT_FALSE(store.HasKey("LevelIndex"));
        EXPECT_FALSE(store.IsInMemoryOnly());
    }
    EXPECT_TRUE(fs::is_directory(directory));
    // Asking for a default does not store it, so no file appears even once the store has been
    // destroyed.
    EXPECT_FALSE(fs::exists(directory / SettingsStore::FileName));
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(SettingsStoreTest, DamagedFilesFallBackToDefaultsAndAreKeptBeside) {
    struct Case {
        const char* name;
        std::string contents;
        int audioOn;  // what survives of {"audioON": 0}; 1 is the default
    };
    // The first six rows spoil the document as a whole, so audioON falls back to 1. In the others
    // only LevelIndex is unusable and audioON keeps its 0: 3000000000 is above the largest 32-bit
    // int, 2147483647, and 1e300 is above the largest float, about 3.4e38.
    const Case cases[] = {
        {"empty", "", 1},
        {"cut short", R"({"LevelIndex": 3, "audioON": 0, "vibr)", 1},
        {"not JSON", "LevelIndex=3", 1},
        {"array", "[3, 0]", 1},
        {"number", "3", 1},
        {"bad UTF-8", "{\"audioON\": 0, \"name\": \"\xff\"}", 1},
        {"bool value", R"({"LevelIndex": true, "audioON": 0})", 0},
        {"null value", R"({"LevelIndex": null, "audioON": 0})", 0},
        {"object value", R"({"LevelIndex": {"value": 3}, "audioON": 0})", 0},
        {"int too large", R"({"LevelIndex": 3000000000, "audioON": 0})", 0},
        {"int too small", R"({"LevelIndex": -3000000000, "audioON": 0})", 0},
        {"float too large", R"({"LevelIndex": 1e300, "audioON": 0})", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(DamagedCopy(1));
        WriteRaw(SettingsFile(), c.contents);
        {
            Log::Capture capture;
            SettingsStore store(Root());
            EXPECT_EQ(store.GetInt("LevelIndex", -1), -1);
            EXPECT_EQ(store.GetInt("audioON", 1), c.audioOn);
            EXPECT_FALSE(store.IsInMemoryOnly());
            ASSERT_EQ(capture.Lines().size(), 1u);
            EXPECT_TRUE(capture.Contains(LogLevel::Warning, SettingsFile().string()));
        }
        EXPECT_EQ(ReadRaw(DamagedCopy(1)), c.contents);
        // The damage is reported once, not at every start, and what was usable stays.
        Log::Capture capture;
        SettingsStore restarted(Root());
        EXPECT_EQ(restarted.GetInt("audioON", 1), c.audioOn);
        EXPECT_TRUE(capture.Lines().empty());
    }
}

// What is not a settings file of the game's size is never read: a pipe with no writer used to
// block the start for ever and a link to /dev/zero to read without end.
TEST_F(SettingsStoreTest, APipeADeviceOrAnOversizedFileIsAWarningAndDefaults) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
    };
    // The padding alone is MaxFileBytes long, so the braces and keys around it take the file over
    // the bound. As the text is valid JSON, only its size can be the reason to refuse it.
    const std::string oversized =
        R"({"audioON": 0, "pad": ")" + std::string(SettingsStore::MaxFileBytes, 'x') + "\"}";
    const Case cases[] = {
        {"a pipe", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }},
        {"a link to /dev/zero",
         [](const fs::path& file) { fs::create_symlink("/dev/zero", file); }},
        {"valid but over the bound", [&](const fs::path& file) { WriteRaw(file, oversized); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case made, since mkfifo and create_symlink fail on a name
        // already taken. For a link this removes the link itself, not its target.
        fs::remove(SettingsFile());
        fs::remove(DamagedCopy(1));
        c.make(SettingsFile());
        Log::Capture capture;
        SettingsStore store(Root());
        EXPECT_EQ(store.GetInt("audioON", 1), 1);
        ASSERT_EQ(capture.Lines().size(), 1u);
        EXPECT_TRUE(capture.Contains(LogLevel::Warning, SettingsFile().string()));
    }
}

TEST_F(SettingsStoreTest, EachDamagedFileKeepsItsOwnCopy) {
    Log::Capture capture;
    WriteRaw(SettingsFile(), "first damage");
    // This temporary store sets the first damage aside and is destroyed with the statement, before
    // the second damage goes into the settings file.
    SettingsStore(Root()).SetInt("LevelIndex", 4);
    WriteRaw(SettingsFile(), "second damage");
    SettingsStore store(Root());
    EXPECT_EQ(ReadRaw(DamagedCopy(1)), "first damage");
    EXPECT_EQ(ReadRaw(DamagedCopy(2)), "second damage");
    EXPECT_EQ(CountLines(capture, LogLevel::Warning), 2);
}

TEST_F(SettingsStoreTest, ChangesReachTheDiskAfterTheDelayOrAFlush) {
    SettingsStore store(Root());
    store.SetInt("LevelIndex", 3);
    store.Tick(0.3f);
    EXPECT_FALSE(fs::exists(SettingsFile()));
    // The first 0.3 leaves the change waiting; the second brings it to 0.6, which is enough for
    // the write.
    store.Tick(0.3f);
    EXPECT_EQ(OnDisk("LevelIndex"), 3);
    EXPECT_FALSE(store.HasPendingChanges());

    // The delay runs from the oldest unwritten change; later changes do not postpone it.
    store.SetInt("LevelIndex", 4);
    store.Tick(0.4f);
    store.SetInt("LevelIndexPlayed", 5);
    EXPECT_EQ(OnDisk("LevelIndex"), 3);
    // LevelIndex has now waited 0.4 + 0.2 = 0.6, so it is written and takes the newer key along.
    // Had that key restarted the delay, 0.2 would be too short, as 0.3 was above.
    store.Tick(0.2f);
    EXPECT_EQ(OnDisk("LevelIndex"), 4);
    EXPECT_EQ(OnDisk("LevelIndexPlayed"), 5);

    store.DeleteKey("LevelIndexPlayed");
    // A deletion waits like any other change: the disk still has the old 5 until the flush.
    EXPECT_EQ(OnDisk("LevelIndexPlayed"), 5);
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(OnDisk("LevelIndexPlayed"), -1);

    // LevelIndex is 4 already, so this changes nothing and leaves nothing to write.
    store.SetInt("LevelIndex", 4);
    EXPECT_FALSE(store.HasPendingChanges());
}

// The browser copies the data folder on after each write; a copy made at the call must already
// see the new contents, and a write that did not happen must not be announced.
TEST_F(SettingsStoreTest, EachWriteThatReachedTheFileIsAnnouncedOnceAfterIt) {
    SettingsStore store(Root());
    std::vector<int> seenOnDisk;
    // The callback reads through a second store, so it records what the file holds at that moment
    // and not what the first store has in memory.
    store.SetOnFileWritten([&] { seenOnDisk.push_back(OnDisk("LevelIndex")); });
    store.SetInt("LevelIndex", 2);
    store.Tick(0.3f);
    EXPECT_TRUE(seenOnDisk.empty()) << "nothing written yet";
    store.Tick(0.3f);
    store.SetInt("LevelIndex", 5);
    EXPECT_TRUE(store.Flush());
    EXPECT_TRUE(store.Flush()) << "nothing pending: no write";
    // The 2 comes from the delayed write and the 5 from the first flush. The second flush succeeds
    // without adding an entry.
    EXPECT_EQ(seenOnDisk, (std::vector<int>{2, 5}));
}

TEST_F(SettingsStoreTest, AnUnwritableDirectoryCostsOneWarningAndKeepsValuesInMemory) {
    struct Case {
        const char* name;
        fs::path directory;
        // A plain function pointer, so the lambdas cannot capture and must work from the directory
        // they are given.
        void (*block)(const fs::path& directory);
    };
    const Case cases[] = {
        {"directory cannot be created", Root() / "file" / "settings",
         [](const fs::path& directory) { WriteRaw(directory.parent_path(), "a file"); }},
        {"temporary file cannot be opened", Root() / "settings",
         [](const fs::path& directory) {
             // A folder under the temporary file's name stops it from being opened for writing,
             // while the settings file beside it stays readable. Unlike permission bits, this also
             // holds when the tests run as root.
             fs::create_directories(directory / "settings.json.tmp");
             WriteRaw(directory / SettingsStore::FileName, R"({"LevelIndex": 1})");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.block(c.directory);
        // In the first case there is no file and both reads give an empty string; in the second
        // the old LevelIndex of 1 must come through untouched.
        const std::string before = ReadRaw(c.directory / SettingsStore::FileName);
        Log::Capture capture;
        {
            SettingsStore store(c.directory);
            store.SetInt("LevelIndex", 2);
            EXPECT_FALSE(store.Flush());
            // A further change, a due tick and another flush meet the same obstacle, yet must add
            // no second warning.
            store.SetInt("LevelIndex", 3);
            store.Tick(1.0f);
            EXPECT_FALSE(store.Flush());
            EXPECT_EQ(store.GetInt("LevelIndex"), 3);
            EXPECT_TRUE(store.IsInMemoryOnly());
        }
        // Counted after the store is destroyed, so a warning from its destructor would be
        // included.
        EXPECT_EQ(CountLines(capture, LogLevel::Warning), 1);
        EXPECT_EQ(ReadRaw(c.directory / SettingsStore::FileName), before);
    }
}

TEST_F(SettingsStoreTest, ValuesJsonCannotHoldNeverDamageTheFile) {
    {
        Log::Capture capture;
        SettingsStore store(Root());
        store.SetFloat("Volume", 0.5f);
        // JSON has no number for NaN or infinity, so both are turned away and the 0.5 set before
        // them stays.
        store.SetFloat("Volume", std::numeric_limits<float>::quiet_NaN());
        store.SetFloat("Volume", std::numeric_limits<float>::infinity());
        store.SetString("Name", "bad \xff bytes");
        EXPECT_EQ(store.GetFloat("Volume"), 0.5f);
        EXPECT_EQ(CountLines(capture, LogLevel::Warning), 2);
        EXPECT_TRUE(store.Flush());
    }
    Log::Capture capture;
    SettingsStore store(Root());
    EXPECT_EQ(store.GetFloat("Volume"), 0.5f);
    // The byte ff is never valid in UTF-8. It comes back as the replacement character U+FFFD,
    // whose bytes are ef bf bd.
    EXPECT_EQ(store.GetString("Name"), "bad \xef\xbf\xbd bytes");
    EXPECT_TRUE(capture.Lines().empty());
}

// --- The kill test: a writer process is killed at random moments while it rewrites the file.

testing::AssertionResult HoldsWholeBatch(const fs::path& file, int& generation) {
    using namespace settings_batch;
    const std::string text = ReadRaw(file);
    // Parsing without exceptions turns a torn file into a discarded value, so the failure can show
    // the text instead of throwing.
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        return testing::AssertionFailure() << "not a JSON object: " << text.substr(0, 200);
    }
    // The 3 are the generation, half and text keys. Comparing the exact count catches surplus keys
    // as well as lost ones.
    if (document.size() != static_cast<std::size_t>(CounterCount) + 3 ||
        !document.contains(GenerationKey)) {
        return testing::AssertionFailure() << document.size() << " keys";
    }
    generation = document[GenerationKey].get<int>();
    for (int index = 0; index < CounterCount; ++index) {
        // Each counter must carry the same generation, so a file mixed from two batches fails
        // here; a missing counter reads as -1.
        if (document.value(CounterKey(index), -1) != generation) {
            return testing::AssertionFailure() << CounterKey(index) << " is not " << generation;
        }
    }
    if (document.value(HalfKey, -1.0f) != HalfOf(generation) ||
        document.value(TextKey, std::string()) != TextOf(generation)) {
        return testing::AssertionFailure() << "float or text is not of generation " << generation;
    }
    return testing::AssertionSuccess();
}

// The defaults mark a writer that never started. Whoever gets a started one must wait for the pid
// and close the read end.
struct Writer {
    pid_t pid = -1;
    int ready = -1;  // read end of the writer's stdout
};

Writer StartWriter(const fs::path& directory) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        return {};
    }
    const pid_t pid = ::fork();
    // The child turns the pipe into its stdout and becomes the writer program. If that cannot be
    // run, it leaves with 127 at once, without going on into the parent's tests.
    if (pid == 0) {
        ::dup2(pipeEnds[1], STDOUT_FILENO);
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        ::execl(GAMBIT_SETTINGS_WRITER, GAMBIT_SETTINGS_WRITER, directory.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    // The parent has closed its own write end by now. If it were still open, a read would block
    // for ever once a writer had died without output.
    return {pid, pipeEnds[0]};
}

TEST_F(SettingsStoreTest, AKilledWriterAlwaysLeavesAWholeOldOrNewBatch) {
    constexpr int Runs = 200;
    constexpr auto TimeBudget = std::chrono::seconds(15);
    const unsigned seed = std::random_device{}();
    // The seed is shown on failure so the same delays can be drawn again, though the exact moment
    // of each kill still depends on scheduling.
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> killDelayMicros(0, 20000);
    const auto start = std::chrono::steady_clock::now();

    // All runs share one directory and the generation must rise each time, so a new writer has to
    // go on from the batch on disk; one that began again would fail.
    int lastGeneration = 0;
    int run = 0;
    for (; run < Runs && std::chrono::steady_clock::now() - start < TimeBudget; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const Writer writer = StartWriter(Root());
        ASSERT_GT(writer.pid, 0);
        char signal = 0;
        // Blocks until the writer's first byte, or gives 0 if the writer ends without one. The
        // random delay of up to 20 ms is counted from there, so start-up time does not use it up.
        const bool wroteFirstBatch = ::read(writer.ready, &signal, 1) == 1;
        std::this_thread::sleep_for(std::chrono::microseconds(killDelayMicros(random)));
        ::kill(writer.pid, SIGKILL);
        int status = 0;
        // Once the writer has been waited for it can no longer touch the file, so the check below
        // reads a settled state.
        ASSERT_EQ(::waitpid(writer.pid, &status, 0), writer.pid);
        ::close(writer.ready);
        ASSERT_TRUE(wroteFirstBatch) << "writer ended on its own, status " << status;
        // The writer must have died from this kill; one that had exited or crashed earlier would
        // prove nothing about being interrupted.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

        int generation = 0;
        ASSERT_TRUE(HoldsWholeBatch(SettingsFile(), generation));
        // Every run put at least one batch on disk before it was killed.
        ASSERT_GT(generation, lastGeneration);
        lastGeneration = generation;
    }
    // The copies would lie in the same directory through all the runs, so a single start that
    // found the file damaged would show here.
    EXPECT_FALSE(fs::exists(DamagedCopy(1)));
    RecordProperty("runs", run);
    RecordProperty("generations", lastGeneration);
}

}  // namespace
