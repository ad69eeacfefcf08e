// What changed between two settled screens, as text for a screen reader: the text inside the
// bounds of the cells whose glyph changed (a window that opened, a page that turned), or, where
// only colours changed (a menu's highlight moved), the cells now in the rarest of the new colours
// (the highlight). Frame, shadow and block glyphs are left out: a reader would name each one.

const COLS = 80;
const ROWS = 25;
// Box drawing, block elements and shades (U+2500-U+259F), and the small squares and triangles
// some frames use.
const DECORATION = /[\u2500-\u259f\u25a0-\u25ff]/g;

const textOf = (line) => line.replace(DECORATION, ' ').replace(/[\s\u00a0]+/g, ' ').trim();

// before: the cells of the screen announced last (or null), after: this one's; both 4000 bytes
// of glyph and attribute. glyphs: text by byte.
export function changedText(before, after, glyphs) {
  let top = ROWS;
  let bottom = -1;
  let left = COLS;
  let right = -1;
  const recoloured = [];
  for (let r = 0; r < ROWS; ++r)
    for (let c = 0; c < COLS; ++c) {
      const i = (r * COLS + c) * 2;
      if (before === null || before[i] !== after[i]) {
        top = Math.min(top, r);
        bottom = Math.max(bottom, r);
        left = Math.min(left, c);
        right = Math.max(right, c);
      } else if (before[i + 1] !== after[i + 1]) recoloured.push(r * COLS + c);
    }
  const lines = [];
  if (bottom >= 0) {
    for (let r = top; r <= bottom; ++r) {
      let line = '';
      for (let c = left; c <= right; ++c) line += glyphs[after[(r * COLS + c) * 2]];
      lines.push(textOf(line));
    }
  } else if (recoloured.length > 0) {
    const uses = new Map();
    for (let i = 1; i < after.length; i += 2) uses.set(after[i], (uses.get(after[i]) ?? 0) + 1);
    const attrOf = (cell) => after[cell * 2 + 1];
    const rarest = recoloured.reduce((a, b) => (uses.get(attrOf(b)) < uses.get(attrOf(a)) ? b : a));
    let line = '';
    let last = -2;
    for (const cell of recoloured) {
      if (attrOf(cell) !== attrOf(rarest)) continue;
      if (last >= 0 && Math.floor(cell / COLS) !== Math.floor(last / COLS)) {
        lines.push(textOf(line));
        line = '';
      } else if (cell !== last + 1) line += ' ';
      last = cell;
      line += glyphs[after[cell * 2]];
    }
    lines.push(textOf(line));
  }
  return lines.filter((l) => l !== '').join('\n');
}
