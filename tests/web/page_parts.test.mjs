// The page's settings from its URL, and printouts as they come off the printer, under node.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { sheets } from '../../web/page/printouts.js';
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
