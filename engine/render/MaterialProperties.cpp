/*
 * Keeps named values in one list searched from front to back, comparing names exactly. Setters go
 * through FindOrAdd, which keeps each name to a single entry, and the typed finders return a value
 * only when the entry's current type matches.
 */
#include "engine/render/MaterialProperties.h"

namespace engine {

const MaterialProperties::Entry* MaterialProperties::Find(std::string_view name) const {
    for (const Entry& entry : _entries) {
        if (entry.name == name) {
            return &entry;
        }
    }
    return nullptr;
}

// Changes only the tag of an existing entry; the caller then writes the matching field. The
// reference holds only until the list next grows or is cleared, so use it at once.
MaterialProperties::Entry& MaterialProperties::FindOrAdd(std::string_view name, PropertyType type) {
    for (Entry& entry : _entries) {
        if (entry.name == name) {
            // A name holds one value: writing another type replaces it.
            entry.type = type;
            return entry;
        }
    }
    Entry& added = _entries.emplace_back();
    added.name = std::string(name);
    added.type = type;
    return added;
}

void MaterialProperties::SetFloat(std::string_view name, float value) {
    FindOrAdd(name, PropertyType::Float).floatValue = value;
}

void MaterialProperties::SetInt(std::string_view name, int value) {
    FindOrAdd(name, PropertyType::Int).intValue = value;
}

void MaterialProperties::SetColor(std::string_view name, const Color& value) {
    FindOrAdd(name, PropertyType::Color).colorValue = value;
}

std::optional<float> MaterialProperties::FindFloat(std::string_view name) const {
    const Entry* entry = Find(name);
    // The type check keeps out leftovers: after SetFloat 0.5 and then SetInt 3 on one name,
    // floatValue still holds 0.5, but this returns nothing.
    if (entry && entry->type == PropertyType::Float) {
        return entry->floatValue;
    }
    return std::nullopt;
}

std::optional<int> MaterialProperties::FindInt(std::string_view name) const {
    const Entry* entry = Find(name);
    if (entry && entry->type == PropertyType::Int) {
        return entry->intValue;
    }
    return std::nullopt;
}

std::optional<Color> MaterialProperties::FindColor(std::string_view name) const {
    const Entry* entry = Find(name);
    if (entry && entry->type == PropertyType::Color) {
        return entry->colorValue;
    }
    return std::nullopt;
}

}  // namespace engine
