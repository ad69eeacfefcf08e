// The page as a user meets it in the browser: the keys that stand in for others, the tour that
// plays by itself until the first key, a printout saved byte for byte, blinking in phase,
// blanking, and the URL's settings; each compared with the native program where it has a say.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import {
  DATE, dump, keyPress, openPage, runNative, endSession, sleep, startSession, waitForWaits,
  waits,
} from './support.mjs';

let session;
let server;
let browser;
let work;
before(async () => {
  session = await startSession();
  ({ server, browser, work } = session);
});
after(() => endSession(session));


// The native program's screen after the key script, where it waits for the next key.
function nativeScreen(keys, options = ['--date', DATE]) {
  const file = join(work, 'screen.txt');
  const r = runNative(['--keys', keys, '--screen', file, ...options]);
  assert.equal(r.status, 3, `the native run should wait after "${keys}": ${r.stderr}`);
  return readFileSync(file, 'utf8');
}

// Presses each key once the program waits for it; gives the number of waits so far.
async function type(page, presses) {
  let n = await waits(page);
  for (const press of presses) {
    await page.keyboard.press(press);
    await waitForWaits(page, ++n);
  }
  return n;
}

const TO_DEALER = ['Enter', 'Enter', 'Enter', 'Home', 'Down', 'Down', 'Enter', 'Enter'];

describe('keys that terminals cannot send, and the chords that stand in for them', () => {
  const cases = [
    { key: 'Ctrl-Enter', before: ['Enter'], presses: ['Control+Enter', 'Control+j'] },
    { key: 'Ctrl-Esc', before: TO_DEALER, presses: ['Control+Escape', 'Control+]'] },
    { key: 'Shift-Esc', before: [], presses: ['Shift+Escape', 'Control+\\'] },
    { key: 'Ctrl-Break', before: [], presses: ['Control+c', 'Control+Pause', 'Control+ScrollLock'] },
  ];
  for (const c of cases) {
    test(`${c.key} (${c.presses.join(', ')})`, async () => {
      const expected = nativeScreen([...c.before, c.key].join(' '));
      for (const press of c.presses) {
        const page = await openPage(browser, server.url, `tour=0&date=${DATE}`);
        await type(page, c.before.map(keyPress));
        await type(page, [press]);
        assert.equal(await dump(page), expected, press);
        assert.deepEqual(page.errors, []);
        await page.close();
      }
    });
  }
});

test('the tour plays by itself, and the first key takes over where it is', async () => {
  const pace = 0.25;
  const page = await openPage(browser, server.url, `pace=${pace}&date=${DATE}`);
  await page.waitForFunction(() => window.skdemo.waits >= 5, null, { timeout: 10000 });
  assert.match(await page.locator('#status').textContent(), /tour is playing/);
  const typed = await waits(page);
  await page.keyboard.press('x');
  await sleep(6 * pace * 1000);
  const held = await waits(page);
  const screen = await dump(page);
  assert.ok(held <= typed + 1, 'the tour stops at the first key (one of its own may have raced it)');
  await sleep(6 * pace * 1000);
  assert.equal(await waits(page), held, 'the tour types no more');
  assert.equal(await dump(page), screen, 'the screen stays where the tour was');
  // The key that took over did nothing; the next one is the user's own.
  await type(page, ['Enter']);
  assert.notEqual(await dump(page), screen);
  assert.match(await page.locator('#status').textContent(), /^Yours now/);
  // The control starts the tour again from the beginning.
  await page.locator('#tour').click();
  await page.waitForFunction(() => window.skdemo.waits >= 3, null, { timeout: 10000 });
  assert.match(await page.locator('#status').textContent(), /tour is playing/);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('F1 prints to the panel, and its saved bytes are the native printout', async () => {
  const toPrintRoutines = Array(13).fill('Enter');
  const file = join(work, 'f1.prn');
  const r = runNative(['--keys', [...toPrintRoutines, 'F1'].join(' '), '--date', DATE, '--printer', file]);
  assert.equal(r.status, 3, r.stderr);
  const native = readFileSync(file);

  const page = await openPage(browser, server.url, `tour=0&date=${DATE}`);
  await type(page, [...toPrintRoutines, 'F1']);
  const strings = await page.evaluate(() => window.skdemo.printouts());
  assert.equal(strings.length, 1);
  assert.deepEqual(Buffer.from(strings[0], 'latin1'), native);
  const [download] = await Promise.all([page.waitForEvent('download'), page.locator('#printouts a.button').click()]);
  assert.deepEqual(readFileSync(await download.path()), native);
  // A sheet for each form feed, as the printer would give them.
  const feeds = native.filter((b) => b === 0x0c).length;
  assert.equal(await page.locator('#printouts .sheet').count(), feeds);
  assert.match(await page.locator('#printouts .sheet').first().textContent(), /Quick Print by Author/);
  await page.close();
});

// Which cells differ between two screenshots of the 80 x 25 cells (decoded in the browser).
async function differingCells(page, a, b) {
  return page.evaluate(async ([a64, b64]) => {
    const pixels = async (b64png) => {
      const bytes = Uint8Array.from(atob(b64png), (c) => c.charCodeAt(0));
      const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const ctx = canvas.getContext('2d');
      ctx.drawImage(bitmap, 0, 0);
      return ctx.getImageData(0, 0, bitmap.width, bitmap.height);
    };
    const [pa, pb] = [await pixels(a64), await pixels(b64)];
    const cw = pa.width / 80;
    const ch = pa.height / 25;
    const cells = new Set();
    for (let y = 0; y < pa.height; ++y)
      for (let x = 0; x < pa.width; ++x) {
        const i = (y * pa.width + x) * 4;
        if (pa.data[i] !== pb.data[i] || pa.data[i + 1] !== pb.data[i + 1] || pa.data[i + 2] !== pb.data[i + 2])
          cells.add(Math.floor(y / ch) * 80 + Math.floor(x / cw));
      }
    return [...cells].sort((p, q) => p - q);
  }, [a.toString('base64'), b.toString('base64')]);
}

// A screenshot of the cells in the given blink phase, the cursor's phase the same in each.
async function shotInPhase(page, blinkOff) {
  for (let attempt = 0; attempt < 10; ++attempt) {
    await page.waitForFunction(
      (off) => {
        const m = document.getElementById('monitor').classList;
        return m.contains('blink-off') === off && !m.contains('cursor-off');
      },
      blinkOff,
      { polling: 'raf' },
    );
    const shot = await page.locator('#screen').screenshot();
    const still = await page.evaluate(
      (off) => document.getElementById('monitor').classList.contains('blink-off') === off,
      blinkOff,
    );
    if (still) return shot;
  }
  throw new Error('no screenshot within one blink phase');
}

test('blinking cells blink in phase, and nothing else changes', async () => {
  const page = await openPage(browser, server.url, `tour=0&date=${DATE}`);
  await type(page, ['Enter', 'Enter']); // the menu help, with blinking words
  const lines = (await dump(page)).split('\n');
  const glyphs = lines.slice(0, 25).map((l) => [...l]);
  const attrs = lines.slice(26, 51).map((l) => l.match(/../g).map((h) => parseInt(h, 16)));
  const blinking = [];
  for (let r = 0; r < 25; ++r)
    for (let c = 0; c < 80; ++c) {
      const a = attrs[r][c];
      const ink = glyphs[r][c] !== ' ' && glyphs[r][c] !== '\u00a0' && (a & 15) !== ((a >> 4) & 7);
      if (a & 0x80 && ink) blinking.push(r * 80 + c);
    }
  assert.ok(blinking.length > 0, 'the screen has blinking text');
  const on = await shotInPhase(page, false);
  const off = await shotInPhase(page, true);
  assert.deepEqual(await differingCells(page, on, off), blinking);
  await page.close();
});

test('the display blanks after the idle ticks, and the key that wakes it only wakes it', async () => {
  const page = await openPage(browser, server.url, `tour=0&blank-ticks=18&date=${DATE}`);
  const screen = await dump(page);
  await page.waitForFunction(() => window.skdemo.dump().endsWith('display off\n'));
  const shot = await page.locator('#monitor').screenshot();
  const dark = await page.evaluate(async (b64) => {
    const bytes = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const ctx = canvas.getContext('2d');
    ctx.drawImage(bitmap, 0, 0);
    return ctx.getImageData(0, 0, bitmap.width, bitmap.height).data.every((v, i) => i % 4 === 3 || v === 0);
  }, shot.toString('base64'));
  assert.ok(dark, 'a blanked display is black, border and all');
  await type(page, ['Enter']);
  assert.equal(await dump(page), screen, 'the same screen again, not the next one');
  await type(page, ['Enter']);
  assert.equal(await dump(page), nativeScreen('Enter'));
  await page.close();
});

test('the URL sets monochrome and the date; values it does not take are named', async () => {
  const page = await openPage(browser, server.url, `tour=0&mono=1&date=1999-12-31`);
  await type(page, ['Enter', 'Enter', 'Enter']);
  assert.equal(await dump(page), nativeScreen('Enter Enter Enter', ['--mono', '--date', '1999-12-31']));
  await page.close();
  const wrong = await openPage(browser, server.url, 'tour=0&pace=soon&date=1992-02-30&colour=red');
  const problems = await wrong.locator('#problems').textContent();
  assert.match(problems, /pace wants seconds.*'soon'/);
  assert.match(problems, /date wants a calendar date.*'1992-02-30'/);
  assert.match(problems, /unknown setting 'colour'/);
  await wrong.close();
});

// Every tone the page's audio plays: the oscillator's wave, frequency and length.
function listenToTones() {
  window.tones = [];
  const start = OscillatorNode.prototype.start;
  const stop = OscillatorNode.prototype.stop;
  OscillatorNode.prototype.start = function (when) {
    this.begins = when;
    return start.call(this, when);
  };
  OscillatorNode.prototype.stop = function (when) {
    window.tones.push({ type: this.type, frequency: this.frequency.value, seconds: when - this.begins });
    return stop.call(this, when);
  };
}

test('a beep is a square wave at its frequency for its length, once a key was pressed', async () => {
  const tones = async (query) => {
    const page = await browser.newPage();
    await page.addInitScript(listenToTones);
    await page.goto(`${server.url}?tour=0&date=${DATE}&${query}`);
    await page.evaluate(() => window.skdemo.ready);
    // On the main menu, a letter that no item begins with beeps: 150 Hz for 2 clock ticks.
    await type(page, ['Enter', 'Enter', 'Enter', 'x']);
    const heard = await page.evaluate(() => window.tones);
    await page.close();
    return heard;
  };
  const heard = await tones('sound=on');
  assert.equal(heard.length, 1);
  assert.equal(heard[0].type, 'square');
  assert.equal(heard[0].frequency, 150);
  assert.ok(Math.abs(heard[0].seconds - 2 / 18.2065) < 1e-3, `${heard[0].seconds} s`);
  assert.deepEqual(await tones('sound=off'), []);
});
