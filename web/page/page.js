// The page around the game: starts it once the save is locked and read (web/page/save.js),
// offers the save as a file and takes one back, says so when the browser keeps nothing, when
// another tab has the club or when the save cannot load, and registers the offline worker.
// window.danceclub: `ready` (settles at the first drawn frame), `dump()` (the state dump),
// and for tools `elementCenter(name)`, `exportSave()`, `importSave(text)` (resolves to ""
// once the save is replaced, and the page reloads; else to why not), `saved()` (settles
// once the writes so far are stored), `frameMilliseconds()`, `memoryBytes()` (the
// WebAssembly memory's size) and `comparePainters()`.
"use strict";
(() => {
  const notice = document.getElementById("notice");
  /// Set in the page's session storage by "Play here" after this tab was taken over.
  const TAKE_OVER = "danceclub-take-over";
  let settle;
  const api = {
    ready: new Promise((resolve, reject) => { settle = { resolve, reject }; }),
    dump() { throw new Error("the game has not started"); },
  };
  window.danceclub = api;

  /// Shows `text` above the game, with a button for each of `actions`, { label, run }.
  function showNotice(text, actions = []) {
    const buttons = actions.map(({ label, run }) => {
      const button = document.createElement("button");
      button.textContent = label;
      button.addEventListener("click", () => {
        button.disabled = true;
        run();
      });
      return button;
    });
    notice.replaceChildren(text, ...buttons);
    notice.hidden = false;
  }

  /// Wires the links under the canvas: `save.exportText()` gives the file to save, and
  /// `save.importText(text)` resolves to "" once the save is replaced, else why not.
  function offerLinks(save) {
    const exportLink = document.getElementById("export");
    exportLink.addEventListener("click", () => {
      const text = save.exportText();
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
      if (file) {
        const refused = await save.importText(await file.text());
        if (refused) {
          showNotice("Not imported: " + refused);
        }
      }
    });
  }

  /// Replaces the stored save by the backup `text` and reloads; resolves to "" when done,
  /// else to why not (and then the save and the running game, if any, go on as they were).
  async function importSave(module, database, store, text) {
    if (!database) {
      return "This browser keeps no saved games here, so there is nowhere to import to.";
    }
    let checked;
    try {
      checked = DanceclubSave.checkImport(module, text);
    } catch (error) {
      return "the game could not check it: " + error.message;
    }
    if (checked.refused) {
      return checked.refused;
    }
    // From here the running game's writes go nowhere, so none lands over the import.
    store?.stop();
    const failure = await DanceclubSave.apply(database, checked.batch);
    if (failure) {
      store?.resume("the import could not be stored: " + failure);
      return "the browser could not store it: " + failure;
    }
    if (store) {
      module._danceclub_stop();
    }
    setTimeout(() => location.reload());
    return "";
  }

  /// The save cannot be loaded: says why, and offers to export the stored records as they
  /// are and to start over, besides the links.
  function offerWayOut(reason, module, database, records) {
    const exportText = () => DanceclubSave.recordsText(records, 2) + "\n";
    const exportNow = () => {
      const link = document.createElement("a");
      link.href = URL.createObjectURL(new Blob([exportText()], { type: "application/json" }));
      link.download = "danceclub-save.json";
      link.click();
      showWayOut();
    };
    const startOver = async () => {
      if (!confirm("Delete the saved game and start a new one?")) {
        showWayOut();
        return;
      }
      const failure = await DanceclubSave.apply(database, { clear: true, put: [], delete: [] });
      if (failure) {
        showNotice("The saved game could not be deleted: " + failure);
      } else {
        location.reload();
      }
    };
    const showWayOut = () => showNotice(`The saved game cannot be loaded: ${reason}. `, [
      { label: "Export it as it is", run: exportNow },
      { label: "Start over", run: startOver },
    ]);
    showWayOut();
    api.exportSave = exportText;
    api.importSave = (text) => importSave(module, database, null, text);
    offerLinks({ exportText, importText: api.importSave });
  }

  async function start() {
    const loading = DanceclubModule({
      canvas: document.getElementById("canvas"),
      onFirstFrame: () => settle.resolve(),
    });
    // Until the game runs, a take-over has nothing to store or stop.
    let leave = () => {};
    let taken = false;
    await DanceclubSave.holdLock({
      waiting(takeOver) {
        if (sessionStorage.getItem(TAKE_OVER)) {
          sessionStorage.removeItem(TAKE_OVER);
          takeOver();
          return;
        }
        showNotice("The club is open in another tab. ", [{ label: "Play here", run: takeOver }]);
      },
      async lost(saveFirst) {
        taken = true;
        await leave(saveFirst);
        showNotice("The club was taken over by another tab; this one no longer saves. ", [{
          label: "Play here",
          run: () => {
            sessionStorage.setItem(TAKE_OVER, "1");
            location.reload();
          },
        }]);
      },
    });
    notice.hidden = true;
    let database = null;
    let records = [];
    try {
      database = await DanceclubSave.openDatabase();
      records = await DanceclubSave.readRecords(database);
    } catch (refused) {
      console.warn("danceclub: no storage:", refused);
      database = null;
      showNotice("This browser keeps no saved games here (private mode or no space): " +
                 "the club plays, but nothing is saved.");
    }
    const module = await loading;
    if (taken) {
      return;
    }
    const store = database ? DanceclubSave.writer(database) : null;
    module.danceclubStore = store;
    let failed;
    try {
      failed = JSON.parse(DanceclubSave.callWithText(
        module, "danceclub_start", DanceclubSave.recordsText(records), database ? 1 : 0));
    } catch (crash) {
      failed = { save: crash.message };
    }
    if (failed.data) {
      throw new Error(failed.data);
    }
    if (failed.save) {
      offerWayOut(failed.save, module, database, records);
      settle.reject(new Error("the saved game cannot be loaded: " + failed.save));
      return;
    }
    leave = async (saveFirst) => {
      if (saveFirst) {
        module._danceclub_stop();
        store?.stop();
        await store?.written();
      } else {
        store?.stop();
        module._danceclub_stop();
      }
    };
    api.dump = () => JSON.parse(module.ccall("danceclub_dump", "string", [], []));
    api.frameMilliseconds = () => module._danceclub_frame_milliseconds();
    api.elementCenter = (name) =>
      JSON.parse(module.ccall("danceclub_element_center", "string", ["string"], [name]));
    api.exportSave = () => module.ccall("danceclub_export", "string", [], []);
    api.importSave = (text) => importSave(module, database, store, text);
    api.saved = () => (store ? store.written() : Promise.resolve());
    api.memoryBytes = () => module.HEAPU8.length;
    api.comparePainters = () => JSON.parse(module.ccall("danceclub_compare_painters", "string", [], []));
    window.addEventListener("pagehide", () => module._danceclub_save());
    const lessMotion = matchMedia("(prefers-reduced-motion: reduce)");
    const followMotion = () => module._danceclub_set_reduced_motion(lessMotion.matches ? 1 : 0);
    followMotion();
    lessMotion.addEventListener("change", followMotion);
    offerLinks({ exportText: api.exportSave, importText: api.importSave });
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
