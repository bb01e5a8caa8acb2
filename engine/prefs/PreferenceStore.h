// The game's persistent state: string keys holding a 32-bit int, a 32-bit float or a
// string. Reads and writes go to memory at once; Flush() hands what changed to storage.
#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

static_assert(sizeof(int) == 4 && std::numeric_limits<float>::is_iec559,
              "preferences hold 32-bit ints and IEEE floats");

using PrefValue = std::variant<int, float, std::string>;
using PreferenceEntry = std::pair<std::string, PrefValue>;

/// A store file that cannot be used; the message is one line naming the file and why.
class PreferenceStoreError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// Every store keeps all entries in memory, so the reading and writing operations are the
/// same for all of them; a store only decides what Flush() does with the changes.
/// Single-threaded: use a store from one thread only.
class PreferenceStore {
  public:
    virtual ~PreferenceStore() = default;
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    bool HasKey(std::string_view key) const;

    /// A key that is missing or holds another kind reads as `defaultValue`.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    /// A stored value that is not finite (only a damaged or hand-edited file has one) also
    /// reads as `defaultValue`, with one warning per key naming it.
    float GetFloat(std::string_view key, float defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

    /// A set replaces the key's value whatever kind it held.
    void SetInt(std::string_view key, int value);
    /// A non-finite value is refused with a warning naming the key, and the key keeps what
    /// it held: NaN or infinity in the game state is a bug, and saving it would make it last.
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Writes what changed since the last flush; the engine calls it at the end of every
    /// frame and on quit. A failed write is logged as an error and retried by the next
    /// flush; it does not throw.
    virtual void Flush() = 0;
    /// The flush at quit, after which the run's exit status is decided: a store may make
    /// sure there that what it saved reached its place.
    virtual void FinalFlush() { Flush(); }
    /// True while the latest flush could not save everything (the changes stay pending in
    /// memory): the game tells the player, and a run that ends so exits with status 1.
    virtual bool SavingFails() const { return false; }

    /// All entries, sorted by key; values exactly as stored.
    std::vector<PreferenceEntry> Entries() const;

  protected:
    PreferenceStore() = default;

    /// A key changed since the last flush and what it now holds; null when it was deleted.
    struct Change {
        const std::string& key;
        const PrefValue* value;
    };

    bool HasChanges() const { return clearPending || !changed.empty(); }
    /// True when DeleteAll() ran since the last flush: storage must be emptied before the
    /// changes are written.
    bool ClearPending() const { return clearPending; }
    std::size_t ChangeCount() const { return changed.size(); }
    Change ChangeAt(std::size_t index) const;
    /// Ends a flush that reached storage: every change is settled except those at `kept`
    /// (ascending indices), which stay for the next flush.
    void ChangesWritten(std::span<const std::size_t> kept);

    /// Lists every entry as changed, and storage to be emptied first: the next flush writes
    /// the whole store.
    void ChangeAll();
    /// Adds an entry read from storage; it is not a change.
    void Load(std::string key, PrefValue value);

  private:
    struct Slot {
        PrefValue value;
        /// False for a deleted key, kept until the deletion has been written.
        bool present = true;
        /// True while listed in `changed`, so a key is written once per flush.
        bool listed = false;
        /// Set once the non-finite warning was given for this key.
        mutable bool warned = false;
    };

    struct KeyHash {
        using is_transparent = void;
        // Not noexcept: the standard library then keeps each key's hash in its node, so a
        // probe compares hashes before strings.
        std::size_t operator()(std::string_view key) const {
            return std::hash<std::string_view>{}(key);
        }
    };

    using Table = std::unordered_map<std::string, Slot, KeyHash, std::equal_to<>>;

    const Slot* Find(std::string_view key) const;
    /// The key's slot, created if missing, marked present and listed as changed.
    Slot& Touch(std::string_view key);
    [[gnu::noinline]] Slot& Insert(std::string_view key);
    /// Adds the node to `changed`.
    void List(Table::value_type& node);

    Table table;
    /// Nodes of `table` (stable while they live) changed since the last flush.
    std::vector<Table::value_type*> changed;
    bool clearPending = false;
};

}  // namespace engine
