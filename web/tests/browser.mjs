// What the browser tests and measurements share: the build's folder served over HTTP
// on 127.0.0.1, Debian's Chromium driven by puppeteer-core, and the page's own handles.
import { spawn } from "node:child_process";
import { existsSync } from "node:fs";
import { join } from "node:path";
import puppeteer from "puppeteer-core";

export const CHROMIUM = process.env.CHROMIUM || "/usr/bin/chromium";

/// Serves `site` on a free port; resolves to { url, stop() }.
export function serve(site) {
  if (!existsSync(join(site, "index.html"))) {
    throw new Error(`${site} holds no browser build: run make web-build first`);
  }
  return new Promise((resolve, reject) => {
    const server = spawn("python3", ["-u", "-m", "http.server", "0", "--bind", "127.0.0.1"],
                         { cwd: site, stdio: ["ignore", "pipe", "pipe"] });
    server.on("error", reject);
    server.stdout.on("data", (chunk) => {
      const port = /port (\d+)/.exec(chunk.toString());
      if (port) {
        resolve({ url: `http://127.0.0.1:${port[1]}/`, stop: () => server.kill() });
      }
    });
    server.stderr.resume();
  });
}

/// Chromium headless, with `flags` besides; its sandbox cannot run as root, and only then is
/// it turned off.
export function launch(flags = []) {
  const root = typeof process.getuid === "function" && process.getuid() === 0;
  return puppeteer.launch({
    executablePath: CHROMIUM,
    headless: true,
    args: [...(root ? ["--no-sandbox"] : []), ...flags],
  });
}

/// Runs each of `checks` (name: async (context, url, ...more)) in a fresh browser context of one
/// browser launched with `flags`, against `site` served here, printing a line for each;
/// resolves to how many failed.
export async function runChecks(checks, site, flags, ...more) {
  const server = await serve(site);
  const browser = await launch(flags);
  let failed = 0;
  try {
    for (const [name, check] of Object.entries(checks)) {
      const context = await browser.createBrowserContext();
      const started = Date.now();
      try {
        await check(context, server.url, ...more);
        console.log(`ok   ${name} (${Date.now() - started} ms)`);
      } catch (error) {
        failed += 1;
        console.log(`FAIL ${name}\n     ${error.stack || error}`);
      } finally {
        await context.close();
      }
    }
  } finally {
    await browser.close();
    server.stop();
  }
  return failed;
}

/// WebGL 2 through the CPU's SwiftShader, for a browser without a GPU.
export const SWIFTSHADER = ["--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--use-gl=angle",
                            "--ignore-gpu-blocklist"];

/// Polls `condition(dump)` in the page until it holds, for at most `seconds`; resolves to the
/// dump that satisfied it, or throws naming `what`.
export async function waitForDump(page, what, condition, seconds = 10) {
  const end = Date.now() + seconds * 1000;
  let dump = null;
  while (Date.now() < end) {
    dump = await page.evaluate(() => window.danceclub.dump());
    if (condition(dump)) {
      return dump;
    }
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  throw new Error(`timed out waiting for ${what}; last dump: ${JSON.stringify(dump).slice(0, 400)}`);
}

/// Where a point of the UI screen (pixels from its lower-left corner) is on the page.
export async function pagePoint(page, [x, y]) {
  return page.evaluate(([x, y]) => {
    const box = document.getElementById("canvas").getBoundingClientRect();
    return { x: box.left + (x / 720) * box.width, y: box.top + ((1280 - y) / 1280) * box.height };
  }, [x, y]);
}

/// Taps the UI element named `name` with a finger, or clicks it with the mouse when `mouse`,
/// once it is shown (within `seconds`); throws when it is not.
export async function tapElement(page, name, { mouse = false, seconds = 10 } = {}) {
  const end = Date.now() + seconds * 1000;
  let centre = null;
  while (!centre && Date.now() < end) {
    centre = await page.evaluate((name) => window.danceclub.elementCenter(name), name);
    if (!centre) {
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  }
  if (!centre) {
    throw new Error(`no visible UI element named ${name}`);
  }
  const at = await pagePoint(page, centre);
  await (mouse ? page.mouse.click(at.x, at.y) : page.touchscreen.tap(at.x, at.y));
}

/// Opens the game and waits for its first drawn frame; resolves to that frame's time in
/// milliseconds since navigation began.
export async function openGame(page, url) {
  await page.goto(url, { waitUntil: "domcontentloaded" });
  return page.evaluate(() => window.danceclub.ready.then(() => performance.now()));
}

/// Writes `records` (an export's JSON object) into the saved game of `url`'s site before the
/// game first starts there, from a page of the site that runs no game: a game importing them
/// and reloading would write its own moment of leaving over them.
export async function storeSave(page, url, records) {
  await page.goto(`${url}manifest.webmanifest`);
  await page.evaluate((records) => new Promise((resolve, reject) => {
    const opening = indexedDB.open("danceclub", 1);
    opening.onupgradeneeded = () => opening.result.createObjectStore("prefs", { keyPath: "key" });
    opening.onerror = () => reject(opening.error);
    opening.onsuccess = () => {
      const transaction = opening.result.transaction("prefs", "readwrite");
      for (const [key, typed] of Object.entries(records)) {
        const [kind, value] = Object.entries(typed)[0];
        transaction.objectStore("prefs").put({ key, kind, value });
      }
      transaction.oncomplete = () => { opening.result.close(); resolve(); };
      transaction.onerror = () => reject(transaction.error);
    };
  }), records);
}

/// Imports `text` through the page's importSave; resolves to its refusal, or to "" once the
/// page has reloaded with the imported save and drawn its first frame.
export async function importSave(page, text) {
  const reloaded = page.waitForNavigation({ waitUntil: "domcontentloaded" });
  const refused = await page.evaluate((text) => window.danceclub.importSave(text), text);
  if (refused) {
    reloaded.catch(() => {});
    return refused;
  }
  await reloaded;
  await page.evaluate(() => window.danceclub.ready);
  return "";
}

/// The busiest club: the fifth area full of top-level dancers.
export const BUSIEST_CLUB = Object.fromEntries([
  ["Arealvl", { int: 4 }],
  ...Array.from({ length: 20 }, (_, point) => [`DancerPoint${point}`, { int: 6 }]),
]);
