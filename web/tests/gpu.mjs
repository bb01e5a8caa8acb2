// The GPU painter in Chromium (WebGL 2 on SwiftShader) against the software painter on the
// screens the screenshot checks look at, and a lost WebGL context given back, the game going
// on and the next frame as the last. Usage: node gpu.mjs SITE_FOLDER
import assert from "node:assert/strict";
import { BUSIEST_CLUB, SWIFTSHADER, openGame, runChecks, storeSave, tapElement, waitForDump } from "./browser.mjs";

const [site] = process.argv.slice(2);
if (!site) {
  console.error("usage: gpu.mjs SITE_FOLDER");
  process.exit(2);
}

const VIEW = { width: 540, height: 960, hasTouch: true };
const clubShown = (dump) => dump.background !== null && dump.area !== null;
const pause = (milliseconds) => new Promise((resolve) => setTimeout(resolve, milliseconds));

/// A page drawn by the GPU painter whose saved game holds `records` (an export's JSON object,
/// or none).
async function gpuPage(context, url, records) {
  const page = await context.newPage();
  await page.setViewport(VIEW);
  if (records) {
    await storeSave(page, url, records);
  }
  await openGame(page, url);
  const dump = await waitForDump(page, "the club", clubShown);
  assert.equal(dump.renderer.painter, "gpu", "the page makes a WebGL 2 context");
  return page;
}

async function tapCentre(page) {
  const box = await page.evaluate(() => {
    const { left, top, width, height } = document.getElementById("canvas").getBoundingClientRect();
    return { left, top, width, height };
  });
  await page.touchscreen.tap(box.left + box.width / 2, box.top + box.height / 2);
}

/// The GPU's picture of the screen within the bounds of the software painter's; `shows`, when
/// given, must hold for the state dump taken at the same moment.
async function expectSamePixels(page, what, shows = () => true) {
  const [difference, dump] = await page.evaluate(() => [window.danceclub.comparePainters(),
                                                        window.danceclub.dump()]);
  assert.ok(shows(dump), `${what}: the dump shows another screen`);
  assert.ok(difference.meanLevels <= 2, `${what}: ${JSON.stringify(difference)}`);
  assert.ok(difference.shareFar <= 0.01, `${what}: ${JSON.stringify(difference)}`);
  console.log(`     ${what}: ${difference.meanLevels.toFixed(3)} levels, ` +
              `${(difference.shareFar * 100).toFixed(4)}% of pixels far`);
  return difference;
}

/// The canvas as the page shows it, a PNG.
async function shownCanvas(page) {
  const canvas = await page.$("#canvas");
  return Buffer.from(await canvas.screenshot()).toString("base64");
}

/// How far two PNGs of one size lie apart, decoded by the page: the mean absolute difference
/// of the colour channels and the share of pixels with one more than 24 levels apart.
function pictureDifference(page, first, second) {
  return page.evaluate(async (pngs) => {
    const pixels = await Promise.all(pngs.map(async (png) => {
      const image = await createImageBitmap(await (await fetch(`data:image/png;base64,${png}`)).blob());
      const canvas = new OffscreenCanvas(image.width, image.height);
      const context = canvas.getContext("2d");
      context.drawImage(image, 0, 0);
      return context.getImageData(0, 0, image.width, image.height).data;
    }));
    let levels = 0;
    let far = 0;
    for (let i = 0; i < pixels[0].length; i += 4) {
      let largest = 0;
      for (let channel = 0; channel < 3; ++channel) {
        const apart = Math.abs(pixels[0][i + channel] - pixels[1][i + channel]);
        levels += apart;
        largest = Math.max(largest, apart);
      }
      far += largest > 24 ? 1 : 0;
    }
    const count = pixels[0].length / 4;
    return { meanLevels: levels / (count * 3), shareFar: far / count };
  }, [first, second]);
}

const checks = {
  async "the fresh club, its first dancer, the dances page, the settings and the wipe"(context, url) {
    const page = await gpuPage(context, url);
    await expectSamePixels(page, "the club before the first tap");
    await tapCentre(page);
    await waitForDump(page, "the first dancer", (d) => d.level.started && d.panels.UpgradePanel.interactable);
    await expectSamePixels(page, "the first dancer");
    await tapElement(page, "DancesTab");
    await pause(600);
    await expectSamePixels(page, "the dances page");
    await tapElement(page, "SettingsButton");
    await waitForDump(page, "the settings panel", (d) => d.panels.SettingsPanel.active);
    await pause(600);
    await expectSamePixels(page, "the settings panel");
    await tapElement(page, "RestartButton");
    await pause(300);
    await expectSamePixels(page, "the closing wipe");
  },

  async "the busiest club, calm and boosted"(context, url) {
    const page = await gpuPage(context, url, BUSIEST_CLUB);
    await tapCentre(page);
    await waitForDump(page, "the full floor", (d) => d.level.started && d.dancers.length === 20);
    await pause(500);
    await expectSamePixels(page, "the busiest club");
    // The boost holds while the taps come quickly.
    for (let tap = 0; tap < 3; ++tap) {
      await pause(150);
      await tapCentre(page);
    }
    await waitForDump(page, "the boost", (d) => d.boost === true, 2);
    await expectSamePixels(page, "the busiest club boosted", (d) => d.boost === true);
  },

  async "the away panel"(context, url) {
    const away = String(Math.floor(Date.now() / 1000) - 5400);
    const page = await gpuPage(context, url, {
      DancerPoint0: { int: 1 }, DancerPoint1: { int: 1 }, LastRunTime: { string: away },
    });
    await tapCentre(page);
    await waitForDump(page, "the away panel", (d) => d.panels.AwayPanel.active);
    await pause(1000);
    await expectSamePixels(page, "the away panel", (d) => d.panels.AwayPanel.active);
  },

  async "a lost context comes back, and the next frame is the one before"(context, url) {
    const page = await gpuPage(context, url);
    await tapCentre(page);
    await waitForDump(page, "the game panel", (d) => d.panels.GamePanel.interactable);
    await tapElement(page, "SettingsButton");
    await waitForDump(page, "the settings panel", (d) => d.panels.SettingsPanel.active);
    await pause(1000);
    const before = await shownCanvas(page);
    await expectSamePixels(page, "before the loss");

    await page.evaluate(() => {
      window.danceclubLoss = document.getElementById("canvas").getContext("webgl2").getExtension("WEBGL_lose_context");
      window.danceclubLoss.loseContext();
    });
    await pause(300);
    const lost = await page.evaluate(() => window.danceclub.dump());
    await pause(300);
    const stillLost = await page.evaluate(() => window.danceclub.dump());
    assert.equal(stillLost.renderer.framesPresented, lost.renderer.framesPresented, "nothing is drawn without a context");
    assert.ok(stillLost.time.frame > lost.time.frame, "the game steps on");
    await page.evaluate(() => window.danceclubLoss.restoreContext());
    const back = await waitForDump(page, "a frame after the context came back",
                                   (d) => d.renderer.framesPresented > lost.renderer.framesPresented);
    assert.equal(back.log.error, 0);
    assert.equal(back.panels.SettingsPanel.active, true, "the game kept its state");
    // The settings panel holds the club still, but for the camera's last fractions of a pixel.
    const after = await pictureDifference(page, before, await shownCanvas(page));
    console.log(`     the canvas before the loss and after: ${after.meanLevels.toFixed(3)} levels, ` +
                `${(after.shareFar * 100).toFixed(4)}% of pixels far`);
    assert.ok(after.meanLevels <= 0.1 && after.shareFar <= 0.001, JSON.stringify(after));
    await expectSamePixels(page, "after the context came back");
  },
};

const failed = await runChecks(checks, site, SWIFTSHADER);
console.log(failed ? `${failed} GPU painter checks failed` : "every GPU painter check passed");
process.exit(failed ? 1 : 0);
