// Printouts as they come off a printer: a carriage return takes the head back to the left
// margin, a line feed moves the paper up a line, a form feed starts a new sheet, and every
// other byte prints a glyph of code page 437 where the head stands (a later glyph over an
// earlier one shows the later). Bytes below 32 print nothing.

// The sheets of a printout: an array of pages, each an array of lines of text.
export function sheets(bytes, glyphs) {
  const pages = [];
  let lines = [];
  let row = 0;
  let col = 0;
  const put = (ch) => {
    while (lines.length <= row) lines.push([]);
    const line = lines[row];
    while (line.length < col) line.push(' ');
    if (ch !== ' ' || line.length === col) line[col] = ch;
    ++col;
  };
  for (const b of bytes) {
    if (b === 0x0d) col = 0;
    else if (b === 0x0a) ++row;
    else if (b === 0x0c) {
      pages.push(lines);
      lines = [];
      row = 0;
    } else if (b === 0x08) col = Math.max(0, col - 1);
    else if (b === 0x09) col = (Math.floor(col / 8) + 1) * 8;
    else if (b >= 0x20) put(glyphs[b]);
  }
  if (lines.length > 0 || pages.length === 0) pages.push(lines);
  return pages.map((page) => page.map((line) => line.join('')));
}

// The printouts panel: each printout with its sheets and a button that saves its exact bytes.
export class PrintoutsPanel {
  constructor(panel, list) {
    this.panel = panel;
    this.list = list;
    this.all = []; // the bytes of every printout
  }

  add(bytes, glyphs) {
    this.all.push(bytes);
    const n = this.all.length;
    const item = document.createElement('li');
    const head = document.createElement('div');
    head.className = 'printout-head';
    const title = document.createElement('span');
    title.textContent = `Printout ${n}: ${bytes.length} bytes`;
    const save = document.createElement('a');
    save.textContent = 'Save';
    save.className = 'button';
    save.download = `printout-${n}.prn`;
    save.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    head.append(title, save);
    item.appendChild(head);
    for (const page of sheets(bytes, glyphs)) {
      const sheet = document.createElement('pre');
      sheet.className = 'sheet';
      sheet.textContent = page.join('\n');
      item.appendChild(sheet);
    }
    this.list.appendChild(item);
    this.panel.hidden = false;
    // The newest printout in view, in the panel only: the page itself stays where it is. (At the
    // next frame: its height is known only once laid out.)
    requestAnimationFrame(() => (this.panel.scrollTop = this.panel.scrollHeight));
  }

  // One string per printout, one character per byte.
  strings() {
    return this.all.map((bytes) => {
      let s = '';
      for (let i = 0; i < bytes.length; i += 8192)
        s += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
      return s;
    });
  }
}
