// The records raisers pass with an event. Callbacks receive an EventArgs* (null
// when the raiser passes no record) and read it with ArgsAs<T> or ArgsIf<T>.
#pragma once

#include <cstdint>
#include <typeinfo>

#include <glm/vec3.hpp>

#include "framework/core/NullReferenceError.h"

namespace VX::Managers::Events {

class EventArgs {
  public:
    EventArgs() = default;
    virtual ~EventArgs() = default;
    EventArgs(const EventArgs&) = default;
    EventArgs& operator=(const EventArgs&) = default;
};

namespace detail {
/// True when `args` is a record of exactly kind T. The address of the type's identity is enough
/// for what every raiser passes; a kind derived from T, or an identity duplicated by a shared
/// library, reads false here and is left to the full search.
template <class T>
inline bool IsExactly(EventArgs* args) {
    return args != nullptr && &typeid(*args) == &typeid(T);
}

/// The error of ArgsAs for a missing record or one of another kind; out of line, so that ArgsAs
/// stays small enough to inline into callbacks.
[[noreturn]] void ThrowMissingRecord(const EventArgs* args);
}  // namespace detail

/// The record as the kind the listener expects, or null when there is no record or it is of
/// another kind.
template <class T>
inline T* ArgsIf(EventArgs* args) {
    return detail::IsExactly<T>(args) ? static_cast<T*>(args) : dynamic_cast<T*>(args);
}

/// The record as the kind the listener expects; throws NullReferenceError when there is no record
/// or it is of another kind.
template <class T>
inline T& ArgsAs(EventArgs* args) {
    if (detail::IsExactly<T>(args)) {
        return static_cast<T&>(*args);
    }
    if (T* typed = dynamic_cast<T*>(args)) {
        return *typed;
    }
    detail::ThrowMissingRecord(args);
}

class BoolArgs : public EventArgs {
  public:
    explicit BoolArgs(bool value) : value(value) {}
    bool value;
};

class IntArgs : public EventArgs {
  public:
    explicit IntArgs(std::int32_t value) : value(value) {}
    std::int32_t value;
};

class FloatArgs : public EventArgs {
  public:
    explicit FloatArgs(float value) : value(value) {}
    float value;
};

class CurrencyArgs : public EventArgs {
  public:
    CurrencyArgs(std::int32_t currencyId, float changeAmount, bool addIncrementally, float balance)
        : currencyId(currencyId),
          changeAmount(changeAmount),
          addIncrementally(addIncrementally),
          balance(balance) {}
    std::int32_t currencyId;
    float changeAmount;
    bool addIncrementally;
    /// The currency's balance once the change is applied, so a listener never asks the
    /// currency manager, whose callback may run before or after its own.
    float balance;
};

class LevelLoadedArgs : public EventArgs {
  public:
    LevelLoadedArgs(std::int32_t tutorialLevelCount, std::int32_t totalLevelCount, bool shuffle,
                    bool sceneMode, bool useManagerSceneLightSettings)
        : tutorialLevelCount(tutorialLevelCount),
          totalLevelCount(totalLevelCount),
          shuffle(shuffle),
          sceneMode(sceneMode),
          useManagerSceneLightSettings(useManagerSceneLightSettings) {}
    std::int32_t tutorialLevelCount;
    std::int32_t totalLevelCount;
    bool shuffle;
    bool sceneMode;
    bool useManagerSceneLightSettings;
};

/// A position or direction, reused by its raiser from one raise to the next.
class Vector3Args : public EventArgs {
  public:
    Vector3Args() = default;
    explicit Vector3Args(const glm::vec3& vector) { FromVector(vector); }
    Vector3Args(float x, float y, float z) : x(x), y(y), z(z) {}

    void FromVector(const glm::vec3& vector) {
        x = vector.x;
        y = vector.y;
        z = vector.z;
    }
    void Reset() {
        x = 0.0F;
        y = 0.0F;
        z = 0.0F;
    }
    glm::vec3 ToVector() {
        toVector3 = glm::vec3(x, y, z);
        return toVector3;
    }

    float x = 0.0F;
    float y = 0.0F;
    float z = 0.0F;

  private:
    glm::vec3 toVector3{0.0F};
};

}  // namespace VX::Managers::Events
