#pragma once

#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

// The one vocabulary every reader of the level format refuses a value in. Each refusal is one
// line, "<file name>: <field>: <what is wrong>", so that a number too large for a float reads
// the same whether it stands in a track point, a piece's distance or a surface setting.
class FieldReader {
public:
    static constexpr const char* kTooLarge = "is too large for a 32-bit float";

    // Refusals go to `problems`, which must outlive the reader.
    FieldReader(const std::filesystem::path& file, std::vector<std::string>& problems);

    // A path that ends in a separator has no file name of its own; it is shown whole.
    static std::string Shown(const std::filesystem::path& file);
    static std::string Index(const std::string& field, std::size_t i);
    // "field.key"; a key of the file's own object stands alone.
    static std::string Member(const std::string& field, std::string_view key);

    std::string Line(const std::string& field, const std::string& what) const;
    // Records the refusal; false, so that a reading can end on it.
    bool Fail(const std::string& field, const std::string& what);

    // A number that fits a 32-bit float.
    bool Number(const nlohmann::json& value, const std::string& field, float& out);
    // ... that lies from `low` to `high` as well.
    bool NumberFrom(const nlohmann::json& value, const std::string& field, float low, float high,
                    float& out);
    // ... within the coordinate bound of LevelLimits.
    bool Coordinate(const nlohmann::json& value, const std::string& field, float& out);
    // A whole number from `low` to `high`, read as 64 bits first so that a huge one is refused
    // instead of being cut down to an int.
    bool WholeNumber(const nlohmann::json& value, const std::string& field, long long low,
                     long long high, int& out);
    static bool IsWholeNumber(const nlohmann::json& value, long long low, long long high, int& out);
    bool Boolean(const nlohmann::json& value, const std::string& field, bool& out);

    // Refuses the first key of `object` that is not `known`, so that a misspelt field does not
    // pass unnoticed.
    bool OnlyKnownFields(const nlohmann::json& object, const std::string& field,
                         std::initializer_list<std::string_view> known);
    // The member `key` of `object`, or null once its absence is refused.
    const nlohmann::json* Required(const nlohmann::json& object, const char* key,
                                   const std::string& field);
    bool AtMost(const std::string& field, std::size_t count, long long limit,
                const std::string& what);

private:
    std::string _file;
    std::vector<std::string>& _problems;
};
