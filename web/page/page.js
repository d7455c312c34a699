// The page around the game: loads it, enlarges the playfield to the largest whole scale
// that fits, unlocks sound on the first click or key, offers full screen, and says what
// happened when the game cannot run or has ended.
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

function stopped(what) {
  start.hidden = true;
  say(`The game stopped: ${what}`, { label: "Reload", run: () => location.reload() });
}

var Module = {
  canvas,
  preRun: [() => {
    Module.FS.mkdir("/fonts");
    Module.FS.createPreloadedFile("/fonts", "game.ttf", FONT, true, false);
  }],
  postRun: [() => {
    message.hidden = true;
    if (!Module.zephyrion.ended) {
      start.hidden = false;
      window.addEventListener("keydown", unlockSound, true);
    }
  }],
  setStatus: (text) => {
    if (text) say(text.replace(/\.\.\./, "…"));
  },
  onAbort: (what) => stopped(what),
  zephyrion: {
    ended: false,
    gameEnded() {
      Module.zephyrion.ended = true;
      start.hidden = true;
      say("The game has ended.", { label: "Play again", run: () => location.reload() });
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
