// The page around the game: reads the saved game from IndexedDB before the game starts,
// writes each frame's changes in one transaction, offers the save as a file and takes
// one back, says so when the browser keeps nothing, and registers the offline worker.
// window.danceclub: `ready` (settles at the first drawn frame), `dump()` (the state dump),
// and for tools `elementCenter(name)`, `exportSave()`, `importSave(text)` ("" when done),
// `saved()` (settles once the writes so far are stored), `frameMilliseconds()`,
// `memoryBytes()` (the WebAssembly memory's size) and `comparePainters()`.
"use strict";
(() => {
  const DATABASE = "danceclub";
  const RECORDS = "prefs";
  const notice = document.getElementById("notice");
  let settle;
  const api = {
    ready: new Promise((resolve, reject) => { settle = { resolve, reject }; }),
    dump() { throw new Error("the game has not started"); },
  };
  window.danceclub = api;

  function showNotice(text) {
    notice.textContent = text;
    notice.hidden = false;
  }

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

  /// The records as the game reads them: {"key": {"int": 1}, ...}.
  async function readRecords(database) {
    const all = await request(database.transaction(RECORDS, "readonly").objectStore(RECORDS).getAll());
    const records = {};
    for (const record of all) {
      records[record.key] = { [record.kind]: record.value };
    }
    return records;
  }

  /// Writes one flush of the game in one transaction; a failed one makes the game write
  /// everything again at its next flush.
  function writer(database, module) {
    let written = Promise.resolve();
    const write = (batch) => {
      written = new Promise((resolve) => {
        let transaction;
        try {
          transaction = database.transaction(RECORDS, "readwrite");
        } catch (refused) {
          module.danceclubStoreFailed = true;
          resolve();
          return;
        }
        const records = transaction.objectStore(RECORDS);
        if (batch.clear) {
          records.clear();
        }
        for (const key of batch.delete) {
          records.delete(key);
        }
        for (const [key, kind, value] of batch.put) {
          records.put({ key, kind, value });
        }
        transaction.oncomplete = () => resolve();
        transaction.onerror = transaction.onabort = () => {
          console.warn("danceclub: saving failed:", transaction.error);
          module.danceclubStoreFailed = true;
          resolve();
        };
      });
    };
    return { write, written: () => written };
  }

  function offerLinks(module, store) {
    const exportLink = document.getElementById("export");
    exportLink.addEventListener("click", () => {
      const text = api.exportSave();
      exportLink.href = URL.createObjectURL(new Blob([text], { type: "application/json" }));
    });
    const picker = document.getElementById("import-file");
    document.getElementById("import").addEventListener("click", (event) => {
      event.preventDefault();
      picker.click();
    });
    picker.addEventListener("change", async () => {
      const file = picker.files[0];
      picker.value = "";
      if (!file) {
        return;
      }
      if (!store) {
        showNotice("This browser keeps no saved games here, so there is nowhere to import to.");
        return;
      }
      const refused = api.importSave(await file.text());
      if (refused) {
        showNotice("Not imported: " + refused);
        return;
      }
      await store.written();
      location.reload();
    });
  }

  async function start() {
    let database = null;
    let records = {};
    try {
      database = await openDatabase();
      records = await readRecords(database);
    } catch (refused) {
      console.warn("danceclub: no storage:", refused);
      database = null;
      showNotice("This browser keeps no saved games here (private mode or no space): " +
                 "the club plays, but nothing is saved.");
    }
    let store = null;
    const module = await DanceclubModule({
      canvas: document.getElementById("canvas"),
      danceclubStoreWrite: (batch) => store.write(batch),
      onFirstFrame: () => settle.resolve(),
    });
    store = database ? writer(database, module) : null;
    const status = module.ccall("danceclub_start", "number", ["string", "number"],
                                [JSON.stringify(records), database ? 1 : 0]);
    if (status !== 0) {
      throw new Error("the game's data is broken (see the console)");
    }
    api.dump = () => JSON.parse(module.ccall("danceclub_dump", "string", [], []));
    api.frameMilliseconds = () => module._danceclub_frame_milliseconds();
    api.elementCenter = (name) =>
      JSON.parse(module.ccall("danceclub_element_center", "string", ["string"], [name]));
    api.exportSave = () => module.ccall("danceclub_export", "string", [], []);
    api.importSave = (text) => module.ccall("danceclub_import", "string", ["string"], [text]);
    api.saved = () => (store ? store.written() : Promise.resolve());
    api.memoryBytes = () => module.HEAPU8.length;
    api.comparePainters = () => JSON.parse(module.ccall("danceclub_compare_painters", "string", [], []));
    window.addEventListener("pagehide", () => module._danceclub_save());
    const lessMotion = matchMedia("(prefers-reduced-motion: reduce)");
    const followMotion = () => module._danceclub_set_reduced_motion(lessMotion.matches ? 1 : 0);
    followMotion();
    lessMotion.addEventListener("change", followMotion);
    offerLinks(module, store);
  }

  start().catch((error) => {
    showNotice("The game could not start: " + error.message);
    settle.reject(error);
  });

  if ("serviceWorker" in navigator) {
    navigator.serviceWorker.register("service-worker.js").catch((error) => {
      console.warn("danceclub: no offline play:", error);
    });
  }
})();
