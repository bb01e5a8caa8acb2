// The browser build's figures, measured in headless Chromium here, beside the desktop
// build's in the same run: time from navigation to the first drawn frame, the files'
// size compressed as a server sends them, the frame of the busiest club against the
// native software frame (bench_frame), and the tab's memory.
// Usage: node measure.mjs SITE_FOLDER NATIVE_BUILD_FOLDER
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { readFileSync, readdirSync, statSync } from "node:fs";
import { join } from "node:path";
import { brotliCompressSync, gzipSync } from "node:zlib";
import { BUSIEST_CLUB, importSave, launch, openGame, serve } from "./browser.mjs";

const [site, native] = process.argv.slice(2);
if (!native) {
  console.error("usage: measure.mjs SITE_FOLDER NATIVE_BUILD_FOLDER");
  process.exit(2);
}
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const megabytes = (bytes) => (bytes / 1e6).toFixed(2) + " MB";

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

/// The resident memory of the browser's renderer processes, in bytes: the tab's own.
function rendererMemory(browser) {
  const processes = execFileSync("ps", ["-eo", "pid=,ppid=,rss=,args="], { encoding: "utf8" })
    .trim().split("\n").map((line) => {
      const [pid, parent, rss, ...command] = line.trim().split(/\s+/);
      return { pid: Number(pid), parent: Number(parent), rss: Number(rss) * 1024, command: command.join(" ") };
    });
  const ours = new Set([browser.process().pid]);
  for (let grown = true; grown;) {
    grown = false;
    for (const process of processes) {
      if (ours.has(process.parent) && !ours.has(process.pid)) {
        ours.add(process.pid);
        grown = true;
      }
    }
  }
  return processes.filter((process) => ours.has(process.pid) && process.command.includes("--type=renderer"))
    .reduce((total, process) => total + process.rss, 0);
}

async function firstFrames(browser, url, runs = 5) {
  const times = [];
  for (let run = 0; run < runs; ++run) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({ width: 540, height: 960 });
    times.push(await openGame(page, url));
    await context.close();
  }
  console.log(`== first drawn frame after navigation: median ${median(times).toFixed(0)} ms ` +
              `of ${runs} fresh visits (${times.map((t) => t.toFixed(0)).join(", ")})`);
}

async function busiestClub(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  // A stage a little taller than the screen: the canvas is 720 x 1280 image pixels.
  await page.setViewport({ width: 720, height: 1330, hasTouch: true });
  await openGame(page, url);
  assert.equal(await importSave(page, JSON.stringify(BUSIEST_CLUB)), "");
  await page.touchscreen.tap(360, 640);
  await new Promise((resolve) => setTimeout(resolve, 3000));
  const tapping = setInterval(() => page.touchscreen.tap(360, 900).catch(() => {}), 250);
  const samples = await page.evaluate(() => new Promise((resolve) => {
    const frames = [];
    const end = performance.now() + 5000;
    const sample = () => {
      frames.push(window.danceclub.frameMilliseconds());
      if (performance.now() < end) {
        requestAnimationFrame(sample);
      } else {
        resolve(frames);
      }
    };
    requestAnimationFrame(sample);
  }));
  clearInterval(tapping);
  const state = await page.evaluate(() => {
    const dump = window.danceclub.dump();
    const canvas = document.getElementById("canvas");
    return { dancers: dump.dancers.length, boost: dump.boost, image: [canvas.width, canvas.height] };
  });
  const session = await page.createCDPSession();
  await session.send("Performance.enable");
  const metrics = await session.send("Performance.getMetrics");
  const heap = metrics.metrics.find((metric) => metric.name === "JSHeapUsedSize").value;
  const wasm = await page.evaluate(() => window.danceclub.memoryBytes());
  const rss = rendererMemory(browser);
  await context.close();
  const mean = samples.reduce((a, b) => a + b, 0) / samples.length;
  console.log(`== busiest club in the browser (${state.dancers} dancers, boost ${state.boost}, ` +
              `image ${state.image.join(" x ")}): step and draw median ${median(samples).toFixed(2)} ms, ` +
              `mean ${mean.toFixed(2)} ms over ${samples.length} frames`);
  console.log(`== tab memory: renderer processes ${megabytes(rss)} resident, JS heap ${megabytes(heap)}, ` +
              `WebAssembly memory ${megabytes(wasm)}`);
  return median(samples);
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
const browser = await launch();
try {
  await firstFrames(browser, server.url);
  const before = nativeFrame();
  const web = await busiestClub(browser, server.url);
  const after = nativeFrame();
  const nativeMs = (before + after) / 2;
  console.log(`== browser / native frame: ${(web / nativeMs).toFixed(2)} (goal at most 2)`);
} finally {
  await browser.close();
  server.stop();
}
