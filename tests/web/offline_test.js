// The page installable and offline: its manifest and icons let a browser install it, and
// after one visit its service worker has kept every file of the build, so
// that a reload with the network off draws the title and plays; a new build of the page,
// once the browser has seen it, replaces the old one's cache and plays offline in turn. The
// page is served here from a copy of the build, which the test makes into a new build.
"use strict";

const assert = require("node:assert/strict");
const crypto = require("node:crypto");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { after, before, describe, it } = require("node:test");
const { start } = require("./serve.js");
const {
  WEB, workerFiles, launch, openGame, titleTicks, until, waitFor, hold,
} = require("./page_driver.js");

// The worker's caches, and how many files each holds.
function caches(page) {
  return page.evaluate(async () => {
    const held = {};
    for (const name of await self.caches.keys()) held[name] = (await (await self.caches.open(name)).keys()).length;
    return held;
  });
}

describe("the page offline", () => {
  let folder, server, browser, context, page;
  before(async () => {
    folder = fs.mkdtempSync(path.join(os.tmpdir(), "zephyrion-web-"));
    fs.cpSync(WEB, folder, { recursive: true });
    server = await start(folder);
    browser = await launch();
    context = await browser.newContext();
    ({ page } = await openGame(browser, context, { url: server.url }));
  });
  after(async () => {
    await browser.close();
    await server.close();
    fs.rmSync(folder, { recursive: true });
  });

  // Once the worker has kept each file of the build, the network goes off and the page
  // loads again: it plays.
  async function playsOffline() {
    const files = Object.keys(workerFiles(folder)).length;
    const kept = await until(() => caches(page), (held) => Object.values(held).includes(files),
                             "the files kept", 10000);
    await context.setOffline(true);
    await page.reload();
    await titleTicks(page);
    await page.click("#start-button");
    await hold(page, "Space");
    await waitFor(page, (s) => s.playing);
    await context.setOffline(false);
    return Object.keys(kept);
  }

  it("can be installed: the browser finds no fault with its manifest and icons", async () => {
    const cdp = await context.newCDPSession(page);
    const manifest = await cdp.send("Page.getAppManifest");
    assert.deepEqual(manifest.errors, []);
    const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
    // The tests' browser contexts are private windows, where no page is installed.
    assert.deepEqual(installabilityErrors.filter((error) => error.errorId !== "in-incognito"), []);
  });

  it("plays with the network off after one visit", async () => {
    assert.equal((await playsOffline()).length, 1);
  });

  it("replaces the old build's cache with a new build's, which plays offline too", async () => {
    const [old] = Object.keys(await caches(page));
    // A new build: another page, and a worker that knows it.
    const index = path.join(folder, "index.html");
    fs.writeFileSync(index, fs.readFileSync(index, "utf8").replace("</body>", "<!-- the next build -->\n</body>"));
    const files = workerFiles(folder);
    files["index.html"] = crypto.createHash("sha256").update(fs.readFileSync(index)).digest("hex");
    const worker = path.join(folder, "sw.js");
    fs.writeFileSync(worker, fs.readFileSync(worker, "utf8")
      .replace(old, `${old}-next`)
      .replace(/Object\.entries\(\{[^}]*\}\)/, `Object.entries(${JSON.stringify(files)})`));
    await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
    await until(() => caches(page), (held) => Object.keys(held).join() === `${old}-next`,
                "the new build's cache alone", 10000);
    await playsOffline();
    assert.match(await page.content(), /the next build/);
  });
});

// A server that hands out a file other than the build's (a stale cache in between, an upload
// half done): the worker keeps nothing of that build, so that no offline visit runs a mix of
// two builds, and the page plays from the network.
describe("the page with a file that is not its build's", () => {
  let folder, server, browser;
  before(async () => {
    folder = fs.mkdtempSync(path.join(os.tmpdir(), "zephyrion-web-"));
    fs.cpSync(WEB, folder, { recursive: true });
    fs.appendFileSync(path.join(folder, "zephyrion.css"), "/* another build's */\n");
    server = await start(folder);
    browser = await launch();
  });
  after(async () => {
    await browser.close();
    await server.close();
    fs.rmSync(folder, { recursive: true });
  });

  it("plays without a worker, which keeps nothing", async () => {
    const { page } = await openGame(browser, await browser.newContext(), { url: server.url });
    assert.equal(await page.evaluate(() => navigator.serviceWorker.controller), null);
    assert.deepEqual(Object.values(await caches(page)).filter((count) => count > 0), []);
  });
});
