// The base of every data asset: a named, stored data object that is loaded once
// and shared by every reference for the whole run.
#pragma once

#include <string>

namespace engine {

class Engine;
class Fields;
struct Services;

class Asset {
  public:
    virtual ~Asset() = default;

    /// The parts of the engine whose store keeps the asset, for what its hooks and operations
    /// need (the preference store, the clock). Throws std::logic_error for an asset that belongs
    /// to no engine.
    Services& GetServices() const;
    /// Ties an asset made in code and kept outside every store to an engine; an asset added to
    /// a store takes the store's engine.
    void BindTo(Services& engineServices) { services = &engineServices; }
    /// The engine whose store keeps the asset, for the framework and the game (see Services).
    Engine& GetEngine() const;

    const std::string& GetName() const { return name; }
    void SetName(std::string newName) { name = std::move(newName); }

    /// Names the fields a data file may set.
    virtual void Describe(Fields&) {}
    /// Runs once, right after the asset is first loaded and its fields are set.
    virtual void OnLoad() {}

  private:
    std::string name;
    Services* services = nullptr;
};

}  // namespace engine
