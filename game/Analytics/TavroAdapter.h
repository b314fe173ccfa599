#pragma once

#include <string>

#include "engine/platform/Analytics.h"
#include "engine/scene/Behaviour.h"
#include "engine/shared/SharedVar.h"

namespace Brevane {

// Reports each level's start, completion and failure to the publisher's analytics as
// progression events named after the level number ("Level 007"). While no analytics service
// runs, the handlers do nothing: the game plays the same with or without one.
class TavroAdapter : public engine::Behaviour {
public:
    static constexpr const char* prefix = "Level ";

    // Wiring for the private link of the authoring tool: the level counter to report.
    void SetCurrentLevel(engine::SharedVar<int>* level) { CurrentLevel = level; }

    void Tavro_LevelStart();
    void Tavro_LevelComplete();
    void Tavro_LevelFail();

private:
    static engine::Analytics* TavroInstance() { return engine::Analytics::Instance(); }
    std::string GetLevelProgressionString() const;
    void Report(engine::ProgressionStatus status) const;

    engine::SharedVar<int>* CurrentLevel = nullptr;
};

}  // namespace Brevane
