/*
 * Checks JSON values against expected types and ranges and adds a line to the caller's problem
 * list for a refusal. The checks return false through Fail, so callers can chain them with && and
 * stop at the first refusal. Index and Member build the field paths that Line puts into the
 * message.
 */
#include "game/LevelFiles/FieldReader.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "game/LevelFiles/LevelLimits.h"

using nlohmann::json;

FieldReader::FieldReader(const std::filesystem::path& file, std::vector<std::string>& problems)
    : _file(Shown(file)), _problems(problems) {}

std::string FieldReader::Shown(const std::filesystem::path& file) {
    return file.filename().empty() ? file.string() : file.filename().string();
}

std::string FieldReader::Index(const std::string& field, std::size_t i) {
    return field + "[" + std::to_string(i) + "]";
}

std::string FieldReader::Member(const std::string& field, std::string_view key) {
    return field.empty() ? std::string(key) : field + "." + std::string(key);
}

std::string FieldReader::Line(const std::string& field, const std::string& what) const {
    return _file + ": " + field + ": " + what;
}

bool FieldReader::Fail(const std::string& field, const std::string& what) {
    _problems.push_back(Line(field, what));
    return false;
}

bool FieldReader::Number(const json& value, const std::string& field, float& out) {
    if (!value.is_number()) {
        return Fail(field, "must be a number");
    }
    // A value such as 1e39 is a valid double but becomes infinity as a float, which the next line
    // refuses. The output is already overwritten by then, so callers may use it only after a true
    // result.
    out = static_cast<float>(value.get<double>());
    return std::isfinite(out) || Fail(field, kTooLarge);
}

bool FieldReader::NumberFrom(const json& value, const std::string& field, float low, float high,
                             float& out) {
    // Number goes first, so the range is compared with a finite value and a wrong type gets its
    // own message.
    return Number(value, field, out) &&
           ((out >= low && out <= high) ||
            Fail(field, "must be a number " + LevelLimits::Range(low, high)));
}

bool FieldReader::Coordinate(const json& value, const std::string& field, float& out) {
    return NumberFrom(value, field, -LevelLimits::kMaxCoordinate, LevelLimits::kMaxCoordinate, out);
}

bool FieldReader::WholeNumber(const json& value, const std::string& field, long long low,
                              long long high, int& out) {
    return IsWholeNumber(value, low, high, out) ||
           Fail(field, "must be a whole number " +
                           LevelLimits::Range(static_cast<double>(low), static_cast<double>(high)));
}

bool FieldReader::IsWholeNumber(const json& value, long long low, long long high, int& out) {
    // A number written as 3.0 is parsed as floating point and refused here, although its value is
    // whole.
    if (!value.is_number_integer()) {
        return false;
    }
    // An unsigned number past the signed range would wrap into it when read as signed.
    if (value.is_number_unsigned() &&
        value.get<unsigned long long>() > static_cast<unsigned long long>(std::max(high, 0LL))) {
        return false;
    }
    // An unsigned value that gets here is at most max(high, 0), so it reads correctly as signed.
    // With a high of -1, a 0 passes the check above and is refused by the next one.
    const auto number = value.get<long long>();
    if (number < low || number > high) {
        return false;
    }
    // The cast is exact as long as the caller's bounds fit an int; a refused value leaves the
    // output untouched.
    out = static_cast<int>(number);
    return true;
}

bool FieldReader::Boolean(const json& value, const std::string& field, bool& out) {
    if (!value.is_boolean()) {
        return Fail(field, "must be true or false");
    }
    out = value.get<bool>();
    return true;
}

bool FieldReader::OnlyKnownFields(const json& object, const std::string& field,
                                  std::initializer_list<std::string_view> known) {
    for (const auto& [key, value] : object.items()) {
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            return Fail(Member(field, key), "is not a known field");
        }
    }
    return true;
}

const json* FieldReader::Required(const json& object, const char* key, const std::string& field) {
    const auto found = object.find(key);
    if (found == object.end()) {
        Fail(Member(field, key), "is missing");
        return nullptr;
    }
    // The pointer leads into the caller's object and is valid only while that object lives and
    // keeps this member.
    return &*found;
}

bool FieldReader::AtMost(const std::string& field, std::size_t count, long long limit,
                         const std::string& what) {
    return count <= static_cast<std::size_t>(limit) ||
           Fail(field,
                "has " + std::to_string(count) + " " + what + "; at most " + std::to_string(limit));
}
