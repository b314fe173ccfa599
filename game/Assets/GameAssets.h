#pragma once

#include "engine/physics/Collider.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scenode.h"
#include "engine/scene/Template.h"
#include "engine/shared/AssetRegistry.h"
#include "engine/shared/EventChannel.h"
#include "engine/shared/SharedList.h"
#include "engine/shared/SharedVar.h"
#include "game/Gameplay/PieceColors.h"

// The shared variables and channels that cross subsystems, looked up once by their asset
// names so that every part of the composition wires the same objects.
struct GameAssets {
    explicit GameAssets(engine::AssetRegistry& registry);

    engine::AssetRegistry& registry;

    // Level flow
    engine::SharedList<engine::Template>& levelSet;
    engine::SharedList<int>& skippableLevels;
    engine::SharedVar<int>& levelIndex;
    engine::SharedVar<int>& levelsPlayed;
    engine::EventChannel<int>& requestLevel;
    engine::EventChannel<int>& dataLoaded;
    engine::EventChannel<>& unlockedNewLevel;
    engine::EventChannel<>& onLevelLoaded;
    engine::SharedVar<engine::Ref<engine::Scenode>>& currentLevelObject;
    engine::EventChannel<>& onGameplayStart;
    engine::EventChannel<>& onLevelWin;
    engine::EventChannel<>& onLevelFail;
    engine::EventChannel<>& onLevelRetry;
    engine::EventChannel<>& reload;
    engine::EventChannel<>& showTutorial;
    engine::EventChannel<>& hideTutorial;
    engine::SharedVar<bool>& isGamePlayStarted;
    // The player's own outcome channels; the game manager relays them as OnLevelWin/OnLevelFail.
    engine::EventChannel<>& playerWon;
    engine::EventChannel<>& playerLost;  // an enemy beat the player's own piece
    engine::EventChannel<>& bossWon;

    // Pieces
    PieceColors& pieceColors;

    // The pause menu's switches
    engine::SharedVar<bool>& audioStatus;
    engine::SharedVar<bool>& vibrationStatus;
    // What stands between the finger and the level: the open pause menu, and a cover that
    // hides a level swap from the moment it starts closing until it has opened again.
    engine::SharedVar<bool>& isPauseOpen;
    engine::SharedVar<bool>& isScreenCovered;

    // The run
    engine::SharedVar<float>& playerSpeed;
    engine::SharedVar<float>& horizontalSpeed;
    engine::SharedVar<int>& playerLevel;
    engine::EventChannel<>& onStartMove;
    engine::EventChannel<bool>& onMoveChanged;
    engine::EventChannel<>& onPlayerHitEnemy;
    engine::EventChannel<>& onEnemyHitPlayer;
    engine::EventChannel<engine::Collider*>& onCollideWithPlayer;
    engine::EventChannel<engine::Collider*>& onPlayerReachEnd;
    // Evolution: the stage shown and the level, announced when they change.
    engine::SharedVar<int>& evolutionIndex;
    engine::EventChannel<int>& onEvolutionIndexChanged;
    engine::EventChannel<int>& onPlayerLevelChanged;
    // The crowd and the finale
    engine::EventChannel<bool>& onFriendWalking;
    engine::EventChannel<>& onCrowdHitEnemy;
    engine::EventChannel<>& onMemberLost;
    engine::EventChannel<int>& onCrowdGrew;
    engine::EventChannel<engine::Collider*>& onPlayerHitBoss;
    engine::EventChannel<engine::Collider*>& onFollowerHitBoss;
    engine::EventChannel<bool>& playerReachedEndWithState;
    // The height the finale's push aims at: the upper part of the level's boss, so the hit
    // knocks it over rather than sliding it. The boss sets it as it is built.
    engine::SharedVar<float>& bossAimHeight;
    // Raised with an enemy the player's piece touches, before the duel is settled.
    engine::EventChannel<engine::Collider*>& onEnemyContact;
    // The same for a crowd member.
    engine::EventChannel<engine::Collider*>& onMemberContact;
    // For the looks only: where a piece of the player's side met an enemy, and where a crowd
    // member was knocked off.
    engine::EventChannel<engine::Vec3>& onKnockAt;
    engine::EventChannel<engine::Vec3>& onMemberLostAt;
};
