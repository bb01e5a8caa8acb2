// Where a runner's tweens live: records in the order they were made, behind generation-checked
// slots, so a handle to an ended tween is detected instead of followed. Ended tweens leave
// holes that Compact removes between passes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/SlotTable.h"
#include "engine/tween/TweenKind.h"
#include "engine/tween/TweenRecord.h"

namespace engine {

class TweenStore {
  public:
    /// No record.
    static constexpr std::size_t none = SIZE_MAX;

    /// Room for `capacity` tweens made up front; more still fit, but making them allocates.
    explicit TweenStore(std::size_t capacity);

    /// A record for a new tween, last in the order; its index.
    std::size_t Add(TweenKind kind, double duration);

    /// Records, those of ended tweens that wait for Compact included.
    std::size_t Size() const { return records.size(); }
    /// Tweens not ended.
    std::size_t LiveCount() const { return liveCount; }
    TweenRecord& Record(std::size_t index) { return records[index]; }
    const TweenRecord& Record(std::size_t index) const { return records[index]; }
    /// Stays where it is while the tween lives, even as records are added or compacted: a
    /// callback that makes tweens does not move the function running it.
    TweenExtra& Extra(std::size_t index) { return extras[records[index].extra]; }
    const TweenExtra& Extra(std::size_t index) const { return extras[records[index].extra]; }
    bool Alive(std::size_t index) const { return records[index].Alive(); }

    /// What a handle to the tween at `index` carries.
    SlotTable::Id IdOf(std::size_t index) const;
    /// The record a handle names, or `none` once its tween has ended.
    std::size_t Find(SlotTable::Id id) const;
    /// The tween that a tween inside sequences belongs to.
    std::size_t Root(std::size_t index) const;
    /// The tween it is linked to: its own link, or its target.
    Handle LinkOf(std::size_t index) const;

    /// Ends a tween and those inside it, without callbacks.
    void End(std::size_t index);
    /// Drops the records of ended tweens, with the callbacks they hold: none may be running.
    void Compact();

  private:
    /// Extras in blocks that never move once made, so that neither compaction nor growth
    /// moves a callback while it runs; those of removed tweens are used again.
    class ExtraPool {
      public:
        TweenExtra& operator[](std::uint32_t index) {
            return blocks[index / blockSize][index % blockSize];
        }
        const TweenExtra& operator[](std::uint32_t index) const {
            return blocks[index / blockSize][index % blockSize];
        }
        void Reserve(std::size_t capacity);
        /// A fresh extra.
        std::uint32_t Acquire();
        /// Drops the callbacks the extra holds and keeps it for the next Acquire.
        void Release(std::uint32_t index);

      private:
        static constexpr std::size_t blockSize = 64;
        std::vector<std::unique_ptr<TweenExtra[]>> blocks;
        std::vector<std::uint32_t> released;
        std::uint32_t made = 0;
    };

    std::vector<TweenRecord> records;
    ExtraPool extras;
    SlotTable slots;
    std::size_t liveCount = 0;
    std::size_t holes = 0;
};

}  // namespace engine
