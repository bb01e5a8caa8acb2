// The browser build's figures, measured in headless Chromium here, beside the desktop
// build's in the same run: first drawn frame, transfer size, the busiest club's frame
// against the native one, its idle cost and memory, and the first change to each dance.
// Usage: node measure.mjs SITE_FOLDER NATIVE_BUILD_FOLDER [--renderer=NAME] [--flag=FLAG]...
//   --renderer=NAME opens the page as ?renderer=NAME; each --flag goes to Chromium.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { readFileSync, readdirSync, statSync } from "node:fs";
import { join } from "node:path";
import { brotliCompressSync, gzipSync } from "node:zlib";
import { BUSIEST_CLUB, importSave, launch, openGame, serve, tapElement, waitForDump } from "./browser.mjs";

const positional = process.argv.slice(2).filter((arg) => !arg.startsWith("--"));
const option = (name) => process.argv.slice(2).filter((arg) => arg.startsWith(`--${name}=`))
  .map((arg) => arg.slice(name.length + 3));
const [site, native] = positional;
if (!native) {
  console.error("usage: measure.mjs SITE_FOLDER NATIVE_BUILD_FOLDER [--renderer=NAME] [--flag=FLAG]...");
  process.exit(2);
}
const renderer = option("renderer")[0];
const flags = option("flag");
const IDLE_SECONDS = 20;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const megabytes = (bytes) => (bytes / 1e6).toFixed(1) + " MB";
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function sizes() {
  const files = [];
  const walk = (folder) => {
    for (const name of readdirSync(folder)) {
      const path = join(folder, name);
      if (statSync(path).isDirectory()) {
        walk(path);
      } else {
        files.push(path);
      }
    }
  };
  walk(site);
  let raw = 0;
  let gzip = 0;
  let brotli = 0;
  for (const file of files) {
    const bytes = readFileSync(file);
    raw += bytes.length;
    gzip += gzipSync(bytes, { level: 6 }).length;
    brotli += brotliCompressSync(bytes).length;
  }
  console.log(`== transfer: ${files.length} files, ${megabytes(raw)} raw, ${megabytes(gzip)} gzip -6, ` +
              `${megabytes(brotli)} brotli`);
}

/// The processes of the launched browser, from /proc.
function browserProcesses(browser) {
  const all = readdirSync("/proc").filter((name) => /^\d+$/.test(name)).map((pid) => {
    try {
      const stat = readFileSync(`/proc/${pid}/stat`, "utf8");
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      const command = readFileSync(`/proc/${pid}/cmdline`, "utf8").split("\0").join(" ");
      return { pid: Number(pid), parent: Number(fields[1]), command };
    } catch {
      return null;
    }
  }).filter(Boolean);
  const ours = new Set([browser.process().pid]);
  for (let grown = true; grown;) {
    grown = false;
    for (const { pid, parent } of all) {
      if (ours.has(parent) && !ours.has(pid)) {
        ours.add(pid);
        grown = true;
      }
    }
  }
  return all.filter(({ pid }) => ours.has(pid));
}

/// Resident and proportional memory of a process, in bytes.
function processMemory(pid) {
  const rollup = readFileSync(`/proc/${pid}/smaps_rollup`, "utf8");
  const field = (name) => Number(new RegExp(`^${name}:\\s+(\\d+) kB`, "m").exec(rollup)[1]) * 1024;
  return { rss: field("Rss"), pss: field("Pss") };
}

/// Seconds of CPU the process has used so far.
function cpuSeconds(pid) {
  const stat = readFileSync(`/proc/${pid}/stat`, "utf8");
  const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
  const ticks = Number(execFileSync("getconf", ["CLK_TCK"], { encoding: "utf8" }));
  return (Number(fields[11]) + Number(fields[12])) / ticks;
}

/// The renderer process that runs the game: of the browser's renderers, the one holding the
/// most memory (the game's WebAssembly heap lives there; the others are spares and helpers).
function gameRenderer(browser) {
  const renderers = browserProcesses(browser).filter(({ command }) => command.includes("--type=renderer"));
  return renderers.map(({ pid }) => ({ pid, ...processMemory(pid) })).sort((a, b) => b.rss - a.rss)[0];
}

/// What draws the page, as the dump's `renderer` says (or the page); "software" where neither
/// names one, as the only painter there was.
async function painterInUse(page) {
  return page.evaluate(() => {
    const dump = window.danceclub.dump();
    return dump.renderer?.painter ?? window.danceclub.painter ?? "software";
  });
}

function gameUrl(url) {
  return renderer ? `${url}?renderer=${encodeURIComponent(renderer)}` : url;
}

async function firstFrames(browser, url, runs = 5) {
  const times = [];
  for (let run = 0; run < runs; ++run) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({ width: 540, height: 960 });
    times.push(await openGame(page, gameUrl(url)));
    await context.close();
  }
  console.log(`== first drawn frame after navigation: median ${median(times).toFixed(0)} ms ` +
              `of ${runs} fresh visits (${times.map((t) => t.toFixed(0)).join(", ")})`);
}

/// A fresh page holding `save`, with the club on screen and not yet started.
async function openClub(browser, url, save, viewport) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(viewport);
  await openGame(page, gameUrl(url));
  // The page reloads onto the imported save.
  assert.equal(await importSave(page, JSON.stringify(save)), "");
  await waitForDump(page, "the club", (dump) => dump.level.scene === "Club" && dump.dancers !== null);
  return { context, page };
}

/// The first tap starts the club; the dump must say so, with its music playing.
async function startClub(page, at) {
  await page.touchscreen.tap(at.x, at.y);
  await waitForDump(page, "the club to start with its music",
                    (dump) => dump.level.started && dump.music && dump.music.playing);
}

/// Each frame's stepping and drawing (ms), and the time between animation frames (ms), for
/// `seconds`.
function sampleFrames(page, seconds) {
  return page.evaluate((seconds) => new Promise((resolve) => {
    const work = [];
    const gaps = [];
    const end = performance.now() + seconds * 1000;
    let last = performance.now();
    const sample = (now) => {
      work.push(window.danceclub.frameMilliseconds());
      gaps.push(now - last);
      last = now;
      if (now < end) {
        requestAnimationFrame(sample);
      } else {
        resolve({ work, gaps });
      }
    };
    requestAnimationFrame(sample);
  }), seconds);
}

async function busiestClub(browser, url) {
  // A stage a little taller than the screen: the canvas is 720 x 1280 image pixels.
  const { context, page } = await openClub(browser, url, BUSIEST_CLUB,
                                           { width: 720, height: 1330, hasTouch: true });
  await startClub(page, { x: 360, y: 640 });
  const tapping = setInterval(() => page.touchscreen.tap(360, 900).catch(() => {}), 250);
  await waitForDump(page, "the tap boost", (dump) => dump.boost === true);
  const { work } = await sampleFrames(page, 5);
  clearInterval(tapping);
  const state = await page.evaluate(() => {
    const dump = window.danceclub.dump();
    const canvas = document.getElementById("canvas");
    return { dancers: dump.dancers.length, image: [canvas.width, canvas.height] };
  });
  const mean = work.reduce((a, b) => a + b, 0) / work.length;
  console.log(`== busiest club in the browser (${state.dancers} dancers, boosted, image ` +
              `${state.image.join(" x ")}, painter ${await painterInUse(page)}): step and draw ` +
              `median ${median(work).toFixed(2)} ms, mean ${mean.toFixed(2)} ms over ${work.length} frames`);

  // Idle: nobody taps; the boost runs out and the club dances on.
  await waitForDump(page, "the boost to end", (dump) => dump.boost === false, 30);
  const game = gameRenderer(browser);
  const cpuBefore = cpuSeconds(game.pid);
  const frames = await page.evaluate((seconds) => new Promise((resolve) => {
    let count = 0;
    const end = performance.now() + seconds * 1000;
    const count_ = (now) => {
      count += 1;
      if (now < end) {
        requestAnimationFrame(count_);
      } else {
        resolve(count);
      }
    };
    requestAnimationFrame(count_);
  }), IDLE_SECONDS);
  const cpu = cpuSeconds(game.pid) - cpuBefore;
  console.log(`== idle for ${IDLE_SECONDS} s: the page's renderer process (pid ${game.pid}) used ` +
              `${(100 * cpu / IDLE_SECONDS).toFixed(1)}% of a core, ${(1000 * cpu / frames).toFixed(2)} ms ` +
              `of CPU per frame over ${frames} frames`);
  const memory = processMemory(game.pid);
  const wasm = await page.evaluate(() => window.danceclub.memoryBytes());
  console.log(`== the game's renderer process: ${megabytes(memory.rss)} resident, ` +
              `${megabytes(memory.pss)} proportional; its WebAssembly heap ${megabytes(wasm)}`);
  await context.close();
  return median(work);
}

/// The first change to each of the ten dances, each bought in turn from the dances page
/// 1.5 s apart: the frames meanwhile, the audio thread's underruns, and the heap after them.
async function danceChanges(browser, url) {
  const { context, page } = await openClub(browser, url, { Currency0: { float: 1e12 } },
                                           { width: 540, height: 960, hasTouch: true });
  await startClub(page, { x: 270, y: 480 });
  await waitForDump(page, "the menu", (dump) => dump.panels.UpgradePanel.interactable);
  await tapElement(page, "DancesTab");
  const buyable = (button) => button.interactable && button.alpha === 1;
  await waitForDump(page, "the dances page", (dump) => buyable(dump.buttons.DanceButton2));
  await sleep(1000);
  const heapBefore = await page.evaluate(() => window.danceclub.memoryBytes());
  const work = [];
  const gaps = [];
  const longestAfterPress = [];
  for (let dance = 2; dance <= 10; ++dance) {
    await tapElement(page, `DanceButton${dance}`);
    await waitForDump(page, `Dance${dance}`, (dump) => dump.dance.active === `Dance${dance}`);
    const frames = await sampleFrames(page, 1.5);
    frames.work.forEach((ms, frame) => longestAfterPress.push({ ms, frame, dance }));
    work.push(...frames.work);
    gaps.push(...frames.gaps.slice(1));
  }
  const dump = await waitForDump(page, "the tenth dance", (dump) => dump.music.dance === "Dance10");
  const heapAfter = await page.evaluate(() => window.danceclub.memoryBytes());
  const longest = Math.max(...work);
  console.log(`== dance changes in the browser (painter ${await painterInUse(page)}): ${work.length} ` +
              `frames, step and draw median ${median(work).toFixed(2)} ms, longest ${longest.toFixed(2)} ms ` +
              `= ${(longest / median(work)).toFixed(2)} x the median (goal at most 2); between frames ` +
              `median ${median(gaps).toFixed(1)} ms, longest ${Math.max(...gaps).toFixed(1)} ms`);
  // Where the longest frames fall after their press tells the press's own work from the music's.
  console.log("   longest five (ms @ frame after the press of dance): " +
              longestAfterPress.sort((a, b) => b.ms - a.ms).slice(0, 5)
                .map(({ ms, frame, dance }) => `${ms.toFixed(2)} @ ${frame} of ${dance}`).join(", "));
  console.log(`== audio underruns: ${dump.mixer.underruns} (goal 0); WebAssembly heap ` +
              `${megabytes(heapBefore)} before the changes, ${megabytes(heapAfter)} after every dance (goal at most 70 MB)`);
  await context.close();
}

function nativeFrame() {
  const output = execFileSync(join(native, "bench", "bench_frame"),
                              ["--benchmark_filter=HeadlessFrame/20$|SoftwareFrame/20$",
                               "--benchmark_format=json", "--benchmark_min_time=2"], { encoding: "utf8" });
  const times = Object.fromEntries(JSON.parse(output).benchmarks.map((b) => [b.name, b.real_time / 1000]));
  const step = times["HeadlessFrame/20"];
  const draw = times["SoftwareFrame/20"];
  console.log(`== native (bench_frame): step ${step.toFixed(2)} ms + software draw 720 x 1280 ` +
              `${draw.toFixed(2)} ms = ${(step + draw).toFixed(2)} ms`);
  return step + draw;
}

sizes();
const server = await serve(site);
const browser = await launch(flags);
console.log(`== Chromium flags: ${flags.length ? flags.join(" ") : "the defaults"}` +
            (renderer ? `; page asked for ?renderer=${renderer}` : ""));
try {
  await firstFrames(browser, server.url);
  const before = nativeFrame();
  const web = await busiestClub(browser, server.url);
  const after = nativeFrame();
  const nativeMs = (before + after) / 2;
  console.log(`== browser / native frame: ${(web / nativeMs).toFixed(2)} (goal at most 2)`);
  await danceChanges(browser, server.url);
} finally {
  await browser.close();
  server.stop();
}
