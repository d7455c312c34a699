// The touch controls: they appear on the first touch and go once a key or a gamepad is
// used. One finger steers anywhere on the stage (the ship follows its movement, a drag of so
// many of the page's pixels toward as many of the playfield's) and fires while it is down;
// a tap is a click on the game (it resumes a pause) or closes the screen that is open. A
// second finger holds the bomb or the pause button; Rapid fire fires by taps, which does
// not slow the ship as held fire does. The game reads all of it as input states, as it
// reads the keys, so a game played by touch records and plays back like any other. No
// touch on the stage reaches the browser (no scroll, zoom or menu) nor SDL.
"use strict";

const Touch = (() => {
  // A finger that moved no further than this is a tap.
  const TAP_PIXELS = 12;
  const RAPID_KEY = "zephyrion/touch-rapid-fire";

  const stage = document.getElementById("stage");
  const controls = document.getElementById("touch-controls");
  const rapid = document.getElementById("touch-rapid");
  const held = { "touch-bomb": "_zephyrion_touch_bomb", "touch-pause": "_zephyrion_touch_pause" };
  const fingers = new Map();  // identifier: the button it holds, or the steering finger's track
  let onTouch = () => {};

  function game(hook, ...args) {
    if (window.Module?.calledRun) Module[hook](...args);
  }

  function storedRapid() {
    try {
      return localStorage.getItem(RAPID_KEY) === "1";
    } catch {
      return false;
    }
  }

  function setRapid(on) {
    rapid.setAttribute("aria-pressed", String(on));
    game("_zephyrion_touch_rapid_fire", on ? 1 : 0);
    try {
      localStorage.setItem(RAPID_KEY, on ? "1" : "0");
    } catch {
      // A browser that keeps nothing forgets it.
    }
  }

  function showControls(shown) {
    if (controls.hidden !== shown) return;
    controls.hidden = !shown;
    Layout.fit();
  }

  function steering() {
    for (const finger of fingers.values()) if (finger.track) return true;
    return false;
  }

  function fingerDown(touch) {
    const button = touch.target.closest?.("#touch-controls button");
    if (button === rapid) {
      setRapid(rapid.getAttribute("aria-pressed") !== "true");
      fingers.set(touch.identifier, {});
    } else if (button) {
      fingers.set(touch.identifier, { hook: held[button.id] });
      game(held[button.id], 1);
    } else if (!steering()) {
      fingers.set(touch.identifier, { track: { x: touch.clientX, y: touch.clientY, moved: 0 } });
      game("_zephyrion_touch_steer", 1);
    } else {
      fingers.set(touch.identifier, {});
    }
  }

  function fingerMoved(touch) {
    const track = fingers.get(touch.identifier)?.track;
    if (!track) return;
    const dx = touch.clientX - track.x, dy = touch.clientY - track.y;
    track.x = touch.clientX;
    track.y = touch.clientY;
    track.moved += Math.abs(dx) + Math.abs(dy);
    game("_zephyrion_touch_drag", dx, dy);
  }

  function fingerUp(touch, lifted) {
    const finger = fingers.get(touch.identifier);
    fingers.delete(touch.identifier);
    if (finger?.hook) game(finger.hook, 0);
    if (!finger?.track) return;
    game("_zephyrion_touch_steer", 0);
    if (lifted && finger.track.moved <= TAP_PIXELS) game("_zephyrion_touch_tap");
  }

  // The page's message and its button, and a notice (which a tap puts away), take touches
  // as the browser gives them; everything else on the stage is the game's.
  function handle(event) {
    if (event.target.closest?.("#message:not([hidden]), #notices li")) return;
    event.preventDefault();
    event.stopPropagation();
    if (event.type === "touchstart") {
      showControls(true);
      onTouch();
    }
    for (const touch of event.changedTouches) {
      if (event.type === "touchstart") fingerDown(touch);
      else if (event.type === "touchmove") fingerMoved(touch);
      else fingerUp(touch, event.type === "touchend");
    }
  }

  for (const type of ["touchstart", "touchmove", "touchend", "touchcancel"]) {
    stage.addEventListener(type, handle, { capture: true, passive: false });
  }
  // No long-press menu, no dragged picture.
  document.addEventListener("contextmenu", (event) => event.preventDefault());
  document.addEventListener("dragstart", (event) => event.preventDefault());
  window.addEventListener("keydown", () => showControls(false), true);

  // A gamepad's button or stick puts the touch controls away; looked at in every frame
  // while they are out.
  function watchGamepads() {
    if (controls.hidden) return;
    for (const pad of navigator.getGamepads?.() ?? []) {
      if (pad?.buttons.some((b) => b.pressed) || pad?.axes.some((a) => Math.abs(a) > 0.5)) {
        showControls(false);
      }
    }
  }

  rapid.setAttribute("aria-pressed", String(storedRapid()));
  return {
    // Runs on every touch that begins on the stage (the first one unlocks the sound).
    set onTouch(run) { onTouch = run; },
    // Once the game runs, it learns the fire mode kept from an earlier visit.
    started() { game("_zephyrion_touch_rapid_fire", storedRapid() ? 1 : 0); },
    watchGamepads,
  };
})();
