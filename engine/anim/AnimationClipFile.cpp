/*
 * Turns JSON text into clips that are shared as const. Parse walks down from the root through
 * ReadClip, ReadTrack, ReadPart and ReadCurve, handing each the path of the field it reads, so
 * that an error can name the exact spot, such as clips[0].tracks[1].position.y[2]. A reader that
 * meets a bad value throws BadField, and Parse turns it into one line of text. The caller's list
 * is replaced only when the whole file has been read.
 */
#include "engine/anim/AnimationClipFile.h"

#include <array>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>

#include "engine/io/JsonText.h"
#include "engine/io/TextFile.h"

namespace engine {

namespace {

using nlohmann::json;
using Part = AnimationClip::Part;

// Far beyond what a shape's few clips take, yet bounded like every file the game reads.
constexpr std::size_t kMaxFileBytes = 1 << 20;
constexpr int kMaxJsonDepth = 32;

// Thrown by the readers below and caught in Parse, so that each check is one line.
struct BadField {
    std::string field;
    std::string what;
};

// The order is that of AnimationClip::Part, because a name's index here is also the index into
// Track::curves.
constexpr std::array<const char*, AnimationClip::kPartCount> kPartNames = {"position", "rotation",
                                                                           "scale"};
constexpr std::array<const char*, 3> kAxisNames = {"x", "y", "z"};

// `field` names the object ("" for the file's top level).
const json& Require(const json& object, const std::string& key, const std::string& field) {
    if (!object.contains(key)) {
        // At the top level the key stands alone; inside clips[0] a missing duration is reported as
        // clips[0].duration.
        throw BadField{field.empty() ? key : field + "." + key, "is missing"};
    }
    return object.at(key);
}

float Number(const json& value, const std::string& field) {
    if (!value.is_number()) {
        throw BadField{field, "must be a number"};
    }
    // A double beyond a float's range has no float to become: the conversion is undefined.
    const double read = value.get<double>();
    // Negated so that NaN would fail too, since a comparison with NaN is false.
    if (!(std::abs(read) <= std::numeric_limits<float>::max())) {
        throw BadField{field, "is too large for a 32-bit float"};
    }
    return static_cast<float>(read);
}

void RequireObject(const json& value, const std::string& field) {
    if (!value.is_object()) {
        throw BadField{field, "must be an object"};
    }
}

void RequireList(const json& value, const std::string& field) {
    if (!value.is_array() || value.empty()) {
        throw BadField{field, "must be a list that is not empty"};
    }
}

// Keys without tangents get the slope through their neighbours; the ends stay flat.
void SmoothTangents(std::vector<AnimationCurve::Key>& keys, const std::vector<bool>& given) {
    // The bounds leave out both end keys, which lack a neighbour on one side, and i + 1 does not
    // wrap on an empty list as size() - 1 would.
    for (std::size_t i = 1; i + 1 < keys.size(); ++i) {
        if (given[i]) {
            continue;
        }
        // The key's own value plays no part: with values 0, 3, 2 at times 0, 0.25, 0.5 the middle
        // slope is 2 / 0.5 = 4. ReadCurve refuses times that do not rise, so the divisor is not
        // zero.
        const float slope =
            (keys[i + 1].value - keys[i - 1].value) / (keys[i + 1].time - keys[i - 1].time);
        keys[i].inTangent = slope;
        keys[i].outTangent = slope;
    }
}

AnimationCurve ReadCurve(const json& value, float duration, const std::string& field) {
    RequireList(value, field);
    std::vector<AnimationCurve::Key> keys;
    std::vector<bool> given;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const std::string at = field + "[" + std::to_string(i) + "]";
        const json& key = value[i];
        if (!key.is_array() || (key.size() != 2 && key.size() != 4)) {
            throw BadField{at, "must be [time, value] or [time, value, inTangent, outTangent]"};
        }
        AnimationCurve::Key read{Number(key[0], at + "[0]"), Number(key[1], at + "[1]")};
        // Both numbers were rounded to float in the same way, so a key written at the clip's exact
        // duration is accepted.
        if (read.time < 0.0f || read.time > duration) {
            throw BadField{at + "[0]", "time lies outside the clip (0 to its duration)"};
        }
        // Compared after rounding to float, so two times that differ only beyond float precision
        // are refused as equal.
        if (!keys.empty() && read.time <= keys.back().time) {
            throw BadField{at + "[0]", "time must be later than the key before"};
        }
        // Kept in step with `keys`, one entry per key, because SmoothTangents reads both by the
        // same index.
        given.push_back(key.size() == 4);
        if (given.back()) {
            read.inTangent = Number(key[2], at + "[2]");
            read.outTangent = Number(key[3], at + "[3]");
        }
        keys.push_back(read);
    }
    // Runs after the loop because a slope needs the key that follows.
    SmoothTangents(keys, given);
    return AnimationCurve(std::move(keys));
}

void ReadPart(const json& value, float duration, const std::string& field,
              std::array<AnimationCurve, 3>& axes) {
    RequireObject(value, field);
    for (const auto& [axis, curve] : value.items()) {
        std::size_t index = 0;
        while (index < kAxisNames.size() && axis != kAxisNames[index]) {
            ++index;
        }
        if (index == kAxisNames.size()) {
            throw BadField{field + "." + axis, "is not an axis (x, y or z)"};
        }
        // An axis that is not named keeps its empty curve, which Moves() does not count as
        // movement.
        axes[index] = ReadCurve(curve, duration, field + "." + axis);
    }
}

AnimationClip::Track ReadTrack(const json& value, float duration, const std::string& field) {
    RequireObject(value, field);
    AnimationClip::Track track;
    for (const auto& [key, part] : value.items()) {
        // Without "node" the path stays empty, which means the animated node itself.
        if (key == "node") {
            if (!part.is_string()) {
                throw BadField{field + ".node", "must be a string"};
            }
            track.path = part.get<std::string>();
            continue;
        }
        std::size_t index = 0;
        while (index < kPartNames.size() && key != kPartNames[index]) {
            ++index;
        }
        // An unknown name runs the search to the end and is an error, so a misspelled part is not
        // silently passed over.
        if (index == kPartNames.size()) {
            throw BadField{field + "." + key, "is not node, position, rotation or scale"};
        }
        ReadPart(part, duration, field + "." + key, track.curves[index]);
    }
    return track;
}

AnimationClip::Wrap ReadWrap(const json& clip, const std::string& field) {
    if (!clip.contains("wrap")) {
        return AnimationClip::Wrap::Loop;
    }
    const json& wrap = clip.at("wrap");
    // A json value that is not a string compares unequal to both words and so reaches the throw.
    if (wrap == "loop") {
        return AnimationClip::Wrap::Loop;
    }
    if (wrap == "hold") {
        return AnimationClip::Wrap::Hold;
    }
    throw BadField{field + ".wrap", "must be \"loop\" or \"hold\""};
}

std::shared_ptr<const AnimationClip> ReadClip(const json& value, const std::string& field) {
    RequireObject(value, field);
    const json& name = Require(value, "name", field);
    // The type is tested before get, whose own exception Parse does not catch.
    if (!name.is_string() || name.get<std::string>().empty()) {
        throw BadField{field + ".name", "must be a name that is not empty"};
    }
    // Read before the tracks, as ReadCurve measures key times against it.
    const float duration = Number(Require(value, "duration", field), field + ".duration");
    if (duration <= 0.0f) {
        throw BadField{field + ".duration", "must be more than 0"};
    }
    const AnimationClip::Wrap wrap = ReadWrap(value, field);
    const json& tracks = Require(value, "tracks", field);
    RequireList(tracks, field + ".tracks");
    std::vector<AnimationClip::Track> read;
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        read.push_back(
            ReadTrack(tracks[i], duration, field + ".tracks[" + std::to_string(i) + "]"));
    }
    return std::make_shared<const AnimationClip>(name.get<std::string>(), duration, wrap,
                                                 std::move(read));
}

}  // namespace

bool AnimationClipFile::Load(const std::filesystem::path& file, Clips& out, std::string& error) {
    std::string text;
    std::string why;
    if (!TextFile::Read(file, kMaxFileBytes, text, why)) {
        error = file.filename().string() + ": (file): " + why;
        return false;
    }
    return Parse(text, file.filename().string(), out, error);
}

bool AnimationClipFile::Parse(std::string_view text, const std::string& fileName, Clips& out,
                              std::string& error) {
    try {
        json root;
        std::string why;
        if (!JsonText::Parse(text, kMaxJsonDepth, root, why)) {
            throw BadField{"(file)", why};
        }
        RequireObject(root, "(file)");
        const json& clips = Require(root, "clips", "");
        RequireList(clips, "clips");
        Clips read;
        std::set<std::string> names;
        for (std::size_t i = 0; i < clips.size(); ++i) {
            const std::string field = "clips[" + std::to_string(i) + "]";
            read.push_back(ReadClip(clips[i], field));
            // insert reports false for a name already in the set; names are thus unique within one
            // file, with no check across files.
            if (!names.insert(read.back()->name()).second) {
                throw BadField{field + ".name", "names a clip a second time"};
            }
        }
        // Reached only when nothing threw, so after a failure `out` still holds what it had.
        out = std::move(read);
        return true;
    } catch (const BadField& bad) {
        error = fileName + ": " + bad.field + ": " + bad.what;
        return false;
    }
}

}  // namespace engine
