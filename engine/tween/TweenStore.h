// Where a runner's tweens live: records on the handle list, in the order they were made, each
// with its extra state in a pool that never moves. Ended tweens stay as holes until Compact
// removes them between passes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/HandleList.h"
#include "engine/base/SlotTable.h"
#include "engine/base/Tracked.h"
#include "engine/tween/TweenKind.h"
#include "engine/tween/TweenRecord.h"

namespace engine {

class TweenStore {
  public:
    using Records = HandleList<TweenRecord>;
    /// Open while records are moved or their callbacks run: compaction waits, and tweens made
    /// meanwhile are left for the next pass.
    using Pass = Records::Pass;

    /// No record.
    static constexpr std::size_t none = Records::none;

    /// Room for `capacity` tweens made up front; more still fit, but making them allocates.
    explicit TweenStore(std::size_t capacity);

    /// A record for a new tween, last in the order; its index.
    std::size_t Add(TweenKind kind, double duration);

    /// Records, those of ended tweens that wait for Compact included.
    std::size_t Size() const { return records.Size(); }
    /// Tweens not ended.
    std::size_t LiveCount() const { return records.Count(); }
    TweenRecord& Record(std::size_t index) { return records[index]; }
    const TweenRecord& Record(std::size_t index) const { return records[index]; }
    /// Stays where it is while the tween lives, even as records are added or compacted: a
    /// callback that makes tweens does not move the function running it.
    TweenExtra& Extra(std::size_t index) { return extras[records[index].extra]; }
    const TweenExtra& Extra(std::size_t index) const { return extras[records[index].extra]; }
    bool Alive(std::size_t index) const { return records.IsLive(index); }

    /// What a handle to the tween at `index` carries.
    SlotId IdOf(std::size_t index) const { return records.HandleAt(index); }
    /// The record a handle names, or `none` once its tween has ended.
    std::size_t Find(SlotId id) const { return records.Find(id); }
    /// The tween that a tween inside sequences belongs to.
    std::size_t Root(std::size_t index) const;
    /// The tween it is linked to: its own link, or its target.
    Handle LinkOf(std::size_t index) const;

    Pass OpenPass() { return Pass(records); }
    bool InPass() const { return records.InPass(); }
    /// Calls `visit(index)` for each live tween the pass covers, in order.
    template <class Visit>
    void ForEach(const Pass& pass, Visit&& visit) {
        records.ForEach(pass, visit);
    }

    /// Ends a tween and those inside it, without callbacks.
    void End(std::size_t index);
    /// Drops the records of ended tweens, with the callbacks they hold. Outside passes only,
    /// since their callbacks may still be running; during one it does nothing.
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

    Records records;
    ExtraPool extras;
};

}  // namespace engine
