#pragma once

#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Scenode.h"
#include "engine/shared/SharedAsset.h"
#include "game/Gameplay/EnemiesData.h"
#include "game/Gameplay/LevelBuilderData.h"
#include "game/Gameplay/LevelGeneratorSettings.h"
#include "game/Gameplay/PieceTypes.h"

// The description of one level for a level generator: the objects to place, the enemies and
// the boss's shape. The generator keeps the level it is building here too; those fields are
// its working state, reached through the accessors below.
class LevelDataBuilder : public engine::SharedAsset {
public:
    using engine::SharedAsset::SharedAsset;

    std::vector<LevelBuilderData> levelGeneratorData;
    std::vector<EnemiesData> EnemiesDatas;
    PieceTypes bossType = PieceTypes::Pawn;
    // The track object of the base level.
    engine::Ref<engine::Scenode> track;

    LevelGeneratorSettings* levelGeneratorSettings() const { return _levelGeneratorSettings; }
    void setLevelGeneratorSettings(LevelGeneratorSettings* settings) {
        _levelGeneratorSettings = settings;
    }
    engine::Scenode* level() const { return currentLevel.Get(); }
    engine::Scenode* levelTrack() const { return currentTrack.Get(); }
    engine::Scenode* holder() const { return levelHolder.Get(); }
    // The level being built, its track object and the object holding it.
    void setBuildTargets(engine::Scenode* level, engine::Scenode* levelTrack,
                         engine::Scenode* holder) {
        currentLevel = level;
        currentTrack = levelTrack;
        levelHolder = holder;
    }

private:
    LevelGeneratorSettings* _levelGeneratorSettings = nullptr;
    engine::Ref<engine::Scenode> currentLevel;
    engine::Ref<engine::Scenode> currentTrack;
    engine::Ref<engine::Scenode> levelHolder;
};
