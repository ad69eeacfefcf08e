// The page: loads and starts the program (skdemo.js and skdemo.wasm) on the page's platform,
// queues the user's keys for it (from the keyboard, the on-screen keys and taps on the screen),
// draws what it shows at a scale that fits the window, says what is going on, announces each
// settled screen to screen readers, sounds its tones and collects its printouts. The program runs
// until it waits for a key or sleeps; the page never calls into it, it only answers the program's
// own calls (web/page_calls.js).
import createProgram from './skdemo.js';
import { chooseScale, snapped } from './fit.js';
import { makeKeyBar } from './key_bar.js';
import { bytesOfGlyphs, pcKeyOf, pcKeyOfCharacter, pcKeyOfName } from './keys.js';
import { PrintoutsPanel } from './printouts.js';
import { Screen } from './screen.js';
import { screenDump } from './screen_dump.js';
import { changedText } from './screen_text.js';
import { readSettings, SETTING_NAMES } from './settings.js';
import { Speaker } from './speaker.js';

const KEY_BUFFER = 15; // as the BIOS: keys typed into a full buffer are lost
const KEYSTROKE = 1 << 24;
const BREAK = 2 << 24;
const RESTART = 3 << 24;
const TAKE_OVER = 4 << 24;
const SETTLE_MS = 250; // a screen shown this long without another is read out

const $ = (id) => document.getElementById(id);
const screenElement = $('screen');
const monitor = $('monitor');
const settings = readSettings(location.search);
const vga = settings.values.look === 'vga';
const coarse = matchMedia('(pointer: coarse)');
const reducedMotion = matchMedia('(prefers-reduced-motion: reduce)');
const screen = new Screen(screenElement, $('cursor'), $('ninth'), { vga });
const printouts = new PrintoutsPanel($('printouts'), $('printout-list'));
const speaker = new Speaker();

let tables = null;
let byteOfGlyph = new Map();
let queue = [];
let wake = null; // resumes the program's wait for a key
let waitEnds = 0; // when that wait ends by itself
let waitTimer = 0; // one timer for the waits, re-armed only when a wait ends sooner
let waitTimerAt = 0;
let resume = null; // starts the demo again after it ended
let lastFrame = null; // the frame last drawn, its cells a copy
let phase = 'loading'; // then 'tour', 'yours' or 'ended'
let announced = null; // the cells last read out
let settleTimer = 0;
let changedAt = 0; // when the screen last changed
let smooth = false;
let firstFrame;
const ready = new Promise((resolve) => (firstFrame = resolve));

window.skdemo = {
  ready,
  waits: 0,
  exitCode: null,
  dump: () => (lastFrame ? screenDump(lastFrame, tables.glyphs) : ''),
  printouts: () => printouts.strings(),
};

// What the status line says in each phase.
function showStatus(text) {
  const status = $('status');
  if (text !== undefined) status.textContent = text;
  else if (phase === 'tour')
    status.textContent = coarse.matches
      ? 'The tour is playing: tap the screen or a key below to take over.'
      : 'The tour is playing: press any key or click the screen to take over.';
  else if (phase === 'yours')
    status.textContent = 'Yours now: Enter goes on, Esc goes back, F10 shows the help.';
  $('tour').hidden = phase === 'ended';
}

function wakeProgram() {
  const w = wake;
  wake = null;
  if (w) w();
}

// Any entry but a restart ends the tour: the tour keyboard takes the first one and swallows it.
function queueEntry(entry) {
  if (queue.length >= KEY_BUFFER || resume) return;
  if (phase === 'tour' && entry !== RESTART) {
    phase = 'yours';
    showStatus();
  }
  queue.push(entry);
  wakeProgram();
}

// A key of the PC ({ word, shift } or { brk }), typed.
function typeStroke(key) {
  if (!key) return;
  // Sound may start once the user has pressed a key; starting it takes a while, so the key goes
  // to the program first.
  if (speaker.locked) setTimeout(() => speaker.unlock(), 0);
  queueEntry(key.brk ? BREAK : KEYSTROKE | (key.shift << 16) | key.word);
}

// While the demo runs (the control is hidden once it has ended: Start again is the one there).
function restartTour() {
  queue = [RESTART];
  wakeProgram();
  screenElement.focus();
}

const isControl = (target) =>
  target instanceof Element && target.closest('button, a, input, select, textarea, summary, [tabindex="-1"]');

// Keys typed into the page go to the program while its screen has the focus (or nothing has);
// a page control keeps its own keys, and F6 leaves the screen for the page's controls.
function onKey(event) {
  if (event.target !== screenElement && isControl(event.target)) return;
  const onScreen = document.activeElement === screenElement;
  if (!onScreen && event.key === 'Tab') return; // nothing has the focus: the browser moves it
  if (event.key === 'F6' && !event.ctrlKey && !event.altKey && !event.metaKey) {
    event.preventDefault();
    $('tour').hidden ? $('show-keys').focus() : $('tour').focus();
    return;
  }
  // With text selected, Ctrl-C copies it, as everywhere else.
  if (event.ctrlKey && event.code === 'KeyC' && String(getSelection()).length > 0) return;
  const key = tables && pcKeyOf(event, tables.keys, byteOfGlyph);
  if (!key) return; // modifier keys alone among them: they neither type nor take over
  event.preventDefault();
  if (!onScreen) screenElement.focus();
  typeStroke(key);
}

// The screen's cells read out once they have settled.
function announce() {
  if (!lastFrame) return;
  const text = changedText(announced, lastFrame.cells, screen.glyphs);
  announced = lastFrame.cells;
  if (text !== '') $('announce').textContent = text;
}

// Once the screen has stayed as it is for a while, off the path of the keys that change it.
function settle() {
  const left = changedAt + SETTLE_MS - performance.now();
  if (left > 1) {
    settleTimer = setTimeout(settle, left);
    return;
  }
  settleTimer = 0;
  announce();
}

// The end of a wait for a key, if no key came.
function waitEnded() {
  waitTimer = 0;
  if (!wake || waitEnds === Infinity) return;
  const left = waitEnds - performance.now();
  if (left > 1) {
    waitTimer = setTimeout(waitEnded, left);
    waitTimerAt = waitEnds;
    return;
  }
  wakeProgram();
}

// The page's side of web/page_calls.h.
const page = {
  start(t) {
    tables = t;
    byteOfGlyph = bytesOfGlyphs(t.glyphs);
    screen.setTables(t.glyphs, t.palette);
    $('loading').hidden = true;
  },
  setting: (which) => settings.values[SETTING_NAMES[which]],
  today() {
    const d = new Date();
    return d.getFullYear() * 10000 + (d.getMonth() + 1) * 100 + d.getDate();
  },
  runStarted(mono, tour) {
    screen.setMonochrome(mono);
    window.skdemo.exitCode = null;
    window.skdemo.waits = 0;
    queue = [];
    phase = tour ? 'tour' : 'yours';
    showStatus();
  },
  present(frame) {
    lastFrame = { ...frame, cells: screen.draw(frame) };
    if (frame.waits !== window.skdemo.waits) {
      window.skdemo.waits = frame.waits;
      // No timer set per key: the one running finds the screen changed since and waits on.
      changedAt = performance.now();
      if (!settleTimer) settleTimer = setTimeout(settle, SETTLE_MS);
    }
    // The tour ends by itself too (a Ctrl-Break); a key queued for it said so already.
    if (phase === 'tour' && !frame.touring) {
      phase = 'yours';
      showStatus();
    }
    if (firstFrame) {
      performance.mark('skdemo-first-frame');
      firstFrame();
      firstFrame = null;
    }
  },
  takeKey: () => (queue.length > 0 ? queue.shift() : -1),
  keysWaiting: () => queue.length > 0,
  waitForKey(ms, wakeUp) {
    if (queue.length > 0) return void wakeUp();
    wake = wakeUp;
    waitEnds = ms < 0 ? Infinity : performance.now() + ms;
    // A key ends a wait without touching the timer; it is set anew only for a sooner end.
    if (waitEnds === Infinity || (waitTimer && waitTimerAt <= waitEnds)) return;
    clearTimeout(waitTimer);
    waitTimer = setTimeout(waitEnded, ms);
    waitTimerAt = waitEnds;
  },
  tone: (frequency, seconds) => speaker.tone(frequency, seconds),
  printout(bytes) {
    printouts.add(bytes, tables.glyphs);
    // Once laid out (not now, in the key's redraw): the panel beside the screen where there is
    // room, and a notice that says where it went.
    requestAnimationFrame(() => {
      fit();
      const n = printouts.all.length;
      const beside = $('main').classList.contains('beside');
      $('notice').textContent = `Printout ${n} added ${beside ? 'beside the screen' : 'below'}.`;
      $('to-printouts').textContent = `Printouts (${n})`;
    });
  },
  runEnded(code, report, startAgain) {
    window.skdemo.exitCode = code;
    if (report) console.error(report);
    phase = 'ended';
    $('ended-text').textContent =
      code === 0 ? 'The demo has ended.' : `The demo has stopped with exit code ${code}.`;
    $('ended-report').textContent = report;
    $('ended').hidden = false;
    showStatus(code === 0 ? 'The demo has ended: Start again runs it from the start.'
      : `The demo has stopped (exit code ${code}): Start again runs it from the start.`);
    resume = startAgain;
    $('again').focus();
  },
};

// The console at the scale chosen for the room the window leaves it, on whole device pixels.
function fit() {
  const dpr = devicePixelRatio || 1;
  const full = document.fullscreenElement === $('stage');
  const width = document.documentElement.clientWidth;
  const chrome = $('intro').offsetHeight + $('bar').offsetHeight + 8;
  const pageStyle = $('page').style;
  const room = full
    ? { roomWidth: innerWidth, roomHeight: innerHeight }
    : { roomWidth: width - 16, roomHeight: innerHeight - chrome };
  const scale = chooseScale({ ...room, dpr, vga, smooth, coarse: coarse.matches });
  const root = document.documentElement.style;
  root.setProperty('--s', scale.s);
  root.setProperty('--stretch', scale.stretch);
  // The printouts beside the screen where the window has room for them.
  const spare = width - scale.width - 40;
  const beside = printouts.all.length > 0 && !full && spare >= 260;
  $('main').classList.toggle('beside', beside);
  root.setProperty('--panel', `${Math.min(spare, 480)}px`);
  if (printouts.all.length > 0) $('to-printouts').hidden = beside;
  const box = $('fit');
  box.style.width = `${scale.width}px`;
  box.style.height = `${scale.height}px`;
  $('stage').style.width = `${scale.width}px`;
  $('column').style.width = beside ? `${scale.width}px` : '';
  // Centred down: the room left over, half of it above.
  pageStyle.paddingTop = full ? '0' : `${Math.max(0, Math.floor((innerHeight - chrome - scale.height) / 2))}px`;
  // Centring may leave the console between device pixels: moved onto the nearest (a relative
  // offset moves nothing else).
  box.style.left = box.style.top = '0';
  const at = box.getBoundingClientRect();
  box.style.left = `${snapped(at.left + scrollX, dpr) - (at.left + scrollX)}px`;
  box.style.top = `${snapped(at.top + scrollY, dpr) - (at.top + scrollY)}px`;
  monitor.classList.toggle('smooth', !scale.crisp);
}

function showKeyBar(shown) {
  $('keybar').hidden = !shown;
  $('show-keys').setAttribute('aria-expanded', String(shown));
  fit();
}

function toggleFullScreen() {
  if (document.fullscreenElement) return void document.exitFullscreen();
  $('stage')
    .requestFullscreen?.()
    .then(() => navigator.keyboard?.lock?.()) // Esc and the Ctrl chords reach the demo
    .catch(() => {})
    .finally(() => screenElement.focus());
}

function setBlinking() {
  screen.setBlinking(settings.values.blink === 1 || (settings.values.blink !== 0 && !reducedMotion.matches));
}

makeKeyBar($('keys'), $('letters'), {
  typeKey: (name) => typeStroke(tables && pcKeyOfName(name, tables.keys)),
  typeCharacter: (ch) => typeStroke(tables && pcKeyOfCharacter(ch, tables.keys, byteOfGlyph)),
});
addEventListener('keydown', onKey);
addEventListener('resize', fit);
// A change of zoom changes the device pixel ratio, with or without a resize.
(function followZoom() {
  matchMedia(`(resolution: ${devicePixelRatio}dppx)`).addEventListener('change', () => {
    fit();
    followZoom();
  }, { once: true });
})();
document.addEventListener('fullscreenchange', () => {
  if (!document.fullscreenElement) navigator.keyboard?.unlock?.();
  $('full').textContent = document.fullscreenElement ? 'Leave full screen' : 'Full screen';
  fit();
});
reducedMotion.addEventListener('change', setBlinking);
// A tap or click on the screen gives it the keys, and takes over from the tour: it types nothing.
screenElement.addEventListener('pointerdown', () => {
  if (phase === 'tour') queueEntry(TAKE_OVER);
});
$('tour').addEventListener('click', restartTour);
$('show-keys').addEventListener('click', () => showKeyBar($('keybar').hidden));
$('smooth').addEventListener('click', () => {
  smooth = !smooth;
  $('smooth').setAttribute('aria-pressed', String(smooth));
  fit();
});
$('full').addEventListener('click', toggleFullScreen);
$('to-printouts').addEventListener('click', () => {
  $('printouts').scrollIntoView({ block: 'start' });
  $('printouts').focus({ preventScroll: true });
});
// After a click on a control (a printout's Save, say), the keys go back to the demo; a control
// worked from the keyboard keeps the focus, and the on-screen keys leave it where it was.
addEventListener('click', (event) => {
  const control = event.target instanceof Element && event.target.closest('button, a');
  if (control && event.detail > 0 && !['again', 'to-printouts'].includes(control.id) && !control.closest('#keybar'))
    setTimeout(() => screenElement.focus(), 0);
});
$('again').addEventListener('click', () => {
  const r = resume;
  resume = null;
  $('ended').hidden = true;
  screenElement.focus();
  if (r) r(settings.values.tour !== 0);
});
if (settings.problems.length > 0) $('problems').textContent = `Ignored: ${settings.problems.join('; ')}.`;
setBlinking();
showKeyBar(coarse.matches);
screenElement.focus();

// The program, streamed and compiled as it arrives, the bytes received shown.
function instantiateWasm(imports, receive) {
  const total = Number(document.documentElement.dataset.wasmBytes) || 0;
  const progress = $('loading');
  (async () => {
    const response = await fetch('skdemo.wasm');
    if (!response.ok) throw new Error(`skdemo.wasm: ${response.status} ${response.statusText}`);
    let received = 0;
    const counted = response.body.pipeThrough(new TransformStream({
      transform(chunk, out) {
        received += chunk.byteLength;
        if (total > 0) progress.value = Math.min(1, received / total);
        $('status').textContent = `Loading the demo: ${Math.round(received / 1024)} KB` +
          (total > 0 ? ` of ${Math.round(total / 1024)} KB` : '');
        out.enqueue(chunk);
      },
    }));
    // A server that does not know the type (some do not) gets the bytes compiled once all there.
    const { instance, module } = response.headers.get('content-type')?.startsWith('application/wasm')
      ? await WebAssembly.instantiateStreaming(
        new Response(counted, { headers: { 'content-type': 'application/wasm' } }), imports)
      : await WebAssembly.instantiate(await new Response(counted).arrayBuffer(), imports);
    receive(instance, module);
  })().catch((error) => showStatus(`The demo could not start: ${error}`));
  return {};
}

// The program starts once the font is there, so the first frame is drawn in it.
document.fonts.load('16px "skdemo cp437"').finally(() =>
  createProgram({
    page,
    instantiateWasm,
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
  }).catch((error) => showStatus(`The demo could not start: ${error}`)),
);
