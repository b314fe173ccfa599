#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

enum class PropertyType { Float, Int, Color };

// Named float, int and colour values, the inputs a shader reads by name ("_Tint", "_Progress").
// Kept as a short list: a material holds a handful of values and a lookup must not allocate.
class MaterialProperties {
public:
    struct Entry {
        std::string name;
        PropertyType type = PropertyType::Float;
        float floatValue = 0.0f;
        int intValue = 0;
        Color colorValue;
    };

    void SetFloat(std::string_view name, float value);
    void SetInt(std::string_view name, int value);
    void SetColor(std::string_view name, const Color& value);

    // The value stored under `name` with that type, if there is one.
    std::optional<float> FindFloat(std::string_view name) const;
    std::optional<int> FindInt(std::string_view name) const;
    std::optional<Color> FindColor(std::string_view name) const;
    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    const Entry* Find(std::string_view name) const;

    bool isEmpty() const { return _entries.empty(); }
    void Clear() { _entries.clear(); }
    const std::vector<Entry>& entries() const { return _entries; }

private:
    Entry& FindOrAdd(std::string_view name, PropertyType type);

    std::vector<Entry> _entries;
};

}  // namespace engine
