// The screen dump of a frame, as the native program writes it (its 54 lines: glyphs, "--",
// attributes in hex, cursor, border, display), made only when asked for: building it at every
// frame would cost more than drawing the frame. The browser tests compare it, screen by screen,
// with the native program's own.
export function screenDump(frame, glyphs) {
  const { cells } = frame;
  let text = '';
  for (let r = 0; r < 25; ++r) {
    for (let c = 0; c < 80; ++c) text += glyphs[cells[(r * 80 + c) * 2]];
    text += '\n';
  }
  text += '--\n';
  for (let r = 0; r < 25; ++r) {
    for (let c = 0; c < 80; ++c)
      text += cells[(r * 80 + c) * 2 + 1].toString(16).toUpperCase().padStart(2, '0');
    text += '\n';
  }
  return (
    text +
    `cursor ${frame.row} ${frame.col} ${frame.cursorShown ? 'normal' : 'hidden'}\n` +
    `border ${frame.border}\ndisplay ${frame.displayOn ? 'on' : 'off'}\n`
  );
}
