#pragma once

#include <cstddef>
#include <iterator>
#include <span>

namespace Brevane::TrackBuilder {

// Each index of a sequence plus an offset, computed as the sequence is read, so appending a
// sweep's triangles to a mesh never copies them first. (A transform view would say the same;
// this one also builds with clang 14 against libstdc++ 12, which the fuzz build uses.)
class OffsetIndices {
public:
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = int;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = int;

        Iterator() = default;
        Iterator(const int* at, int offset) : _at(at), _offset(offset) {}
        int operator*() const { return *_at + _offset; }
        Iterator& operator++() {
            ++_at;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++_at;
            return before;
        }
        bool operator==(const Iterator& other) const { return _at == other._at; }

    private:
        const int* _at = nullptr;
        int _offset = 0;
    };

    OffsetIndices(int offset, std::span<const int> indices) : _offset(offset), _indices(indices) {}
    Iterator begin() const { return {_indices.data(), _offset}; }
    Iterator end() const { return {_indices.data() + _indices.size(), _offset}; }

private:
    int _offset;
    std::span<const int> _indices;
};

}  // namespace Brevane::TrackBuilder
