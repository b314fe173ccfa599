#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"

namespace engine {

// A motion held as data: curves over time on the local position, rotation (Euler angles in
// degrees) and scale of a node and of named nodes below it. A clip knows no scene; a
// ClipSampler binds it to the nodes of one animated object, so one clip serves every object of
// a kind.
class AnimationClip {
public:
    // What a clip does past its end: start over, or keep its last pose.
    enum class Wrap { Loop, Hold };

    // The parts of a local pose a track can move, one curve per axis.
    enum class Part { Position, Rotation, Scale };
    static constexpr int kPartCount = 3;

    struct Track {
        // "" for the animated node itself; "Arm" or "Arm/Hand" for nodes below it.
        std::string path;
        // A part without a curve on any axis is left to whatever else moves the node. In a part
        // that is moved, an axis without keys keeps the value the node had at rest.
        std::array<std::array<AnimationCurve, 3>, kPartCount> curves;

        bool Moves(Part part) const;
        std::array<AnimationCurve, 3>& operator[](Part part) {
            return curves[static_cast<int>(part)];
        }
        const std::array<AnimationCurve, 3>& operator[](Part part) const {
            return curves[static_cast<int>(part)];
        }
    };

    AnimationClip() = default;
    AnimationClip(std::string name, float duration, Wrap wrap, std::vector<Track> tracks);

    const std::string& name() const { return _name; }
    float duration() const { return _duration; }
    Wrap wrap() const { return _wrap; }
    const std::vector<Track>& tracks() const { return _tracks; }

    // Where in the clip a state that has played `elapsed` seconds is.
    float LocalTime(float elapsed) const;

private:
    std::string _name;
    float _duration = 0.0f;
    Wrap _wrap = Wrap::Loop;
    std::vector<Track> _tracks;
};

}  // namespace engine
