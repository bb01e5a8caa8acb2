// Typed preference records: a key, a default and a cached value that is written
// to the store on every set.
#pragma once

#include <string>

#include "engine/core/Engine.h"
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
    /// Sets the cache and stores the value under PrefName at once.
    void Set(const T& value) {
        _val = value;
        engine::PreferenceStore& store = engine::Engine::Get().Preferences();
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
    void Load() {
        engine::PreferenceStore& store = engine::Engine::Get().Preferences();
        if (!store.HasKey(PrefName)) {
            Set(DefaultValue);
        } else if constexpr (std::is_same_v<T, int>) {
            Set(store.GetInt(PrefName, DefaultValue));
        } else if constexpr (std::is_same_v<T, float>) {
            Set(store.GetFloat(PrefName, DefaultValue));
        } else {
            Set(store.GetString(PrefName, DefaultValue));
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
    void SetInt(int value) { Set(value); }
    int GetIntValue() const { return Get(); }
};

class PrefFloatData : public PrefData<float> {
  public:
    void SetFloat(float value) { Set(value); }
    float GetFloatValue() const { return Get(); }
};

class PrefStringData : public PrefData<std::string> {
  public:
    void SetString(const std::string& value) { Set(value); }
    const std::string& GetStringValue() const { return Get(); }
};

}  // namespace VX::Managers
