// The page's parts under node: its settings from its URL, printouts as they come off the printer,
// the console's scale, and what a screen reader is told.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { chooseScale, snapped } from '../../web/page/fit.js';
import { sheets } from '../../web/page/printouts.js';
import { changedText } from '../../web/page/screen_text.js';
import { readSettings } from '../../web/page/settings.js';

test('URL settings read as the command line reads its options', () => {
  const none = { tour: -1, paceMs: -1, mono: -1, date: -1, sound: -1, blankTicks: -1, blink: -1, look: -1 };
  const cases = [
    ['', none, []],
    ['tour=0&pace=1.5&mono=1&date=2000-02-29&sound=off&blank-ticks=0',
      { tour: 0, paceMs: 1500, mono: 1, date: 20000229, sound: 0, blankTicks: 0, blink: -1, look: -1 }, []],
    ['blink=off&look=vga', { ...none, blink: 0, look: 'vga' }, []],
    ['blink=on&look=plain', { ...none, blink: 1, look: 'plain' }, []],
    ['blink=0&look=ega', none, ["blink wants on or off, not '0'", "look wants vga or plain, not 'ega'"]],
    ['pace=.25&sound=on&blank-ticks=10920', { ...none, paceMs: 250, sound: 1, blankTicks: 10920 }, []],
    ['pace=0.0001', { ...none, paceMs: 1 }, []],
    ['pace=0', none, ["pace wants seconds, more than 0 and at most 3600, not '0'"]],
    ['pace=3601', none, ["pace wants seconds, more than 0 and at most 3600, not '3601'"]],
    ['pace=1e2', none, ["pace wants seconds, more than 0 and at most 3600, not '1e2'"]],
    ['date=1900-02-29', none, ["date wants a calendar date as YYYY-MM-DD, not '1900-02-29'"]],
    ['date=1992-1-5', none, ["date wants a calendar date as YYYY-MM-DD, not '1992-1-5'"]],
    ['tour=yes&sound=loud', none, ["tour wants 0 or 1, not 'yes'", "sound wants on or off, not 'loud'"]],
    ['blank-ticks=-1', none, ["blank-ticks wants a whole number of clock ticks, 0 or more, not '-1'"]],
    ['speed=2', none, ["unknown setting 'speed' (known: tour, pace, mono, date, sound, blank-ticks, blink, look)"]],
  ];
  for (const [query, values, problems] of cases)
    assert.deepEqual(readSettings(query), { values, problems }, query);
});

test('a printout comes off the printer sheet by sheet', () => {
  const glyphs = Array.from({ length: 256 }, (_, b) => String.fromCharCode(b));
  const bytes = (text) => Uint8Array.from(text, (c) => c.charCodeAt(0));
  const cases = [
    ['', [[]]],
    ['one\r\ntwo', [['one', 'two']]],
    // A line feed moves the paper only; the carriage return brings the head back.
    ['ab\ncd\r\nx', [['ab', '  cd', 'x']]],
    ['page 1\r\n\x0cpage 2\r\n\x0c', [['page 1'], ['page 2']]],
    ['\x0c\x0c', [[], []]],
    // Printing over a line: a space leaves what is there, a glyph replaces it.
    ['abc\r  X\r _', [['a_X']]],
    ['a\tb\x08c', [['a       c']]],
  ];
  for (const [text, expected] of cases) assert.deepEqual(sheets(bytes(text), glyphs), expected, JSON.stringify(text));
});

test('the console\'s scale: whole device pixels a font pixel, fractional only where it must be', () => {
  const cases = [
    // room (CSS pixels), device pixels per CSS pixel, options -> device pixels per font pixel
    [{ roomWidth: 1350, roomHeight: 680, dpr: 1 }, 1, true],
    [{ roomWidth: 1350, roomHeight: 680, dpr: 1.25 }, 2, true],
    [{ roomWidth: 1264, roomHeight: 620, dpr: 1.5 }, 2, true],
    [{ roomWidth: 1264, roomHeight: 620, dpr: 2 }, 2, true],
    [{ roomWidth: 1900, roomHeight: 980, dpr: 2 }, 4, true],
    [{ roomWidth: 1900, roomHeight: 980, dpr: 3 }, 7, true],
    [{ roomWidth: 1350, roomHeight: 680, dpr: 1, vga: true }, 1, true],
    // Too small for one device pixel a font pixel: fractional.
    [{ roomWidth: 374, roomHeight: 500, dpr: 1 }, 374 / 656, false],
    // A phone in portrait: the room's width, fractional, rather than a crisp third of it.
    [{ roomWidth: 374, roomHeight: 500, dpr: 3, coarse: true }, (374 / 656) * 3, false],
    // Smooth on request: the largest scale that fits.
    [{ roomWidth: 1350, roomHeight: 680, dpr: 1, smooth: true }, 680 / 416, false],
  ];
  for (const [room, devicePixels, crisp] of cases) {
    const s = chooseScale(room);
    const what = JSON.stringify(room);
    assert.ok(Math.abs(s.s * room.dpr - devicePixels) < 1e-9, `${what}: ${s.s * room.dpr}`);
    assert.equal(s.crisp, crisp, what);
    assert.ok(s.width <= room.roomWidth + 1e-9 && s.height <= room.roomHeight + 1e-9, what);
  }
  const vga = chooseScale({ roomWidth: 2000, roomHeight: 2000, dpr: 1, vga: true });
  assert.ok(Math.abs((vga.width - 16 * vga.s) / (vga.height - 16 * vga.s * vga.stretch) - 4 / 3) < 1e-9, 'VGA at 4:3');
  // Positions layout can hold exactly (a 64th of a CSS pixel) on whole device pixels.
  for (const [dpr, px, want] of [[1, 10.4, 10], [1.25, 158.4, 160], [1.5, 201, 202], [2, 10.3, 10.5], [3, 7.6, 8]])
    assert.equal(snapped(px, dpr), want, `${px} at ${dpr}`);
});

test('what a screen reader is told of a settled screen', () => {
  const glyphs = Array.from({ length: 256 }, (_, b) => (b >= 32 && b < 127 ? String.fromCharCode(b) : ' '));
  glyphs[0xc9] = '╔';
  glyphs[0xcd] = '═';
  glyphs[0xba] = '║';
  glyphs[0xb1] = '▒';
  glyphs[0xbb] = '╗';
  const screen = (rows, attr = 0x07) => {
    const cells = new Uint8Array(4000);
    for (let i = 0; i < 2000; ++i) [cells[i * 2], cells[i * 2 + 1]] = [32, attr];
    for (const [r, c, text, a = attr] of rows)
      [...text].forEach((ch, i) => {
        const at = (r * 80 + c + i) * 2;
        cells[at] = { '╔': 0xc9, '═': 0xcd, '║': 0xba, '▒': 0xb1, '╗': 0xbb }[ch] ?? ch.charCodeAt(0);
        cells[at + 1] = a;
      });
    return cells;
  };
  const menu = screen([[0, 0, 'MENU'], [2, 2, 'First item', 0x70], [3, 2, 'Second item'], [4, 2, 'Third item']]);
  assert.equal(changedText(null, menu, glyphs), 'MENU\nFirst item\nSecond item\nThird item');
  // A window opens: its text, without its frame and shadow.
  const box = screen([[0, 0, 'MENU'], [2, 2, 'First item', 0x70], [3, 2, 'Second item'], [4, 2, 'Third item'],
    [10, 30, '╔═══════╗'], [11, 30, '║ Help  ║▒'], [12, 30, '║ Esc   ║▒']]);
  assert.equal(changedText(menu, box, glyphs), 'Help\nEsc');
  // The highlight moves: the item it moved to.
  const moved = screen([[0, 0, 'MENU'], [2, 2, 'First item'], [3, 2, 'Second item', 0x70], [4, 2, 'Third item']]);
  assert.equal(changedText(menu, moved, glyphs), 'Second item');
  assert.equal(changedText(menu, menu, glyphs), '');
});
