// The web build in headless Chromium, as a player meets it: the page serves from a plain
// static server, the title is drawn, the playfield fills the window or the screen at a whole
// enlargement, keys start a game, move the ship and fire, Tab pauses and a click resumes,
// the game ticks 60 times a second whatever the browser's frame rate, a new high score
// outlasts the visit, and the golden replays play back with their recordings' checksums.
//
//   node --test tests/web/web_test.js
//
// With ZEPHYRION_WEB (the page's folder, default build/web), ZEPHYRION_PACK (the asset
// tool, for the title picture) and ZEPHYRION_GOLDEN (the golden replays' folder, default
// tests/golden); playwright-core is found through NODE_PATH.
"use strict";

const assert = require("node:assert/strict");
const { execFileSync } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const zlib = require("node:zlib");
const { after, before, describe, it } = require("node:test");
const { chromium } = require("playwright-core");
const { start } = require("./serve.js");

const WEB = process.env.ZEPHYRION_WEB || "build/web";
const PACK = process.env.ZEPHYRION_PACK || "build/release/bin/zephyrion-pack";
const DATA = process.env.ZEPHYRION_DATA || "build/release/bin/Data";
const GOLDEN = process.env.ZEPHYRION_GOLDEN || "tests/golden";

// Headless Chromium with software compositing: the page draws a 2D canvas, and the GPU
// process of a loaded machine holds animation frames below 60 a second.
const VIEWPORT = { viewport: { width: 900, height: 1100 } };
const BROWSER_ARGS = ["--no-sandbox", "--disable-gpu", "--autoplay-policy=no-user-gesture-required"];

// The page in a context of its own (a browser's or the one given).
async function openGame(browser, context) {
  context ??= await browser.newContext(VIEWPORT);
  const page = await context.newPage();
  const problems = [];
  const fetched = new Set();
  page.on("request", (request) => fetched.add(new URL(request.url()).pathname));
  page.on("pageerror", (error) => problems.push(error.message));
  page.on("console", (message) => {
    if (message.type() === "error") problems.push(message.text());
  });
  await page.goto(server.url);
  await page.waitForFunction(() => window.Module?.calledRun && !document.getElementById("start").hidden);
  await waitFor(page, (s) => s.ticks > 0);
  return { page, problems, fetched };
}

function state(page) {
  return page.evaluate(() => JSON.parse(Module.ccall("zephyrion_state", "string", [], [])));
}

// Polls the game's state until the condition holds; fails after timeoutMs.
async function waitFor(page, condition, timeoutMs = 5000) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const s = await state(page);
    if (condition(s)) return s;
    if (Date.now() > deadline) assert.fail(`the game never reached that state: ${JSON.stringify(s)}`);
    await page.waitForTimeout(20);
  }
}

async function hold(page, key, ms) {
  await page.keyboard.down(key);
  await page.waitForTimeout(ms);
  await page.keyboard.up(key);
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

let server;
before(async () => {
  server = await start(WEB);
});
after(() => server.close());

describe("the page in a browser at its own frame rate", () => {
  let browser, page, problems, fetched;
  before(async () => {
    browser = await chromium.launch({ executablePath: "/usr/bin/chromium", args: BROWSER_ARGS });
    ({ page, problems, fetched } = await openGame(browser));
  });
  after(() => browser.close());

  it("downloads at most 6 MB, compressed as web servers do (gzip)", () => {
    let raw = 0, compressed = 0;
    for (const file of fetched) {
      const body = fs.readFileSync(path.join(WEB, file === "/" ? "index.html" : file));
      raw += body.length;
      compressed += zlib.gzipSync(body).length;
    }
    console.log(`# download: ${fetched.size} files, ${raw} bytes, ${compressed} with gzip`);
    assert.ok(compressed <= 6e6, `${compressed} bytes`);
  });

  it("draws the title picture on the canvas", async () => {
    const unpacked = fs.mkdtempSync(path.join(os.tmpdir(), "zephyrion-title-"));
    execFileSync(PACK, ["unpack", path.join(DATA, "ImagesSys.dxg"), unpacked]);
    const picture = fs.readFileSync(path.join(unpacked, "000-Title.png")).toString("base64");
    fs.rmSync(unpacked, { recursive: true });
    // Below the top line, where the title screen writes the frame rate and the high score,
    // the canvas is the title picture as the browser's own decoder reads it.
    const differing = await page.evaluate(async (png) => {
      const bytes = Uint8Array.from(atob(png), (c) => c.charCodeAt(0));
      const bitmap = await createImageBitmap(new Blob([bytes]), { colorSpaceConversion: "none" });
      const reference = new OffscreenCanvas(bitmap.width, bitmap.height).getContext("2d");
      reference.drawImage(bitmap, 0, 0);
      const canvas = document.getElementById("canvas");
      const top = 20;
      const want = reference.getImageData(0, top, canvas.width, canvas.height - top).data;
      const got = canvas.getContext("2d").getImageData(0, top, canvas.width, canvas.height - top).data;
      let count = 0;
      for (let i = 0; i < want.length; i += 4) {
        if (Math.max(...[0, 1, 2].map((c) => Math.abs(want[i + c] - got[i + c]))) > 2) ++count;
      }
      return count;
    }, picture);
    assert.equal(differing, 0, "pixels that differ from the title picture");
  });

  it("shows the playfield at the largest whole enlargement that fits", async () => {
    // 900 x 1100, less the keys under the playfield: twice 392 x 478 fits, three times not.
    const size = await page.evaluate(() => {
      const box = document.getElementById("canvas").getBoundingClientRect();
      return [box.width, box.height];
    });
    assert.deepEqual(size, [784, 956]);
  });

  it("puts the playfield alone on the screen with the full-screen button, enlarged to fit", async () => {
    const canvasSize = () => page.evaluate(() => {
      const box = document.getElementById("canvas").getBoundingClientRect();
      return [box.width, box.height];
    });
    await page.click("#full-screen");
    await page.waitForFunction(() => document.fullscreenElement?.id === "stage");
    // A headless browser keeps its viewport in full screen; a screen of 1600 x 1500 takes
    // three times the playfield.
    await page.setViewportSize({ width: 1600, height: 1500 });
    await page.waitForFunction(() => document.getElementById("canvas").clientWidth === 1176);
    assert.deepEqual(await canvasSize(), [1176, 1434]);
    await page.evaluate(() => document.exitFullscreen());
    await page.setViewportSize(VIEWPORT.viewport);
    await page.waitForFunction(() => !document.fullscreenElement);
    assert.deepEqual(await canvasSize(), [784, 956]);
  });

  it("starts a game on Space after the click that unlocks the sound", async () => {
    await page.click("#start-button");
    assert.equal(await page.isVisible("#start"), false);
    await hold(page, "Space", 100);
    await waitFor(page, (s) => s.playing && s.shipX !== null);
  });

  it("keeps the game's keys from the browser: arrows and Space do not scroll the page", async () => {
    const prevented = await page.evaluate(() => {
      const seen = [];
      const note = (event) => seen.push(event.defaultPrevented);
      window.addEventListener("keydown", note);
      for (const [key, code] of [[" ", "Space"], ["ArrowDown", "ArrowDown"]]) {
        for (const type of ["keydown", "keyup"]) {
          window.dispatchEvent(new KeyboardEvent(type, { key, code, cancelable: true }));
        }
      }
      window.removeEventListener("keydown", note);
      return seen;
    });
    assert.deepEqual(prevented, [true, true]);
    assert.equal(await page.evaluate(() => document.scrollingElement.scrollTop), 0);
  });

  it("moves the ship with the arrows", async () => {
    const before = await state(page);
    await hold(page, "ArrowLeft", 300);
    await hold(page, "ArrowUp", 300);
    const moved = await state(page);
    assert.ok(moved.shipX < before.shipX, `x ${before.shipX} → ${moved.shipX}`);
    assert.ok(moved.shipY < before.shipY, `y ${before.shipY} → ${moved.shipY}`);
  });

  it("moves the ship with a gamepad", async () => {
    // A standard pad as the browser's Gamepad API gives it: SDL hears of it from the
    // gamepadconnected event and reads navigator.getGamepads() in every frame.
    await page.evaluate(() => {
      const pad = {
        id: "test pad", index: 0, connected: true, mapping: "standard",
        timestamp: performance.now(), axes: [0, 0, 0, 0],
        buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })),
      };
      window.testPad = pad;
      Object.defineProperty(navigator, "getGamepads", { value: () => [pad], configurable: true });
      const connected = new Event("gamepadconnected");
      connected.gamepad = pad;
      window.dispatchEvent(connected);
    });
    const press = (button, down) => page.evaluate(([b, d]) => {
      window.testPad.buttons[b] = { pressed: d, touched: d, value: d ? 1 : 0 };
      window.testPad.timestamp = performance.now();
    }, [button, down]);
    const before = await state(page);
    await press(15, true);  // the D-pad's right
    await page.waitForTimeout(300);
    await press(15, false);
    const moved = await state(page);
    assert.ok(moved.shipX > before.shipX, `x ${before.shipX} → ${moved.shipX}`);
  });

  it("raises the score when a shot hits", async () => {
    // Each press of Z fires one shot; the ship sweeps under the first wave.
    const deadline = Date.now() + 30000;
    for (let shot = 0; (await state(page)).score === 0; ++shot) {
      assert.ok(Date.now() < deadline, "no shot hit in 30 seconds");
      await page.keyboard.down(shot % 40 < 20 ? "ArrowRight" : "ArrowLeft");
      await hold(page, "z", 40);
      await page.keyboard.up(shot % 40 < 20 ? "ArrowRight" : "ArrowLeft");
      await page.waitForTimeout(40);
    }
  });

  it("pauses on Tab, with PAUSE in the page's title, and resumes on a click", async () => {
    // A tap: Tab still held in the pausing tick would pause again right after the click.
    await page.keyboard.press("Tab");
    await page.waitForFunction(() => document.title === "PAUSE");
    const paused = await state(page);
    await page.waitForTimeout(300);
    assert.equal((await state(page)).ticks, paused.ticks, "no tick while paused");
    await page.click("#canvas");
    await page.waitForFunction(() => document.title === "Zephyrion");
    await waitFor(page, (s) => s.ticks > paused.ticks);
  });

  it("stops while the tab has lost the focus", async () => {
    await page.evaluate(() => window.dispatchEvent(new FocusEvent("blur")));
    const away = await state(page);
    await page.waitForTimeout(300);
    assert.equal((await state(page)).ticks, away.ticks, "no tick without the focus");
    await page.evaluate(() => window.dispatchEvent(new FocusEvent("focus")));
    await waitFor(page, (s) => s.ticks > away.ticks);
  });

  it("ticks 60 times a second over 10 seconds", async () => {
    const { ticks, frames } = await rates(page, 10);
    console.log(`# 60 Hz frames: ${frames.toFixed(1)} frames/s, ${ticks.toFixed(2)} ticks/s`);
    assert.ok(Math.abs(ticks - 60) <= 1, `${ticks} ticks a second`);
  });

  it("ends the game on Esc with the browser's HIGHSCORE! box, and keeps the score", async () => {
    const { score } = await state(page);
    const box = new Promise((resolve) => page.once("dialog", (dialog) => {
      resolve(dialog.message());
      dialog.accept();
    }));
    await hold(page, "Escape", 100);
    assert.equal(await box, "HIGHSCORE!");
    const title = await waitFor(page, (s) => !s.playing);
    assert.equal(title.highScore, score);
    assert.equal(await page.evaluate(() => localStorage.getItem("zephyrion/highscore")), `${score}\n`);
    await page.reload();
    await page.waitForFunction(() => window.Module?.calledRun);
    assert.equal((await waitFor(page, (s) => s.ticks > 0)).highScore, score);
  });

  it("says so where the browser has no WebAssembly", async () => {
    const context = await browser.newContext();
    await context.addInitScript(() => delete window.WebAssembly);
    const bare = await context.newPage();
    await bare.goto(server.url);
    assert.match(await bare.textContent("#message-text"), /runs in WebAssembly/);
    assert.equal(await bare.isVisible("#message"), true);
    await context.close();
  });

  it("logs no error", () => {
    assert.deepEqual(problems, []);
  });
});

// A display at 144 Hz: the page's animation frames come from a timer, 144 a second (a
// headless browser shows 60, and one without its frame-rate limit gives as many as the
// machine can draw, fewer than 90 on a busy one). The game still ticks 60 times.
describe("the page on a display at 144 Hz", () => {
  let browser, page;
  before(async () => {
    browser = await chromium.launch({ executablePath: "/usr/bin/chromium", args: BROWSER_ARGS });
    const context = await browser.newContext(VIEWPORT);
    await context.addInitScript(() => {
      // Frames at the display's next refresh, as a real one shows them: a late frame
      // misses the refreshes it ran past.
      const period = 1000 / 144;
      let next = performance.now();
      window.requestAnimationFrame = (callback) => {
        const now = performance.now();
        next += period * Math.max(1, Math.ceil((now - next) / period));
        return setTimeout(() => callback(performance.now()), next - now);
      };
    });
    ({ page } = await openGame(browser, context));
  });
  after(() => browser.close());

  it("ticks 60 times a second over 10 seconds", async () => {
    // The first second's frames are slow (the title's pictures are decoded as they are
    // first drawn), and the ticks they held up are made up after them.
    await page.waitForTimeout(1000);
    const { ticks, frames } = await rates(page, 10);
    console.log(`# 144 Hz frames: ${frames.toFixed(1)} frames/s, ${ticks.toFixed(2)} ticks/s`);
    // A busy machine's timers come late, but the display stays well above 80 Hz.
    assert.ok(frames > 100, `only ${frames} frames a second`);
    assert.ok(Math.abs(ticks - 60) <= 1, `${ticks} ticks a second`);
  });
});

// Each golden replay of the desktop build plays back in the page, through its test hook,
// matching every checksum of its recording and ending as the simulator's playback does.
describe("the golden replays in the browser", () => {
  const manifest = path.join(GOLDEN, "goldens.txt");
  const goldens = fs.readFileSync(manifest, "utf8").split("\n")
    .map((line) => line.match(/^(\S+)\s+\d+\s+\d+\s+(replayed=.*)$/))
    .filter(Boolean);
  let browser, page;
  before(async () => {
    browser = await chromium.launch({ executablePath: "/usr/bin/chromium", args: BROWSER_ARGS });
    ({ page } = await openGame(browser));
  });
  after(() => browser.close());

  it("finds the golden replays", () => assert.ok(goldens.length > 0, `none in ${manifest}`));
  for (const [, name, playback] of goldens) {
    it(`plays ${name} back`, async () => {
      const recording = fs.readFileSync(path.join(GOLDEN, `${name}.replay`)).toString("base64");
      const result = await page.evaluate((bytes) => {
        Module.FS.writeFile("/tmp/golden.replay", Uint8Array.from(atob(bytes), (c) => c.charCodeAt(0)));
        return JSON.parse(Module.ccall("zephyrion_play_replay", "string", ["string"], ["/tmp/golden.replay"]));
      }, recording);
      assert.equal(result.problem, "");
      assert.equal(result.summary, playback);
    });
  }
});
