/*
 * Gathers the game's shared lists, variables and event channels from the asset registry into one
 * object, then sets the starting values of a few of them. Each member comes from one lookup by
 * type and name, made once during construction. The values are written in the constructor's body,
 * when all the lookups are done.
 */
#include "game/Assets/GameAssets.h"

using engine::EventChannel;
using engine::SharedList;
using engine::SharedVar;

// The string is the lookup key, not the member's name: levelSet is fetched as "LevelSet" and
// onLevelWin as "OnLevelWin", so renaming a member must leave its string alone. The type argument
// also states what a channel carries: onMoveChanged passes a bool, onKnockAt a Vec3, and
// EventChannel<> nothing. C++ initialises members in the order the class declares them, whatever
// the order here; that does no harm because each lookup uses the parameter r and no other member.
GameAssets::GameAssets(engine::AssetRegistry& r)
    : registry(r),
      levelSet(r.Get<SharedList<engine::Template>>("LevelSet")),
      skippableLevels(r.Get<SharedList<int>>("SkippableLevels")),
      levelIndex(r.Get<SharedVar<int>>("LevelIndex")),
      levelsPlayed(r.Get<SharedVar<int>>("LevelsPlayed")),
      requestLevel(r.Get<EventChannel<int>>("requestLevel")),
      dataLoaded(r.Get<EventChannel<int>>("dataLoaded")),
      unlockedNewLevel(r.Get<EventChannel<>>("unlockedNewLevel")),
      onLevelLoaded(r.Get<EventChannel<>>("onLevelLoaded")),
      currentLevelObject(r.Get<SharedVar<engine::Ref<engine::Scenode>>>("currentLevelObject")),
      onGameplayStart(r.Get<EventChannel<>>("OnGameplayStart")),
      onLevelWin(r.Get<EventChannel<>>("OnLevelWin")),
      onLevelFail(r.Get<EventChannel<>>("OnLevelFail")),
      onLevelRetry(r.Get<EventChannel<>>("OnLevelRetry")),
      reload(r.Get<EventChannel<>>("reload")),
      showTutorial(r.Get<EventChannel<>>("showTutorial")),
      hideTutorial(r.Get<EventChannel<>>("hideTutorial")),
      isGamePlayStarted(r.Get<SharedVar<bool>>("isGamePlayStarted")),
      playerWon(r.Get<EventChannel<>>("playerWon")),
      playerLost(r.Get<EventChannel<>>("playerLost")),
      bossWon(r.Get<EventChannel<>>("bossWon")),
      pieceColors(r.Get<PieceColors>("PieceColors")),
      audioStatus(r.Get<SharedVar<bool>>("audioStatus")),
      vibrationStatus(r.Get<SharedVar<bool>>("vibrationStatus")),
      isPauseOpen(r.Get<SharedVar<bool>>("isPauseOpen")),
      isScreenCovered(r.Get<SharedVar<bool>>("isScreenCovered")),
      playerSpeed(r.Get<SharedVar<float>>("playerSpeed")),
      horizontalSpeed(r.Get<SharedVar<float>>("horizontalSpeed")),
      playerLevel(r.Get<SharedVar<int>>("playerLevel")),
      onStartMove(r.Get<EventChannel<>>("onStartMove")),
      onMoveChanged(r.Get<EventChannel<bool>>("onMoveChanged")),
      onPlayerHitEnemy(r.Get<EventChannel<>>("onPlayerHitEnemy")),
      onEnemyHitPlayer(r.Get<EventChannel<>>("onEnemyHitPlayer")),
      onCollideWithPlayer(r.Get<EventChannel<engine::Collider*>>("onCollideWithPlayer")),
      onPlayerReachEnd(r.Get<EventChannel<engine::Collider*>>("onPlayerReachEnd")),
      evolutionIndex(r.Get<SharedVar<int>>("evolutionIndex")),
      onEvolutionIndexChanged(r.Get<EventChannel<int>>("onEvolutionIndexChanged")),
      onPlayerLevelChanged(r.Get<EventChannel<int>>("onPlayerLevelChanged")),
      onFriendWalking(r.Get<EventChannel<bool>>("onFriendWalking")),
      onCrowdHitEnemy(r.Get<EventChannel<>>("onCrowdHitEnemy")),
      onMemberLost(r.Get<EventChannel<>>("onMemberLost")),
      onCrowdGrew(r.Get<EventChannel<int>>("onCrowdGrew")),
      onPlayerHitBoss(r.Get<EventChannel<engine::Collider*>>("onPlayerHitBoss")),
      onFollowerHitBoss(r.Get<EventChannel<engine::Collider*>>("onFollowerHitBoss")),
      playerReachedEndWithState(r.Get<EventChannel<bool>>("playerReachedEndWithState")),
      bossAimHeight(r.Get<SharedVar<float>>("bossAimHeight")),
      onEnemyContact(r.Get<EventChannel<engine::Collider*>>("onEnemyContact")),
      onMemberContact(r.Get<EventChannel<engine::Collider*>>("onMemberContact")),
      onKnockAt(r.Get<EventChannel<engine::Vec3>>("onKnockAt")),
      onMemberLostAt(r.Get<EventChannel<engine::Vec3>>("onMemberLostAt")) {
    // These assignments follow the lookup, so they replace whatever colours the PieceColors asset
    // held before. The player gets a pale cream and the enemy a strong red.
    pieceColors.PlayerColor = {0.95f, 0.92f, 0.84f};
    pieceColors.EnemyColor = {0.80f, 0.18f, 0.20f};
    // Track units per second, and sideways units per 140 px of drag on a 720 px screen.
    playerSpeed.SetValue(9.0f);
    // At 1.6, a drag of 70 px on a 720 px screen is worth 0.8 units sideways and one of 280 px is
    // worth 3.2.
    horizontalSpeed.SetValue(1.6f);
    // The player's level counts from 1. Variables not set in this body, such as levelIndex and
    // evolutionIndex, keep the value they came with from the registry.
    playerLevel.SetValue(1);
}
