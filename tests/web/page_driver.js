// What the web tests share: the browser, the page once its title ticks, the game's state
// as its hook reports it, and ways to wait, with a deadline, for what can be seen. Nothing
// here takes the browser's answer for granted.
"use strict";

const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const { chromium } = require("playwright-core");

const WEB = process.env.ZEPHYRION_WEB || "build/web";

// Headless Chromium with software compositing: the page draws a 2D canvas, and the GPU
// process of a loaded machine holds animation frames below 60 a second.
const BROWSER_ARGS = ["--no-sandbox", "--disable-gpu", "--autoplay-policy=no-user-gesture-required"];
const VIEWPORT = { viewport: { width: 900, height: 1100 } };
// A phone held upright (a Pixel 5's screen), touched.
const PHONE = {
  viewport: { width: 393, height: 851 }, deviceScaleFactor: 2.75, isMobile: true, hasTouch: true,
};

// The files that the service worker of the build in `folder` keeps (every file a visit of
// the page fetches), each with its SHA-256, as the build wrote them into sw.js.
function workerFiles(folder = WEB) {
  const worker = fs.readFileSync(path.join(folder, "sw.js"), "utf8");
  return JSON.parse(worker.match(/Object\.entries\((\{[^}]*\})\)/)[1]);
}

// The static server of the build, which the root of the tests starts (web_test.js).
const site = { url: null };

function launch() {
  return chromium.launch({ executablePath: "/usr/bin/chromium", args: BROWSER_ARGS });
}

// The page in a context of its own (a browser's or the one given), once the title ticks
// under the start cover. Its problems are the page's errors, the console's errors and the
// warnings that the page's scripts wrote there (the game's stderr goes there as warnings);
// the browser's own notices, such as a deprecation, come with no arguments.
async function openGame(browser, context, { timeoutMs = 30000, url = site.url } = {}) {
  context ??= await browser.newContext(VIEWPORT);
  const page = await context.newPage();
  const problems = [];
  const fetched = new Set();
  page.on("request", (request) => fetched.add(new URL(request.url()).pathname));
  page.on("pageerror", (error) => problems.push(error.message));
  page.on("console", (message) => {
    const type = message.type();
    if (type === "error" || (type === "warning" && message.args().length > 0)) {
      problems.push(message.text());
    }
  });
  await page.goto(url);
  await titleTicks(page, timeoutMs);
  return { page, problems, fetched };
}

// Once the page has loaded (again), the title ticks under the start cover.
async function titleTicks(page, timeoutMs = 30000) {
  await page.waitForFunction(() => window.Module?.calledRun && !document.getElementById("start").hidden,
                             null, { timeout: timeoutMs });
  return waitFor(page, (s) => s.ticks > 0, timeoutMs);
}

function state(page) {
  return page.evaluate(() => JSON.parse(Module.ccall("zephyrion_state", "string", [], [])));
}

// Asks `probe` until `done` holds of its answer, which it returns; fails after timeoutMs
// with the last answer.
async function until(probe, done, what, timeoutMs = 5000) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const answer = await probe();
    if (done(answer)) return answer;
    if (Date.now() > deadline) assert.fail(`${what}: ${JSON.stringify(answer)}`);
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}

// Polls the game's state until the condition holds.
function waitFor(page, condition, timeoutMs = 5000) {
  return until(() => state(page), condition, "the game never reached that state", timeoutMs);
}

// Waits until the game has ticked `count` more times (or the page drawn `count` more frames).
async function ticksPass(page, count, counter = "ticks") {
  const from = (await state(page))[counter];
  return waitFor(page, (s) => s[counter] >= from + count);
}

// Holds a key for `ticks` of the game's ticks, however long the browser takes to run them.
async function hold(page, key, ticks = 2) {
  await page.keyboard.down(key);
  await ticksPass(page, ticks);
  await page.keyboard.up(key);
}

// The game, which has been told something that stops it, ticks no more over 20 frames of
// the page (once two frames have passed, the first of which hears of it).
async function assertNoTicks(page, what) {
  const stopped = await ticksPass(page, 2, "frames");
  const later = await ticksPass(page, 20, "frames");
  assert.equal(later.ticks, stopped.ticks, `no tick ${what}`);
}

// Where the playfield is shown (the canvas, or between whole enlargements the picture),
// in the page's pixels.
function playfieldBox(page) {
  return page.evaluate(() => {
    const picture = document.getElementById("picture");
    const shown = picture.hidden ? document.getElementById("canvas") : picture;
    const box = shown.getBoundingClientRect();
    return { x: box.x, y: box.y, width: box.width, height: box.height };
  });
}

// The playfield's size once the page has laid itself out at that size.
function laidOut(page, size) {
  return until(async () => {
    const box = await playfieldBox(page);
    return [box.width, box.height];
  }, (got) => got.every((length, i) => Math.abs(length - size[i]) < 0.01), "the playfield's size");
}

// The page's message as a player sees it, and the label of its button.
function message(page) {
  return page.evaluate(() => {
    const cover = document.getElementById("message");
    const button = cover.querySelector("button");
    return {
      shown: cover.checkVisibility(),
      text: document.getElementById("message-text").textContent,
      button: button?.checkVisibility() ? button.textContent : null,
    };
  });
}

// The message once it is shown and reads as `pattern`.
function pageSays(page, pattern, timeoutMs = 10000) {
  return until(() => message(page), (m) => m.shown && pattern.test(m.text), "the page's message",
               timeoutMs);
}

// The notices the page shows, oldest first.
function notices(page) {
  return page.evaluate(() => [...document.querySelectorAll("#notices li")].map((li) => li.textContent));
}

// Ticks per second over `seconds`, and the browser's frames per second.
// The counts and the time are read together in the page: a busy machine's delay in
// answering would otherwise count in the ticks and not in the time.
async function rates(page, seconds) {
  const sample = () => page.evaluate(() => ({
    ...JSON.parse(Module.ccall("zephyrion_state", "string", [], [])),
    ms: performance.now(),
  }));
  const s0 = await sample();
  await page.waitForTimeout(seconds * 1000);
  const s1 = await sample();
  const elapsed = (s1.ms - s0.ms) / 1000;
  return { ticks: (s1.ticks - s0.ticks) / elapsed, frames: (s1.frames - s0.frames) / elapsed };
}

// Plays a recording (its bytes) back through the game's own check, as the simulator does.
function playBack(page, bytes) {
  return page.evaluate((base64) => {
    Module.FS.writeFile("/tmp/played.replay", Uint8Array.from(atob(base64), (c) => c.charCodeAt(0)));
    return JSON.parse(Module.ccall("zephyrion_play_replay", "string", ["string"], ["/tmp/played.replay"]));
  }, Buffer.from(bytes).toString("base64"));
}

module.exports = {
  WEB, VIEWPORT, PHONE, site, workerFiles, launch, openGame, titleTicks, state, until, waitFor, ticksPass,
  hold, assertNoTicks, playfieldBox, laidOut, message, pageSays, notices, rates, playBack,
};
