// When the store copies its write-ahead log back into the file and empties it. Left to
// SQLite, the log grows to about 4 MB before the first copy, which a nearly full disk
// cannot hold, and it is copied only after a commit that succeeded, so once a commit fails
// for want of space none ever succeeds again. Here the log is kept small, emptied after a
// failed commit so that the retry finds room, and copied half a second after a commit,
// which is also when that commit becomes safe from a power cut.
#pragma once

#include <string>

struct sqlite3;

namespace engine {

class WalCheckpoints {
  public:
    /// Pages (4 KB each) the log may hold before it is copied back, whatever the time.
    static constexpr int maxLogPages = 64;
    /// The longest a commit waits in the log before being copied into the file and synced,
    /// checked at each flush: half a second, so that with a frame or two of lateness no
    /// power cut loses progress older than a second.
    static constexpr double maxUnsyncedSeconds = 0.5;

    /// Takes over the connection's log hook, which turns SQLite's own schedule off.
    /// `busyTimeoutMs` is the connection's wait for other connections' locks, which a
    /// checkpoint suspends.
    WalCheckpoints(sqlite3* database, int busyTimeoutMs);
    ~WalCheckpoints();
    WalCheckpoints(const WalCheckpoints&) = delete;
    WalCheckpoints& operator=(const WalCheckpoints&) = delete;

    /// A commit at `now` (seconds) succeeded.
    void Committed(double now);
    /// A commit failed: RecoverRoom empties the log before the retry, since what fills a
    /// small disk may be the log itself.
    void CommitFailed();

    bool Due(double now) const;
    /// Copies the log back and empties it when it is due. False, with SQLite's message in
    /// `failure`, when that failed; another connection reading or writing is not a failure
    /// (as much as it allows is copied, the rest next time).
    bool RunIfDue(double now, std::string& failure);
    /// The same, but only after a failed commit; run before writing, so that a sync in a
    /// flush always comes after that flush's commit.
    bool RecoverRoom(double now, std::string& failure);

  private:
    static int OnCommit(void* self, sqlite3* database, const char* schema, int logPages);
    bool Run(double now, std::string& failure);

    sqlite3* database;
    int busyTimeoutMs;
    int logPages = 0;
    /// Whether commits wait in the log, and since when the oldest of them.
    bool unsynced = false;
    double unsyncedSince = 0;
    bool afterFailure = false;
};

}  // namespace engine
