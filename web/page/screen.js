// The console drawn as a grid of real text: 25 rows of 80 cells in the console font, each run of
// cells of one look a <span> whose classes give its colours, so the text can be selected and
// read. A row is rebuilt only when one of its cells changed. The cursor is a bar over scan lines
// 14 and 15 of its cell in the cell's own colour. One timer blinks everything, in phase: the
// cursor every 8 frames of the VGA's 70 Hz, blinking text every 16.

const ROWS = 25;
const COLS = 80;
const FRAME_MS = 1000 / 70.086;
export const CURSOR_PHASE_MS = 8 * FRAME_MS;

// A monochrome monitor: a normal and an intense level of its phosphor, and black.
const MONO_LEVELS = { normal: '#22b547', intense: '#6dff8e' };

// The colour classes of one attribute: foreground, background, blink, underline.
function colourLook(attr) {
  return { fg: attr & 15, bg: (attr >> 4) & 7, blink: (attr & 0x80) !== 0, underline: false };
}

// As a monochrome display shows an attribute: nothing where there is no foreground, an
// underline for 01, reverse video for 70, intense with the bright bit, blinking with the blink
// bit. Foreground and background are 0 (black), 7 (normal) or 15 (intense).
function monoLook(attr) {
  const b = attr & 0x77;
  if (b === 0) return { fg: 0, bg: 0, blink: false, underline: false, blank: true };
  let fg = attr & 8 ? 15 : 7;
  let bg = 0;
  if (b === 0x70) [fg, bg] = [bg, fg];
  return { fg, bg, blink: (attr & 0x80) !== 0, underline: b === 0x01 };
}

function escaped(text) {
  return text.replace(/[&<>]/g, (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;' })[c]);
}

export class Screen {
  constructor(root, cursor) {
    this.root = root;
    this.cursor = cursor;
    this.rows = [];
    for (let r = 0; r < ROWS; ++r) {
      const row = document.createElement('div');
      row.className = 'row';
      root.appendChild(row);
      this.rows.push(row);
    }
    this.last = null; // the cells last drawn
    this.glyphs = [];
    this.mono = false;
    this.phase = 0; // cursor phases since the timer started
    setInterval(() => this.blink(), CURSOR_PHASE_MS);
  }

  // The tables of the program: glyphs by byte, palette by colour.
  setTables(glyphs, palette) {
    this.glyphs = glyphs.map((g, b) => escaped(b === 0 ? ' ' : g));
    const rules = palette.map((c, i) => `--c${i}:${c};`).join('');
    const style = document.createElement('style');
    style.textContent =
      `:root{${rules}}` +
      palette.map((_, i) => `.f${i}{color:var(--c${i})}.b${i}{background-color:var(--c${i})}`).join('') +
      `.mono{--c7:${MONO_LEVELS.normal};--c15:${MONO_LEVELS.intense}}`;
    document.head.appendChild(style);
  }

  setMonochrome(mono) {
    this.mono = mono;
    this.root.parentElement.classList.toggle('mono', mono);
    this.last = null;
  }

  blink() {
    ++this.phase;
    this.root.parentElement.classList.toggle('cursor-off', this.phase % 2 === 1);
    this.root.parentElement.classList.toggle('blink-off', this.phase % 4 >= 2);
  }

  // One row's cells as runs of spans.
  rowHtml(cells, r) {
    let html = '';
    let runClass = null;
    let run = '';
    for (let c = 0; c < COLS; ++c) {
      const at = (r * COLS + c) * 2;
      const attr = cells[at + 1];
      const look = this.mono ? monoLook(attr) : colourLook(attr);
      let cls = `f${look.fg} b${look.bg}`;
      if (look.blink) cls += ' k';
      if (look.underline) cls += ' u';
      const glyph = look.blank ? ' ' : this.glyphs[cells[at]];
      if (cls !== runClass) {
        if (runClass !== null) html += `<span class="${runClass}">${run}</span>`;
        runClass = cls;
        run = '';
      }
      run += glyph;
    }
    return html + `<span class="${runClass}">${run}</span>`;
  }

  // Draws a frame: { cells, row, col, cursorShown, displayOn, border }.
  draw(frame) {
    const { cells } = frame;
    const last = this.last;
    for (let r = 0; r < ROWS; ++r) {
      if (last) {
        let same = true;
        for (let i = r * COLS * 2, end = i + COLS * 2; i < end; ++i)
          if (cells[i] !== last[i]) {
            same = false;
            break;
          }
        if (same) continue;
      }
      this.rows[r].innerHTML = this.rowHtml(cells, r);
    }
    this.last = cells.slice();
    const monitor = this.root.parentElement;
    monitor.classList.toggle('off', !frame.displayOn);
    monitor.style.setProperty('--border', this.mono ? '#000' : `var(--c${frame.border})`);
    const shown = frame.displayOn && frame.cursorShown && frame.row >= 1 && frame.row <= ROWS &&
      frame.col >= 1 && frame.col <= COLS;
    this.cursor.hidden = !shown;
    if (shown) {
      const attr = cells[((frame.row - 1) * COLS + frame.col - 1) * 2 + 1];
      const look = this.mono ? monoLook(attr) : colourLook(attr);
      this.cursor.style.setProperty('--row', frame.row - 1);
      this.cursor.style.setProperty('--col', frame.col - 1);
      this.cursor.style.backgroundColor = `var(--c${look.fg})`;
    }
  }
}
