/*
 * Runs the program with sets of command-line options and checks what comes back: the exit code,
 * the printed output and the JSON rows it writes. The first test compares two runs of one seed,
 * the second adds up wins per tier over several levels, and the third tries options that must be
 * refused. The scratch directory a test creates holds its JSON files, so it has to stay alive
 * until they have been read.
 */
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "support/GambitProcess.h"
#include "support/TempDir.h"

namespace {

// The table without its last line, the wall time it took.
std::string TableOf(const GambitProcess& run) {
    // With no "Played in" in the output, find gives npos and substr returns the whole text, so
    // such a run is compared in full.
    return run.output.substr(0, run.output.find("Played in"));
}

TEST(Difficulty, TheSameSeedPrintsTheSameTableAndTheJsonHoldsItsRows) {
    TempDir scratch;
    const std::string args = "--difficulty --runs 3 --level 3 --levels 2 --seed 11 --json ";
    const GambitProcess first = GambitProcess::Run(args + (scratch / "a.json").string(), scratch);
    const std::string firstTable = TableOf(first);
    const GambitProcess again = GambitProcess::Run(args + (scratch / "b.json").string(), scratch);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_EQ(firstTable, TableOf(again));
    EXPECT_NE(firstTable.find("| 4 | skilled | "), std::string::npos) << firstTable;
    EXPECT_EQ(GambitProcess::ReadAll(scratch / "a.json"),
              GambitProcess::ReadAll(scratch / "b.json"));

    const nlohmann::json rows = nlohmann::json::parse(GambitProcess::ReadAll(scratch / "a.json"));
    // Levels 3 and 4 times three tiers make 6 rows. The check stops the test on a mismatch because
    // front() and back() below need a filled array.
    ASSERT_EQ(rows.size(), 6u) << rows.dump();
    for (const nlohmann::json& row : rows) {
        for (const char* key : {"level", "tier", "runs", "wins", "winRate", "lostOnRoad",
                                "medianStrength", "bossLevel", "bestShape"}) {
            EXPECT_TRUE(row.contains(key)) << key << " in " << row.dump();
        }
        EXPECT_EQ(row["runs"], 3);
        // Two wins in 3 runs should read about 0.6667; the comparison allows for float rounding.
        EXPECT_FLOAT_EQ(row["winRate"].get<float>(), row["wins"].get<float>() / 3.0f);
    }
    EXPECT_EQ(rows.front()["level"], 3);
    EXPECT_EQ(rows.back()["level"], 4);
}

// A cheap sample of the whole measure: on a few early levels the better players win at least
// as often as the weaker ones.
TEST(Difficulty, ASampleOfLevelsOrdersTheTiersSkilledOverCasualOverNovice) {
    TempDir scratch;
    const GambitProcess run = GambitProcess::Run(
        "--difficulty --runs 4 --level 2 --levels 4 --json " + (scratch / "rows.json").string(),
        scratch);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::map<std::string, int> wins;
    for (const nlohmann::json& row :
         nlohmann::json::parse(GambitProcess::ReadAll(scratch / "rows.json"))) {
        // A tier seen for the first time starts at 0, then gathers its wins over levels 2 to 5, at
        // most 4 runs times 4 levels, or 16.
        wins[row["tier"].get<std::string>()] += row["wins"].get<int>();
    }
    EXPECT_GE(wins["skilled"], wins["casual"]) << run.output;
    EXPECT_GE(wins["casual"], wins["novice"]) << run.output;
    // The strict comparison is what fails when the tiers all win equally often, for example no
    // wins at all, which the two checks above would accept.
    EXPECT_GT(wins["skilled"], wins["novice"]) << run.output;
}

TEST(Difficulty, ItsOptionsAreRefusedWithoutIt) {
    TempDir scratch;
    const std::pair<const char*, const char*> cases[] = {
        {"--runs 3", "--runs needs --difficulty"},
        {"--json x.json", "--json needs --difficulty"},
        {"--tune", "--tune needs --generate-levels"},
        {"--difficulty --runs 0", "bad value for --runs"},
        {"--autoplay-tier expert", "bad value for --autoplay-tier"},
    };
    for (const auto& [args, refusal] : cases) {
        const GambitProcess run = GambitProcess::Run(std::string("--headless ") + args, scratch);
        EXPECT_EQ(run.exitCode, 2) << args;
        EXPECT_NE(run.output.find(refusal), std::string::npos) << args << ": " << run.output;
    }
}

}  // namespace
