/*
 * Turns the "trackBuilder" object of a level's JSON into TrackBuilderSettings, or into a single
 * error line. ReadLevelSettings runs a Reader over the object key by key; each step fills its part
 * of a local settings value, or records a refusal and returns false, which ends the chain. Lists
 * and outlines are read by nested steps that hand down a growing field path, so a refusal names
 * the exact spot. Prefab names are checked against the list the caller passes in. The local
 * settings reach the result only when the whole chain has succeeded.
 */
#include "game/LevelFiles/TrackBuilderSerializer.h"

#include <array>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <span>
#include <string_view>

#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "game/LevelFiles/FieldReader.h"
#include "game/LevelFiles/LevelLimits.h"

using Brevane::TrackBuilder::MaterialViz;
using Brevane::TrackBuilder::ProfileShape;
using Brevane::TrackBuilder::TrackBuilderSettings;
using nlohmann::json;

namespace {

// Serves both as the key looked up in the level and as the root of the field paths in messages.
constexpr const char* kKey = "trackBuilder";
constexpr const char* kDefaultShader = "Standard";
constexpr const char* kRoad = "road";
// Copies closer than this would stand inside one another; the limits on the lists keep a level
// from asking for more objects than it can show.
constexpr float kMinDistributorSpacing = 1.0f;
constexpr float kMaxDistributorSpacing = 10000.0f;
constexpr std::size_t kMaxDistributors = 16;
// Bounds two things: the number of entries in "attachments" and the highest "index" an entry may
// give.
constexpr std::size_t kMaxAttachments = 256;
// Curvature is a threshold: anything above the tightest bend a sample can show keeps none.
constexpr float kMaxCurvature = 1.0e6f;

struct VisualizationName {
    const char* name;
    MaterialViz value;
};
// The refusal text in Visualization spells these names out by hand, so a new entry here has to be
// added there as well.
constexpr std::array<VisualizationName, 4> kVisualizations{{{"None", MaterialViz::None},
                                                            {"UV", MaterialViz::UV},
                                                            {"Normal", MaterialViz::Normal},
                                                            {"Checker", MaterialViz::Checker}}};

// Reads field by field and stops at the first refusal, which it words as
// "<file>: <field>: <what is wrong>".
class Reader {
public:
    // The reader writes its refusals into this object's own list, which error() reads back. The
    // prefab names are only viewed through the span, so the caller's array must outlive the
    // Reader.
    Reader(const std::string& file, std::span<const std::string_view> prefabNames)
        : _fields(file, _refusals), _prefabNames(prefabNames) {}

    // The first refusal; the reading stops at it.
    std::string error() const { return _refusals.empty() ? std::string() : _refusals.front(); }

    // Callers use the result as their own failure value, in "return Fail(...)" and "condition ||
    // Fail(...)", so the reading stops only because it is false.
    bool Fail(const std::string& field, const std::string& what) {
        return _fields.Fail(field, what);
    }

    bool OnlyKnownFields(const json& object, const std::string& field,
                         std::initializer_list<std::string_view> known) {
        return _fields.OnlyKnownFields(object, field, known);
    }

    // An absent key keeps `out` as it is; a present one must lie from `low` to `high`.
    bool OptionalFloat(const json& object, const char* key, float& out, float low, float high) {
        const auto found = object.find(key);
        return found == object.end() ||
               _fields.NumberFrom(*found, FieldReader::Member(kKey, key), low, high, out);
    }

    // An absent key keeps the default already in `out`; a present one must be a whole number from
    // 1 to kMaxEvaluationResolution.
    bool Resolution(const json& object, int& out) {
        const auto found = object.find("evaluationResolution");
        return found == object.end() ||
               _fields.WholeNumber(*found, FieldReader::Member(kKey, "evaluationResolution"), 1,
                                   LevelLimits::kMaxEvaluationResolution, out);
    }

    // The match is exact, so "UV" is accepted and "uv" is refused. A value that is not a string
    // falls through to the same refusal as an unknown name.
    bool Visualization(const json& object, MaterialViz& out) {
        const auto found = object.find("visualization");
        if (found == object.end()) {
            return true;
        }
        if (found->is_string()) {
            for (const VisualizationName& entry : kVisualizations) {
                if (found->get<std::string>() == entry.name) {
                    out = entry.value;
                    return true;
                }
            }
        }
        return Fail(FieldReader::Member(kKey, "visualization"),
                    "must be \"None\", \"UV\", \"Normal\" or \"Checker\"");
    }

    // Each entry takes one of three forms: null, the word "road" for the ready-made outline, or an
    // object with its own points. Every form adds exactly one element, so positions in `out` match
    // positions in the file. On a refusal `out` may hold the entries read so far; the caller then
    // drops the whole settings value.
    bool Profiles(const json& object, std::vector<std::shared_ptr<ProfileShape>>& out) {
        const auto found = object.find("profiles");
        if (found == object.end()) {
            return true;
        }
        const std::string field = FieldReader::Member(kKey, "profiles");
        if (!found->is_array()) {
            return Fail(field, "must be a list of outlines");
        }
        // The count is checked before the loop, so an oversized list is refused without reading
        // its entries.
        if (!_fields.AtMost(field, found->size(), LevelLimits::kMaxProfiles, "outlines")) {
            return false;
        }
        for (std::size_t i = 0; i < found->size(); ++i) {
            const json& entry = (*found)[i];
            if (entry.is_null()) {
                // The null is kept as an empty pointer instead of being skipped, or later outlines
                // would move down one index. Code that walks the profiles has to allow for it.
                out.push_back(nullptr);
                continue;
            }
            if (entry == kRoad) {
                // Each "road" entry gets its own ProfileShape object, so two of them do not share
                // one pointer.
                out.push_back(std::make_shared<ProfileShape>(ProfileShape::Road()));
                continue;
            }
            auto profile = std::make_shared<ProfileShape>();
            if (!Profile(entry, FieldReader::Index(field, i), *profile)) {
                return false;
            }
            out.push_back(std::move(profile));
        }
        return true;
    }

    // An absent key keeps `out` empty; a present one must name a known template.
    bool OptionalPrefab(const json& object, const char* key, std::string& out) {
        const auto found = object.find(key);
        return found == object.end() || Prefab(*found, FieldReader::Member(kKey, key), out);
    }

    // "distributors": [{"prefab": "posts", "spacing": 12}, ...]
    bool Distributors(const json& object, std::vector<TrackBuilderSettings::Distributor>& out) {
        // The && chain in the callback fixes the order: unknown keys are refused first, then the
        // presence of "prefab" is confirmed, and only then is it indexed. Indexing a const json
        // object with a missing key is undefined, so Required must stay ahead of that access.
        return List(object, "distributors", kMaxDistributors,
                    [&](const json& entry, const std::string& field) {
                        TrackBuilderSettings::Distributor distributor;
                        const bool read =
                            OnlyKnownFields(entry, field, {"prefab", "spacing"}) &&
                            Required(entry, "prefab", field) &&
                            Prefab(entry["prefab"], field + ".prefab", distributor.Prefab) &&
                            Spacing(entry, field + ".spacing", distributor.Spacing);
                        if (read) {
                            out.push_back(std::move(distributor));
                        }
                        return read;
                    });
    }

    // "attachments": [{"objectPrefab": "flags", "index": 2}, ...]
    bool Attachments(const json& object, std::vector<TrackBuilderSettings::Attachment>& out) {
        // Follows the same order as Distributors, with "objectPrefab" confirmed before it is
        // indexed. "index" may be left out, and the attachment then keeps its default.
        return List(object, "attachments", kMaxAttachments,
                    [&](const json& entry, const std::string& field) {
                        TrackBuilderSettings::Attachment attachment;
                        const bool read =
                            OnlyKnownFields(entry, field, {"objectPrefab", "index"}) &&
                            Required(entry, "objectPrefab", field) &&
                            Prefab(entry["objectPrefab"], field + ".objectPrefab",
                                   attachment.ObjectPrefab) &&
                            AttachIndex(entry, field + ".index", attachment.Index);
                        if (read) {
                            out.push_back(std::move(attachment));
                        }
                        return read;
                    });
    }

private:
    // Shared walk for lists of objects: an absent key leaves the list empty, and a wrong type or
    // too many entries is refused before any entry is read. `read` receives the entry and its
    // field path, appends to the output itself and returns false to stop the walk.
    template <class ReadEntry>
    bool List(const json& object, const char* key, std::size_t limit, ReadEntry read) {
        const auto found = object.find(key);
        if (found == object.end()) {
            return true;
        }
        const std::string field = FieldReader::Member(kKey, key);
        if (!found->is_array()) {
            return Fail(field, "must be a list of objects");
        }
        if (!_fields.AtMost(field, found->size(), static_cast<long long>(limit), "entries")) {
            return false;
        }
        for (std::size_t i = 0; i < found->size(); ++i) {
            const json& entry = (*found)[i];
            // The object test comes first because the callbacks look keys up in the entry; a
            // number or a string is refused here and never reaches them.
            if (!(entry.is_object() || Fail(FieldReader::Index(field, i), "must be an object")) ||
                !read(entry, FieldReader::Index(field, i))) {
                return false;
            }
        }
        return true;
    }

    bool Required(const json& entry, const char* key, const std::string& field) {
        return _fields.Required(entry, key, field) != nullptr;
    }

    // Accepts only an exact match with one of the caller's names. A value of another type and an
    // unknown name end in the same refusal, which lists the choices.
    bool Prefab(const json& value, const std::string& field, std::string& out) {
        if (value.is_string()) {
            for (std::string_view name : _prefabNames) {
                if (value.get<std::string>() == name) {
                    out = name;
                    return true;
                }
            }
        }
        std::string names;
        for (std::string_view name : _prefabNames) {
            // The first name gets only an opening quote and later ones a comma before it, so posts
            // and flags give "posts", "flags".
            names += (names.empty() ? "\"" : ", \"") + std::string(name) + "\"";
        }
        // With an empty name list every prefab is refused, and the message says so instead of
        // ending in an empty list of choices.
        return Fail(field, names.empty() ? "names an object, but none is known here"
                                         : "must be one of " + names);
    }

    // Leaving "spacing" out is allowed and keeps the distributor's default; a given value must lie
    // from 1 to 10000.
    bool Spacing(const json& entry, const std::string& field, float& out) {
        const auto found = entry.find("spacing");
        if (found == entry.end()) {
            return true;
        }
        return _fields.NumberFrom(*found, field, kMinDistributorSpacing, kMaxDistributorSpacing,
                                  out);
    }

    // The track is read elsewhere; whether the anchor exists on it is checked with the level.
    bool AttachIndex(const json& entry, const std::string& field, int& out) {
        const auto found = entry.find("index");
        if (found == entry.end()) {
            return true;
        }
        // Counting starts at 1, so an index of 0 is refused here, as is anything above 256.
        return _fields.WholeNumber(*found, field, 1, static_cast<long long>(kMaxAttachments), out);
    }

    bool Profile(const json& entry, const std::string& field, ProfileShape& profile) {
        if (!entry.is_object()) {
            return Fail(field, "must be an outline object, \"road\" or null");
        }
        // Points has to run before UV, because the number of points just read is the least number
        // of texture coordinates UV accepts.
        return OnlyKnownFields(entry, field, {"points", "uv", "color", "shader"}) &&
               Points(entry, field + ".points", profile.Points) &&
               UV(entry, field + ".uv", profile.Points.size(), profile.UV) &&
               Material(entry, field, profile.Material);
    }

    // Unlike most keys here, "points" is required: a missing key, a value that is not a list and a
    // list of fewer than two points share one refusal.
    bool Points(const json& entry, const std::string& field, std::vector<engine::Vec2>& out) {
        const auto found = entry.find("points");
        if (found == entry.end() || !found->is_array() || found->size() < 2) {
            return Fail(field, "must be a list of at least 2 [x, y] points");
        }
        if (!_fields.AtMost(field, found->size(), LevelLimits::kMaxProfilePoints, "points")) {
            return false;
        }
        for (std::size_t i = 0; i < found->size(); ++i) {
            const json& point = (*found)[i];
            const std::string at = FieldReader::Index(field, i);
            // The size is checked before point[0] and point[1] are read, so a short pair is
            // refused instead of being indexed past its end.
            if (!point.is_array() || point.size() != 2) {
                return Fail(at, "must be [x, y]");
            }
            engine::Vec2 p;
            if (!_fields.Coordinate(point[0], FieldReader::Index(at, 0), p.x) ||
                !_fields.Coordinate(point[1], FieldReader::Index(at, 1), p.y)) {
                return false;
            }
            out.push_back(p);
        }
        return true;
    }

    // `points` is a minimum, not an exact count. For an outline of 4 points, 3 numbers are
    // refused, while 5 are accepted and all 5 are stored, up to kMaxProfilePoints.
    bool UV(const json& entry, const std::string& field, std::size_t points,
            std::vector<float>& out) {
        const auto found = entry.find("uv");
        if (found == entry.end() || !found->is_array() || found->size() < points) {
            return Fail(
                field, "must be a list of " + std::to_string(points) + " numbers, one u per point");
        }
        if (!_fields.AtMost(field, found->size(), LevelLimits::kMaxProfilePoints, "numbers")) {
            return false;
        }
        for (std::size_t i = 0; i < found->size(); ++i) {
            float u = 0.0f;
            if (!_fields.Coordinate((*found)[i], FieldReader::Index(field, i), u)) {
                return false;
            }
            out.push_back(u);
        }
        return true;
    }

    // Both keys are optional: without "shader" the material uses "Standard", and without "color"
    // it is white. The material is created only after both have been read, so a refusal leaves
    // `out` untouched.
    bool Material(const json& entry, const std::string& field,
                  std::shared_ptr<engine::Material>& out) {
        std::string shader = kDefaultShader;
        if (const auto found = entry.find("shader"); found != entry.end()) {
            // The name is looked up before it is used, so an unknown shader becomes a refusal that
            // names the field and never gets as far as Material::Create.
            if (!found->is_string() || !engine::Shader::Find(found->get<std::string>())) {
                return Fail(field + ".shader", "must name a built-in shader");
            }
            shader = found->get<std::string>();
        }
        engine::Color color = engine::Color::White();
        if (const auto found = entry.find("color"); found != entry.end()) {
            if (!Color(*found, field + ".color", color)) {
                return false;
            }
        }
        out = engine::Material::Create(shader);
        out->setColor(color);
        return true;
    }

    bool Color(const json& value, const std::string& field, engine::Color& out) {
        if (!value.is_array() || value.size() < 3 || value.size() > 4) {
            return Fail(field, "must be [r, g, b] or [r, g, b, a]");
        }
        // Alpha starts at 1 and the loop overwrites only the channels given, so [0.2, 0.4, 0.6]
        // becomes an opaque colour. The size check above keeps the index within these four.
        float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (!_fields.NumberFrom(value[i], FieldReader::Index(field, i), 0.0f, 1.0f,
                                    channels[i])) {
                return false;
            }
        }
        // Assigned only after every channel has passed, so a bad one leaves the caller's colour as
        // it was.
        out = {channels[0], channels[1], channels[2], channels[3]};
        return true;
    }

    // Declared ahead of _fields because members are built in declaration order and _fields is
    // handed this list in the constructor.
    std::vector<std::string> _refusals;
    FieldReader _fields;
    std::span<const std::string_view> _prefabNames;
};

}  // namespace

// The result carries either settings or an error. Prefab names are matched only against
// `prefabNames`, so with an empty span a level that names any prefab is refused.
TrackBuilderReadResult TrackBuilderSerializer::ReadLevelSettings(
    const json& level, const std::string& file, std::span<const std::string_view> prefabNames) {
    TrackBuilderReadResult result;
    const auto found = level.is_object() ? level.find(kKey) : level.end();
    if (!level.is_object() || found == level.end()) {
        // A level without the key is valid and gets default settings with no error. A key that is
        // present but null is different: it goes on to the Reader and is refused as not being an
        // object.
        result.settings.emplace();
        return result;
    }
    Reader reader(file, prefabNames);
    TrackBuilderSettings settings;
    // Evaluation runs left to right and stops at the first false, so the order of the steps
    // decides which problem is reported. If both "minimumCurvature" and "distributors" are bad,
    // only the curvature is named. The object test must stay first, since the later steps look up
    // keys, and a key added to the format needs both an entry in the known list and a step of its
    // own.
    const bool read =
        (found->is_object() || reader.Fail(kKey, "must be an object")) &&
        reader.OnlyKnownFields(
            *found, kKey,
            {"minimumCurvature", "minimumSpacing", "evaluationResolution", "uvInterval",
             "visualization", "profiles", "startPrefab", "endingPrefab", "hiddenSegmentStartPrefab",
             "hiddenSegmentEndPrefab", "distributors", "attachments"}) &&
        reader.OptionalFloat(*found, "minimumCurvature", settings.MinimumCurvature, 0.0f,
                             kMaxCurvature) &&
        reader.OptionalFloat(*found, "minimumSpacing", settings.MinimumSpacing, 0.0f,
                             LevelLimits::kMaxCoordinate) &&
        reader.Resolution(*found, settings.EvaluationResoluton) &&
        reader.OptionalFloat(*found, "uvInterval", settings.UVInterval, LevelLimits::kMinUvInterval,
                             LevelLimits::kMaxCoordinate) &&
        reader.Visualization(*found, settings.Visualization) &&
        reader.Profiles(*found, settings.Profiles) &&
        reader.OptionalPrefab(*found, "startPrefab", settings.StartPrefab) &&
        reader.OptionalPrefab(*found, "endingPrefab", settings.EndingPrefab) &&
        reader.OptionalPrefab(*found, "hiddenSegmentStartPrefab",
                              settings.HiddenSegmentStartPrefab) &&
        reader.OptionalPrefab(*found, "hiddenSegmentEndPrefab", settings.HiddenSegmentEndPrefab) &&
        reader.Distributors(*found, settings.Distributors) &&
        reader.Attachments(*found, settings.Attachments);
    // A refusal can leave the local settings half filled, so they are moved out only on success;
    // otherwise the result holds just the error and its settings stay unset.
    if (read) {
        result.settings = std::move(settings);
    } else {
        result.error = reader.error();
    }
    return result;
}
