// What the log says while saving fails: one line at the first failure, then at most one
// summary a minute with a count, and one line when saving works again, instead of a line
// every frame. A failure within a minute of the last line after saving worked again (a disk
// that stays nearly full) is counted into the next line rather than told at once.
#pragma once

#include <cstddef>
#include <string>

namespace engine {

class SaveFailureReport {
  public:
    static constexpr double summarySeconds = 60;

    /// `storeName` names the store in the lines ("preferences: saving to NAME ...").
    explicit SaveFailureReport(std::string storeName);

    /// A flush at `now` (seconds) could not save everything; `reason` says what and why,
    /// without the store's name.
    void Failed(const std::string& reason, double now);
    /// A flush saved everything that was pending.
    void Saved();

    bool Failing() const { return failing; }

  private:
    std::string storeName;
    bool failing = false;
    /// Whether the failures since saving last worked were told in a line.
    bool reported = false;
    bool anyLine = false;
    /// Failed flushes since the last line, and since the last line saying saving works.
    std::size_t unreported = 0;
    std::size_t failures = 0;
    double lastLineTime = 0;
};

}  // namespace engine
