// The course (tests/course.keys) typed into the page as key presses, Ctrl-Enter and Ctrl-Esc
// among them: every screen the program waits on must be the native headless run's, cell for
// cell, and the run must end as the native one does.
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import {
  DATE, dump, keyPress, keyTokens, launchBrowser, openPage, runNative, serveSite, top,
  waitForWaits, waits,
} from './support.mjs';

let server;
let browser;
before(async () => {
  server = await serveSite();
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  server?.close();
});

// The native program's screens at every wait for the keys, and its exit status.
function nativeScreens(keysFile) {
  const dir = mkdtempSync(join(tmpdir(), 'skdemo-web-'));
  try {
    const r = runNative(['--keys-file', keysFile, '--date', DATE, '--screens', dir]);
    const names = readdirSync(dir).filter((n) => n.endsWith('.txt')).sort();
    return { status: r.status, screens: names.map((n) => readFileSync(join(dir, n), 'utf8')) };
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

test('every waiting screen of the course is the native run\'s', async () => {
  const keysFile = join(top, 'tests/course.keys');
  const keys = keyTokens(readFileSync(keysFile, 'utf8'));
  const native = nativeScreens(keysFile);
  assert.equal(native.status, 0);
  assert.equal(native.screens.length, keys.length, 'one wait before each key; the last ends the run');
  assert.ok(keys.includes('Ctrl-Enter') && keys.includes('Ctrl-Esc'));

  const page = await openPage(browser, server.url, `tour=0&date=${DATE}`);
  const wrong = [];
  for (let n = 1; n <= native.screens.length; ++n) {
    await waitForWaits(page, n);
    assert.equal(await waits(page), n, `the program waits once per key (wait ${n})`);
    if ((await dump(page)) !== native.screens[n - 1]) wrong.push(n);
    await page.keyboard.press(keyPress(keys[n - 1]));
  }
  assert.deepEqual(wrong, [], 'waits whose screen differs from the native dump');
  await page.waitForFunction(() => window.skdemo.exitCode !== null);
  assert.equal(await page.evaluate(() => window.skdemo.exitCode), 0);
  assert.ok(await page.locator('#again').isVisible(), 'the page offers to start again');
  assert.deepEqual(page.errors, []);
  await page.close();
});
