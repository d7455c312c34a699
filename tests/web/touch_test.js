// The page on a phone held upright (393 × 851, touched), played by touch alone: the
// playfield fills the width, a tap on the cover starts a game, a drag anywhere steers the
// ship toward where the finger went, the finger fires while it is down (rapid fire without
// slowing the ship), a second finger bombs while the first steers, the pause button pauses
// and a tap on the picture resumes, no touch scrolls or zooms the page, a key puts the
// touch controls away, and the game so played is kept as a replay that plays back with its
// checksums. Touches go through Chromium's own touch input (CDP), as a phone's would.
"use strict";

const assert = require("node:assert/strict");
const { after, before, describe, it } = require("node:test");
const {
  PHONE, launch, openGame, state, until, waitFor, ticksPass, assertNoTicks, playfieldBox, playBack,
} = require("./page_driver.js");

// The fingers on the screen, as the browser's touch input has them: each event names every
// finger down, and one changes in it.
class Fingers {
  constructor(cdp) {
    this.cdp = cdp;
    this.down = new Map();
  }

  send(type) {
    const touchPoints = [...this.down].map(([id, { x, y }]) => ({ id, x, y }));
    return this.cdp.send("Input.dispatchTouchEvent", { type, touchPoints });
  }

  press(id, x, y) {
    this.down.set(id, { x, y });
    return this.send("touchStart");
  }

  // Moves the finger by (dx, dy) in steps of at most 10 pixels.
  async drag(id, dx, dy) {
    const finger = this.down.get(id);
    const steps = Math.max(1, Math.ceil(Math.max(Math.abs(dx), Math.abs(dy)) / 10));
    const from = { ...finger };
    for (let step = 1; step <= steps; ++step) {
      finger.x = from.x + dx * step / steps;
      finger.y = from.y + dy * step / steps;
      await this.send("touchMove");
    }
  }

  // A touchEnd lifts every finger; an event that leaves a finger out lifts that one.
  lift(id) {
    this.down.delete(id);
    return this.send(this.down.size > 0 ? "touchMove" : "touchEnd");
  }

  async tap(x, y) {
    await this.press(99, x, y);
    await this.lift(99);
  }
}

// The middle of an element, in the page's pixels.
function middleOf(page, selector) {
  return page.evaluate((s) => {
    const box = document.querySelector(s).getBoundingClientRect();
    return { x: box.x + box.width / 2, y: box.y + box.height / 2, top: box.y };
  }, selector);
}

describe("the page on a phone, played by touch", () => {
  let browser, page, problems, fingers, field;
  // Where the thumb steers: under the playfield, clear of the buttons.
  const thumb = () => ({ x: field.x + field.width / 2, y: field.y + field.height + 60 });

  // Steers by (dx, dy) from where the ship stands and waits until it stands there, to within
  // its half step; returns the ticks it took.
  async function steerBy(dx, dy) {
    const from = await state(page);
    await fingers.drag(1, dx, dy);
    const there = await waitFor(page, (s) => Math.abs(s.shipX - (from.shipX + dx)) <= 2.5 &&
                                             Math.abs(s.shipY - (from.shipY + dy)) <= 2.5, 10000);
    return there.ticks - from.ticks;
  }

  before(async () => {
    browser = await launch();
    const context = await browser.newContext(PHONE);
    ({ page, problems } = await openGame(browser, context));
    fingers = new Fingers(await context.newCDPSession(page));
    page.on("dialog", (dialog) => dialog.accept());
    field = await playfieldBox(page);
  });
  after(() => browser.close());

  it("fills the width with the playfield, and shows no touch controls before a touch", async () => {
    assert.ok(field.width >= 392 && field.width <= 393 && field.x >= 0, JSON.stringify(field));
    assert.equal(await page.isVisible("#touch-controls"), false);
  });

  it("starts a game on a tap on the cover, with the touch controls under the playfield", async () => {
    await fingers.tap(field.x + 200, field.y + 300);
    await waitFor(page, (s) => s.playing && s.shipX !== null);
    assert.equal(await page.isVisible("#start"), false);
    // With the touch controls out, the playfield moves up to leave the thumb room under it.
    field = await until(() => playfieldBox(page), (box) => box.y === 0, "the playfield at the top");
    for (const button of ["#touch-bomb", "#touch-pause", "#touch-rapid"]) {
      const { top } = await middleOf(page, button);
      assert.ok(top >= field.y + field.height, `${button} lies over the playfield`);
    }
  });

  it("steers the ship toward where the finger went, the finger nowhere near it", async () => {
    await fingers.press(1, thumb().x, thumb().y);
    await steerBy(60, -40);
    await steerBy(-100, 30);
    // It comes to rest there (within the last step it may still take), and does not step
    // to and fro about it.
    const [, rest] = await until(async () => [await state(page), await ticksPass(page, 10)],
                                 ([a, b]) => a.shipX === b.shipX && a.shipY === b.shipY,
                                 "the ship at rest");
    const later = await ticksPass(page, 20);
    assert.deepEqual([later.shipX, later.shipY], [rest.shipX, rest.shipY]);
  });

  it("fires by taps with Rapid fire, which slows the ship less than held fire", async () => {
    // Held fire halves the ship's speed; a press every other tick halves it in every other
    // tick only.
    const held = await steerBy(90, 0);
    const rapid = await middleOf(page, "#touch-rapid");
    await fingers.tap(rapid.x, rapid.y);
    await until(() => page.getAttribute("#touch-rapid", "aria-pressed"), (pressed) => pressed === "true",
                "Rapid fire on");
    const tapped = await steerBy(-90, 0);
    assert.ok(tapped * 1.3 <= held, `90 pixels in ${tapped} ticks with rapid fire, ${held} held`);
  });

  it("raises the score with the finger down", async () => {
    const deadline = Date.now() + 30000;
    for (let sweep = 0; (await state(page)).score === 0; ++sweep) {
      assert.ok(Date.now() < deadline, "no shot hit in 30 seconds");
      await fingers.drag(1, sweep % 2 ? -120 : 120, 0);
      await ticksPass(page, 30);
    }
  });

  it("bombs on a second finger on the bomb button while the first steers", async () => {
    await waitFor(page, (s) => s.bombReady, 10000);
    const bomb = await middleOf(page, "#touch-bomb");
    await fingers.press(2, bomb.x, bomb.y);
    await waitFor(page, (s) => !s.bombReady);
    await steerBy(0, 30);
    await fingers.lift(2);
    await fingers.lift(1);
  });

  it("pauses on the pause button, and resumes on a tap on the paused picture", async () => {
    const pause = await middleOf(page, "#touch-pause");
    await fingers.tap(pause.x, pause.y);
    await page.waitForFunction(() => document.title === "PAUSE", null, { timeout: 5000 });
    await assertNoTicks(page, "while paused");
    const paused = await state(page);
    await fingers.tap(field.x + 100, field.y + 100);
    await page.waitForFunction(() => document.title === "Zephyrion", null, { timeout: 5000 });
    await waitFor(page, (s) => s.ticks > paused.ticks);
  });

  it("lets no touch scroll, zoom, select or open a menu", async () => {
    // Two fingers spread on the playfield, and one dragged across the side under it.
    await fingers.press(3, field.x + 150, field.y + 200);
    await fingers.press(4, field.x + 200, field.y + 250);
    await fingers.drag(4, 150, 200);
    await fingers.lift(4);
    await fingers.lift(3);
    const side = await middleOf(page, "#side");
    await fingers.press(5, side.x, side.y);
    await fingers.drag(5, 0, -300);
    await fingers.lift(5);
    const menu = await page.evaluate(() => {
      const event = new MouseEvent("contextmenu", { bubbles: true, cancelable: true });
      document.getElementById("canvas").dispatchEvent(event);
      return event.defaultPrevented;
    });
    assert.equal(menu, true, "the long-press menu");
    // A scroll or zoom would come in the frames after the gestures.
    await ticksPass(page, 5, "frames");
    assert.deepEqual(await page.evaluate(() => [visualViewport.scale, scrollX, scrollY,
                                                getSelection().toString()]), [1, 0, 0, ""]);
  });

  it("puts the touch controls away on a key, and brings them back on a touch", async () => {
    const controlsShown = (shown) =>
      until(() => page.isVisible("#touch-controls"), (visible) => visible === shown, "the touch controls");
    await page.keyboard.press("Shift");
    await controlsShown(false);
    await fingers.tap(thumb().x, thumb().y);
    await controlsShown(true);
  });

  it("keeps the game played by touch as a replay, which plays back with its checksums", async () => {
    const { replay } = await state(page);
    assert.match(replay, /\.zreplay$/);
    await page.keyboard.press("Escape");
    await waitFor(page, (s) => !s.playing && s.replay === "");
    const bytes = await until(() => page.evaluate((name) => Array.from(Module.FS.readFile(`/replays/${name}`)), replay),
                              (read) => read.length > 0, "the kept replay");
    const result = await playBack(page, bytes);
    assert.equal(result.problem, "");
    assert.match(result.summary, /^replayed=\d+ score=\d+ stage=\d+ playing=false$/);
  });

  it("logs no error", () => {
    // The game writes each box it shows on stderr too: here the HIGHSCORE! box of its end.
    assert.deepEqual(problems, ["zephyrion: HIGHSCORE!"]);
  });
});
