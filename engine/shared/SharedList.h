/*
 * Keeps named, shared items in insertion order, duplicates included, and tells nobody when they
 * change.
 */
#pragma once

#include <algorithm>
#include <vector>

#include "engine/shared/SharedAsset.h"

namespace engine {

// A shared ordered list.
template <class T>
class SharedList : public SharedAsset {
public:
    using SharedAsset::SharedAsset;

    void Add(T item) { _items.push_back(std::move(item)); }
    // Removes the first equal item; false when there is none.
    bool Remove(const T& item) {
        auto it = std::find(_items.begin(), _items.end(), item);
        if (it == _items.end()) {
            return false;
        }
        // Erasing shifts the later items down to keep the order, so it invalidates iterators and
        // must not happen inside a range-for over this list.
        _items.erase(it);
        return true;
    }
    bool Contains(const T& item) const {
        return std::find(_items.begin(), _items.end(), item) != _items.end();
    }
    int Count() const { return static_cast<int>(_items.size()); }
    // The bounds-checked at() throws std::out_of_range; a negative index converts to a huge size_t
    // and throws too.
    T& operator[](int index) { return _items.at(static_cast<std::size_t>(index)); }
    const T& operator[](int index) const { return _items.at(static_cast<std::size_t>(index)); }
    void Clear() { _items.clear(); }
    auto begin() const { return _items.begin(); }
    auto end() const { return _items.end(); }

private:
    std::vector<T> _items;
};

}  // namespace engine
