// Figures of the web build for docs/performance.md: what the page downloads (as it is and
// with gzip), and the time from the start of the page's load to its first presented frame
// on a local server, in headless Chromium, over several loads: a first visit's, and a
// visit's whose files the service worker has kept.
//
//   NODE_PATH=build/web-tests/node_modules node tests/web/measure.js [LOADS]
"use strict";

const fs = require("node:fs");
const path = require("node:path");
const zlib = require("node:zlib");
const { chromium } = require("playwright-core");
const { WEB, workerFiles } = require("./page_driver.js");
const { start } = require("./serve.js");
const LOADS = Number(process.argv[2] || 9);

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

(async () => {
  const server = await start(WEB);
  const browser = await chromium.launch({
    executablePath: "/usr/bin/chromium",
    args: ["--no-sandbox", "--disable-gpu"],
  });
  const firstFrames = [];
  const cachedFirstFrames = [];
  const fetched = new Set();
  const kept = Object.keys(workerFiles(WEB)).length;
  const firstFrame = async (page) => (await page.waitForFunction(() => {
    const state = window.Module?.calledRun &&
      JSON.parse(Module.ccall("zephyrion_state", "string", [], []));
    return state && state.firstFrameMs >= 0 ? state.firstFrameMs : false;
  }, null, { polling: 10, timeout: 30000 })).jsonValue();
  for (let load = 0; load < LOADS; ++load) {
    // A new context each time: nothing cached from the load before.
    const context = await browser.newContext();
    const page = await context.newPage();
    page.on("request", (request) => fetched.add(new URL(request.url()).pathname));
    await page.goto(server.url);
    firstFrames.push(await firstFrame(page));
    // Once the worker has kept every file, the same visitor comes again.
    await page.waitForFunction(async (count) => {
      const names = await caches.keys();
      return names.length === 1 && (await (await caches.open(names[0])).keys()).length === count;
    }, kept, { polling: 50, timeout: 30000 });
    await page.reload();
    cachedFirstFrames.push(await firstFrame(page));
    await context.close();
  }
  await browser.close();
  await server.close();

  let raw = 0, gzip = 0;
  for (const file of [...fetched].sort()) {
    const body = fs.readFileSync(path.join(WEB, file === "/" ? "index.html" : file));
    const compressed = zlib.gzipSync(body).length;
    console.log(`${file.padEnd(32)} ${String(body.length).padStart(9)} ${String(compressed).padStart(9)}`);
    raw += body.length;
    gzip += compressed;
  }
  console.log(`${"download".padEnd(32)} ${String(raw).padStart(9)} ${String(gzip).padStart(9)}`);
  for (const [visit, frames] of [["first visit", firstFrames], ["cached visit", cachedFirstFrames]]) {
    const shown = frames.map((ms) => ms.toFixed(0)).join(" ");
    console.log(`first frame, ${visit}: median ${median(frames).toFixed(0)} ms over ${LOADS} loads (${shown})`);
  }
})();
