#pragma once

#include <string>

// One batch of the settings writer: every key carries the batch's generation, so a file that
// mixes two batches, or holds half of one, is easy to tell from a whole one.
namespace settings_batch {

constexpr const char* GenerationKey = "Generation";
constexpr const char* HalfKey = "Half";
constexpr const char* TextKey = "Text";
constexpr int CounterCount = 16;
// A few pages per batch, so a half-written file is a real possibility for a careless writer.
constexpr std::size_t TextLength = 8 * 1024;

inline std::string CounterKey(int index) {
    return "Counter" + std::to_string(index);
}

inline float HalfOf(int generation) {
    return static_cast<float>(generation) * 0.5f;
}

inline std::string TextOf(int generation) {
    return std::string(TextLength, static_cast<char>('a' + generation % 26)) +
           std::to_string(generation);
}

}  // namespace settings_batch
