// The failing file system: each file call goes through Admit(), then to the real file.
#include "tests/support/FaultVfs.h"

#include <fstream>
#include <stdexcept>

namespace test_support {

// The views returned point at string literals, so callers may keep them for as long as they like.
std::string_view NameOf(FileCall call) {
    switch (call) {
        case FileCall::Read:
            return "read";
        case FileCall::Write:
            return "write";
        case FileCall::Sync:
            return "sync";
        case FileCall::Truncate:
            return "truncate";
        case FileCall::Lock:
            return "lock";
    }
    // Reached only by a value outside the enum, which gets an empty view. With no default case, a
    // compiler can warn when a new enumerator lacks a name here.
    return {};
}

std::string_view NameOf(CutMode mode) {
    switch (mode) {
        case CutMode::Dropped:
            return "dropped";
        case CutMode::Torn:
            return "torn";
        case CutMode::Reordered:
            return "reordered";
    }
    return {};
}

/// Our file, followed in the same allocation by the real file it wraps.
struct FaultVfs::File {
    // Must stay the first member: SQLite holds a pointer to this base, and Of() casts that pointer
    // back to the whole File.
    sqlite3_file base;
    FaultVfs* owner;
    /// The image of a database or log file; null for the other files SQLite opens.
    FileImage* image;
    // True for a main database only, so that syncing its log does not run the onDatabaseSync
    // listener.
    bool database;
    // Points just past this struct. Open() sets it, and the room for it comes from the szOsFile
    // that the constructor computes.
    sqlite3_file* real;
};

// The callbacks SQLite calls, as static functions because its tables hold plain function pointers.
// File system calls find their FaultVfs through pAppData, file calls through File::owner.
struct FaultVfs::Impl {
    static FaultVfs& Owner(sqlite3_vfs* vfs) { return *static_cast<FaultVfs*>(vfs->pAppData); }
    static File& Of(sqlite3_file* file) { return *reinterpret_cast<File*>(file); }
    static sqlite3_file* Real(sqlite3_file* file) { return Of(file).real; }

    /// The real file's bytes now, read past SQLite's own bookkeeping.
    static std::string Contents(sqlite3_file* real) {
        sqlite3_int64 size = 0;
        // Calls the real methods directly, so taking a snapshot is neither counted by Admit() nor
        // refused by an armed failure.
        if (real->pMethods->xFileSize(real, &size) != SQLITE_OK) {
            throw std::runtime_error("fault file system: cannot size a file");
        }
        std::string bytes(static_cast<std::size_t>(size), '\0');
        // An empty file needs no read. A read that comes up short returns a code other than
        // SQLITE_OK, so it throws too instead of yielding a partly zeroed image.
        if (size > 0 &&
            real->pMethods->xRead(real, bytes.data(), static_cast<int>(size), 0) != SQLITE_OK) {
            throw std::runtime_error("fault file system: cannot read a file");
        }
        return bytes;
    }

    // Closing bypasses Admit(), so connections can still be closed after the power is off, as
    // ApplyCut() requires. The null pMethods tells SQLite that the file is no longer open.
    static int Close(sqlite3_file* file) {
        const int status = Real(file)->pMethods->xClose(Real(file));
        file->pMethods = nullptr;
        return status;
    }

    /// Runs `call` on the real file unless the file system refuses it.
    template <class Call>
    static int Guarded(sqlite3_file* file, FileCall kind, int ioerrCode, bool changesTheDisk,
                       Call call) {
        // Admit() runs first, so a refused call never touches the real file but is still counted.
        const int refused = Of(file).owner->Admit(kind, ioerrCode, changesTheDisk);
        return refused != SQLITE_OK ? refused : call(Real(file));
    }

    static int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
        // A read does not change the disk, so it still works with the power off; only an armed
        // failure refuses it. Codes from the real file, such as the one for a short read, pass
        // through unchanged.
        return Guarded(file, FileCall::Read, SQLITE_IOERR_READ, false, [&](sqlite3_file* real) {
            return real->pMethods->xRead(real, buffer, amount, offset);
        });
    }

    static int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
        const int status =
            Guarded(file, FileCall::Write, SQLITE_IOERR_WRITE, true, [&](sqlite3_file* real) {
                return real->pMethods->xWrite(real, buffer, amount, offset);
            });
        // Only a write that reached the real file is recorded. The real file gets the bytes at
        // once, so later reads see them; the list only serves ApplyCut(). The bytes are copied
        // because the buffer belongs to SQLite.
        if (status == SQLITE_OK && Of(file).image) {
            const auto* bytes = static_cast<const char*>(buffer);
            Of(file).image->unsynced.push_back(
                {offset, std::string(bytes, static_cast<std::size_t>(amount)), false});
        }
        return status;
    }

    static int Truncate(sqlite3_file* file, sqlite3_int64 size) {
        const int status =
            Guarded(file, FileCall::Truncate, SQLITE_IOERR_TRUNCATE, true,
                    [&](sqlite3_file* real) { return real->pMethods->xTruncate(real, size); });
        if (status == SQLITE_OK && Of(file).image) {
            // For a truncation the offset field carries the new file length, and there are no
            // bytes. It goes in the same list as the writes because their order matters on replay.
            Of(file).image->unsynced.push_back({size, {}, true});
        }
        return status;
    }

    static int Sync(sqlite3_file* file, int flags) {
        const int status =
            Guarded(file, FileCall::Sync, SQLITE_IOERR_FSYNC, true,
                    [&](sqlite3_file* real) { return real->pMethods->xSync(real, flags); });
        if (status != SQLITE_OK) {
            return status;
        }
        File& self = Of(file);
        if (self.image) {
            // The image is read back from the real file after its sync rather than built by
            // replaying the list. Everything recorded so far is then part of it, so the list is
            // emptied.
            self.image->synced = Contents(self.real);
            self.image->unsynced.clear();
        }
        // Runs last, once the image is up to date, so a listener that calls CutNow() leaves this
        // file's synced state complete with nothing pending.
        if (self.database && self.owner->onDatabaseSync) {
            self.owner->onDatabaseSync();
        }
        return status;
    }

    static int FileSize(sqlite3_file* file, sqlite3_int64* size) {
        return Real(file)->pMethods->xFileSize(Real(file), size);
    }

    static int Lock(sqlite3_file* file, int level) {
        // Taking a lock is not a disk change, so a power cut does not refuse it; only Fail() with
        // FileCall::Lock does.
        return Guarded(file, FileCall::Lock, SQLITE_IOERR_LOCK, false,
                       [&](sqlite3_file* real) { return real->pMethods->xLock(real, level); });
    }

    static int Unlock(sqlite3_file* file, int level) {
        return Real(file)->pMethods->xUnlock(Real(file), level);
    }

    static int CheckReservedLock(sqlite3_file* file, int* reserved) {
        return Real(file)->pMethods->xCheckReservedLock(Real(file), reserved);
    }

    static int FileControl(sqlite3_file* file, int op, void* argument) {
        return Real(file)->pMethods->xFileControl(Real(file), op, argument);
    }

    static int SectorSize(sqlite3_file* file) {
        return Real(file)->pMethods->xSectorSize(Real(file));
    }

    static int DeviceCharacteristics(sqlite3_file* file) {
        return Real(file)->pMethods->xDeviceCharacteristics(Real(file));
    }

    // Shared memory goes straight to the real file and has no image, so ApplyCut() does not
    // rewrite it.
    static int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** p) {
        return Real(file)->pMethods->xShmMap(Real(file), region, size, extend, p);
    }

    static int ShmLock(sqlite3_file* file, int offset, int count, int flags) {
        // Shared-memory locks add to the same FileCall::Lock count as file locks, so the k-th lock
        // passed to Fail() may be of either sort. The error code tells them apart.
        const auto lock = [&](sqlite3_file* real) {
            return real->pMethods->xShmLock(real, offset, count, flags);
        };
        // Only taking a lock counts; letting one go always works.
        return flags & SQLITE_SHM_LOCK
                   ? Guarded(file, FileCall::Lock, SQLITE_IOERR_SHMLOCK, false, lock)
                   : lock(Real(file));
    }

    static void ShmBarrier(sqlite3_file* file) { Real(file)->pMethods->xShmBarrier(Real(file)); }

    static int ShmUnmap(sqlite3_file* file, int deleteFlag) {
        return Real(file)->pMethods->xShmUnmap(Real(file), deleteFlag);
    }

    // Pages that SQLite reads through mapped memory do not pass through Read(), so they are not
    // counted as reads and cannot be made to fail.
    static int Fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** p) {
        return Real(file)->pMethods->xFetch(Real(file), offset, amount, p);
    }

    static int Unfetch(sqlite3_file* file, sqlite3_int64 offset, void* p) {
        return Real(file)->pMethods->xUnfetch(Real(file), offset, p);
    }

    // Version 3 tells SQLite that the shared-memory methods and the fetch pair are present. The
    // entries are positional and must keep the order of sqlite3_io_methods.
    static constexpr sqlite3_io_methods methods{3,
                                                &Close,
                                                &Read,
                                                &Write,
                                                &Truncate,
                                                &Sync,
                                                &FileSize,
                                                &Lock,
                                                &Unlock,
                                                &CheckReservedLock,
                                                &FileControl,
                                                &SectorSize,
                                                &DeviceCharacteristics,
                                                &ShmMap,
                                                &ShmLock,
                                                &ShmBarrier,
                                                &ShmUnmap,
                                                &Fetch,
                                                &Unfetch};

    static int Open(sqlite3_vfs* vfs, const char* path, sqlite3_file* file, int flags,
                    int* outFlags) {
        FaultVfs& owner = Owner(vfs);
        File& self = Of(file);
        self.owner = &owner;
        self.real = reinterpret_cast<sqlite3_file*>(&self + 1);
        self.image = nullptr;
        self.database = (flags & SQLITE_OPEN_MAIN_DB) != 0;
        // Stays null until the real open has succeeded, so SQLite does not try to close a file
        // that failed to open.
        file->pMethods = nullptr;
        const int status = owner.real->xOpen(owner.real, path, self.real, flags, outFlags);
        if (status != SQLITE_OK) {
            return status;
        }
        file->pMethods = &methods;
        // The path may be null for a temporary file. Other files, a rollback journal among them,
        // get no image: their calls are still counted and refused, but ApplyCut() leaves them
        // alone.
        if (path && (flags & (SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_WAL))) {
            // An entry that is already there is kept, so connections to one path share an image,
            // and reopening a file does not lose its unsynced writes. Map entries do not move when
            // others are added, so the pointer stored below holds until Delete() erases the entry.
            const auto [entry, added] = owner.images.try_emplace(path);
            if (added) {
                // What is there when the file is first opened counts as on the disk for sure.
                entry->second.synced = Contents(self.real);
            }
            self.image = &entry->second;
        }
        return SQLITE_OK;
    }

    static int Delete(sqlite3_vfs* vfs, const char* path, int syncFolder) {
        FaultVfs& owner = Owner(vfs);
        // A deletion counts as a disk change but is no FileCall, so a power cut can refuse it and
        // Fail() cannot.
        if (!owner.PowerAdmits()) {
            return SQLITE_IOERR_DELETE;
        }
        const int status = owner.real->xDelete(owner.real, path, syncFolder);
        if (status == SQLITE_OK) {
            // Without this, ApplyCut() would write the deleted file back to disk.
            owner.images.erase(path);
        }
        return status;
    }

    static int Access(sqlite3_vfs* vfs, const char* path, int flags, int* result) {
        // The real file system gets its own sqlite3_vfs, not ours, since its functions expect
        // their own data there. The forwarders below do the same.
        return Owner(vfs).real->xAccess(Owner(vfs).real, path, flags, result);
    }
    static int FullPathname(sqlite3_vfs* vfs, const char* path, int size, char* out) {
        return Owner(vfs).real->xFullPathname(Owner(vfs).real, path, size, out);
    }
    static void* DlOpen(sqlite3_vfs* vfs, const char* path) {
        return Owner(vfs).real->xDlOpen(Owner(vfs).real, path);
    }
    static void DlError(sqlite3_vfs* vfs, int size, char* message) {
        Owner(vfs).real->xDlError(Owner(vfs).real, size, message);
    }
    static void (*DlSym(sqlite3_vfs* vfs, void* library, const char* symbol))(void) {
        return Owner(vfs).real->xDlSym(Owner(vfs).real, library, symbol);
    }
    static void DlClose(sqlite3_vfs* vfs, void* library) {
        Owner(vfs).real->xDlClose(Owner(vfs).real, library);
    }
    static int Randomness(sqlite3_vfs* vfs, int size, char* out) {
        return Owner(vfs).real->xRandomness(Owner(vfs).real, size, out);
    }
    static int Sleep(sqlite3_vfs* vfs, int microseconds) {
        return Owner(vfs).real->xSleep(Owner(vfs).real, microseconds);
    }
    static int CurrentTime(sqlite3_vfs* vfs, double* now) {
        return Owner(vfs).real->xCurrentTime(Owner(vfs).real, now);
    }
    static int GetLastError(sqlite3_vfs* vfs, int size, char* out) {
        return Owner(vfs).real->xGetLastError(Owner(vfs).real, size, out);
    }
    static int CurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* now) {
        return Owner(vfs).real->xCurrentTimeInt64(Owner(vfs).real, now);
    }
};

FaultVfs::FaultVfs() : real(sqlite3_vfs_find(nullptr)) {
    // Version 2 is the first with xCurrentTimeInt64, which CurrentTimeInt64() calls without
    // checking for it.
    if (!real || real->iVersion < 2) {
        throw std::runtime_error("fault file system: no default file system to wrap");
    }
    vfs.iVersion = 2;
    // SQLite allocates this many bytes for each open file: our File, then the real one. With a
    // File of 40 bytes and a real file of 120, it would be 160.
    vfs.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
    vfs.mxPathname = real->mxPathname;
    // SQLite keeps this pointer, and the address of vfs as well. Both stay valid because the
    // object cannot be copied and name is not changed.
    vfs.zName = name.c_str();
    vfs.pAppData = this;
    vfs.xOpen = &Impl::Open;
    vfs.xDelete = &Impl::Delete;
    vfs.xAccess = &Impl::Access;
    vfs.xFullPathname = &Impl::FullPathname;
    vfs.xDlOpen = &Impl::DlOpen;
    vfs.xDlError = &Impl::DlError;
    vfs.xDlSym = &Impl::DlSym;
    vfs.xDlClose = &Impl::DlClose;
    vfs.xRandomness = &Impl::Randomness;
    vfs.xSleep = &Impl::Sleep;
    vfs.xCurrentTime = &Impl::CurrentTime;
    vfs.xGetLastError = &Impl::GetLastError;
    vfs.xCurrentTimeInt64 = &Impl::CurrentTimeInt64;
    // Registered only once the table is filled in. The 1 makes it the default, so connections that
    // name no file system go through it.
    sqlite3_vfs_register(&vfs, 1);
}

FaultVfs::~FaultVfs() {
    sqlite3_vfs_unregister(&vfs);
    // The real file system was never unregistered; registering it again with 1 only makes it the
    // default once more.
    sqlite3_vfs_register(real, 1);
}

void FaultVfs::CutAtChange(std::uint64_t n) {
    // After 7 changes, n = 1 gives 8, which the next change reaches. An n of 0 never triggers,
    // because PowerAdmits() counts up before it compares.
    cutAt = changes + n;
}

void FaultVfs::Fail(FileCall call, std::uint64_t k, int code, bool persistent) {
    failing = true;
    failingCall = call;
    // Counted from the calls already made: after 4 reads, k = 1 gives 5. Only one failure is armed
    // at a time, so a new call to Fail() replaces the last.
    failAt = calls[static_cast<std::size_t>(call)] + k;
    failCode = code;
    failPersistent = persistent;
}

bool FaultVfs::PowerAdmits() {
    // Counting goes on while the power is off, so Changes() includes the refused calls. The power
    // then stays off until ApplyCut(), whatever the count. A cutAt of 0 means no cut is set, as
    // the count is at least 1 here.
    ++changes;
    if (changes == cutAt) {
        powerOff = true;
    }
    return !powerOff;
}

int FaultVfs::Admit(FileCall call, int ioerrCode, bool changesTheDisk) {
    const std::uint64_t count = ++calls[static_cast<std::size_t>(call)];
    // The power is checked before the armed failure, so a call lost to a cut does not add to
    // failuresGiven, though it still adds to its kind's count.
    if (changesTheDisk && !PowerAdmits()) {
        return ioerrCode;
    }
    // With failAt at 5, only the fifth call fails, or with failPersistent the fifth and each one
    // after it.
    if (failing && call == failingCall && (count == failAt || (failPersistent && count > failAt))) {
        ++failuresGiven;
        // SQLITE_IOERR becomes the caller's extended code, such as SQLITE_IOERR_WRITE for a write;
        // SQLITE_FULL is returned as it is.
        return failCode == SQLITE_IOERR ? ioerrCode : failCode;
    }
    return SQLITE_OK;
}

std::size_t FaultVfs::ApplyCut(CutMode mode, std::mt19937& random) {
    std::size_t dropped = 0;
    for (auto& [path, image] : images) {
        // Each write in the sectors a disk writes one at a time, in the order asked.
        std::vector<Change> pieces;
        for (const Change& change : image.unsynced) {
            // A truncation has no bytes to split, so it survives or is dropped as a whole.
            if (change.truncation) {
                pieces.push_back(change);
                continue;
            }
            std::size_t done = 0;
            while (done < change.bytes.size()) {
                const auto at = static_cast<std::size_t>(change.offset) + done;
                // The first piece ends at the next sector boundary. A write of 1000 bytes at
                // offset 100 becomes 412 bytes at 100, 512 at 512 and 76 at 1024.
                const std::size_t length =
                    std::min(sectorSize - at % sectorSize, change.bytes.size() - done);
                pieces.push_back(
                    {static_cast<sqlite3_int64>(at), change.bytes.substr(done, length), false});
                done += length;
            }
        }
        // All false is already the answer for CutMode::Dropped, which is why it has no branch
        // below.
        std::vector<bool> kept(pieces.size(), false);
        if (mode == CutMode::Torn) {
            // Both ends are included, so anything from no piece to every piece may survive. With 5
            // pieces and 3 reached, the first 3 are kept and 2 dropped.
            const std::size_t reached =
                std::uniform_int_distribution<std::size_t>(0, pieces.size())(random);
            std::fill(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(reached), true);
        } else if (mode == CutMode::Reordered) {
            std::bernoulli_distribution survives(0.5);
            for (std::size_t i = 0; i < kept.size(); ++i) {
                kept[i] = survives(random);
            }
        }
        // Starts from the synced bytes, not from the real file, which already holds every unsynced
        // write. The kept pieces are then replayed in order, so a later one overwrites an earlier
        // one.
        std::string bytes = image.synced;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            if (!kept[i]) {
                ++dropped;
                continue;
            }
            const Change& piece = pieces[i];
            const auto at = static_cast<std::size_t>(piece.offset);
            if (piece.truncation) {
                // This can also lengthen the file with zeros, when the writes that had made it
                // longer were dropped.
                bytes.resize(at);
                continue;
            }
            // A kept piece may lie past the end because an earlier one was dropped. With 512 bytes
            // so far and a 512-byte piece at 1024, the file grows to 1536 and bytes 512 to 1023
            // are zero.
            if (bytes.size() < at + piece.bytes.size()) {
                bytes.resize(at + piece.bytes.size(), '\0');
            }
            bytes.replace(at, piece.bytes.size(), piece.bytes);
        }
        // Written around SQLite, so it adds nothing to the counts. Opening with trunc discards the
        // old contents, so a file that is now shorter keeps no old tail.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Flushed here so that a failed write throws before the image is replaced.
        if (!out.flush()) {
            throw std::runtime_error("fault file system: cannot rewrite " + path);
        }
        // What is now on disk becomes the base for the next cut.
        image.synced = std::move(bytes);
        image.unsynced.clear();
    }
    // The power is back and no cut is set, so connections can be opened again. A failure armed
    // with Fail() stays armed, and the counts carry on.
    powerOff = false;
    cutAt = 0;
    return dropped;
}

}  // namespace test_support
