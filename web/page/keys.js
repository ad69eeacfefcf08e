// Browser key events to PC keystrokes. KeyboardEvent.code names the physical key and the
// modifier state says what is held; the PC's key table (the program's own, handed over at
// start as `keys`: for each key name the BIOS word plain, with Shift, with Ctrl, with Alt)
// gives the keystroke. Characters typed without Ctrl or Alt follow the user's layout
// (KeyboardEvent.key): a character of the US layout is typed on its key, any other character of
// code page 437 as an Alt-keypad entry. Where a chord stands in for a key that desktops keep or
// terminals cannot send, it works here too: Ctrl-J is Ctrl-Enter, Ctrl-] Ctrl-Esc, Ctrl-\
// Shift-Esc, and Ctrl-C (like Ctrl-Pause and Ctrl-ScrollLock) Ctrl-Break.

export const SHIFT = 0x02; // the BIOS's left-Shift bit
export const CTRL = 0x04;
export const ALT = 0x08;

const NAMED = {
  Escape: 'Esc', Enter: 'Enter', Tab: 'Tab', Backspace: 'Backspace', Space: 'Space',
  Insert: 'Ins', Delete: 'Del', Home: 'Home', End: 'End', PageUp: 'PgUp', PageDown: 'PgDn',
  ArrowUp: 'Up', ArrowDown: 'Down', ArrowLeft: 'Left', ArrowRight: 'Right',
  PrintScreen: 'PrtSc', NumpadMultiply: 'Kp*', NumpadSubtract: 'Kp-', NumpadAdd: 'Kp+',
  NumpadDivide: 'Kp/', NumpadEnter: 'KpEnter',
};
for (let n = 1; n <= 12; ++n) NAMED[`F${n}`] = `F${n}`;

// The keypad's keys with NumLock on, and off.
const KEYPAD = {
  Numpad0: ['Kp0', 'KpIns'], Numpad1: ['Kp1', 'KpEnd'], Numpad2: ['Kp2', 'KpDown'],
  Numpad3: ['Kp3', 'KpPgDn'], Numpad4: ['Kp4', 'KpLeft'], Numpad5: ['Kp5', 'KpBegin'],
  Numpad6: ['Kp6', 'KpRight'], Numpad7: ['Kp7', 'KpHome'], Numpad8: ['Kp8', 'KpUp'],
  Numpad9: ['Kp9', 'KpPgUp'], NumpadDecimal: ['Kp.', 'KpDel'],
};

// The keys that type characters, by their place on a US keyboard.
const CHARACTER_KEYS = {
  Backquote: '`', Minus: '-', Equal: '=', BracketLeft: '[', BracketRight: ']', Backslash: '\\',
  Semicolon: ';', Quote: "'", Comma: ',', Period: '.', Slash: '/',
};
for (let c = 65; c <= 90; ++c) CHARACTER_KEYS[`Key${String.fromCharCode(c)}`] = String.fromCharCode(c);
for (let d = 0; d <= 9; ++d) CHARACTER_KEYS[`Digit${d}`] = String(d);

// Each printable ASCII character: the US key that types it, and whether with Shift.
const US_SHIFTED = '~!@#$%^&*()_+{}|:"<>?';
const US_PLAIN = "`1234567890-=[]\\;',./";
function usKeyOf(ch) {
  if (ch === ' ') return { name: 'Space', shifted: false };
  if (/^[a-z]$/.test(ch)) return { name: ch.toUpperCase(), shifted: false };
  if (/^[A-Z]$/.test(ch)) return { name: ch, shifted: true };
  const plain = US_PLAIN.indexOf(ch);
  if (plain >= 0) return { name: ch, shifted: false };
  const shifted = US_SHIFTED.indexOf(ch);
  if (shifted >= 0) return { name: US_PLAIN[shifted], shifted: true };
  return null;
}

// The stand-in chords, typed with Ctrl alone (Shift may be held).
const STAND_INS = {
  J: { name: 'Enter', shift: CTRL },
  ']': { name: 'Esc', shift: CTRL },
  '\\': { name: 'Esc', shift: SHIFT },
};

function stroke(keys, name, shift) {
  const words = keys[name];
  if (!words) return null;
  const word = words[shift & ALT ? 3 : shift & CTRL ? 2 : shift & SHIFT ? 1 : 0];
  return word ? { word, shift } : null;
}

// What the PC keyboard makes of a key event: { word, shift } (a keystroke: the BIOS word and
// shift state), { brk: true } (Ctrl-Break), or null (not a PC key: the browser keeps it).
// `bytes` maps a character to its code page 437 byte.
export function pcKeyOf(event, keys, bytes) {
  if (event.metaKey || event.isComposing) return null;
  // AltGr types characters; some systems report it as Ctrl and Alt held together.
  const altGraph = event.getModifierState?.('AltGraph') ?? false;
  const ctrl = event.ctrlKey && !altGraph;
  const alt = event.altKey && !altGraph;
  const shift = (event.shiftKey ? SHIFT : 0) | (ctrl ? CTRL : 0) | (alt ? ALT : 0);
  const code = event.code;

  if (ctrl && (code === 'Pause' || code === 'ScrollLock' || event.key === 'Cancel')) return { brk: true };
  if (NAMED[code]) return stroke(keys, NAMED[code], shift);
  if (KEYPAD[code]) {
    const numLock = event.getModifierState?.('NumLock') ?? true;
    return stroke(keys, KEYPAD[code][numLock ? 0 : 1], shift);
  }
  if (!(code in CHARACTER_KEYS) && !(event.key?.length === 1 && code === '')) return null;

  // The key as the user's layout has it, where it is a US character; else its US place.
  const typed = event.key?.length === 1 ? event.key : null;
  const us = typed !== null ? usKeyOf(typed) : null;
  if (!ctrl && !alt) return typed !== null ? pcKeyOfCharacter(typed, keys, bytes) : null;
  const name = us && us.name !== 'Space' ? us.name : CHARACTER_KEYS[code];
  if (!name) return null;
  const held = shift | (us?.shifted ? SHIFT : 0);
  if (ctrl && !alt) {
    if (name === 'C') return { brk: true };
    const standIn = STAND_INS[name];
    if (standIn) return stroke(keys, standIn.name, standIn.shift);
  }
  return stroke(keys, name, held);
}

// A key as the key scripts name it ("Enter", "Shift-Tab", "Ctrl-Break", "F10"), typed as the
// physical key is: { word, shift }, { brk: true }, or null for a name the PC has no key for.
export function pcKeyOfName(name, keys) {
  const parts = name.length > 1 ? name.split('-') : [name];
  const key = parts.pop();
  const held = { Shift: SHIFT, Ctrl: CTRL, Alt: ALT };
  let shift = 0;
  for (const m of parts) {
    if (!held[m]) return null;
    shift |= held[m];
  }
  if (key === 'Break') return shift === CTRL ? { brk: true } : null;
  return stroke(keys, key, shift);
}

// A character typed as text (the on-screen keys' letter field): its US key, or else an Alt-keypad
// entry of its code page 437 byte (no scan code); null for a character the code page does not have.
export function pcKeyOfCharacter(ch, keys, bytes) {
  const us = usKeyOf(ch);
  if (us) return stroke(keys, us.name, us.shifted ? SHIFT : 0);
  const byte = bytes.get(ch);
  return byte ? { word: byte, shift: 0 } : null;
}

// Code page 437 bytes by character, from the glyph table (byte 0 and the space share a glyph).
export function bytesOfGlyphs(glyphs) {
  const bytes = new Map();
  glyphs.forEach((g, b) => {
    if (b > 0 && !bytes.has(g)) bytes.set(g, b);
  });
  return bytes;
}
