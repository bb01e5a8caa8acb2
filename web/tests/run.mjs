// The browser build in a real browser: Debian's Chromium, driven by puppeteer-core,
// against the build served on 127.0.0.1. Each check runs in a fresh browser context (its
// own IndexedDB and service workers); screenshots go to the shots folder.
// Usage: node run.mjs SITE_FOLDER DESKTOP_PROGRAM SHOTS_FOLDER
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { BUSIEST_CLUB, importSave, openGame, runChecks, tapElement, waitForDump } from "./browser.mjs";
import { saveChecks } from "./save.mjs";

const [site, desktop, shots] = process.argv.slice(2);
if (!shots) {
  console.error("usage: run.mjs SITE_FOLDER DESKTOP_PROGRAM SHOTS_FOLDER");
  process.exit(2);
}
mkdirSync(shots, { recursive: true });

const DESKTOP_VIEW = { width: 540, height: 960, hasTouch: true };
const PHONE_VIEW = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const clubShown = (dump) => dump.background !== null && dump.area !== null;

/// The canvas's pixel at a fraction of its width and height, as [r, g, b, a] bytes, copied out
/// as an image, which a canvas drawn through WebGL gives as well as one drawn in 2D.
function canvasPixel(page, fx, fy) {
  return page.evaluate(([fx, fy]) => {
    const canvas = document.getElementById("canvas");
    const x = Math.floor(fx * (canvas.width - 1));
    const y = Math.floor(fy * (canvas.height - 1));
    const copy = new OffscreenCanvas(1, 1).getContext("2d");
    copy.drawImage(canvas, x, y, 1, 1, 0, 0, 1, 1);
    return Array.from(copy.getImageData(0, 0, 1, 1).data);
  }, [fx, fy]);
}

/// A page holding `save` (an export's JSON object), imported through the page and reloaded.
async function pageWithSave(context, url, save, view = DESKTOP_VIEW) {
  const page = await context.newPage();
  await page.setViewport(view);
  await openGame(page, url);
  assert.equal(await importSave(page, JSON.stringify(save)), "");
  return page;
}

const checks = {
  async "the first frame shows the club, and a touch starts the level"(context, url) {
    const page = await context.newPage();
    await page.setViewport(DESKTOP_VIEW);
    await openGame(page, url);
    const dump = await waitForDump(page, "the club", clubShown);
    assert.equal(dump.level.started, false);
    assert.equal(dump.log.error, 0);
    assert.equal(dump.reducedMotion, false);
    // The background gradient fills the screen: the top row shows its top colour.
    const top = await canvasPixel(page, 0.02, 0.004);
    const expected = dump.background.top.slice(0, 3).map((channel) => Math.round(channel * 255));
    top.slice(0, 3).forEach((channel, i) => assert.ok(Math.abs(channel - expected[i]) <= 24,
      `top pixel ${top} against the gradient's top ${expected}`));
    await page.screenshot({ path: join(shots, "start.png") });

    const box = await page.evaluate(() => {
      const { left, top, width, height } = document.getElementById("canvas").getBoundingClientRect();
      return { left, top, width, height };
    });
    await page.touchscreen.tap(box.left + box.width / 2, box.top + box.height / 2);
    const started = await waitForDump(page, "the level to start", (d) => d.level.started);
    assert.equal(started.dancers.length, 1);
  },

  async "buying a dancer with enough money puts a second dancer on the floor; a reload restores money, dancers and dance"(context, url) {
    const page = await pageWithSave(context, url, { Currency0: { float: 5000 } });
    await waitForDump(page, "the club", clubShown);
    await page.touchscreen.tap(270, 480);
    await waitForDump(page, "the first dancer and the upgrades",
                      (d) => d.dancers.length === 1 && d.panels.UpgradePanel.interactable);
    await tapElement(page, "BuyDancerButton", { mouse: true });
    await waitForDump(page, "a second dancer", (d) => d.dancers.length === 2);
    await tapElement(page, "DancesTab");
    const buyable = (button) => button.interactable && button.alpha === 1;
    await waitForDump(page, "the dances page", (d) => buyable(d.buttons.DanceButton2));
    await tapElement(page, "DanceButton2");
    const before = await waitForDump(page, "the second dance", (d) => d.dance.active === "Dance2");
    await page.screenshot({ path: join(shots, "dances.png") });
    await page.evaluate(() => window.danceclub.saved());
    const savedMoney = before.prefs.Currency0.value;

    await page.reload({ waitUntil: "domcontentloaded" });
    await page.evaluate(() => window.danceclub.ready);
    const after = await waitForDump(page, "the floor", (d) => clubShown(d) && d.dancers.length > 0);
    const owned = (d) => d.dancers.map((dancer) => [dancer.point, dancer.level]);
    assert.deepEqual(owned(after), owned(before));
    assert.equal(after.dance.active, "Dance2");
    assert.ok(after.money[0].stored >= savedMoney && after.money[0].stored < savedMoney + 50,
              `money ${after.money[0].stored} after saving ${savedMoney}`);

    // The browser's save, imported into the desktop build, exports the same.
    const exported = await page.evaluate(() => window.danceclub.exportSave());
    const scratch = mkdtempSync(join(tmpdir(), "danceclub-web-"));
    try {
      const backup = join(scratch, "backup.json");
      const store = join(scratch, "prefs.sqlite3");
      writeFileSync(backup, exported);
      execFileSync(desktop, ["prefs", "import", backup, "--prefs", store]);
      const again = execFileSync(desktop, ["prefs", "export", "--prefs", store], { encoding: "utf8" });
      assert.equal(again, exported);
      assert.ok(JSON.parse(again).DanceLockDance2, "the export holds the bought dance");
    } finally {
      rmSync(scratch, { recursive: true, force: true });
    }
  },

  async "the full floor draws as on the desktop"(context, url) {
    const page = await pageWithSave(context, url, BUSIEST_CLUB);
    const dump = await waitForDump(page, "the full floor", (d) => clubShown(d) && d.dancers.length === 20);
    assert.equal(dump.area.level, 4);
    await page.screenshot({ path: join(shots, "floor.png") });
  },

  async "a phone keeps the screen's shape, a tap on a button lands on it, and its reduced motion holds"(context, url) {
    const page = await context.newPage();
    await page.emulate({ viewport: PHONE_VIEW, userAgent: await context.browser().userAgent() });
    await page.emulateMediaFeatures([{ name: "prefers-reduced-motion", value: "reduce" }]);
    await openGame(page, url);
    const shown = await waitForDump(page, "the club", clubShown);
    assert.equal(shown.reducedMotion, true, "the phone asks for less motion");
    const canvas = await page.evaluate(() => {
      const element = document.getElementById("canvas");
      const { width, height } = element.getBoundingClientRect();
      return { width, height, pixels: [element.width, element.height], scrollable: document.scrollingElement.scrollHeight > innerHeight };
    });
    assert.ok(Math.abs(canvas.width / canvas.height - 720 / 1280) < 0.01, JSON.stringify(canvas));
    assert.ok(Math.abs(canvas.pixels[0] / canvas.pixels[1] - 720 / 1280) < 0.01, JSON.stringify(canvas));
    // Sharper than CSS pixels, and no larger than the cap.
    assert.ok(canvas.pixels[0] > canvas.width * 1.5, JSON.stringify(canvas));
    assert.ok(canvas.pixels[0] * canvas.pixels[1] <= 720 * 1280 * 1.5, JSON.stringify(canvas));
    assert.equal(canvas.scrollable, false);
    await waitForDump(page, "the game panel", (d) => d.panels.GamePanel.interactable &&
                                                     d.panels.GamePanel.alpha === 1);
    await tapElement(page, "SettingsButton");
    await waitForDump(page, "the settings panel", (d) => d.panels.SettingsPanel.active);
  },

  async "a blocked IndexedDB shows the notice and the game plays"(context, url) {
    const page = await context.newPage();
    await page.setViewport(DESKTOP_VIEW);
    await page.evaluateOnNewDocument(() => {
      IDBFactory.prototype.open = () => {
        throw new DOMException("storage refused", "SecurityError");
      };
    });
    await openGame(page, url);
    const notice = await page.$eval("#notice", (element) => ({ hidden: element.hidden, text: element.textContent }));
    assert.equal(notice.hidden, false);
    assert.match(notice.text, /nothing is saved/);
    await waitForDump(page, "the club", clubShown);
    await page.touchscreen.tap(270, 480);
    const dump = await waitForDump(page, "the level to start", (d) => d.level.started);
    assert.equal(dump.log.error, 0);
  },

  async "the service worker serves the game with the network cut"(context, url) {
    const page = await context.newPage();
    await page.setViewport(DESKTOP_VIEW);
    await openGame(page, url);
    await page.evaluate(() => new Promise((resolve) => {
      if (navigator.serviceWorker.controller) {
        resolve();
      } else {
        navigator.serviceWorker.addEventListener("controllerchange", resolve);
      }
    }));
    await page.setOfflineMode(true);
    const response = await page.reload({ waitUntil: "domcontentloaded" });
    assert.equal(response.fromServiceWorker(), true);
    await page.evaluate(() => window.danceclub.ready);
    await waitForDump(page, "the club offline", clubShown);
  },
};

const failed = await runChecks({ ...checks, ...saveChecks }, site, [], shots);
console.log(failed ? `${failed} browser checks failed` : "every browser check passed");
process.exit(failed ? 1 : 0);
