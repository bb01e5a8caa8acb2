// ListExtension: removing by value, swapping and shuffling ordered lists of any element type.
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/base/Random.h"
#include "engine/runtime/Engine.h"

namespace VX::Extensions {

class ListExtension {
  public:
    /// Removes the first element equal to `objToRemove`, if any, and returns `objToRemove`.
    template <class T>
    static T VX_Remove(std::vector<T>& list, const T& objToRemove) {
        // Copied first: `objToRemove` may be an element of `list` that the erase moves.
        T removed = objToRemove;
        const auto found = std::find(list.begin(), list.end(), removed);
        if (found != list.end()) {
            list.erase(found);
        }
        return removed;
    }

    /// Exchanges two elements; throws std::out_of_range for an index past the end.
    template <class T>
    static void Swap(std::vector<T>& list, std::size_t indexA, std::size_t indexB) {
        using std::swap;
        swap(list.at(indexA), list.at(indexB));
    }

    /// Shuffles in place with the engine's shared generator, so a seed replays the same order.
    template <class T>
    static std::vector<T>& Shuffle(std::vector<T>& list, engine::Engine& engine) {
        return Shuffle(list, engine.GetRandom());
    }

    /// Fisher-Yates from the back: every one of the n! orders is equally likely, and every
    /// element may stay where it is. Lists of 0 or 1 elements draw nothing.
    template <class T>
    static std::vector<T>& Shuffle(std::vector<T>& list, engine::Random& random) {
        std::size_t n = list.size();
        while (n > 1) {
            const auto k = static_cast<std::size_t>(random.Range(0, static_cast<int>(n)));
            --n;
            Swap(list, n, k);
        }
        return list;
    }
};

}  // namespace VX::Extensions
