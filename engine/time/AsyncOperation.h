// The handle of work that finishes in a later frame (an asynchronous scene load
// or unload); polled by its caller or awaited by a routine.
#pragma once

namespace engine {

class AsyncOperation {
  public:
    bool IsDone() const { return done; }
    /// 0 until the work is done, then 1.
    float Progress() const { return done ? 1.0f : 0.0f; }

    void MarkDone() { done = true; }

  private:
    bool done = false;
};

}  // namespace engine
