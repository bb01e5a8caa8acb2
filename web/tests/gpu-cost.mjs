// What drawing costs the browser: the busiest club idle on an emulated phone, GPU painter
// against software painter in one run, renderer and GPU processes' CPU from /proc, frames
// counted in the page. Usage: node gpu-cost.mjs SITE_FOLDER [SECONDS]
import { execFileSync } from "node:child_process";
import { readFileSync, readdirSync } from "node:fs";
import { BUSIEST_CLUB, launch, openGame, serve, storeSave, waitForDump } from "./browser.mjs";

const [site, secondsArgument] = process.argv.slice(2);
if (!site) {
  console.error("usage: gpu-cost.mjs SITE_FOLDER [SECONDS]");
  process.exit(2);
}
const SECONDS = Number(secondsArgument || 20);
const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const TICK = Number(execFileSync("getconf", ["CLK_TCK"], { encoding: "utf8" }));
const FLAGS = {
  "default flags": ["--enable-unsafe-swiftshader"],
  "phone-like pipeline": ["--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--use-gl=angle",
                          "--ignore-gpu-blocklist", "--enable-gpu-compositing", "--enable-gpu-rasterization"],
};

/// Processor seconds of the browser's descendants of each kind ("renderer", "gpu-process").
function cpuByKind(browserPid) {
  const parents = new Map();
  const used = new Map();
  const kinds = new Map();
  for (const entry of readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) {
      continue;
    }
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, "utf8");
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      parents.set(Number(entry), Number(fields[1]));
      used.set(Number(entry), (Number(fields[11]) + Number(fields[12])) / TICK);
      const type = /--type=([a-z-]+)/.exec(readFileSync(`/proc/${entry}/cmdline`, "utf8"));
      kinds.set(Number(entry), type ? type[1] : "browser");
    } catch {
      // A process that ended while being read.
    }
  }
  const descends = (pid) => {
    for (let at = pid; at > 1; at = parents.get(at)) {
      if (at === browserPid) {
        return true;
      }
    }
    return false;
  };
  const totals = {};
  for (const [pid, seconds] of used) {
    if (descends(pid)) {
      totals[kinds.get(pid)] = (totals[kinds.get(pid)] || 0) + seconds;
    }
  }
  return totals;
}

async function measure(browser, url, painter) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.emulate({ viewport: PHONE, userAgent: await browser.userAgent() });
  await storeSave(page, url, BUSIEST_CLUB);
  const firstFrame = await openGame(page, painter === "software" ? `${url}?renderer=software` : url);
  await waitForDump(page, "the full floor", (d) => d.area !== null && d.dancers.length === 20);
  const box = await page.evaluate(() => {
    const { left, top, width, height } = document.getElementById("canvas").getBoundingClientRect();
    return { x: left + width / 2, y: top + height / 2 };
  });
  await page.touchscreen.tap(box.x, box.y);
  const started = await waitForDump(page, "the level to start", (d) => d.level.started);
  await new Promise((resolve) => setTimeout(resolve, 3000));
  await page.evaluate(() => {
    window.danceclubAnimationFrames = 0;
    const count = () => { window.danceclubAnimationFrames += 1; requestAnimationFrame(count); };
    requestAnimationFrame(count);
  });
  const before = await page.evaluate(() => window.danceclub.dump());
  const cpuBefore = cpuByKind(browser.process().pid);
  const start = Date.now();
  // The game's own stepping and drawing of a frame, sampled as the seconds pass.
  const frameTimes = [];
  while (Date.now() - start < SECONDS * 1000) {
    await new Promise((resolve) => setTimeout(resolve, 97));
    frameTimes.push(await page.evaluate(() => window.danceclub.frameMilliseconds()));
  }
  const cpuAfter = cpuByKind(browser.process().pid);
  const elapsed = (Date.now() - start) / 1000;
  const after = await page.evaluate(() => window.danceclub.dump());
  const animationFrames = await page.evaluate(() => window.danceclubAnimationFrames);
  await context.close();
  const drawn = after.renderer.framesPresented - before.renderer.framesPresented;
  const renderer = (cpuAfter.renderer || 0) - (cpuBefore.renderer || 0);
  const gpu = (cpuAfter["gpu-process"] || 0) - (cpuBefore["gpu-process"] || 0);
  return {
    painter: after.renderer.painter,
    started: started.level.started,
    firstFrameSeconds: firstFrame / 1000,
    rendererMsPerDrawnFrame: (1000 * renderer) / Math.max(drawn, 1),
    rendererCoreShare: renderer / elapsed,
    gpuProcessCoreShare: gpu / elapsed,
    drawnPerSecond: drawn / elapsed,
    animationFramesPerSecond: animationFrames / elapsed,
    drawCalls: after.renderer.drawCalls,
    frameMilliseconds: frameTimes.reduce((sum, time) => sum + time, 0) / frameTimes.length,
  };
}

const server = await serve(site);
try {
  for (const [name, flags] of Object.entries(FLAGS)) {
    const browser = await launch(flags);
    try {
      console.log(`== ${name}: ${flags.join(" ")}`);
      for (const painter of ["gpu", "software"]) {
        const figures = await measure(browser, server.url, painter);
        console.log(`${painter.padEnd(8)} painter ${figures.painter}: renderer ` +
                    `${figures.rendererMsPerDrawnFrame.toFixed(2)} ms CPU a drawn frame ` +
                    `(${(100 * figures.rendererCoreShare).toFixed(1)}% of a core), GPU process ` +
                    `${(100 * figures.gpuProcessCoreShare).toFixed(1)}% of a core, ` +
                    `${figures.drawnPerSecond.toFixed(1)} frames drawn a second ` +
                    `(${figures.animationFramesPerSecond.toFixed(1)} animation frames), ` +
                    `${figures.drawCalls} draw calls a frame, the game's own step and draw ` +
                    `${figures.frameMilliseconds.toFixed(2)} ms a frame, first frame ` +
                    `${figures.firstFrameSeconds.toFixed(2)} s`);
      }
    } finally {
      await browser.close();
    }
  }
} finally {
  server.stop();
}
