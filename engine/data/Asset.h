// The base of every data asset: a named, stored data object that is loaded once
// and shared by every reference for the whole run.
#pragma once

#include <string>

namespace engine {

class Fields;

class Asset {
  public:
    virtual ~Asset() = default;

    const std::string& GetName() const { return name; }
    void SetName(std::string newName) { name = std::move(newName); }

    /// Names the fields a data file may set.
    virtual void Describe(Fields&) {}
    /// Runs once, right after the asset is first loaded and its fields are set.
    virtual void OnLoad() {}

  private:
    std::string name;
};

}  // namespace engine
