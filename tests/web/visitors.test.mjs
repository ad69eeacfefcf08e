// The page as visitors of every kind meet it: a phone with touch and no keyboard, displays
// scaled by 1.25, 1.5, 2 and 3 device pixels per CSS pixel, keyboard-only and screen-reader
// users, those who ask for less motion, a tour that prints, the VGA's 9-dot look, the loading
// progress, and the page opened from a file.
import assert from 'node:assert/strict';
import { readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import {
  DATE, decodePng, dump, keyPress, keyTokens, openPage, runNative, endSession, sleep, startSession,
  site, top, waitForWaits, waits,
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

const PHONE = { width: 390, height: 844 };
const TOUCH = { deviceScaleFactor: 3, hasTouch: true, isMobile: true };
const VGA_COLOURS = new Set([
  '000000', '0000aa', '00aa00', '00aaaa', 'aa0000', 'aa00aa', 'aa5500', 'aaaaaa',
  '555555', '5555ff', '55ff55', '55ffff', 'ff5555', 'ff55ff', 'ffff55', 'ffffff',
]);
const hex = ([r, g, b]) => [r, g, b].map((v) => v.toString(16).padStart(2, '0')).join('');

// The monitor's box (console and border) and the viewport, in CSS pixels.
const geometry = (page) =>
  page.evaluate(() => {
    const r = document.getElementById('monitor').getBoundingClientRect();
    return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: innerWidth, height: innerHeight };
  });

function assertInsideAndCentred(g, what) {
  assert.ok(g.left >= 0 && g.top >= 0 && g.right <= g.width && g.bottom <= g.height, `${what}: inside ${JSON.stringify(g)}`);
  // Centred to the device pixel that layout can place exactly (every 4 CSS pixels at 1.25).
  assert.ok(Math.abs(g.left - (g.width - g.right)) <= 4, `${what}: centred across ${JSON.stringify(g)}`);
}

// Keys typed as a phone user types them: the on-screen key of each name, letters in the field.
// A key's button never takes the focus (a soft keyboard stays as it was).
async function tapKeys(page, tokens) {
  let n = await waits(page);
  const focused = () => page.evaluate(() => document.activeElement.id);
  for (const token of tokens) {
    if (token.length === 1) await page.locator('#letters').fill(token);
    else {
      const before = await focused();
      await page.getByRole('button', { name: token, exact: true }).tap();
      assert.equal(await focused(), before, `the focus after ${token}`);
    }
    await waitForWaits(page, ++n);
  }
}

describe('a phone with touch and no keyboard', () => {
  test('the course typed by the on-screen keys shows every screen of the native run', async () => {
    const keysFile = join(top, 'tests/course.keys');
    const keys = keyTokens(readFileSync(keysFile, 'utf8'));
    const dir = join(work, 'screens');
    const r = runNative(['--keys-file', keysFile, '--date', DATE, '--screens', dir]);
    assert.equal(r.status, 0, r.stderr);
    const native = readdirSync(dir).filter((n) => n.endsWith('.txt')).sort().map((n) => readFileSync(join(dir, n), 'utf8'));

    const page = await openPage(browser, server.url, `tour=0&date=${DATE}`, PHONE, TOUCH);
    assert.ok(await page.locator('#keybar').isVisible(), 'the keys are there without asking');
    assertInsideAndCentred(await geometry(page), 'phone');
    const wrong = [];
    for (let n = 1; n <= native.length; ++n) {
      if ((await dump(page)) !== native[n - 1]) wrong.push(n);
      if (n < native.length) await tapKeys(page, [keys[n - 1]]);
    }
    assert.deepEqual(wrong, [], 'waits whose screen differs from the native dump');
    await page.getByRole('button', { name: keys.at(-1), exact: true }).tap();
    await page.waitForFunction(() => window.skdemo.exitCode !== null);
    assert.equal(await page.evaluate(() => window.skdemo.exitCode), 0);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('a tap on the screen takes over from the tour and types nothing', async () => {
    const page = await openPage(browser, server.url, `pace=0.2&date=${DATE}`, PHONE, TOUCH);
    await page.waitForFunction(() => window.skdemo.waits >= 3, null, { timeout: 10000 });
    assert.match(await page.locator('#status').textContent(), /tour is playing: tap the screen/);
    await page.locator('#screen').tap();
    assert.match(await page.locator('#status').textContent(), /^Yours now/);
    await sleep(300);
    const held = await waits(page);
    const screen = await dump(page);
    await sleep(1000);
    assert.equal(await waits(page), held, 'the tour types no more');
    assert.equal(await dump(page), screen, 'and the tap typed nothing');
    await page.locator('#screen').tap();
    await sleep(300);
    assert.equal(await dump(page), screen, 'a tap on the screen never types');
    await tapKeys(page, ['Enter']);
    assert.notEqual(await dump(page), screen);
    await page.close();
  });
});

describe('the console fits the window', () => {
  // A screen with much text and many colours: the menu help over the main menu.
  const cases = [
    { dpr: 1, viewport: { width: 1536, height: 864 } },
    { dpr: 1.25, viewport: { width: 1366, height: 768 } },
    { dpr: 1.5, viewport: { width: 1280, height: 720 } },
    { dpr: 2, viewport: { width: 1000, height: 700 } },
    { dpr: 3, viewport: { width: 800, height: 600 } },
  ];
  for (const { dpr, viewport } of cases) {
    test(`at ${dpr} device pixels per CSS pixel, every console pixel is a VGA colour`, async () => {
      const page = await openPage(browser, server.url, `tour=0&blink=off&date=${DATE}`, viewport, { deviceScaleFactor: dpr });
      let n = await waits(page);
      for (const key of ['Enter', 'Enter']) {
        await page.keyboard.press(key);
        await waitForWaits(page, ++n);
      }
      const g = await geometry(page);
      assertInsideAndCentred(g, `${dpr}`);
      // The monitor's device pixels, from a screenshot of the window.
      const png = decodePng(await page.screenshot());
      const [left, top, right, bottom] = [g.left, g.top, g.right, g.bottom].map((v) => v * dpr);
      // (Layout places boxes to a 64th of a CSS pixel.)
      for (const edge of [left, top, right, bottom])
        assert.ok(Math.abs(edge - Math.round(edge)) < 0.05, `the console on whole device pixels: ${edge}`);
      const perFontPixel = (right - left) / 656;
      assert.ok(Math.abs(perFontPixel - Math.round(perFontPixel)) < 0.01 && perFontPixel >= 1,
        `${right - left} device pixels across: a whole number per font pixel`);
      const off = new Map();
      for (let y = Math.round(top); y < Math.round(bottom); ++y)
        for (let x = Math.round(left); x < Math.round(right); ++x) {
          const c = hex(png.at(x, y));
          if (!VGA_COLOURS.has(c)) off.set(c, (off.get(c) ?? 0) + 1);
        }
      assert.deepEqual([...off].slice(0, 5), [], 'pixels off the palette (colour, count)');
      await page.close();
    });
  }

  test('follows the window, fills it smoothly when asked, and stays inside it', async () => {
    const page = await openPage(browser, server.url, `tour=0&date=${DATE}`, { width: 800, height: 600 });
    const before = await geometry(page);
    assert.equal(before.right - before.left, 656, 'one CSS pixel a font pixel');
    await page.setViewportSize({ width: 1600, height: 1000 });
    await page.waitForFunction(() => document.getElementById('monitor').getBoundingClientRect().width === 1312);
    assertInsideAndCentred(await geometry(page), 'larger');
    await page.setViewportSize({ width: 1500, height: 900 });
    await page.waitForFunction(() => document.getElementById('monitor').getBoundingClientRect().width === 656);
    await page.getByRole('button', { name: 'Fit to window' }).click();
    const smooth = await geometry(page);
    assert.ok(smooth.right - smooth.left > 1000, `smooth: ${JSON.stringify(smooth)}`);
    assertInsideAndCentred(smooth, 'smooth');
    assert.equal(await page.getByRole('button', { name: 'Fit to window' }).getAttribute('aria-pressed'), 'true');
    await page.close();
  });

  test('follows the browser\'s zoom: whole device pixels at 125 % and 150 %', async () => {
    // A window of 1600 x 1000 device pixels; zoom makes its CSS pixels larger.
    const page = await openPage(browser, server.url, `tour=0&date=${DATE}`, { width: 1600, height: 1000 });
    const cdp = await page.context().newCDPSession(page);
    let before = (await geometry(page)).right - (await geometry(page)).left;
    assert.equal(before, 1312);
    for (const zoom of [1.25, 1.5]) {
      await cdp.send('Emulation.setDeviceMetricsOverride', {
        width: Math.round(1600 / zoom), height: Math.round(1000 / zoom), deviceScaleFactor: zoom, mobile: false,
      });
      // Rescaled: a whole number of device pixels a font pixel again.
      await page.waitForFunction(([z, was]) => {
        const width = document.getElementById('monitor').getBoundingClientRect().width;
        const perFontPixel = (width * z) / 656;
        return devicePixelRatio === z && width !== was && Math.abs(perFontPixel - Math.round(perFontPixel)) < 1e-3;
      }, [zoom, before]);
      const g = await geometry(page);
      assertInsideAndCentred(g, `zoom ${zoom}`);
      before = g.right - g.left;
    }
    await page.close();
  });

  test('full screen shows the console alone, with the keyboard locked', async () => {
    const page = await browser.newPage({ viewport: { width: 1000, height: 700 } });
    await page.addInitScript(() => {
      window.locked = 0;
      if (navigator.keyboard) navigator.keyboard.lock = async () => void ++window.locked;
    });
    await page.goto(`${server.url}?tour=0&date=${DATE}`);
    await page.evaluate(() => window.skdemo.ready);
    await page.getByRole('button', { name: 'Full screen' }).click();
    await page.waitForFunction(() => document.fullscreenElement?.id === 'stage');
    await page.waitForFunction(() => window.locked === 1);
    assertInsideAndCentred(await geometry(page), 'full screen');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
    await page.keyboard.press('Enter');
    await waitForWaits(page, 2);
    await page.close();
  });
});

test('the keyboard: keys to the demo on its screen, Tab and Shift-Tab among the page controls', async () => {
  const page = await openPage(browser, server.url, `tour=0&date=${DATE}`);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'screen', 'the screen has the focus on load');
  await page.keyboard.press('Enter');
  await waitForWaits(page, 2);
  const screen = await dump(page);
  const n = await waits(page);
  await page.keyboard.press('F6');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'tour');
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'show-keys');
  await page.keyboard.press('Shift+Tab');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'tour');
  await page.keyboard.press('Tab');
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'smooth');
  await sleep(200);
  assert.equal(await waits(page), n, 'nothing typed into the demo');
  assert.equal(await dump(page), screen);
  // A click on the screen gives it the keys again.
  await page.locator('#screen').click();
  await page.keyboard.press('Enter');
  await waitForWaits(page, n + 1);
  assert.notEqual(await dump(page), screen);
  assert.match(await page.locator('#focus-note').textContent(), /F6 moves the focus/);
  await page.close();
});

test('the status tells the truth: tour, yours with what to press, ended; Shift alone is no key', async () => {
  const page = await openPage(browser, server.url, `pace=0.2&date=${DATE}`);
  const status = () => page.locator('#status').textContent();
  assert.match(await status(), /^The tour is playing: press any key/);
  const before = await waits(page);
  for (const modifier of ['Shift', 'Control', 'Alt']) await page.keyboard.press(modifier);
  await page.waitForFunction((n) => window.skdemo.waits >= n + 3, before, { timeout: 10000 });
  assert.match(await status(), /^The tour is playing/, 'modifier keys alone leave the tour playing');
  await page.keyboard.press('x');
  assert.match(await status(), /^Yours now: Enter goes on, Esc goes back/, 'at once, before any redraw');
  await sleep(600);
  assert.match(await status(), /^Yours now/);
  await page.close();
});

test('a polite live region reads each settled screen: the window that changed, without frames', async () => {
  const page = await openPage(browser, server.url, `tour=0&date=${DATE}`);
  const region = page.locator('#announce');
  assert.equal(await region.getAttribute('aria-live'), 'polite');
  let last = '';
  const said = async (re) => {
    await page.waitForFunction(([source, before]) => {
      const text = document.getElementById('announce').textContent;
      return text !== before && new RegExp(source).test(text);
    }, [re.source, last]);
    last = await region.textContent();
    return last;
  };
  const first = await said(/Press Enter to Start Demo/);
  assert.doesNotMatch(first, /[\u2500-\u259f]/, 'no frame or shadow glyphs');
  let n = await waits(page);
  for (const key of ['Enter', 'Enter', 'Enter']) {
    await page.keyboard.press(key);
    await waitForWaits(page, ++n);
  }
  assert.match(await said(/DEMO MAIN MENU/), /Book List Demo\nBooks of Interest Screen\nDealer Screen/);
  // On the main menu, a move of the highlight reads the item it moved to.
  await page.keyboard.press('ArrowDown');
  const item = await said(/Books of Interest/);
  assert.ok(item.length < 60, `only the item: '${item}'`);
  await page.close();
});

describe('blinking and motion', () => {
  // Screenshots of the screen over two blink periods (blinking text is on the menu help).
  async function shots(query, options) {
    const page = await openPage(browser, server.url, `tour=0&date=${DATE}&${query}`, undefined, options);
    let n = await waits(page);
    for (const key of ['Enter', 'Enter']) {
      await page.keyboard.press(key);
      await waitForWaits(page, ++n);
    }
    const taken = [];
    for (let i = 0; i < 8; ++i) {
      taken.push((await page.locator('#screen').screenshot()).toString('base64'));
      await sleep(120);
    }
    await page.close();
    return new Set(taken).size;
  }
  const cases = [
    ['blink=off', {}, false],
    ['', { reducedMotion: 'reduce' }, false],
    ['blink=on', { reducedMotion: 'reduce' }, true],
    ['', { reducedMotion: 'no-preference' }, true],
  ];
  for (const [query, options, blinks] of cases)
    test(`${query || 'no setting'} ${JSON.stringify(options)}: ${blinks ? 'blinks' : 'still'}`, async () => {
      const different = await shots(query, options);
      if (blinks) assert.ok(different > 1, 'the screen changes as it blinks');
      else assert.equal(different, 1, 'every screenshot the same');
    });
});

test('the tour prints the three printouts, says so, and the panel is in view or one tap away', async () => {
  const file = join(work, 'tour.prn');
  const r = runNative(['--keys', [...Array(13).fill('Enter'), 'F1', 'F2', 'F3'].join(' '), '--date', DATE, '--printer', file]);
  assert.equal(r.status, 3, r.stderr);
  const native = readFileSync(file);
  for (const [viewport, beside] of [[{ width: 1500, height: 800 }, true], [PHONE, false]]) {
    const page = await openPage(browser, server.url, `pace=0.05&date=${DATE}`, viewport);
    await page.waitForFunction(() => window.skdemo.printouts().length >= 3, null, { timeout: 20000 });
    const strings = await page.evaluate(() => window.skdemo.printouts());
    assert.deepEqual(Buffer.from(strings.slice(0, 3).join(''), 'latin1'), native);
    await page.waitForFunction((where) => document.getElementById('notice').textContent === `Printout 3 added ${where}.`,
      beside ? 'beside the screen' : 'below');
    const panel = await page.locator('#printouts').boundingBox();
    if (beside) {
      assert.ok(panel.x + panel.width <= viewport.width && panel.y < viewport.height, `beside: ${JSON.stringify(panel)}`);
      assert.ok(!(await page.locator('#to-printouts').isVisible()));
    } else {
      await page.getByRole('button', { name: /^Printouts \(\d+\)$/ }).click();
      const y = await page.evaluate(() => document.getElementById('printouts').getBoundingClientRect().top);
      assert.ok(y >= 0 && y < viewport.height, `the panel scrolled into view (${y})`);
    }
    await page.close();
  }
});

test('the VGA look: 9-dot cells shown at 4:3, the ninth column repeating the eighth for C0-DF', async () => {
  const page = await openPage(browser, server.url, `tour=0&look=vga&blink=off&date=${DATE}`, { width: 1000, height: 800 });
  const box = await page.locator('#screen').boundingBox();
  assert.ok(Math.abs(box.width / box.height - 4 / 3) < 0.01, `${box.width} x ${box.height}`);
  const png = decodePng(await page.locator('#screen').screenshot());
  assert.equal(png.width, 720);
  const lines = (await dump(page)).split('\n');
  // A cell's column of pixels, top to bottom, as text.
  const column = (row, col, x) => {
    let s = '';
    for (let y = Math.ceil((row * png.height) / 25) + 1; y < Math.floor(((row + 1) * png.height) / 25) - 1; ++y)
      s += hex(png.at(col * 9 + x, y)) + ' ';
    return s;
  };
  const REPEATING = '└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀'; // C0-DF
  let lineCells = 0;
  let letterCells = 0;
  for (let r = 0; r < 25; ++r) {
    const glyphs = [...lines[r]];
    for (let c = 0; c < 80; ++c) {
      if (REPEATING.includes(glyphs[c])) {
        assert.equal(column(r, c, 8), column(r, c, 7), `row ${r + 1} col ${c + 1} '${glyphs[c]}'`);
        ++lineCells;
      } else if (/[A-Za-z]/.test(glyphs[c])) {
        // Any other glyph: the ninth column is the background, one colour top to bottom.
        assert.equal(new Set(column(r, c, 8).trim().split(' ')).size, 1, `row ${r + 1} col ${c + 1} '${glyphs[c]}'`);
        ++letterCells;
      }
    }
  }
  assert.ok(lineCells > 10 && letterCells > 10, `${lineCells} line cells, ${letterCells} letters checked`);
  await page.close();
});

test('loading: the bytes received of the total, streamed into the compiler', async () => {
  const page = await browser.newPage();
  await page.addInitScript(() => {
    window.loadingTexts = [];
    window.streamed = 0;
    const streaming = WebAssembly.instantiateStreaming;
    WebAssembly.instantiateStreaming = (...args) => {
      ++window.streamed;
      return streaming(...args);
    };
    addEventListener('DOMContentLoaded', () => {
      const status = document.getElementById('status');
      new MutationObserver(() => window.loadingTexts.push(status.textContent)).observe(status, { childList: true, characterData: true, subtree: true });
    });
  });
  await page.goto(`${server.url}?tour=0`);
  await page.evaluate(() => window.skdemo.ready);
  const total = Math.round(readFileSync(join(site, 'skdemo.wasm')).length / 1024);
  const texts = await page.evaluate(() => window.loadingTexts);
  assert.ok(texts.some((t) => t === `Loading the demo: ${total} KB of ${total} KB`), JSON.stringify(texts.slice(-3)));
  assert.equal(await page.evaluate(() => window.streamed), 1);
  assert.ok(!(await page.locator('#loading').isVisible()), 'the progress bar goes once loaded');
  await page.close();
});

test('opened from a file, the page says how to serve it', async () => {
  const page = await browser.newPage();
  await page.goto(`file://${join(site, 'index.html')}`);
  assert.match(await page.locator('#status').textContent(), /python3 -m http\.server/);
  await page.close();
});

test('one restart control at the end, and the licences linked', async () => {
  const page = await openPage(browser, server.url, `tour=0&date=${DATE}`);
  for (const href of ['LICENSE.txt', 'OFL.txt', 'unifont-COPYING.txt']) {
    assert.equal(await page.locator(`a[href="${href}"]`).count(), 1, href);
    const response = await page.request.get(new URL(href, server.url).href);
    assert.equal(response.status(), 200, href);
  }
  // The course's end: Exit Demo.
  const keys = keyTokens(readFileSync(join(top, 'tests/course.keys'), 'utf8'));
  let n = await waits(page);
  for (const key of keys.slice(0, -1)) {
    await page.keyboard.press(keyPress(key));
    await waitForWaits(page, ++n);
  }
  await page.keyboard.press(keyPress(keys.at(-1)));
  await page.waitForFunction(() => window.skdemo.exitCode !== null);
  const restarts = await page.locator('button:visible').filter({ hasText: /again|tour|start/i }).allTextContents();
  assert.deepEqual(restarts, ['Start again']);
  assert.match(await page.locator('#status').textContent(), /^The demo has ended/);
  await page.close();
});
