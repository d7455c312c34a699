// The page around the game: loads it, enlarges the playfield to the largest whole scale
// that fits, unlocks sound on the first click or key, offers full screen, and says what
// happened, with a way to load the game again, when it cannot run, could not start or has
// ended.
"use strict";

// The font the game draws its texts with (fonts/README.txt tells how to change it).
const FONT = "fonts/zephyrion-gothic.ttf";
const PLAYFIELD = { width: 392, height: 478 };

const stage = document.getElementById("stage");
const canvas = document.getElementById("canvas");
const start = document.getElementById("start");
const message = document.getElementById("message");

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

// The largest whole enlargement in the screen's own pixels, so that every pixel of the
// playfield covers the same number of them.
function fit() {
  const ratio = window.devicePixelRatio || 1;
  const scale = Math.max(1, Math.floor(Math.min(stage.clientWidth * ratio / PLAYFIELD.width,
                                                stage.clientHeight * ratio / PLAYFIELD.height)));
  canvas.style.width = `${PLAYFIELD.width * scale / ratio}px`;
  canvas.style.height = `${PLAYFIELD.height * scale / ratio}px`;
}
fit();
window.addEventListener("resize", fit);
document.addEventListener("fullscreenchange", fit);

document.getElementById("full-screen").addEventListener("click", (event) => {
  event.currentTarget.blur();
  if (document.fullscreenElement) document.exitFullscreen();
  else stage.requestFullscreen?.();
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

// Browsers let a page make sound only after a click or a key; the first one also takes
// the cover off the game.
function unlockSound() {
  start.hidden = true;
  Module.SDL2?.audioContext?.resume();
  window.removeEventListener("keydown", unlockSound, true);
}
start.addEventListener("click", unlockSound);

// Once the game has stopped, could not start or has ended, the page says so to the last,
// with a way to load it again: the download's progress and the end of the start-up leave
// that message as it is. The first failure is the cause; what follows comes from it.
let finished = false;
function finish(text, label) {
  if (finished) return;
  finished = true;
  start.hidden = true;
  window.removeEventListener("keydown", unlockSound, true);
  say(text, { label, run: () => location.reload() });
}

function stopped(what) {
  finish(`The game stopped: ${what}`, "Reload");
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

var Module = {
  canvas,
  preRun: [() => {
    Module.FS.mkdir("/fonts");
    Module.FS.createPreloadedFile("/fonts", "game.ttf", FONT, true, false);
  }],
  postRun: [() => {
    if (finished) return;
    message.hidden = true;
    start.hidden = false;
    window.addEventListener("keydown", unlockSound, true);
  }],
  setStatus: (text) => {
    if (text && !finished) say(text.replace(/\.\.\./, "…"));
  },
  // The game's stderr goes to the console as warnings, as emscripten's own printErr has it.
  printErr: (line) => {
    console.warn(line);
    if (line.startsWith("zephyrion: cannot load ")) cannotLoad = line.slice("zephyrion: ".length);
  },
  onAbort: (what) => stopped(what),
  zephyrion: {
    gameEnded() {
      finish("The game has ended.", "Play again");
    },
    // Why the game could not start, or "" when it has said so on stderr.
    gameFailed(why) {
      const reason = why || cannotLoad || "its files did not load";
      finish(`The game could not start: ${fromThePage(reason)}`, "Reload");
    },
  },
};

if (typeof WebAssembly !== "object") {
  say("Zephyrion runs in WebAssembly, which this browser does not offer or has turned off. " +
      "A current Firefox, Chromium or Safari runs it.");
} else {
  window.addEventListener("error", (event) => stopped(event.message));
  const script = document.createElement("script");
  script.src = "zephyrion.js";
  script.addEventListener("error", () => stopped("zephyrion.js could not be loaded"));
  document.body.append(script);
}
