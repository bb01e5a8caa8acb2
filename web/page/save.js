// The saved game in the page: its records in IndexedDB, the batches the game writes, the
// Web Lock that lets one tab at a time read and write them (and another take over), the
// checks on an import, and texts handed to the game through its heap.
"use strict";
const DanceclubSave = (() => {
  const DATABASE = "danceclub";
  const RECORDS = "prefs";
  const LOCK = "danceclub-save";
  /// How long a take-over waits for the tab holding the save to store what it has.
  const HAND_OVER_MILLISECONDS = 3000;

  function request(operation) {
    return new Promise((resolve, reject) => {
      operation.onsuccess = () => resolve(operation.result);
      operation.onerror = () => reject(operation.error);
    });
  }

  async function openDatabase() {
    if (!window.indexedDB) {
      throw new Error("no IndexedDB");
    }
    const opening = indexedDB.open(DATABASE, 1);
    opening.onupgradeneeded = () => opening.result.createObjectStore(RECORDS, { keyPath: "key" });
    opening.onblocked = () => opening.onerror();
    return request(opening);
  }

  /// Every stored record, { key, kind, value }, in the order of their keys.
  function readRecords(database) {
    return request(database.transaction(RECORDS, "readonly").objectStore(RECORDS).getAll());
  }

  /// The records as the game reads them, {"key": {"int": 1}, ...}, which is also the form of
  /// an export. The object has no prototype, so "__proto__" is a key like any other.
  function recordsText(records, indent) {
    const object = Object.create(null);
    for (const { key, kind, value } of records) {
      object[key] = { [kind]: value };
    }
    return JSON.stringify(object, null, indent);
  }

  const putRecords = (batch) => batch.put.map(([key, kind, value]) => ({ key, kind, value }));

  const megabytes = (bytes) => `${(bytes / 1048576).toFixed(1)} MB`;

  const describe = (error) => (error ? `${error.name}: ${error.message}` : "the write was aborted");

  /// Applies a batch of the game (see BrowserBatch) in one transaction; resolves to null
  /// once stored, else to why not.
  function apply(database, batch) {
    return new Promise((resolve) => {
      let transaction = null;
      try {
        transaction = database.transaction(RECORDS, "readwrite");
        const records = transaction.objectStore(RECORDS);
        if (batch.clear) {
          records.clear();
        }
        for (const key of batch.delete) {
          records.delete(key);
        }
        for (const record of putRecords(batch)) {
          records.put(record);
        }
      } catch (refused) {
        try {
          transaction?.abort();
        } catch {
          // Already finished or aborted: nothing of it is stored either way.
        }
        resolve(describe(refused));
        return;
      }
      transaction.oncomplete = () => resolve(null);
      transaction.onabort = () => resolve(describe(transaction.error));
    });
  }

  /// The game's store in the page (Module.danceclubStore): numbers the batches it is given,
  /// stores them in that order, and tells the game which failed and how far it has stored.
  /// Once stopped it drops every batch: another tab or an import owns the save.
  function writer(database) {
    let given = 0;
    let stored = 0;
    let failure = null;
    let stopped = false;
    let written = Promise.resolve();
    return {
      write(batch) {
        given += 1;
        const number = given;
        if (!stopped) {
          written = apply(database, batch).then((refused) => {
            if (refused === null) {
              stored = Math.max(stored, number);
            } else if (failure === null) {
              failure = refused;
            }
          });
        }
        return number;
      },
      takeFailure() {
        const taken = failure;
        failure = null;
        return taken;
      },
      stored: () => stored,
      written: () => written,
      stop() {
        stopped = true;
      },
      /// Takes batches again after a stop; the game then writes everything anew, as the
      /// batches dropped meanwhile are lost.
      resume(reason) {
        stopped = false;
        failure = failure ?? reason;
      },
    };
  }

  /// Calls the game's function `name` with `text` and then `numbers`, the text copied into
  /// the game's heap (its stack holds only a few megabytes); returns the game's text reply.
  function callWithText(module, name, text, ...numbers) {
    const size = module.lengthBytesUTF8(text) + 1;
    const pointer = module._malloc(size);
    if (!pointer) {
      throw new Error(`no memory for ${megabytes(size)} of text`);
    }
    try {
      module.stringToUTF8(text, pointer, size);
      return module.ccall(name, "string", ["number", ...numbers.map(() => "number")],
                          [pointer, ...numbers]);
    } finally {
      module._free(pointer);
    }
  }

  /// The batch that replaces the stored records by the backup `text`, as { batch }, or
  /// { refused: why } for a backup that is bad, too large, or that would make records too
  /// large to load.
  function checkImport(module, text) {
    const limit = module._danceclub_save_limit();
    const size = module.lengthBytesUTF8(text);
    if (size > limit) {
      return { refused: `the file is ${megabytes(size)}, more than the ${megabytes(limit)} a saved game may take` };
    }
    const checked = JSON.parse(callWithText(module, "danceclub_import_batch", text));
    if (checked.refused) {
      return checked;
    }
    const loaded = module.lengthBytesUTF8(recordsText(putRecords(checked.batch)));
    if (loaded > limit) {
      return { refused: `it would take ${megabytes(loaded)} as the game loads it, more than the ${megabytes(limit)} the game loads` };
    }
    return checked;
  }

  /// Resolves once the page holds the save's Web Lock, which it then keeps: at once when no
  /// other tab holds it, else when that tab closes or after a take-over, which
  /// `waiting(takeOver)` offers meanwhile. When another tab takes over, `lost(true)` runs
  /// first, to store what the game has and stop writing before the other tab reads; when it
  /// takes the lock without asking (this tab did not answer), `lost(false)`. Without Web
  /// Locks (they need a secure context) it resolves at once, holding nothing.
  function holdLock({ waiting, lost }) {
    if (!navigator.locks) {
      console.warn("danceclub: no Web Locks here (they need HTTPS); another tab may write the same save");
      return Promise.resolve();
    }
    const channel = new BroadcastChannel(LOCK);
    let holding = false;
    let handedOver = false;
    channel.addEventListener("message", async ({ data }) => {
      if (data.take && holding && !handedOver) {
        handedOver = true;
        await lost(true);
        channel.postMessage({ handedOver: data.take });
      }
    });
    return new Promise((granted) => {
      const keep = (options, notGranted) => {
        let held = false;
        navigator.locks.request(LOCK, options, (lock) => {
          if (!lock) {
            notGranted();
            return null;
          }
          held = true;
          holding = true;
          granted();
          // Kept until the page goes, or another tab takes it.
          return new Promise(() => {});
        }).catch((error) => {
          if (held) {
            holding = false;
            if (!handedOver) {
              lost(false);
            }
          } else if (error.name !== "AbortError") {
            console.warn("danceclub: cannot take the save's lock:", error);
          }
        });
      };
      const takeOver = async () => {
        if (holding) {
          return;
        }
        queued.abort();
        const asked = String(Math.random());
        await new Promise((answered) => {
          const timer = setTimeout(answered, HAND_OVER_MILLISECONDS);
          channel.addEventListener("message", ({ data }) => {
            if (data.handedOver === asked) {
              clearTimeout(timer);
              answered();
            }
          });
          channel.postMessage({ take: asked });
        });
        if (!holding) {
          keep({ steal: true });
        }
      };
      const queued = new AbortController();
      keep({ ifAvailable: true }, () => {
        keep({ signal: queued.signal });
        waiting(takeOver);
      });
    });
  }

  return { apply, callWithText, checkImport, holdLock, megabytes, openDatabase, readRecords,
           recordsText, writer };
})();
