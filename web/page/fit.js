// The console's scale in the room the window leaves it. Crisp by default: the largest whole
// number of device pixels per font pixel that fits, so that every font pixel is a solid block of
// device pixels whatever the display's scaling or the browser's zoom. Smooth on request, and on
// touch screens where the crisp scale would give away much of the room (a phone in portrait):
// the largest scale that fits, fractional. The VGA look is 9-dot cells, 720 x 400, stretched
// down to 4:3 (crisp across).

export const BORDER = 8; // font pixels of border on each side
const VGA_STRETCH = (720 / 400) * (3 / 4); // 1.35: the VGA's 400 lines shown as 4:3

// { s: CSS pixels per font pixel across, stretch: how much taller a pixel is shown, crisp,
//   width, height: the monitor's size in CSS pixels }.
export function chooseScale({ roomWidth, roomHeight, dpr, vga = false, smooth = false, coarse = false }) {
  const stretch = vga ? VGA_STRETCH : 1;
  const across = 80 * (vga ? 9 : 8) + 2 * BORDER;
  const down = (400 + 2 * BORDER) * stretch;
  const fitted = Math.max(0.05, Math.min(roomWidth / across, roomHeight / down));
  // A little slack, so that rounding of the room's size does not lose a whole step.
  const devicePixels = Math.floor(fitted * dpr + 1e-6);
  const crisp = !smooth && devicePixels >= 1 && !(coarse && fitted * dpr > 1.25 * devicePixels);
  const s = crisp ? devicePixels / dpr : fitted;
  return { s, stretch, crisp, width: across * s, height: down * s };
}

// A CSS length moved to the nearest whole device pixel that layout can place exactly (it places
// boxes to a 64th of a CSS pixel: at 1.25 device pixels per CSS pixel, every 4 CSS pixels).
export function snapped(px, dpr) {
  let step = 1;
  for (let units = 1; units <= 64 * 8; ++units) {
    const d = (units / 64) * dpr;
    if (Math.abs(d - Math.round(d)) < 1e-9) {
      step = units / 64;
      break;
    }
  }
  return Math.round(px / step) * step;
}
