// The checkpoint schedule of the preference store's write-ahead log.
#include "engine/prefs/sqlite/WalCheckpoints.h"

#include <sqlite3.h>

namespace engine {

WalCheckpoints::WalCheckpoints(sqlite3* database, int busyTimeoutMs)
    : database(database), busyTimeoutMs(busyTimeoutMs) {
    sqlite3_wal_hook(database, &WalCheckpoints::OnCommit, this);
}

WalCheckpoints::~WalCheckpoints() {
    sqlite3_wal_hook(database, nullptr, nullptr);
}

int WalCheckpoints::OnCommit(void* self, sqlite3*, const char*, int logPages) {
    static_cast<WalCheckpoints*>(self)->logPages = logPages;
    return SQLITE_OK;
}

void WalCheckpoints::Committed(double now) {
    if (!unsynced) {
        unsynced = true;
        unsyncedSince = now;
    }
}

void WalCheckpoints::CommitFailed() {
    afterFailure = true;
}

bool WalCheckpoints::Due(double now) const {
    return afterFailure || logPages >= maxLogPages ||
           (unsynced && now - unsyncedSince >= maxUnsyncedSeconds);
}

bool WalCheckpoints::RunIfDue(double now, std::string& failure) {
    return !Due(now) || Run(now, failure);
}

bool WalCheckpoints::RecoverRoom(double now, std::string& failure) {
    return !afterFailure || Run(now, failure);
}

bool WalCheckpoints::Run(double now, std::string& failure) {
    // Waiting for another connection would stall the frame: without a busy handler the
    // checkpoint copies what it can and says SQLITE_BUSY.
    sqlite3_busy_timeout(database, 0);
    int framesLeft = 0;
    const int status = sqlite3_wal_checkpoint_v2(database, nullptr, SQLITE_CHECKPOINT_TRUNCATE,
                                                 &framesLeft, nullptr);
    sqlite3_busy_timeout(database, busyTimeoutMs);
    if (status == SQLITE_BUSY) {
        // Tried again a second later rather than every frame.
        unsyncedSince = now;
        return true;
    }
    if (status != SQLITE_OK) {
        failure = sqlite3_errmsg(database);
        return false;
    }
    logPages = 0;
    unsynced = false;
    afterFailure = false;
    return true;
}

}  // namespace engine
