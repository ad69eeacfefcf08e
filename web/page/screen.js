// The console drawn as a grid of real text: 25 rows of 80 cells in the console font, each run of
// cells of one look a <span> whose classes give its colours, so the text can be selected and
// read. Only the spans of a changed row whose class or text changed are touched, and nothing is
// measured: a key's redraw leaves layout to the browser's next frame. The cursor is a bar over
// scan lines 14 and 15 of its cell in the cell's own colour. One timer blinks everything, in
// phase: the cursor every 8 frames of the VGA's 70 Hz, blinking text every 16; with blinking off,
// both stay on. In the VGA look a second grid holds the line-drawing glyphs (C0-DF), shown one dot
// to the right through the ninth column of each cell only, as the VGA repeats their eighth.

const ROWS = 25;
const COLS = 80;
const FRAME_MS = 1000 / 70.086;
export const CURSOR_PHASE_MS = 8 * FRAME_MS;

// A monochrome monitor: a normal and an intense level of its phosphor, and black.
const MONO_LEVELS = { normal: '#22b547', intense: '#6dff8e' };

// The classes of a cell of each attribute: foreground, background, blink, underline. In
// monochrome as a monochrome display shows an attribute: nothing where there is no foreground
// (null), an underline for 01, reverse video for 70, intense with the bright bit, blinking with
// the blink bit; foreground and background are then 0 (black), 7 (normal) or 15 (intense).
function classesOf(attr, mono) {
  let fg = attr & 15;
  let bg = (attr >> 4) & 7;
  let underline = false;
  if (mono) {
    const b = attr & 0x77;
    if (b === 0) return null;
    fg = attr & 8 ? 15 : 7;
    bg = 0;
    if (b === 0x70) [fg, bg] = [bg, fg];
    underline = b === 0x01;
  }
  return `f${fg} b${bg}${attr & 0x80 ? ' k' : ''}${underline ? ' u' : ''}`;
}
const CLASSES = [false, true].map((mono) => Array.from({ length: 256 }, (_, a) => classesOf(a, mono)));
const BLANK = 'f0 b0';
// The background a blank glyph shows, by attribute; -1 where more than the background shows (a
// monochrome underline).
const BLANK_LOOK = [false, true].map((mono) =>
  Array.from({ length: 256 }, (_, a) => {
    const cls = classesOf(a, mono);
    if (cls === null) return 0;
    return cls.includes(' u') ? -1 : Number(/ b(\d+)/.exec(cls)[1]);
  }),
);
// Bytes whose glyph shows nothing but the background: 0x00, the space and 0xFF.
const INKLESS = new Set([0x00, 0x20, 0xff]);
// The ninth column's classes: the foreground alone, or null where it shows nothing.
const NINTH = CLASSES.map((classes) => classes.map((c) => (c === null ? null : c.replace(/ b\d+| u/g, ''))));
const repeatsEighth = (byte) => byte >= 0xc0 && byte <= 0xdf;

// The foreground colour of an attribute, for the cursor.
function foreground(attr, mono) {
  if (!mono) return attr & 15;
  if ((attr & 0x77) === 0x70) return 0;
  return attr & 8 ? 15 : 7;
}

// The cells as 32-bit words, or null where they do not start on a word boundary.
const words = (cells) =>
  cells.byteOffset % 4 === 0 ? new Uint32Array(cells.buffer, cells.byteOffset, cells.length / 4) : null;

function makeRows(root) {
  const rows = [];
  for (let r = 0; r < ROWS; ++r) {
    const row = document.createElement('div');
    row.className = 'row';
    root.appendChild(row);
    rows.push(row);
  }
  return rows;
}

export class Screen {
  // root: the screen's element; cursor: the cursor's; ninth: the ninth column's grid.
  constructor(root, cursor, ninth, { vga = false } = {}) {
    this.root = root;
    this.cursor = cursor;
    this.vga = vga;
    this.rows = makeRows(root);
    this.ninthRows = vga ? makeRows(ninth) : [];
    root.parentElement.classList.toggle('vga', vga);
    if (vga) root.parentElement.style.setProperty('--cell', '9px');
    // What each row's spans hold, and the spans and their text nodes.
    this.runs = this.rows.map(() => ({ classes: [], texts: [] }));
    this.ninthRuns = this.ninthRows.map(() => ({ classes: [], texts: [] }));
    this.spans = this.rows.map(() => []);
    this.ninthSpans = this.ninthRows.map(() => []);
    this.last = null; // the cells last drawn
    this.border = null;
    this.glyphs = [];
    this.glyphCodes = new Uint16Array(256);
    this.codes = new Uint16Array(COLS); // a row's glyph codes, reused
    this.mono = false;
    this.phase = 0; // cursor phases since the timer started
    this.timer = 0;
  }

  // Blinking on (the timer runs) or off (cursor and blinking text stay on).
  setBlinking(on) {
    clearInterval(this.timer);
    this.timer = on ? setInterval(() => this.blink(), CURSOR_PHASE_MS) : 0;
    this.phase = 0;
    this.root.parentElement.classList.remove('cursor-off', 'blink-off');
  }

  // The tables of the program: glyphs by byte, palette by colour.
  setTables(glyphs, palette) {
    this.glyphs = glyphs.map((g, b) => (b === 0 ? ' ' : g));
    // Every glyph is one UTF-16 code unit: a row's text is made from their codes at once.
    this.glyphCodes = Uint16Array.from(this.glyphs, (g) => g.charCodeAt(0));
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

  // One row's cells as runs of one look: their classes and their texts, each text a piece of the
  // row's text, made once.
  rowRuns(cells, r) {
    const classes = CLASSES[this.mono ? 1 : 0];
    const blankLook = BLANK_LOOK[this.mono ? 1 : 0];
    const codes = this.codes;
    const glyphCodes = this.glyphCodes;
    const runClasses = [];
    const starts = [];
    let runClass = null;
    let runBackground = -1;
    for (let c = 0, at = r * COLS * 2; c < COLS; ++c, at += 2) {
      const attr = cells[at + 1];
      let cls = classes[attr];
      if (cls === null) {
        cls = BLANK;
        codes[c] = 0x20;
      } else {
        codes[c] = glyphCodes[cells[at]];
      }
      // A glyph with no ink looks the same in any run of its background: fewer spans to lay out.
      if ((INKLESS.has(cells[at]) || cls === BLANK) && blankLook[attr] === runBackground && runBackground >= 0)
        continue;
      if (cls !== runClass) {
        runClasses.push(cls);
        starts.push(c);
        runClass = cls;
        runBackground = blankLook[attr];
      }
    }
    const text = String.fromCharCode.apply(null, codes);
    const runTexts = starts.map((start, i) => text.slice(start, i + 1 < starts.length ? starts[i + 1] : COLS));
    return { classes: runClasses, texts: runTexts };
  }

  // One row of the ninth column's grid: the line-drawing glyphs in their foreground, blanks
  // elsewhere.
  ninthRowRuns(cells, r) {
    const classes = NINTH[this.mono ? 1 : 0];
    const runClasses = [];
    const runTexts = [];
    for (let at = r * COLS * 2, end = at + COLS * 2; at < end; at += 2) {
      const cls = repeatsEighth(cells[at]) ? classes[cells[at + 1]] ?? '' : '';
      const glyph = cls === '' ? ' ' : this.glyphs[cells[at]];
      if (runClasses.length > 0 && runClasses[runClasses.length - 1] === cls) runTexts[runTexts.length - 1] += glyph;
      else {
        runClasses.push(cls);
        runTexts.push(glyph);
      }
    }
    return { classes: runClasses, texts: runTexts };
  }

  // Brings a row's spans to the runs, changing only the classes and texts that differ; the spans
  // are kept here, so nothing is looked up in the document.
  updateRow(rows, allRuns, allSpans, r, runs) {
    const row = rows[r];
    const old = allRuns[r];
    const spans = allSpans[r];
    const n = runs.classes.length;
    for (let i = 0; i < n; ++i) {
      if (i < spans.length) {
        const span = spans[i];
        if (old.classes[i] !== runs.classes[i]) span.element.className = runs.classes[i];
        if (old.texts[i] !== runs.texts[i]) span.text.data = runs.texts[i];
      } else {
        const element = document.createElement('span');
        element.className = runs.classes[i];
        const text = document.createTextNode(runs.texts[i]);
        element.appendChild(text);
        row.appendChild(element);
        spans.push({ element, text });
      }
    }
    while (spans.length > n) spans.pop().element.remove();
    allRuns[r] = runs;
  }

  // Draws a frame: { cells, row, col, cursorShown, displayOn, border }; gives a copy of its cells.
  draw(frame) {
    const { cells } = frame;
    const last = this.last;
    // Rows compared four bytes at a time where the cells lie on a word boundary.
    const now = words(cells);
    const before = last && words(last);
    const step = now && before ? 4 : 1;
    const a = step === 4 ? now : cells;
    const b = step === 4 ? before : last;
    const rowLength = (COLS * 2) / step;
    for (let r = 0; r < ROWS; ++r) {
      if (last) {
        let same = true;
        for (let i = r * rowLength, end = i + rowLength; i < end; ++i)
          if (a[i] !== b[i]) {
            same = false;
            break;
          }
        if (same) continue;
      }
      this.updateRow(this.rows, this.runs, this.spans, r, this.rowRuns(cells, r));
      if (this.vga) this.updateRow(this.ninthRows, this.ninthRuns, this.ninthSpans, r, this.ninthRowRuns(cells, r));
    }
    this.last = cells.slice();
    // The border colour is inherited by every cell: set only when it changes, since a change
    // restyles the whole screen.
    const monitor = this.root.parentElement;
    monitor.classList.toggle('off', !frame.displayOn);
    const border = this.mono ? '#000' : `var(--c${frame.border})`;
    if (border !== this.border) {
      monitor.style.setProperty('--border', border);
      this.border = border;
    }
    const shown = frame.displayOn && frame.cursorShown && frame.row >= 1 && frame.row <= ROWS &&
      frame.col >= 1 && frame.col <= COLS;
    if (this.cursor.hidden === shown) this.cursor.hidden = !shown;
    if (shown) {
      const attr = cells[((frame.row - 1) * COLS + frame.col - 1) * 2 + 1];
      this.cursor.style.setProperty('--row', frame.row - 1);
      this.cursor.style.setProperty('--col', frame.col - 1);
      this.cursor.style.backgroundColor = `var(--c${foreground(attr, this.mono)})`;
    }
    return this.last;
  }
}
