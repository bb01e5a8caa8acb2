// The in-memory side every preference store shares: lookups, sets and change tracking.
#include "engine/prefs/PreferenceStore.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Log.h"

namespace engine {

// Keeps preferences in a table and tracks which entries have changed since they were last settled.
// Setters go through Touch, which inserts or revives a slot and lists it once in changed. A
// deleted key keeps its slot with present off, so lookups miss it while ChangeAt can still report
// the deletion. ChangesWritten then unlists what was written and erases the deleted slots.
// clearPending covers what the list cannot express, a wipe of everything stored before.
const PreferenceStore::Slot* PreferenceStore::Find(std::string_view key) const {
    const auto found = table.find(key);
    return found != table.end() && found->second.present ? &found->second : nullptr;
}

PreferenceStore::Slot& PreferenceStore::Touch(std::string_view key) {
    const auto found = table.find(key);
    if (found == table.end()) {
        return Insert(key);
    }
    Slot& slot = found->second;
    slot.present = true;
    // An entry may stand in changed only once: ChangesWritten erases a deleted entry at its first
    // mention, and a second pointer to it would dangle.
    if (!slot.listed) {
        List(*found);
    }
    return slot;
}

// Kept out of Touch() so that setting a key already there stays a short call.
PreferenceStore::Slot& PreferenceStore::Insert(std::string_view key) {
    Table::value_type& node = *table.emplace(std::string(key), Slot{}).first;
    List(node);
    return node.second;
}

// Stores the entry's address, so whatever erases an entry must also take it off the list, as
// ChangesWritten and DeleteAll do.
void PreferenceStore::List(Table::value_type& node) {
    node.second.listed = true;
    changed.push_back(&node);
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    const Slot* slot = Find(key);
    // Kinds are not converted: a key holding a float reads as the default here.
    const int* value = slot ? std::get_if<int>(&slot->value) : nullptr;
    return value ? *value : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    const Slot* slot = Find(key);
    const float* value = slot ? std::get_if<float>(&slot->value) : nullptr;
    if (!value) {
        return defaultValue;
    }
    if (!std::isfinite(*value)) {
        // SetFloat refuses such values, but Load does not check. The flag limits the warning to
        // one per slot, however often the key is read.
        if (!slot->warned) {
            slot->warned = true;
            Log::Warning("preferences: \"" + std::string(key) +
                         "\" holds a non-finite float; reading the default instead");
        }
        return defaultValue;
    }
    return *value;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const Slot* slot = Find(key);
    const std::string* value = slot ? std::get_if<std::string>(&slot->value) : nullptr;
    return value ? *value : std::string(defaultValue);
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    Touch(key).value = value;
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    // Tested before Touch, which would already create the key or revive a deleted one.
    if (!std::isfinite(value)) {
        Log::Warning("preferences: refused to store a non-finite float in \"" + std::string(key) +
                     "\"; it keeps its previous value");
        return;
    }
    Touch(key).value = value;
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Slot& slot = Touch(key);
    // Assigning into the string already there reuses its buffer.
    if (auto* text = std::get_if<std::string>(&slot.value)) {
        text->assign(value);
    } else {
        // Reached for a new key, one of another kind, or a deleted one, whose value DeleteKey set
        // to the int 0.
        slot.value.emplace<std::string>(value);
    }
}

void PreferenceStore::DeleteKey(std::string_view key) {
    const auto found = table.find(key);
    // Deleting a key that is absent or already deleted records no change.
    if (found == table.end() || !found->second.present) {
        return;
    }
    Slot& slot = found->second;
    slot.present = false;
    // Drop a string's buffer now rather than at the next flush.
    slot.value = 0;
    if (!slot.listed) {
        List(*found);
    }
}

void PreferenceStore::ChangeAll() {
    clearPending = true;
    for (Table::value_type& node : table) {
        // Entries already listed keep their place; the rest are added, so the list names the whole
        // table once.
        if (!node.second.listed) {
            List(node);
        }
    }
}

void PreferenceStore::DeleteAll() {
    table.clear();
    // The pointers died with the table's entries. No single deletions are listed, as clearPending
    // stands for them all, and keys set afterwards are listed as usual.
    changed.clear();
    clearPending = true;
}

std::vector<PreferenceEntry> PreferenceStore::Entries() const {
    std::vector<PreferenceEntry> entries;
    entries.reserve(table.size());
    for (const auto& [key, slot] : table) {
        if (slot.present) {
            entries.emplace_back(key, slot.value);
        }
    }
    std::sort(entries.begin(), entries.end(),
              [](const PreferenceEntry& a, const PreferenceEntry& b) { return a.first < b.first; });
    return entries;
}

PreferenceStore::Change PreferenceStore::ChangeAt(std::size_t index) const {
    const auto& [key, slot] = *changed[index];
    // A null value stands for a deletion. The index is not checked and must be below the size of
    // changed.
    return {key, slot.present ? &slot.value : nullptr};
}

// The indices in kept are changes still to be written, and must ascend without duplicates because
// one pass matches them. With changes A, B, C, D and kept {1, 3}, A and C are settled while B and
// D move to places 0 and 1.
void PreferenceStore::ChangesWritten(std::span<const std::size_t> kept) {
    clearPending = false;
    std::size_t next = 0;
    std::size_t keptCount = 0;
    for (std::size_t i = 0; i < changed.size(); ++i) {
        Table::value_type* node = changed[i];
        if (next < kept.size() && kept[next] == i) {
            ++next;
            changed[keptCount++] = node;
            continue;
        }
        node->second.listed = false;
        if (!node->second.present) {
            // The key view points into the entry itself, so the entry is found first and erased by
            // iterator.
            table.erase(table.find(std::string_view(node->first)));
        }
    }
    changed.resize(keptCount);
}

void PreferenceStore::Load(std::string key, PrefValue value) {
    // Does not list the entry, so a loaded value is no change to write. It replaces the whole
    // slot, including its listed flag, so load a key before changing it.
    table.insert_or_assign(std::move(key), Slot{std::move(value)});
}

}  // namespace engine
