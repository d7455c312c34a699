// The web build in headless Chromium, as a player meets it: the page serves from a plain
// static server, the title is drawn, the playfield fills the window or the screen, keys start
// a game, move the ship and fire, Tab pauses and a click resumes, Esc returns to the title
// and does nothing there, the game ticks 60 times a second whatever the browser's frame
// rate, a new high score outlasts the visit, and the golden replays play back with their
// recordings' checksums. A damaged Data package or font, or WebAssembly that will not start,
// leaves the page saying what failed with a way to reload; oversized settings or controller
// mappings in the browser's storage neither hold the game up nor flood the console. The
// page as a phone (touch_test.js), its layout on every screen (layout_test.js), offline
// (offline_test.js) and its replays (replays_test.js) are tested beside.
//
// Nothing here takes the browser's answer for granted: each step waits, with a deadline,
// for what it can see (the game's ticks and frames, the page's layout, its message).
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
const { start } = require("./serve.js");
const {
  WEB, VIEWPORT, site, workerFiles, launch, openGame, titleTicks, state, until, waitFor, ticksPass, hold,
  assertNoTicks, playfieldBox, laidOut, message, pageSays, rates, playBack,
} = require("./page_driver.js");

const PACK = process.env.ZEPHYRION_PACK || "build/release/bin/zephyrion-pack";
const DATA = process.env.ZEPHYRION_DATA || "build/release/bin/Data";
const GOLDEN = process.env.ZEPHYRION_GOLDEN || "tests/golden";

let server;
before(async () => {
  server = await start(WEB);
  site.url = server.url;
});
after(() => server.close());

// Every source file and header of the game, whose string literals hold what it draws.
function gameSources() {
  const files = [];
  const walk = (folder) => {
    for (const entry of fs.readdirSync(folder, { withFileTypes: true })) {
      const file = path.join(folder, entry.name);
      if (entry.isDirectory()) walk(file);
      else if (/\.(cpp|hpp)$/.test(entry.name)) files.push(file);
    }
  };
  for (const folder of ["app", "world", "enemies", "bosses", "final", "stages", "platform"]) walk(folder);
  return files;
}

// The playfield fills the stage's width or its height, and fits inside it.
async function fillsTheStage(page) {
  const fills = async () => {
    const field = await playfieldBox(page);
    const stage = await page.evaluate(() => {
      const box = document.getElementById("stage").getBoundingClientRect();
      return { width: box.width, height: box.height };
    });
    return { field, stage };
  };
  return until(fills, ({ field, stage }) => field.width <= stage.width && field.height <= stage.height &&
                 (stage.width - field.width < 1.5 || stage.height - field.height < 1.5),
               "the playfield fills the stage");
}

describe("the page in a browser at its own frame rate", () => {
  let browser, page, problems, fetched;
  before(async () => {
    browser = await launch();
    ({ page, problems, fetched } = await openGame(browser));
  });
  after(() => browser.close());

  it("downloads at most 6 MB, compressed as web servers do (gzip), all of it kept for offline visits", () => {
    // The page's files, its service worker and all that the worker keeps (the manifest,
    // which the browser reads only when it is asked to install the page, among them).
    const kept = Object.keys(workerFiles());
    const outside = [...fetched].map((file) => (file === "/" ? "index.html" : file.slice(1)))
      .filter((file) => !kept.includes(file));
    assert.deepEqual(outside, [], "fetched and not kept for offline visits");
    let raw = 0, compressed = 0;
    for (const file of [...kept, "sw.js"]) {
      const body = fs.readFileSync(path.join(WEB, file));
      raw += body.length;
      compressed += zlib.gzipSync(body).length;
    }
    console.log(`# download: ${kept.length + 1} files, ${raw} bytes, ${compressed} with gzip`);
    assert.ok(compressed <= 6e6, `${compressed} bytes`);
  });

  it("holds in its font every character of the game's texts, in both languages", () => {
    const font = path.join(WEB, "fonts/zephyrion-gothic.ttf");
    const cmap = new Set(JSON.parse(execFileSync("/usr/bin/python3", ["-c",
      "import json, sys; from fontTools.ttLib import TTFont; " +
      "print(json.dumps(list(TTFont(sys.argv[1]).getBestCmap())))", font])));
    const missing = new Set();
    for (const file of gameSources()) {
      for (const [, literal] of fs.readFileSync(file, "utf8").matchAll(/"((?:[^"\\\n]|\\.)*)"/g)) {
        for (const c of literal) if (c.codePointAt(0) > 0x7e && !cmap.has(c.codePointAt(0))) missing.add(c);
      }
    }
    assert.deepEqual([...missing], [], "characters the page's font lacks");
  });

  it("draws the title picture on the canvas", async () => {
    const unpacked = fs.mkdtempSync(path.join(os.tmpdir(), "zephyrion-title-"));
    execFileSync(PACK, ["unpack", path.join(DATA, "ImagesSys.dxg"), unpacked]);
    const picture = fs.readFileSync(path.join(unpacked, "000-Title.png")).toString("base64");
    fs.rmSync(unpacked, { recursive: true });
    // Below the top line, where the title screen writes the frame rate and the high score,
    // and above the key lines, which the enhanced look writes anew, the canvas is the title
    // picture as the browser's own decoder reads it.
    const differing = () => page.evaluate(async (png) => {
      const bytes = Uint8Array.from(atob(png), (c) => c.charCodeAt(0));
      const bitmap = await createImageBitmap(new Blob([bytes]), { colorSpaceConversion: "none" });
      const reference = new OffscreenCanvas(bitmap.width, bitmap.height).getContext("2d");
      reference.drawImage(bitmap, 0, 0);
      const canvas = document.getElementById("canvas");
      const top = 20, bottom = 340;
      const want = reference.getImageData(0, top, canvas.width, bottom - top).data;
      const got = canvas.getContext("2d").getImageData(0, top, canvas.width, bottom - top).data;
      let count = 0;
      for (let i = 0; i < want.length; i += 4) {
        if (Math.max(...[0, 1, 2].map((c) => Math.abs(want[i + c] - got[i + c]))) > 2) ++count;
      }
      return count;
    }, picture);
    await until(differing, (count) => count === 0, "pixels that differ from the title picture");
  });

  it("shows the playfield at the largest size that fits, with the side folded under it", async () => {
    const { field } = await fillsTheStage(page);
    // 900 x 1100: more than twice the playfield, less the side's line under it.
    assert.ok(field.width > 2 * 392 && field.height > 2 * 478, JSON.stringify(field));
    assert.equal(await page.isVisible("#keys"), false, "the keys folded");
  });

  it("puts the playfield alone on the screen with the full-screen button, enlarged to fit", async () => {
    const window = await playfieldBox(page);
    await page.click("#full-screen");
    await page.waitForFunction(() => document.fullscreenElement?.id === "stage", null, { timeout: 5000 });
    // A headless browser keeps its viewport in full screen; a screen of 1600 x 1500 takes
    // the playfield over three times, its whole height.
    await page.setViewportSize({ width: 1600, height: 1500 });
    await laidOut(page, [1230, 1500]);
    // The page lays itself out again when it hears of the end of full screen and of the
    // new size, some frames after both.
    await page.evaluate(() => document.exitFullscreen());
    await page.setViewportSize(VIEWPORT.viewport);
    await page.waitForFunction(() => !document.fullscreenElement, null, { timeout: 5000 });
    await laidOut(page, [window.width, window.height]);
  });

  it("starts a game on Space after the click that unlocks the sound", async () => {
    await page.click("#start-button");
    await page.waitForSelector("#start", { state: "hidden", timeout: 5000 });
    await hold(page, "Space");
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
    for (const [key, moved] of [["ArrowLeft", (s) => s.shipX < before.shipX],
                                ["ArrowUp", (s) => s.shipY < before.shipY]]) {
      await page.keyboard.down(key);
      await waitFor(page, moved);
      await page.keyboard.up(key);
    }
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
    await waitFor(page, (s) => s.shipX > before.shipX);
    await press(15, false);
  });

  it("raises the score when a shot hits", async () => {
    // Each press of Z fires one shot; the ship sweeps under the first wave.
    const deadline = Date.now() + 30000;
    for (let shot = 0; (await state(page)).score === 0; ++shot) {
      assert.ok(Date.now() < deadline, "no shot hit in 30 seconds");
      const sweep = shot % 40 < 20 ? "ArrowRight" : "ArrowLeft";
      await page.keyboard.down(sweep);
      await hold(page, "z");
      await page.keyboard.up(sweep);
      await ticksPass(page, 2);
    }
  });

  it("pauses on Tab, with PAUSE in the page's title, and resumes on a click", async () => {
    // A tap: Tab still held in the pausing tick would pause again right after the click.
    await page.keyboard.press("Tab");
    await page.waitForFunction(() => document.title === "PAUSE", null, { timeout: 5000 });
    await assertNoTicks(page, "while paused");
    const paused = await state(page);
    await page.click("#canvas");
    await page.waitForFunction(() => document.title === "Zephyrion", null, { timeout: 5000 });
    await waitFor(page, (s) => s.ticks > paused.ticks);
  });

  it("resumes on Tab pressed again, which the game does not see until it is let go", async () => {
    await page.keyboard.press("Tab");
    await page.waitForFunction(() => document.title === "PAUSE", null, { timeout: 5000 });
    await ticksPass(page, 5, "frames");
    const paused = await state(page);
    await page.keyboard.down("Tab");
    await waitFor(page, (s) => s.ticks > paused.ticks + 10);
    assert.equal(await page.title(), "Zephyrion", "the Tab still held paused again");
    await page.keyboard.up("Tab");
  });

  it("stops while the tab has lost the focus", async () => {
    await page.evaluate(() => window.dispatchEvent(new FocusEvent("blur")));
    await assertNoTicks(page, "without the focus");
    const away = await state(page);
    await page.evaluate(() => window.dispatchEvent(new FocusEvent("focus")));
    await waitFor(page, (s) => s.ticks > away.ticks);
  });

  it("ticks 60 times a second over 10 seconds", async () => {
    const { ticks, frames } = await rates(page, 10);
    console.log(`# 60 Hz frames: ${frames.toFixed(1)} frames/s, ${ticks.toFixed(2)} ticks/s`);
    assert.ok(Math.abs(ticks - 60) <= 1, `${ticks} ticks a second`);
  });

  it("returns to the title on Esc with the browser's HIGHSCORE! box, and keeps the score", async () => {
    const { score } = await state(page);
    const box = new Promise((resolve) => page.once("dialog", (dialog) => {
      resolve(dialog.message());
      dialog.accept();
    }));
    // Esc leaves the game on its release; the box comes up in that tick and holds the page
    // until it is closed.
    await hold(page, "Escape");
    const title = await waitFor(page, (s) => !s.playing);
    // The enhanced look writes the new score under the word.
    assert.equal(await box, `HIGHSCORE!\n${score}`);
    assert.equal(title.highScore, score);
    await until(() => page.evaluate(() => localStorage.getItem("zephyrion/highscore")),
                (stored) => stored === `${score}\n`, "the stored high score");
  });

  it("does nothing on Esc on the title: a page has nothing to quit to", async () => {
    await hold(page, "Escape", 5);
    const after = await ticksPass(page, 30);
    assert.equal(after.playing, false);
    assert.equal((await message(page)).shown, false, "the page's message");
  });

  it("keeps the high score for the next visit", async () => {
    const { highScore } = await state(page);
    await page.reload();
    assert.equal((await titleTicks(page)).highScore, highScore);
  });

  it("opens Options on O on the title, where a change holds at once and stays in the browser's storage", async () => {
    await page.click("#start-button");
    await page.keyboard.press("o");
    const open = await waitFor(page, (s) => s.panel);
    await assertNoTicks(page, "behind the panel");
    await page.keyboard.press("ArrowLeft");  // the music's volume, first of the entries
    await until(() => page.evaluate(() => localStorage.getItem("zephyrion/settings.ini")),
                (stored) => stored === "music_volume = 90\n", "the stored settings");
    await page.keyboard.press("Escape");
    await waitFor(page, (s) => !s.panel && s.ticks > open.ticks);
    const title = await ticksPass(page, 10);
    assert.equal(title.running && !title.playing, true, "the Esc that closed Options ended nothing");
  });

  it("says so where the browser has no WebAssembly", async () => {
    const context = await browser.newContext();
    await context.addInitScript(() => delete window.WebAssembly);
    const bare = await context.newPage();
    await bare.goto(server.url);
    await pageSays(bare, /runs in WebAssembly/);
    await context.close();
  });

  it("logs no error", () => {
    // The game writes each box it shows on stderr too: here the HIGHSCORE! box above.
    assert.deepEqual(problems, ["zephyrion: HIGHSCORE!"]);
  });
});

// What the page says when the game cannot run: a damaged download, a font that is none, or
// WebAssembly that the browser will not compile. The message names what failed and offers
// a reload, which loads the page again; neither the rest of the download nor the end of the
// start-up takes it away. Where the game itself could say so, its own box came first.
describe("the page when the game cannot run", () => {
  const data = fs.readFileSync(path.join(WEB, "zephyrion.data"));
  const LOAD_FAILED = "データの読み込みに失敗しました。";
  const badData = /^The game could not start: cannot load \/Data\/\S+: .+ \(from zephyrion\.data\)$/;
  const cases = [
    { name: "a zephyrion.data cut short", file: "zephyrion.data", body: data.subarray(0, data.length / 2),
      says: badData, box: LOAD_FAILED },
    { name: "an empty zephyrion.data", file: "zephyrion.data", body: Buffer.alloc(0), says: badData,
      box: LOAD_FAILED },
    { name: "a zephyrion.data whose first 4 KiB are zeros", file: "zephyrion.data",
      body: Buffer.from(data).fill(0, 0, 4096), says: badData, box: LOAD_FAILED },
    { name: "a font file that holds no font", file: "fonts/zephyrion-gothic.ttf",
      body: Buffer.alloc(4096, "no font"),
      says: /^The game could not start: cannot open font \S+ \(from fonts\/zephyrion-gothic\.ttf\)$/ },
    { name: "WebAssembly that the browser will not compile", refuseWebAssembly: true,
      says: /^The game stopped: CompileError: WebAssembly is turned off here$/ },
  ];

  // Notes each download of the page (emscripten's loader uses XMLHttpRequest) once all its
  // handlers have run.
  function watchDownloads() {
    window.downloadsEnded = new Set();
    const open = XMLHttpRequest.prototype.open;
    XMLHttpRequest.prototype.open = function (method, url, ...rest) {
      this.addEventListener("loadend", () => window.downloadsEnded.add(new URL(url, location.href).pathname));
      return open.call(this, method, url, ...rest);
    };
  }

  // As where a policy turns WebAssembly off: compiling fails, whichever way it is asked for.
  function refuseWebAssembly() {
    const refuse = () => Promise.reject(new WebAssembly.CompileError("WebAssembly is turned off here"));
    WebAssembly.instantiate = refuse;
    WebAssembly.instantiateStreaming = refuse;
  }

  let browser;
  before(async () => {
    browser = await launch();
  });
  after(() => browser.close());

  for (const { name, file, body, refuseWebAssembly: refuse, says, box } of cases) {
    it(`says what failed with ${name}, and offers to reload`, async () => {
      // The damage is in what the server sends: no service worker fetches a copy of its own.
      const context = await browser.newContext({ ...VIEWPORT, serviceWorkers: "block" });
      await context.addInitScript(watchDownloads);
      if (file) await context.route(`${server.url}${file}`, (route) => route.fulfill({ body }));
      // WebAssembly fails before the data has come: here only once the page has said so,
      // as over a slow connection.
      let stopSaid = Promise.resolve();
      if (refuse) {
        await context.addInitScript(refuseWebAssembly);
        await context.route(`${server.url}zephyrion.data`, async (route) => {
          await stopSaid;
          await route.continue();
        });
      }
      const page = await context.newPage();
      const boxes = [];
      page.on("dialog", (dialog) => {
        boxes.push(dialog.message());
        dialog.accept();
      });
      const loads = {
        "the first load": () => page.goto(server.url),
        "the reload": () => Promise.all([page.waitForEvent("load"), page.click("#message button")]),
      };
      for (const [load, open] of Object.entries(loads)) {
        let said;
        stopSaid = new Promise((resolve) => { said = resolve; });
        await open();
        const shown = await pageSays(page, says);
        said();
        assert.equal(shown.button, "Reload", load);
        await page.waitForFunction(() => window.downloadsEnded.has("/zephyrion.data"), null,
                                   { timeout: 10000 });
        assert.deepEqual(await message(page), shown, `the message once the data has come, ${load}`);
        assert.equal(await page.isVisible("#start"), false, load);
      }
      assert.deepEqual(boxes, box ? [box, box] : []);
      await context.close();
    });
  }
});

// Settings and controller mappings far beyond any of ours, put in the browser's storage
// before the page loads: the title is drawn and ticks as soon as ever, and the game says
// what it left out in a line or a few, not in one line for each.
describe("the page with oversized items in the browser's storage", () => {
  const mapping = (i) =>
    `03000000${i.toString(16).padStart(8, "0")}0000000000000000,Pad ${i},a:b0,b:b1,platform:Emscripten,`;
  // The game's lines about each item: patterns for each of them, or the most there may be
  // and the last one.
  const cases = [
    { name: "4 MB of bad lines in settings.ini", key: "zephyrion/settings.ini",
      value: "not a setting\n".repeat(300000), lines: [/^zephyrion: the settings are not read/] },
    { name: "3,000 bad lines in settings.ini", key: "zephyrion/settings.ini",
      value: "music_volume = loud\n".repeat(3000), mostLines: 6, lastLine: /, and \d+ more / },
    // Read, just under the most settings.ini may hold, and said nothing of: every line sets
    // fire to C and V (C then starts a game from the title).
    { name: "60 KB of settings.ini that name the same keys again and again", key: "zephyrion/settings.ini",
      value: "fire = c, v, c, v, c, v\n".repeat(2500), lines: [], fire: "c" },
    { name: "50,000 controller mappings in gamecontrollerdb.txt", key: "zephyrion/gamecontrollerdb.txt",
      value: Array.from({ length: 50000 }, (_, i) => mapping(i)).join("\n"),
      lines: [/^zephyrion: gamecontrollerdb\.txt is not used/] },
  ];

  let browser;
  before(async () => {
    browser = await launch();
  });
  after(() => browser.close());

  for (const { name, key, value, lines, mostLines, lastLine, fire } of cases) {
    it(`starts at once with ${name}, and says at most a few lines of it`, async () => {
      const context = await browser.newContext(VIEWPORT);
      await context.addInitScript(([k, v]) => localStorage.setItem(k, v), [key, value]);
      const { page, problems } = await openGame(browser, context, { timeoutMs: 10000 });
      assert.equal(await page.evaluate((k) => localStorage.getItem(k)?.length, key), value.length,
                   "the item as stored");
      const { firstFrameMs } = await state(page);
      assert.ok(firstFrameMs < 3000, `the first frame came ${firstFrameMs} ms after the page opened`);
      const said = problems.slice(0, 10).join("\n");
      if (lines) {
        assert.equal(problems.length, lines.length, said);
        lines.forEach((line, i) => assert.match(problems[i], line));
      } else {
        assert.ok(problems.length > 0 && problems.length <= mostLines, said);
        assert.match(problems.at(-1), lastLine);
      }
      if (fire) {
        await hold(page, fire);
        await waitFor(page, (s) => s.playing);
      }
      await context.close();
    });
  }
});

// A display at 144 Hz: the page's animation frames come from a timer, 144 a second (a
// headless browser shows 60, and one without its frame-rate limit gives as many as the
// machine can draw, fewer than 90 on a busy one). The game still ticks 60 times.
describe("the page on a display at 144 Hz", () => {
  let browser, page;
  before(async () => {
    browser = await launch();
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
    await waitFor(page, (s) => s.ticks >= 60);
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
    browser = await launch();
    ({ page } = await openGame(browser));
  });
  after(() => browser.close());

  it("finds the golden replays", () => assert.ok(goldens.length > 0, `none in ${manifest}`));
  for (const [, name, playback] of goldens) {
    it(`plays ${name} back`, async () => {
      const result = await playBack(page, fs.readFileSync(path.join(GOLDEN, `${name}.replay`)));
      assert.equal(result.problem, "");
      assert.equal(result.summary, playback);
    });
  }
});

require("./touch_test.js");
require("./layout_test.js");
require("./offline_test.js");
require("./replays_test.js");
