// Data-asset variables whose value a remote service may override by name. The
// current value is the default of the lookup, so an unknown key keeps it.
#pragma once

#include <string>

#include "engine/data/Asset.h"

class ScriptableVariable : public engine::Asset {
  public:
    /// The lookup key.
    std::string name;

    void Describe(engine::Fields& fields) override;
    virtual void GetFromRemote() {}
};

class BoolVariable : public ScriptableVariable {
  public:
    bool value = false;
    void Describe(engine::Fields& fields) override;
    void GetFromRemote() override;
};

class FloatVariable : public ScriptableVariable {
  public:
    float value = 0;
    void Describe(engine::Fields& fields) override;
    void GetFromRemote() override;
};

class IntVariable : public ScriptableVariable {
  public:
    int value = 0;
    void Describe(engine::Fields& fields) override;
    void GetFromRemote() override;
};
