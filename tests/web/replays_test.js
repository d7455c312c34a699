// The replays in the page: each game played is kept in the browser's IndexedDB and listed
// on the next visit, with a download, under the score table; a replay file dropped on the page is watched in the
// game's viewer, checked against its checksums as on the desktop; a file that is cut,
// garbled, too large or no replay at all gets a notice and the game goes on; and a browser
// whose storage refuses the replays, or is full, says so once and plays on.
"use strict";

const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const { after, before, describe, it } = require("node:test");
const {
  launch, openGame, titleTicks, state, until, waitFor, hold, ticksPass, notices,
} = require("./page_driver.js");

const GOLDEN = process.env.ZEPHYRION_GOLDEN || "tests/golden";
const golden = fs.readFileSync(path.join(GOLDEN, "stage1.replay"));

// A short game: Space starts it, a few ticks pass, Esc leaves it (its box accepted).
async function playAGame(page) {
  await hold(page, "Space");
  await waitFor(page, (s) => s.playing && s.replay !== "");
  await ticksPass(page, 30);
  await hold(page, "Escape");
  await waitFor(page, (s) => !s.playing);
}

// The replays that the page lists.
function listed(page) {
  return page.evaluate(() => [...document.querySelectorAll("#replays li")].map((li) => li.dataset.replay));
}

// Drops a file (its name and bytes) on the page, as a file manager would.
async function drop(page, name, bytes) {
  const transfer = await page.evaluateHandle(({ name, base64 }) => {
    const transfer = new DataTransfer();
    const body = base64 === null ? new Uint8Array(65 * 1024 * 1024) :
      Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    transfer.items.add(new File([body], name));
    return transfer;
  }, { name, base64: bytes === null ? null : Buffer.from(bytes).toString("base64") });
  await page.dispatchEvent("#stage", "drop", { dataTransfer: transfer });
}

// Esc closes the replay viewer, which holds the game's ticks while it is open.
async function closeViewer(page) {
  await page.keyboard.press("Escape");
  await waitFor(page, (s) => !s.panel);
}

// The notices once there are `count` of them.
function noticesOnce(page, count) {
  return until(() => notices(page), (said) => said.length >= count, "the page's notices");
}

describe("the page's replays", () => {
  let browser, page, problems;
  before(async () => {
    browser = await launch();
    ({ page, problems } = await openGame(browser));
    page.on("dialog", (dialog) => dialog.accept());
    await page.click("#start-button");
  });
  after(() => browser.close());

  it("keeps each game played for the next visit, listed with a download of its file", async () => {
    await playAGame(page);
    const [kept] = await until(() => listed(page), (names) => names.length === 1, "the listed replays");
    assert.match(kept, /^\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d\.zreplay$/);
    await page.reload();
    await titleTicks(page);
    assert.deepEqual(await until(() => listed(page), (names) => names.length === 1, "the listed replays"),
                     [kept]);
    await page.click("#replays-box summary");
    const [download] = await Promise.all([
      page.waitForEvent("download"),
      page.click(`#replays li[data-replay="${kept}"] button:text("Download")`),
    ]);
    assert.equal(download.suggestedFilename(), kept);
    const bytes = fs.readFileSync(await download.path());
    assert.equal(bytes.subarray(0, 8).toString("latin1"), "ZREPLAY\0");
  });

  it("lists the best games above the replays, each watched from its own replay", async () => {
    const [kept] = await listed(page);
    const { highScore } = await state(page);
    const best = await page.evaluate(() => [...document.querySelectorAll("#scores li")].map((li) => li.textContent));
    assert.equal(best.length, 1, JSON.stringify(best));
    assert.match(best[0], new RegExp(`^${highScore.toLocaleString("en")}, stage 1, 0 ships lost, \\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\dWatch$`));
    assert.match(kept, /\.zreplay$/);
    await page.click("#scores li button:text('Watch')");
    await waitFor(page, (s) => s.panel);
    await closeViewer(page);
  });

  it("watches a dropped golden replay in the game's viewer, which its checksums hold to", async () => {
    const before = (await notices(page)).length;
    await drop(page, "stage1.replay", golden);
    const watching = await waitFor(page, (s) => s.panel);
    // The viewer plays on while the title's game holds still behind it.
    await ticksPass(page, 30, "frames");
    assert.equal(watching.playing, false, "the title's own game stays unplayed");
    assert.equal((await notices(page)).length, before, "no notice");
    await closeViewer(page);
  });

  // A replay of the same inputs with another seed leaves its recording at the first checksum.
  it("says where a dropped replay plays otherwise than it was recorded", async () => {
    const reseeded = Buffer.from(golden);
    reseeded.writeUInt32LE(reseeded.readUInt32LE(12) + 1, 12);
    const before = (await notices(page)).length;
    await drop(page, "reseeded.replay", reseeded);
    const said = await noticesOnce(page, before + 1);
    assert.match(said[before], /^reseeded\.replay plays otherwise here than where it was recorded: /);
    await closeViewer(page);
  });

  const unreadable = [
    ["a cut one", "cut.replay", golden.subarray(0, 20), /^cut\.replay cannot be watched: /],
    ["a garbled one", "garbled.replay",
     Buffer.concat([golden.subarray(0, 8), Buffer.from([7, 0, 0, 0]), golden.subarray(12)]),
     /^garbled\.replay cannot be watched: .*version/],
    ["no replay at all", "list.txt", Buffer.from("a shopping list\n"), /^list\.txt cannot be watched: /],
    // null: 65 MiB of zeros, made in the page.
    ["a too large one", "large.replay", null, /^large\.replay is too large for a replay/],
  ];
  for (const [what, name, bytes, says] of unreadable) {
    it(`says why ${what} cannot be watched, and the game goes on`, async () => {
      const before = (await notices(page)).length;
      await drop(page, name, bytes);
      const said = await noticesOnce(page, before + 1);
      assert.match(said[before], says);
      const now = await ticksPass(page, 10);
      assert.equal(now.panel, false);
    });
  }

  it("logs no error", () => {
    // The game writes each box it shows on stderr too: here the HIGHSCORE! box.
    assert.deepEqual(problems.filter((problem) => problem !== "zephyrion: HIGHSCORE!"), []);
  });
});

// A browser whose storage refuses the page's database, and one whose storage is full: either
// is said once, however many games are played, and the games go on.
describe("the page's replays where the browser keeps none", () => {
  const refusals = [
    ["refuses them", () => {
      IDBFactory.prototype.open = function () {
        const asked = {};
        setTimeout(() => {
          asked.error = new DOMException("The user denied permission", "SecurityError");
          asked.onerror?.();
        });
        return asked;
      };
    }, /refuses them: The user denied permission/],
    ["is full", () => {
      IDBObjectStore.prototype.put = function () {
        throw new DOMException("The quota has been exceeded", "QuotaExceededError");
      };
    }, /it is full/],
  ];
  for (const [what, refuse, says] of refusals) {
    it(`says once that the storage ${what}, and plays on`, async () => {
      const browser = await launch();
      try {
        const context = await browser.newContext();
        await context.addInitScript(refuse);
        const { page } = await openGame(browser, context);
        page.on("dialog", (dialog) => dialog.accept());
        await page.click("#start-button");
        await playAGame(page);
        await playAGame(page);
        const said = await noticesOnce(page, 1);
        assert.equal(said.length, 1, JSON.stringify(said));
        assert.match(said[0], says);
        // The games of this visit are still listed.
        await until(() => listed(page), (names) => names.length === 2, "the listed replays");
      } finally {
        await browser.close();
      }
    });
  }
});
