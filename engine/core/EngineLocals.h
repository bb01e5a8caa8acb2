// One engine's singletons: one value of each type, made on first use, destroyed with the
// engine. The rule: state of the framework or the game that outlives a call lives here or
// on a scene object, never in a static, so engines in one process never see each other's.
#pragma once

#include <memory>
#include <utility>
#include <vector>

namespace engine {

class EngineLocals {
  public:
    EngineLocals() = default;
    /// Destroys the values newest first, so a value may use older ones while it goes.
    ~EngineLocals();
    EngineLocals(const EngineLocals&) = delete;
    EngineLocals& operator=(const EngineLocals&) = delete;

    /// This engine's T, value-initialized the first time it is asked for.
    template <class T>
    T& Get() {
        if (T* found = Find<T>()) {
            return *found;
        }
        return Emplace<T>();
    }

    /// This engine's T, or null when none has been made.
    template <class T>
    T* Find() const {
        const void* key = KeyOf<T>();
        for (const Slot& slot : slots) {
            if (slot.key == key) {
                return static_cast<T*>(slot.value.get());
            }
        }
        return nullptr;
    }

    /// Makes this engine's T from `args`, in place of the one it had.
    template <class T, class... Args>
    T& Emplace(Args&&... args) {
        Value made(new T(std::forward<Args>(args)...),
                   [](void* value) { delete static_cast<T*>(value); });
        T& result = *static_cast<T*>(made.get());
        const void* key = KeyOf<T>();
        for (Slot& slot : slots) {
            if (slot.key == key) {
                slot.value = std::move(made);
                return result;
            }
        }
        slots.push_back({key, std::move(made)});
        return result;
    }

  private:
    using Value = std::unique_ptr<void, void (*)(void*)>;
    struct Slot {
        const void* key;
        Value value;
    };

    /// An address unique to T: a constant, so it is no shared state.
    template <class T>
    static const void* KeyOf() {
        static constexpr char key = 0;
        return &key;
    }

    std::vector<Slot> slots;
};

}  // namespace engine
