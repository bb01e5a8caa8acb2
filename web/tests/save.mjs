// The browser checks of the saved game, run by run.mjs: one tab at a time writes it (and
// another takes over), an import in a running page, imports that cannot brick the save, the
// way out when it cannot load, failing writes, and keys with special names.
import assert from "node:assert/strict";
import { join } from "node:path";
import { importSave, openGame, tapElement, waitForDump } from "./browser.mjs";

const VIEW = { width: 540, height: 960, hasTouch: true };
const clubShown = (dump) => dump.background !== null && dump.area !== null;

async function newPage(context) {
  const page = await context.newPage();
  await page.setViewport(VIEW);
  return page;
}

/// The notice above the game: its text and its buttons' labels, or null while hidden.
function noticeOf(page) {
  return page.$eval("#notice", (element) => (element.hidden ? null : {
    text: element.textContent,
    buttons: Array.from(element.querySelectorAll("button"), (button) => button.textContent),
  }));
}

async function waitForNotice(page, what, pattern, seconds = 10) {
  const end = Date.now() + seconds * 1000;
  let notice = null;
  while (Date.now() < end) {
    notice = await noticeOf(page);
    if (notice && pattern.test(notice.text)) {
      return notice;
    }
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  throw new Error(`timed out waiting for ${what}; the notice: ${JSON.stringify(notice)}`);
}

async function pressNoticeButton(page, label) {
  const buttons = await page.$$("#notice button");
  for (const button of buttons) {
    if ((await button.evaluate((element) => element.textContent)) === label) {
      await button.click();
      return;
    }
  }
  throw new Error(`no button "${label}" on the notice`);
}

/// Every record stored in the page's IndexedDB, { key: { kind, value } }.
function storedRecords(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const opening = indexedDB.open("danceclub", 1);
    opening.onerror = () => reject(opening.error);
    opening.onsuccess = () => {
      const all = opening.result.transaction("prefs", "readonly").objectStore("prefs").getAll();
      all.onsuccess = () => {
        opening.result.close();
        resolve(Object.fromEntries(all.result.map(({ key, kind, value }) => [key, { kind, value }])));
      };
    };
  }));
}

/// Counts the page's readwrite transactions in window.readwriteTransactions.
const countWrites = () => {
  window.readwriteTransactions = 0;
  const transaction = IDBDatabase.prototype.transaction;
  IDBDatabase.prototype.transaction = function counted(stores, mode, ...rest) {
    if (mode === "readwrite") {
      window.readwriteTransactions += 1;
    }
    return transaction.call(this, stores, mode, ...rest);
  };
};

const money = (dump) => dump.money[0].stored;

async function startLevel(page) {
  await waitForDump(page, "the club", clubShown);
  await page.touchscreen.tap(270, 480);
  return waitForDump(page, "the level to start", (d) => d.level.started && d.dancers.length > 0);
}

/// Builds a text in the page from [piece, times] parts, so that megabytes need not travel.
const built = (parts) => parts.map(([piece, times]) => piece.repeat(times)).join("");

export const saveChecks = {
  async "a second tab says the club is open elsewhere, and its take-over gets what the first had while the first stops writing"(context, url, shots) {
    const first = await newPage(context);
    await first.evaluateOnNewDocument(countWrites);
    await openGame(first, url);
    assert.equal(await importSave(first, JSON.stringify({ Currency0: { float: 5000 } })), "");
    await startLevel(first);

    const second = await newPage(context);
    await second.goto(url, { waitUntil: "domcontentloaded" });
    const waiting = await waitForNotice(second, "the other tab's notice", /open in another tab/);
    assert.equal(waiting.text, "The club is open in another tab. Play here");
    assert.deepEqual(waiting.buttons, ["Play here"]);
    await second.screenshot({ path: join(shots, "two-tabs.png") });
    await assert.rejects(second.evaluate(() => window.danceclub.dump()), /has not started/);

    await pressNoticeButton(second, "Play here");
    await second.evaluate(() => window.danceclub.ready);
    const taken = await waitForNotice(first, "the taken-over notice", /taken over/);
    assert.deepEqual(taken.buttons, ["Play here"]);
    await first.screenshot({ path: join(shots, "taken-over.png") });
    const last = await first.evaluate(() => window.danceclub.dump());
    const writes = await first.evaluate(() => window.readwriteTransactions);
    const started = await waitForDump(second, "the club in the second tab", clubShown);
    assert.equal(started.prefs.Currency0.value, last.prefs.Currency0.value,
                 "the second tab starts from what the first had");
    await new Promise((resolve) => setTimeout(resolve, 1000));
    assert.equal(await first.evaluate(() => window.readwriteTransactions), writes,
                 "the first tab wrote after it was taken over");
    assert.equal(money(await first.evaluate(() => window.danceclub.dump())), money(last),
                 "the first tab's game stopped");

    // The first tab takes the club back, and closing it lets a waiting tab start by itself.
    // A tab in the background draws nothing, and a click waits for a drawn frame.
    await first.bringToFront();
    await pressNoticeButton(first, "Play here");
    await waitForNotice(second, "the second tab's taken-over notice", /taken over/);
    await first.evaluate(() => window.danceclub.ready);
    const third = await newPage(context);
    await third.goto(url, { waitUntil: "domcontentloaded" });
    await waitForNotice(third, "the third tab's notice", /open in another tab/);
    await first.close({ runBeforeUnload: false });
    await third.evaluate(() => window.danceclub.ready);
    assert.equal(await noticeOf(third), null);
  },

  async "a tab that does not answer a take-over loses the save after 3 s and writes nothing more"(context, url) {
    const first = await newPage(context);
    await first.evaluateOnNewDocument(countWrites);
    // A tab that hears nothing from the others, as a frozen one.
    await first.evaluateOnNewDocument(() => {
      window.BroadcastChannel = class Deaf {
        addEventListener() {}
        postMessage() {}
      };
    });
    await openGame(first, url);
    await startLevel(first);
    const second = await newPage(context);
    await second.goto(url, { waitUntil: "domcontentloaded" });
    await waitForNotice(second, "the other tab's notice", /open in another tab/);
    const pressed = Date.now();
    await pressNoticeButton(second, "Play here");
    await second.evaluate(() => window.danceclub.ready);
    assert.ok(Date.now() - pressed >= 3000, "the take-over waited for an answer");
    await waitForNotice(first, "the taken-over notice", /taken over/);
    const writes = await first.evaluate(() => window.readwriteTransactions);
    await new Promise((resolve) => setTimeout(resolve, 1000));
    assert.equal(await first.evaluate(() => window.readwriteTransactions), writes,
                 "the first tab wrote after it lost the lock");
  },

  async "an import in a running page stops the game's writes, replaces the save and reloads"(context, url) {
    const page = await newPage(context);
    await openGame(page, url);
    assert.equal(await importSave(page, JSON.stringify({ Currency0: { float: 5000 }, Arealvl: { int: 1 } })), "");
    await startLevel(page);
    await waitForDump(page, "money earned", (d) => money(d) > 5000);
    const backup = { Currency0: { float: 12345 } };
    assert.equal(await importSave(page, JSON.stringify(backup)), "");
    const dump = await waitForDump(page, "the imported club", clubShown);
    assert.equal(money(dump), 12345);
    assert.equal(dump.prefs.Arealvl, undefined, "a restore, not a merge");
    await new Promise((resolve) => setTimeout(resolve, 300));
    assert.equal((await storedRecords(page)).Currency0.value, 12345);
  },

  async "hostile imports are refused or taken, and the game starts after each"(context, url) {
    const page = await newPage(context);
    await openGame(page, url);
    assert.equal(await importSave(page, JSON.stringify({ Currency0: { float: 777 } })), "");
    const cases = [
      { name: "a key of 300,000 bytes, each six characters when loaded",
        parts: [['{"long": {"key": {"hex": "', 1], ["01", 300000], ['"}, "int": 1}}', 1]],
        refused: /^it would take 1\.7 MB as the game loads it, more than the 1\.0 MB the game loads$/ },
      { name: "a key of 300,000 bytes that are not UTF-8",
        parts: [['{"Currency0": {"float": 777}, "long": {"key": {"hex": "', 1], ["ff", 300000],
                ['"}, "int": 1}}', 1]] },
      { name: "2 MB of text", parts: [['{"k": {"string": "', 1], ["x", 2 << 20], ['"}}', 1]],
        refused: /^the file is 2\.0 MB, more than the 1\.0 MB a saved game may take$/ },
      { name: "50 MB of text", parts: [[" ", 50 << 20]], refused: /^the file is 50\.0 MB/ },
      { name: "nesting 400,000 deep", parts: [['{"k": {"int": ', 1], ["[", 400000], ["]", 400000], ["}}", 1]],
        refused: /^entry "k": "int" is not a 32-bit integer$/ },
      { name: "__proto__", parts: [['{"Currency0": {"float": 777}, "__proto__": {"int": 1}}', 1]] },
    ];
    for (const { name, parts, refused } of cases) {
      const reloaded = page.waitForNavigation({ waitUntil: "domcontentloaded" });
      const answer = await page.evaluate(`window.danceclub.importSave((${built})(${JSON.stringify(parts)}))`);
      if (refused) {
        reloaded.catch(() => {});
        assert.match(answer, refused, name);
        await page.reload({ waitUntil: "domcontentloaded" });
      } else {
        assert.equal(answer, "", name);
        await reloaded;
      }
      await page.evaluate(() => window.danceclub.ready);
      const dump = await waitForDump(page, `the club after ${name}`, clubShown);
      assert.equal(money(dump), 777, name);
      assert.equal(await noticeOf(page), null, name);
    }
  },

  async "a save too large to load says so and offers its export, an import and a new start"(context, url, shots) {
    const page = await newPage(context);
    await openGame(page, url);
    const huge = { Currency0: { float: 42 }, Huge: { string: "x".repeat(2 << 20) } };
    const breakSave = async () => {
      await page.evaluate((records) => new Promise((resolve, reject) => {
        const opening = indexedDB.open("danceclub", 1);
        opening.onsuccess = () => {
          const transaction = opening.result.transaction("prefs", "readwrite");
          for (const [key, record] of Object.entries(records)) {
            const [[kind, value]] = Object.entries(record);
            transaction.objectStore("prefs").put({ key, kind, value });
          }
          transaction.oncomplete = resolve;
          transaction.onabort = () => reject(transaction.error);
        };
      }), huge);
      await page.reload({ waitUntil: "domcontentloaded" });
      await assert.rejects(page.evaluate(() => window.danceclub.ready), /cannot be loaded/);
      return waitForNotice(page, "the way out", /cannot be loaded/);
    };
    const notice = await breakSave();
    assert.equal(notice.text, "The saved game cannot be loaded: the saved game takes 2.0 MB, more than " +
                              "the 1.0 MB the game loads. Export it as it isStart over");
    assert.deepEqual(notice.buttons, ["Export it as it is", "Start over"]);
    await page.screenshot({ path: join(shots, "save-cannot-load.png") });

    // The export link gives the records as they are stored.
    await page.click("#export");
    const exported = await page.evaluate(async () =>
      (await fetch(document.getElementById("export").href)).text());
    assert.deepEqual(JSON.parse(exported).Currency0, huge.Currency0);
    assert.equal(JSON.parse(exported).Huge.string.length, 2 << 20);

    assert.equal(await importSave(page, JSON.stringify({ Currency0: { float: 99 } })), "");
    assert.equal(money(await waitForDump(page, "the imported club", clubShown)), 99);

    await breakSave();
    page.once("dialog", (dialog) => dialog.accept());
    const reloaded = page.waitForNavigation({ waitUntil: "domcontentloaded" });
    await pressNoticeButton(page, "Start over");
    await reloaded;
    await page.evaluate(() => window.danceclub.ready);
    const fresh = await waitForDump(page, "a new club", clubShown);
    assert.equal(fresh.prefs.Huge, undefined);
    assert.equal(fresh.prefs.Currency0?.value ?? 0, 0);
  },

  async "failing writes show the notice once, keep every change pending, and store them once writes work"(context, url) {
    const page = await newPage(context);
    const lines = [];
    page.on("console", (message) => lines.push(message.text()));
    await page.evaluateOnNewDocument(() => {
      const put = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function failing(...args) {
        if (window.failWrites) {
          throw new DOMException("the disk is full", "QuotaExceededError");
        }
        return put.apply(this, args);
      };
    });
    await openGame(page, url);
    assert.equal(await importSave(page, JSON.stringify({ Currency0: { float: 5000 } })), "");
    await waitForDump(page, "the club", clubShown);
    await page.touchscreen.tap(270, 480);
    await waitForDump(page, "the first dancer and the upgrades",
                      (d) => d.dancers.length === 1 && d.panels.UpgradePanel.interactable);
    const errorsBefore = (await page.evaluate(() => window.danceclub.dump())).log.error;

    await page.evaluate(() => { window.failWrites = true; });
    await tapElement(page, "BuyDancerButton", { mouse: true });
    await waitForDump(page, "a second dancer", (d) => d.dancers.length === 2);
    const failing = await waitForDump(page, "the notice", (d) => d.saveNotice.shown);
    assert.equal(failing.saveNotice.text, "Progress cannot be saved right now");
    await new Promise((resolve) => setTimeout(resolve, 2000));
    const later = await page.evaluate(() => window.danceclub.dump());
    assert.equal(later.saveNotice.savingFails, true);
    assert.equal(later.log.error - errorsBefore, 1, "one error line for the whole failure");
    assert.equal(lines.filter((line) => /could not save/.test(line)).length, 1, lines.join("\n"));
    assert.equal(lines.filter((line) => /QuotaExceededError/.test(line)).length, 1, lines.join("\n"));

    await page.evaluate(() => { window.failWrites = false; });
    await waitForDump(page, "the notice to go", (d) => !d.saveNotice.savingFails && !d.saveNotice.shown);
    assert.equal(lines.filter((line) => /works again/.test(line)).length, 1, lines.join("\n"));
    const stored = await storedRecords(page);
    const dump = await page.evaluate(() => window.danceclub.dump());
    const points = Object.keys(dump.prefs).filter((key) => key.startsWith("DancerPoint"));
    assert.ok(points.length >= 2, JSON.stringify(dump.prefs));
    for (const key of points) {
      assert.deepEqual(stored[key], dump.prefs[key], key);
    }
    await page.reload({ waitUntil: "domcontentloaded" });
    await page.evaluate(() => window.danceclub.ready);
    await waitForDump(page, "both dancers after a reload", (d) => d.dancers.length === 2);
  },

  async "keys with special names are stored, loaded and exported like any other"(context, url) {
    const page = await newPage(context);
    await openGame(page, url);
    // JSON.parse makes "__proto__" a key of its own, where an object literal would not.
    const text = '{"": {"int": 1}, "__proto__": {"int": 7}, "constructor": {"string": "c"}, ' +
                 '"hasOwnProperty": {"float": 1.5}, "toString": {"int": -2}, ' +
                 '"valueOf": {"string": "__proto__"}}';
    assert.equal(await importSave(page, text), "");
    const dump = await waitForDump(page, "the club", clubShown);
    const exported = await page.evaluate(() => JSON.parse(window.danceclub.exportSave()));
    const stored = await storedRecords(page);
    for (const [key, member] of Object.entries(JSON.parse(text))) {
      const [[kind, value]] = Object.entries(member);
      assert.deepEqual(dump.prefs[key], { kind, value }, key);
      assert.deepEqual(stored[key], { kind, value }, key);
      assert.ok(Object.hasOwn(exported, key), key);
      assert.deepEqual(exported[key], member, key);
    }
  },
};
