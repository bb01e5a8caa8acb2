// Finishes the browser build's folder: the page, the manifest, the icons drawn by the
// game's painter (the icon tool, built for node), and the service worker stamped with a
// version made from every file it keeps, so that a new build is a new worker.
// Usage: node make-site.mjs ICON_TOOL.js PAGE_FOLDER SITE_FOLDER
import { createHash } from "node:crypto";
import { copyFileSync, mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { join } from "node:path";

const [iconTool, pageFolder, site] = process.argv.slice(2);
if (!site) {
  console.error("usage: make-site.mjs ICON_TOOL.js PAGE_FOLDER SITE_FOLDER");
  process.exit(2);
}

for (const file of ["index.html", "page.js", "save.js", "manifest.webmanifest"]) {
  copyFileSync(join(pageFolder, file), join(site, file));
}

mkdirSync(join(site, "icons"), { recursive: true });
const icons = createRequire(import.meta.url)(iconTool);
await new Promise((resolve) => { icons.onRuntimeInitialized = resolve; });
for (const size of [192, 512]) {
  const file = join(site, "icons", `icon-${size}.png`);
  if (icons.ccall("draw_icon", "number", ["string", "number"], [file, size]) !== 0) {
    console.error(`make-site: cannot draw ${file}`);
    process.exit(1);
  }
}

const kept = ["index.html", "page.js", "save.js", "manifest.webmanifest", "danceclub.js", "danceclub.wasm",
              "danceclub.data", "icons/icon-192.png", "icons/icon-512.png"];
const hash = createHash("sha256");
for (const file of kept) {
  hash.update(file).update(readFileSync(join(site, file)));
}
const worker = readFileSync(join(pageFolder, "service-worker.js"), "utf8")
  .replace("@VERSION@", hash.digest("hex").slice(0, 16))
  .replace("@FILES@", JSON.stringify(["./", ...kept]));
writeFileSync(join(site, "service-worker.js"), worker);
