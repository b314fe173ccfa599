#pragma once

#include <span>
#include <string_view>

// How well one kind of player sees and steers. The built-in player has no limits at all; the
// simulated people are slower to react, watch only part of the screen, miss where they aim,
// sometimes read an enemy's number wrong and now and then lift the finger.
struct PlayerTier {
    const char* name = "";
    // From seeing something to the finger moving for it.
    float reactionSeconds = 0.0f;
    // The share of the screen's height, from its bottom edge, that the player watches; 0 for
    // the built-in player, which reads the road ahead whatever the camera shows.
    float watchedScreenShare = 0.0f;
    // The finger lands up to this far (sideways, in road units) from where it was meant to.
    float aimError = 0.0f;
    // The chance of reading an enemy's number one too high or one too low.
    float misjudgeChance = 0.0f;
    // How often the finger comes off the screen, and for how long.
    float liftsPerMinute = 0.0f;
    float liftSeconds = 0.0f;

    bool seesOnlyTheScreen() const { return watchedScreenShare > 0.0f; }

    static const PlayerTier kBuiltIn;
    // The simulated people, from the weakest to the strongest.
    static std::span<const PlayerTier> People();
    // The person of that name, or nullptr.
    static const PlayerTier* Find(std::string_view name);
};
