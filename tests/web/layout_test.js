// The page on every screen: on a 1280 × 900 desktop the playfield takes the largest size
// that fits beside the keys (at least 1.8 times), smoothly reduced from the next whole
// enlargement so that no pixel of the game is wider than another; at a whole enlargement
// it is pixel-exact; the touch buttons stand beside the playfield where the screen leaves
// room and lie translucent over it where it does not.
"use strict";

const assert = require("node:assert/strict");
const { after, before, describe, it } = require("node:test");
const { launch, openGame, playfieldBox, laidOut, until } = require("./page_driver.js");

// How far the playfield on the screen is from the game's picture drawn at that size
// exactly, each pixel of the screen the mean of the game's pixels it covers: the largest
// difference of a colour, 0 to 255, over the rows of the title that stay as they are.
// Pixels of uneven widths (a plain enlargement between two whole ones) differ by far more
// than half of that at the picture's edges, and so does a blur.
async function differenceFromExact(page) {
  const box = await playfieldBox(page);
  const shot = await page.screenshot({ clip: box });
  return page.evaluate(async (png) => {
    const bitmap = await createImageBitmap(new Blob([Uint8Array.from(atob(png), (c) => c.charCodeAt(0))]));
    const [width, height] = [bitmap.width, bitmap.height];
    const screen = new OffscreenCanvas(width, height).getContext("2d");
    screen.drawImage(bitmap, 0, 0);
    const shown = screen.getImageData(0, 0, width, height).data;
    const game = document.getElementById("canvas");
    const source = game.getContext("2d").getImageData(0, 0, game.width, game.height).data;
    // The game's pixels that each pixel of the screen covers along one axis, with their shares.
    const covers = (length, sourceLength) => Array.from({ length }, (_, i) => {
      const from = i * sourceLength / length, to = (i + 1) * sourceLength / length;
      const shares = [];
      for (let s = Math.floor(from); s < Math.min(Math.ceil(to), sourceLength); ++s) {
        const share = (Math.min(to, s + 1) - Math.max(from, s)) * length / sourceLength;
        if (share > 1e-9) shares.push([s, share]);
      }
      return shares;
    });
    const across = covers(width, game.width), down = covers(height, game.height);
    let largest = 0;
    for (let y = Math.ceil(20 * height / game.height); y < Math.floor(340 * height / game.height); ++y) {
      for (let x = 0; x < width; ++x) {
        for (let c = 0; c < 3; ++c) {
          let exact = 0;
          for (const [sy, wy] of down[y]) {
            for (const [sx, wx] of across[x]) exact += wy * wx * source[(sy * game.width + sx) * 4 + c];
          }
          largest = Math.max(largest, Math.abs(exact - shown[(y * width + x) * 4 + c]));
        }
      }
    }
    return largest;
  }, shot.toString("base64"));
}

describe("the page's layout on a desktop", () => {
  let browser, page;
  before(async () => {
    browser = await launch();
    ({ page } = await openGame(browser, await browser.newContext({ viewport: { width: 1280, height: 900 } })));
    await page.click("#start-button");
  });
  after(() => browser.close());

  it("shows the playfield at least 1.8 times beside the keys at 1280 × 900, and crisp", async () => {
    const field = await playfieldBox(page);
    assert.ok(field.height >= 1.8 * 478 && field.width >= 1.8 * 392, JSON.stringify(field));
    const keys = await page.evaluate(() => document.getElementById("keys").getBoundingClientRect().x);
    assert.ok(keys >= field.x + field.width, "the keys beside the playfield");
    const difference = await differenceFromExact(page);
    console.log(`# 1280 x 900: ${field.width} x ${field.height}, ${difference.toFixed(1)} from exact`);
    assert.ok(difference <= 32, `${difference} from the exact picture`);
  });

  it("shows a whole enlargement pixel for pixel", async () => {
    await page.click("#full-screen");
    await page.waitForFunction(() => document.fullscreenElement?.id === "stage", null, { timeout: 5000 });
    await page.setViewportSize({ width: 1176, height: 1434 });
    await laidOut(page, [1176, 1434]);
    assert.equal(await page.isVisible("#picture"), false, "the canvas itself is shown");
    assert.ok(await differenceFromExact(page) <= 2);
  });
});

// Touched screens of three shapes: the touch buttons stand under the playfield of one held
// upright, beside that of one held sideways, and over that of one about as wide as the
// playfield and as tall, translucent.
describe("the touch buttons on screens of every shape", () => {
  const cases = [
    { name: "a phone held upright", viewport: { width: 393, height: 851 }, where: "under" },
    { name: "a phone held sideways", viewport: { width: 851, height: 393 }, where: "beside" },
    { name: "a screen as tall as the playfield and as wide", viewport: { width: 420, height: 560 },
      where: "over" },
  ];
  let browser;
  before(async () => {
    browser = await launch();
  });
  after(() => browser.close());

  for (const { name, viewport, where } of cases) {
    it(`puts them ${where} the playfield on ${name}`, async () => {
      const context = await browser.newContext({ viewport, isMobile: true, hasTouch: true });
      const { page } = await openGame(browser, context);
      await page.tap("#stage");
      await until(() => page.isVisible("#touch-controls"), (shown) => shown, "the touch controls");
      const field = await playfieldBox(page);
      const placed = await page.evaluate(() => ["touch-bomb", "touch-pause", "touch-rapid"].map((id) => {
        const button = document.getElementById(id);
        const box = button.getBoundingClientRect();
        return { x: box.x, y: box.y, right: box.right, bottom: box.bottom,
                 opacity: Number(getComputedStyle(button).opacity) };
      }));
      for (const button of placed) {
        const inside = button.x < field.x + field.width && button.right > field.x &&
                       button.y < field.y + field.height && button.bottom > field.y;
        assert.equal(inside, where === "over", JSON.stringify({ button, field }));
        assert.equal(button.opacity < 1, where === "over", "translucent over the playfield only");
        if (where === "under") assert.ok(button.y >= field.y + field.height);
      }
      await context.close();
    });
  }
});
