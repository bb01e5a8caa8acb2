// Refreshes a list of remote-overridable variables now and after every level
// load. Whoever sets the getter up calls Initialize.
#pragma once

#include <vector>

#include "engine/core/Component.h"

class ScriptableVariable;

class RemoteConfigGetter : public engine::Component {
  public:
    std::vector<ScriptableVariable*> variables;

    void Initialize();
    void GetVariablesFromRemote();
    void OnLevelLoaded();

    void Describe(engine::Fields& fields) override;
};
