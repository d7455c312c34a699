// Where the playfield and the touch controls go. The playfield takes the largest size that
// fits the stage, in the screen's own pixels: at a whole enlargement the canvas itself is
// shown, every pixel of the game a square of the screen's; between two, the picture is
// enlarged by the next whole factor and then smoothly reduced to fit, so that no pixel of
// the game is wider than another. Within a hundredth of a whole enlargement, that one is
// kept. The touch buttons go beside the playfield where the screen leaves room (a phone held
// upright has the playfield at the top and the buttons under it, by the thumb), and lie
// translucent over it where it does not.
"use strict";

const Layout = (() => {
  const PLAYFIELD = { width: 392, height: 478 };
  // The room a touch button needs, in the page's pixels.
  const BUTTON = { least: 56, most: 96 };

  const stage = document.getElementById("stage");
  const canvas = document.getElementById("canvas");
  const picture = document.getElementById("picture");
  const controls = document.getElementById("touch-controls");
  const enlarged = document.createElement("canvas");
  let smooth = false;

  function place(element, left, top, width, height) {
    Object.assign(element.style, {
      left: `${left}px`, top: `${top}px`, width: `${width}px`, height: `${height}px`,
    });
  }

  // The playfield's size in the screen's pixels, and whether it is a whole enlargement.
  function sizeIn(width, height) {
    const fits = Math.min(width / PLAYFIELD.width, height / PLAYFIELD.height);
    const whole = Math.floor(fits);
    if (whole >= 1 && whole / fits >= 0.99) {
      return { width: PLAYFIELD.width * whole, height: PLAYFIELD.height * whole, whole };
    }
    return { width: Math.floor(PLAYFIELD.width * fits), height: Math.floor(PLAYFIELD.height * fits),
             whole: 0, factor: Math.max(1, Math.ceil(fits)) };
  }

  // The touch buttons around the playfield (in the page's pixels) within the stage.
  function placeButtons(field, stageWidth, stageHeight) {
    const size = Math.round(Math.min(BUTTON.most, Math.max(BUTTON.least,
                                                           Math.min(stageWidth, stageHeight) / 5)));
    const small = Math.round(size * 0.7);
    const gap = Math.round(size / 5);
    const below = stageHeight - field.bottom;
    const beside = Math.min(field.left, stageWidth - field.right);
    let area, over = false;
    if (below >= size + 2 * gap) {
      area = { left: 0, top: field.bottom, right: stageWidth, bottom: stageHeight };
    } else if (beside >= size + 2 * gap) {
      area = { left: 0, top: 0, right: stageWidth, bottom: stageHeight };
    } else {
      area = field;
      over = true;
    }
    controls.classList.toggle("over", over);
    const right = area.right - gap, bottom = area.bottom - gap;
    place(document.getElementById("touch-bomb"), right - size, bottom - size, size, size);
    place(document.getElementById("touch-rapid"), area.left + gap, bottom - small, small, small);
    place(document.getElementById("touch-pause"), right - small, area.top + gap, small, small);
  }

  function fit() {
    const ratio = window.devicePixelRatio || 1;
    const stageWidth = stage.clientWidth, stageHeight = stage.clientHeight;
    const touching = !controls.hidden;
    // Held upright with the touch controls out, the playfield leaves the thumb the room
    // under it.
    const size = sizeIn(stageWidth * ratio, stageHeight * ratio);
    const width = size.width / ratio, height = size.height / ratio;
    const left = Math.round((stageWidth - width) / 2 * ratio) / ratio;
    const upright = touching && stageHeight - height >= BUTTON.least * 1.4;
    const top = upright ? 0 : Math.round((stageHeight - height) / 2 * ratio) / ratio;
    place(canvas, left, top, width, height);
    smooth = size.whole === 0;
    canvas.classList.toggle("behind", smooth);
    picture.hidden = !smooth;
    if (smooth) {
      place(picture, left, top, width, height);
      picture.width = size.width;
      picture.height = size.height;
      enlarged.width = PLAYFIELD.width * size.factor;
      enlarged.height = PLAYFIELD.height * size.factor;
      show();
    }
    if (touching) {
      placeButtons({ left, top, right: left + width, bottom: top + height }, stageWidth, stageHeight);
    }
  }

  // Shows the canvas's picture, when the playfield is between two whole enlargements.
  function show() {
    if (!smooth) return;
    const big = enlarged.getContext("2d");
    big.imageSmoothingEnabled = false;
    big.drawImage(canvas, 0, 0, enlarged.width, enlarged.height);
    const shown = picture.getContext("2d");
    shown.imageSmoothingEnabled = true;
    shown.imageSmoothingQuality = "high";
    shown.drawImage(enlarged, 0, 0, picture.width, picture.height);
  }

  window.addEventListener("resize", fit);
  document.addEventListener("fullscreenchange", fit);
  // A screen moved to another display changes its pixel ratio without a resize.
  (function watchRatio() {
    matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`)
      .addEventListener("change", () => { fit(); watchRatio(); }, { once: true });
  })();
  fit();
  return { fit, show };
})();
