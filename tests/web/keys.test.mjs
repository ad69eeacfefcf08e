// The page's key table under node: browser key events to PC keystrokes. The BIOS words come from
// the program at run time; here each key name's four words are made up and distinct
// (name number * 4 + level, or 0 where a test says the PC has no keystroke), so a result names
// the key and the level (plain, Shift, Ctrl, Alt) that was looked up.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { ALT, CTRL, SHIFT, bytesOfGlyphs, pcKeyOf, pcKeyOfCharacter, pcKeyOfName } from '../../web/page/keys.js';
import { BAR_KEYS } from '../../web/page/key_bar.js';

const NAMES = [
  ...'ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890', '`', '-', '=', '[', ']', '\\', ';', "'", ',', '.', '/',
  'Space', 'Enter', 'Esc', 'Tab', 'Backspace', 'Ins', 'Del', 'Home', 'End', 'PgUp', 'PgDn', 'Up',
  'Down', 'Left', 'Right', 'KpIns', 'KpDel', 'KpHome', 'KpEnd', 'KpPgUp', 'KpPgDn', 'KpUp',
  'KpDown', 'KpLeft', 'KpRight', 'KpBegin', 'Kp0', 'Kp1', 'Kp2', 'Kp3', 'Kp4', 'Kp5', 'Kp6',
  'Kp7', 'Kp8', 'Kp9', 'Kp.', 'Kp*', 'Kp-', 'Kp+', 'Kp/', 'KpEnter',
  ...Array.from({ length: 12 }, (_, i) => `F${i + 1}`), 'PrtSc',
];
const LEVELS = ['plain', 'Shift', 'Ctrl', 'Alt'];
const KEYS = Object.fromEntries(NAMES.map((n, i) => [n, [0, 1, 2, 3].map((l) => 1000 + i * 4 + l)]));
KEYS['1'][2] = 0; // Ctrl-1: no keystroke on a PC
KEYS.PrtSc = [0, 0, KEYS.PrtSc[2], 0];
const glyphs = Array.from({ length: 256 }, (_, b) => (b < 128 ? String.fromCharCode(b) : '?'));
glyphs[0x82] = 'é';
glyphs[0xff] = '\u00a0';
const BYTES = bytesOfGlyphs(glyphs);

// What the result says, in words: "Ctrl Enter +Ctrl", "byte 130", "break" or "none".
function described(result) {
  if (result === null) return 'none';
  if (result.brk) return 'break';
  if (result.word < 1000) return `byte ${result.word}`;
  const i = result.word - 1000;
  const held = [[SHIFT, '+Shift'], [CTRL, '+Ctrl'], [ALT, '+Alt']]
    .filter(([bit]) => result.shift & bit).map(([, n]) => n).join('');
  return `${LEVELS[i % 4]} ${NAMES[Math.floor(i / 4)]}${held}`;
}

function event({ code, key = '', ctrl = false, shift = false, alt = false, meta = false, numLock = true, altGraph = false }) {
  return {
    code, key, ctrlKey: ctrl, shiftKey: shift, altKey: alt, metaKey: meta, isComposing: false,
    getModifierState: (m) => (m === 'NumLock' ? numLock : m === 'AltGraph' ? altGraph : false),
  };
}

test('key events become the PC keystrokes of the key table', () => {
  const cases = [
    [{ code: 'Enter', key: 'Enter' }, 'plain Enter'],
    [{ code: 'Enter', key: 'Enter', ctrl: true }, 'Ctrl Enter+Ctrl'],
    [{ code: 'Enter', key: 'Enter', shift: true }, 'Shift Enter+Shift'],
    [{ code: 'NumpadEnter', key: 'Enter', ctrl: true }, 'Ctrl KpEnter+Ctrl'],
    [{ code: 'Escape', key: 'Escape', ctrl: true }, 'Ctrl Esc+Ctrl'],
    [{ code: 'Escape', key: 'Escape', shift: true }, 'Shift Esc+Shift'],
    [{ code: 'Tab', key: 'Tab', shift: true }, 'Shift Tab+Shift'],
    [{ code: 'ArrowUp', key: 'ArrowUp' }, 'plain Up'],
    [{ code: 'Home', key: 'Home', ctrl: true }, 'Ctrl Home+Ctrl'],
    [{ code: 'F10', key: 'F10' }, 'plain F10'],
    [{ code: 'F1', key: 'F1', shift: true }, 'Shift F1+Shift'],
    [{ code: 'F1', key: 'F1', ctrl: true, shift: true }, 'Ctrl F1+Shift+Ctrl'],
    [{ code: 'F12', key: 'F12', alt: true, ctrl: true }, 'Alt F12+Ctrl+Alt'],
    [{ code: 'Space', key: ' ', ctrl: true }, 'Ctrl Space+Ctrl'],
    [{ code: 'PrintScreen', key: 'PrintScreen', ctrl: true }, 'Ctrl PrtSc+Ctrl'],
    [{ code: 'PrintScreen', key: 'PrintScreen' }, 'none'],
    // The keypad follows NumLock; Shift turns it over on the PC's side.
    [{ code: 'Numpad7', key: '7' }, 'plain Kp7'],
    [{ code: 'Numpad7', key: 'Home', numLock: false }, 'plain KpHome'],
    [{ code: 'Numpad7', key: 'Home', shift: true }, 'Shift Kp7+Shift'],
    [{ code: 'Numpad5', key: 'Clear', numLock: false }, 'plain KpBegin'],
    [{ code: 'NumpadDecimal', key: 'Delete', numLock: false, ctrl: true, alt: true }, 'Alt KpDel+Ctrl+Alt'],
    [{ code: 'NumpadAdd', key: '+', shift: true }, 'Shift Kp++Shift'],
    // Characters as the layout types them; chords by the US key.
    [{ code: 'KeyA', key: 'a' }, 'plain A'],
    [{ code: 'KeyA', key: 'A', shift: true }, 'Shift A+Shift'],
    [{ code: 'Digit1', key: '!', shift: true }, 'Shift 1+Shift'],
    [{ code: 'KeyY', key: 'z' }, 'plain Z'],
    [{ code: 'Digit2', key: 'é' }, 'byte 130'],
    [{ code: 'KeyE', key: '€', altGraph: true, ctrl: true, alt: true }, 'none'],
    [{ code: 'KeyQ', key: '@', altGraph: true, ctrl: true, alt: true }, 'Shift 2+Shift'],
    [{ code: 'KeyX', key: 'x', alt: true }, 'Alt X+Alt'],
    [{ code: 'KeyY', key: 'z', ctrl: true }, 'Ctrl Z+Ctrl'],
    [{ code: 'Digit1', key: '1', ctrl: true }, 'none'],
    [{ code: 'BracketLeft', key: '[', ctrl: true }, 'Ctrl [+Ctrl'],
    [{ code: 'Minus', key: '-', alt: true }, 'Alt -+Alt'],
    // The stand-in chords.
    [{ code: 'KeyJ', key: 'j', ctrl: true }, 'Ctrl Enter+Ctrl'],
    [{ code: 'BracketRight', key: ']', ctrl: true }, 'Ctrl Esc+Ctrl'],
    [{ code: 'Backslash', key: '\\', ctrl: true }, 'Shift Esc+Shift'],
    [{ code: 'KeyC', key: 'c', ctrl: true }, 'break'],
    [{ code: 'KeyJ', key: 'j', ctrl: true, alt: true }, 'Alt J+Ctrl+Alt'],
    [{ code: 'Pause', key: 'Cancel', ctrl: true }, 'break'],
    [{ code: 'ScrollLock', key: 'ScrollLock', ctrl: true }, 'break'],
    // What the PC keyboard does not have stays the browser's.
    [{ code: 'Pause', key: 'Pause' }, 'none'],
    [{ code: 'ShiftLeft', key: 'Shift', shift: true }, 'none'],
    [{ code: 'KeyW', key: 'w', meta: true }, 'none'],
    [{ code: 'AudioVolumeUp', key: 'AudioVolumeUp' }, 'none'],
  ];
  for (const [e, expected] of cases)
    assert.equal(described(pcKeyOf(event(e), KEYS, BYTES)), expected, JSON.stringify(e));
});

test('a character has the first byte whose glyph it is', () => {
  const g = [' ', '☺', ...Array(30).fill('x'), ' '];
  const bytes = bytesOfGlyphs(g);
  assert.equal(bytes.get(' '), 32, 'byte 0 is drawn as a space but is not typed as one');
  assert.equal(bytes.get('x'), 2);
  assert.equal(bytes.get('☺'), 1);
});

test('the on-screen keys and the letters field type as the physical keys', () => {
  const names = [
    ['Enter', 'plain Enter'], ['Shift-Tab', 'Shift Tab+Shift'], ['Ctrl-Enter', 'Ctrl Enter+Ctrl'],
    ['Ctrl-Esc', 'Ctrl Esc+Ctrl'], ['Shift-Esc', 'Shift Esc+Shift'], ['Ctrl-Break', 'break'],
    ['F10', 'plain F10'], ['Down', 'plain Down'], ['Alt-X', 'Alt X+Alt'],
    ['Shift-Break', 'none'], ['Hyper-Enter', 'none'], ['Menu', 'none'],
  ];
  for (const [name, expected] of names) assert.equal(described(pcKeyOfName(name, KEYS)), expected, name);
  for (const name of BAR_KEYS) assert.notEqual(described(pcKeyOfName(name, KEYS)), 'none', `${name} on the bar`);
  const characters = [['d', 'plain D'], ['D', 'Shift D+Shift'], ['?', 'Shift /+Shift'], [' ', 'plain Space'], ['é', 'byte 130'], ['€', 'none']];
  for (const [ch, expected] of characters) assert.equal(described(pcKeyOfCharacter(ch, KEYS, BYTES)), expected, ch);
});
