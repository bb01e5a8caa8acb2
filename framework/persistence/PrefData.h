// Typed preference records: a key, a default and a cached value that is written
// to the store on every set.
#pragma once

#include <string>

#include "engine/data/Fields.h"
#include "engine/prefs/PreferenceStore.h"

namespace VX::Managers {

template <class T>
class PrefData {
  public:
    /// The preference key.
    std::string PrefName;
    T DefaultValue{};

    const T& val() const { return _val; }
    /// Sets the cache and stores the value under PrefName in `store` at once.
    void Set(engine::PreferenceStore& store, const T& value) {
        _val = value;
        if constexpr (std::is_same_v<T, int>) {
            store.SetInt(PrefName, value);
        } else if constexpr (std::is_same_v<T, float>) {
            store.SetFloat(PrefName, value);
        } else {
            store.SetString(PrefName, value);
        }
    }
    /// The cached value; the store is not read.
    const T& Get() const { return _val; }

    /// Takes the stored value when the key exists, else the default; either way writes it.
    void Load(engine::PreferenceStore& store) {
        if (!store.HasKey(PrefName)) {
            Set(store, DefaultValue);
        } else if constexpr (std::is_same_v<T, int>) {
            Set(store, store.GetInt(PrefName, DefaultValue));
        } else if constexpr (std::is_same_v<T, float>) {
            Set(store, store.GetFloat(PrefName, DefaultValue));
        } else {
            Set(store, store.GetString(PrefName, DefaultValue));
        }
    }

    void Describe(engine::Fields& fields) {
        fields.Add("PrefName", PrefName);
        fields.Add("DefaultValue", DefaultValue);
    }

  private:
    T _val{};
};

class PrefIntData : public PrefData<int> {
  public:
    void SetInt(engine::PreferenceStore& store, int value) { Set(store, value); }
    int GetIntValue() const { return Get(); }
};

class PrefFloatData : public PrefData<float> {
  public:
    void SetFloat(engine::PreferenceStore& store, float value) { Set(store, value); }
    float GetFloatValue() const { return Get(); }
};

class PrefStringData : public PrefData<std::string> {
  public:
    void SetString(engine::PreferenceStore& store, const std::string& value) { Set(store, value); }
    const std::string& GetStringValue() const { return Get(); }
};

}  // namespace VX::Managers
