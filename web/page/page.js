// The page around the game: loads it (through the service worker that keeps the page for
// offline visits, where the browser has one), shows the download's progress, unlocks sound
// on the first click, key or touch, offers full screen (held upright on a phone), hands
// each picture to the layout and the replays' folder to the browser's storage, and says
// what happened, with a way to load the game again, when it cannot run or could not start.
"use strict";

// The font the game draws its texts with (fonts/README.txt tells how to change it).
const FONT = "fonts/zephyrion-gothic.ttf";

const stage = document.getElementById("stage");
const canvas = document.getElementById("canvas");
const start = document.getElementById("start");
const message = document.getElementById("message");
const progress = document.getElementById("progress");

function say(text, action) {
  document.getElementById("message-text").textContent = text;
  message.querySelector("button")?.remove();
  if (action) {
    const button = document.createElement("button");
    button.type = "button";
    button.textContent = action.label;
    button.addEventListener("click", action.run);
    message.append(button);
  }
  message.hidden = false;
}

// "Downloading data... (1535308/5565750)", as emscripten's loader says it, in a bar.
function sayDownload(status) {
  const counts = status.match(/\((\d+)\/(\d+)\)/);
  if (!counts) {
    progress.hidden = true;
    say(status.replace(/\.\.\./, "…"));
    return;
  }
  const [loaded, total] = [Number(counts[1]), Number(counts[2])];
  const megabytes = (bytes) => (bytes / 1e6).toFixed(1);
  progress.hidden = false;
  progress.value = total > 0 ? loaded / total : 0;
  say(`Downloading the game… ${Math.floor(progress.value * 100)} % ` +
      `(${megabytes(loaded)} of ${megabytes(total)} MB)`);
}

// The side's keys stand open where the side stands beside the playfield.
document.getElementById("keys-box").open = matchMedia("(min-aspect-ratio: 1/1)").matches;

document.getElementById("full-screen").addEventListener("click", async (event) => {
  event.currentTarget.blur();
  if (document.fullscreenElement) {
    document.exitFullscreen();
    return;
  }
  try {
    await stage.requestFullscreen?.();
    // A phone plays held upright, where the browser lets a page say so.
    if (matchMedia("(pointer: coarse)").matches) await screen.orientation?.lock?.("portrait");
  } catch {
    // A browser that refuses either shows the page as it was.
  }
});

// The game keeps every key it sees from the browser (no scrolling on arrows and Space);
// the keys that belong to the browser go around it. The game binds no Ctrl or Cmd key.
function browserKey(event) {
  return ["F5", "F11", "F12"].includes(event.key) || event.ctrlKey || event.metaKey;
}
for (const type of ["keydown", "keyup"]) {
  window.addEventListener(type, (event) => {
    if (browserKey(event)) event.stopImmediatePropagation();
  }, true);
}

// Browsers let a page make sound only after a click, a key or a touch; the first one also
// takes the cover off the game.
function unlockSound() {
  start.hidden = true;
  Module.SDL2?.audioContext?.resume();
  window.removeEventListener("keydown", unlockSound, true);
}
start.addEventListener("click", unlockSound);

// Once the game has stopped or could not start, the page says so to the last, with a way
// to load it again: the download's progress and the end of the start-up leave that message
// as it is. The first failure is the cause; what follows comes from it.
let finished = false;
function finish(text) {
  if (finished) return;
  finished = true;
  start.hidden = true;
  progress.hidden = true;
  window.removeEventListener("keydown", unlockSound, true);
  say(text, { label: "Reload", run: () => location.reload() });
}

function stopped(what) {
  finish(`The game stopped: ${what}`);
}

// The game names on stderr what it could not load ("zephyrion: cannot load FILE: why");
// the page keeps the last such line, and says which of the files it serves the game's
// file came from.
let cannotLoad = "";
function fromThePage(reason) {
  if (reason.includes("/fonts/")) return `${reason} (from ${FONT})`;
  if (reason.includes("/Data/")) return `${reason} (from zephyrion.data)`;
  return reason;
}

let panelWasOpen = false;
var Module = {
  canvas,
  preRun: [() => {
    Module.FS.mkdir("/fonts");
    Module.FS.createPreloadedFile("/fonts", "game.ttf", FONT, true, false);
    Module.addRunDependency("replays");
    Replays.load().finally(() => Module.removeRunDependency("replays"));
  }],
  postRun: [() => {
    if (finished) return;
    message.hidden = true;
    progress.hidden = true;
    start.hidden = false;
    window.addEventListener("keydown", unlockSound, true);
    Touch.started();
    Replays.showList();
  }],
  setStatus: (text) => {
    if (text && !finished) sayDownload(text);
  },
  // The game's stderr goes to the console as warnings, as emscripten's own printErr has it.
  printErr: (line) => {
    console.warn(line);
    if (line.startsWith("zephyrion: cannot load ")) cannotLoad = line.slice("zephyrion: ".length);
  },
  onAbort: (what) => stopped(what),
  zephyrion: {
    // Why the game could not start, or "" when it has said so on stderr.
    gameFailed(why) {
      const reason = why || cannotLoad || "its files did not load";
      finish(`The game could not start: ${fromThePage(reason)}`);
    },
    // After every frame of the game: its picture is on the canvas.
    frameShown(panelOpen) {
      Layout.show();
      Touch.watchGamepads();
      // A screen of the game's that closes may have deleted a replay.
      if (panelWasOpen && !panelOpen) Replays.keep();
      panelWasOpen = panelOpen;
    },
    // A game has begun or ended; its replay is written once the tick is over.
    replaysChanged() {
      setTimeout(Replays.keep);
    },
  },
};
Touch.onTouch = () => {
  if (!start.hidden) unlockSound();
};

// Where the browser lets a page keep itself (served over https or from this machine), a
// service worker keeps every file of the page as it is fetched. On the first visit the game
// waits for the worker to take the page over, so that its download is kept as it comes.
async function underServiceWorker() {
  const workers = navigator.serviceWorker;
  if (!workers) return;
  try {
    const registration = await workers.register("sw.js");
    const coming = registration.installing || registration.waiting;
    if (workers.controller || !coming) return;
    await new Promise((resolve) => {
      workers.addEventListener("controllerchange", resolve, { once: true });
      coming.addEventListener("statechange", () => {
        if (coming.state === "redundant") resolve();
      });
    });
  } catch {
    // Without the worker the page loads from the network, as any page does.
  }
}

if (typeof WebAssembly !== "object") {
  say("Zephyrion runs in WebAssembly, which this browser does not offer or has turned off. " +
      "A current Firefox, Chromium or Safari runs it.");
} else {
  window.addEventListener("error", (event) => stopped(event.message));
  underServiceWorker().then(() => {
    const script = document.createElement("script");
    script.src = "zephyrion.js";
    script.addEventListener("error", () => stopped("zephyrion.js could not be loaded"));
    document.body.append(script);
  });
}
