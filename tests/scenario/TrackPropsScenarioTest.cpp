#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/GambitProcess.h"
#include "support/TempDir.h"

namespace {

const std::filesystem::path kShipped = std::filesystem::path(GAMBIT_ASSET_DIR) / "levels";

// The shipped levels with every prop taken out of their track builder settings; the number of
// settings taken out.
int CopyWithoutProps(const TempDir& into) {
    int removed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kShipped)) {
        nlohmann::json level = nlohmann::json::parse(std::ifstream(entry.path()));
        if (auto builder = level.find("trackBuilder"); builder != level.end()) {
            for (const char* key : {"startPrefab", "endingPrefab", "hiddenSegmentStartPrefab",
                                    "hiddenSegmentEndPrefab", "distributors", "attachments"}) {
                removed += static_cast<int>(builder->erase(key));
            }
        }
        std::ofstream(into / entry.path().filename().string()) << level.dump();
    }
    return removed;
}

std::string PlayedEvents(const std::filesystem::path& levelDir) {
    TempDir data, scratch;
    const auto events = scratch / "events.jsonl";
    const GambitProcess run = GambitProcess::Run(
        "--headless --autoplay --levels 3 --seed 1 --data-dir " + data.path().string() +
            " --level-dir " + levelDir.string() + " --events " + events.string(),
        scratch);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return GambitProcess::ReadAll(events);
}

TEST(TrackProps, TheShippedLevelsPlayTheSameWithAndWithoutTheirProps) {
    // The props are scenery: a run through a level with them must meet the same friends and
    // enemies on the same frames as a run through the bare road.
    const std::string withProps = PlayedEvents(kShipped);
    TempDir bare;
    ASSERT_GT(CopyWithoutProps(bare), 0) << "the shipped levels carry props";
    const std::string withoutProps = PlayedEvents(bare.path());
    EXPECT_NE(withProps.find("\"level_won\""), std::string::npos);
    EXPECT_EQ(withProps, withoutProps);
}

}  // namespace
