// What the web page's browser tests share: the built site served on loopback, Debian's Chromium
// driven by playwright-core, the native program for the runs to compare with, and the course's
// key script as key presses.
import { spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { inflateSync } from 'node:zlib';
import { chromium } from 'playwright-core';
import { serveSite as serveFolder } from '../../web/precompressed_site.mjs';

export const top = resolve(fileURLToPath(new URL('../..', import.meta.url)));
export const site = process.env.SKDEMO_SITE ?? join(top, 'build/web/site');
export const nativeBinary = process.env.SKDEMO_BINARY ?? join(top, 'build/dev/skdemo');
export const DATE = '1992-01-05';
export const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));

// The built site served on 127.0.0.1 as scripts/web --serve serves it, on a port of the system's
// choosing.
export async function serveSite(root = site) {
  const { server, url } = await serveFolder(root);
  return { url, close: () => server.close() };
}

export function launchBrowser() {
  // The browser's sandbox refuses to start as root (CI runs as root).
  const args = process.getuid?.() === 0 ? ['--no-sandbox'] : [];
  return chromium.launch({ executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium', args });
}

// What a test file shares among its tests: the site served, one browser, a scratch folder; each
// made by startSession() in the file's before() and let go by endSession() in its after().
export async function startSession() {
  return {
    server: await serveSite(),
    browser: await launchBrowser(),
    work: mkdtempSync(join(tmpdir(), 'skdemo-web-')),
  };
}

export async function endSession(session) {
  await session?.browser?.close();
  session?.server?.close();
  if (session?.work) rmSync(session.work, { recursive: true, force: true });
}

// A page of the site with the URL's query, once its first frame is drawn. Errors of the page's
// scripts are collected in page.errors.
// options: those of a browser context (viewport, deviceScaleFactor, hasTouch, reducedMotion...).
export async function openPage(browser, url, query, viewport = { width: 1000, height: 700 }, options = {}) {
  const page = await browser.newPage({ viewport, acceptDownloads: true, ...options });
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(e.message));
  await page.goto(`${url}?${query}`);
  await page.evaluate(() => window.skdemo.ready);
  return page;
}

export const waits = (page) => page.evaluate(() => window.skdemo.waits);
export const dump = (page) => page.evaluate(() => window.skdemo.dump());
export const waitForWaits = (page, n) =>
  page.waitForFunction((want) => window.skdemo.waits >= want, n, { polling: 'raf' });

// The tokens of a keys file, comments left out.
export function keyTokens(text) {
  return text.split('\n').flatMap((line) => {
    const tokens = line.trim().split(/\s+/).filter(Boolean);
    const comment = tokens.findIndex((t) => t.startsWith('#'));
    return comment >= 0 ? tokens.slice(0, comment) : tokens;
  });
}

// A key script token as the key press of a keyboard: "Ctrl-Enter" is Control+Enter.
const KEY_NAMES = {
  Esc: 'Escape', Up: 'ArrowUp', Down: 'ArrowDown', Left: 'ArrowLeft', Right: 'ArrowRight',
  PgUp: 'PageUp', PgDn: 'PageDown', Ins: 'Insert', Del: 'Delete', Space: 'Space',
};
const MODIFIERS = { Ctrl: 'Control', Shift: 'Shift', Alt: 'Alt' };
export function keyPress(token) {
  const parts = token.length > 1 ? token.split('-') : [token];
  const key = parts.pop();
  return [...parts.map((m) => MODIFIERS[m]), KEY_NAMES[key] ?? key].join('+');
}

// A headless run of the native program: its exit status and standard error.
export function runNative(args) {
  const r = spawnSync(nativeBinary, args, { stdio: ['ignore', 'ignore', 'pipe'], encoding: 'utf8' });
  if (r.error) throw r.error;
  return r;
}

// The pixels of a screenshot (an 8-bit, non-interlaced PNG, as the browser writes them):
// { width, height, at(x, y) -> [r, g, b] }.
export function decodePng(png) {
  let at = 8;
  let header;
  const idat = [];
  while (at < png.length) {
    const length = png.readUInt32BE(at);
    const type = png.toString('latin1', at + 4, at + 8);
    const data = png.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') header = data;
    if (type === 'IDAT') idat.push(data);
    at += 12 + length;
  }
  const width = header.readUInt32BE(0);
  const height = header.readUInt32BE(4);
  if (header[8] !== 8 || header[12] !== 0) throw new Error('not an 8-bit, non-interlaced PNG');
  const channels = { 2: 3, 6: 4, 0: 1, 4: 2 }[header[9]];
  const raw = inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const out = pixels.subarray(y * stride, (y + 1) * stride);
    const up = y > 0 ? pixels.subarray((y - 1) * stride, y * stride) : Buffer.alloc(stride);
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? out[i - channels] : 0;
      const b = up[i];
      const c = i >= channels ? up[i - channels] : 0;
      const p = a + b - c;
      const paeth = Math.abs(p - a) <= Math.abs(p - b) && Math.abs(p - a) <= Math.abs(p - c) ? a
        : Math.abs(p - b) <= Math.abs(p - c) ? b : c;
      out[i] = line[i] + [0, a, b, (a + b) >> 1, paeth][filter];
    }
  }
  return {
    width,
    height,
    at: (x, y) => {
      const i = (y * width + x) * channels;
      return channels >= 3 ? [pixels[i], pixels[i + 1], pixels[i + 2]] : [pixels[i], pixels[i], pixels[i]];
    },
  };
}
