#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/platform/Analytics.h"

namespace engine {

// A local analytics service: every event becomes one JSON line appended to `analytics.jsonl`
// in the directory given at construction, for example
//   {"event":"progression","status":"complete","progression":"Level 003","value":0}
//
// Analytics must never cost the player a game: a directory that cannot be created, or a line
// that cannot be written, logs one warning and from then on events are dropped. A line is in
// the file whole or not at all: one torn by a full disk is cut back at once, one torn by a kill
// at the next start.
class AnalyticsFile : public Analytics {
public:
    static constexpr const char* FileName = "analytics.jsonl";

    explicit AnalyticsFile(std::filesystem::path directory);

    void RecordProgression(ProgressionStatus status, std::string_view progression,
                           int value) override;

    bool IsWriting() const { return _writing; }
    const std::filesystem::path& FilePath() const { return _file; }

private:
    void CutTornTail();
    void Append(const std::string& line);
    void StopWriting(const std::string& why);

    std::filesystem::path _file;
    bool _writing = true;
};

}  // namespace engine
