// The page: starts the program (skdemo.js and skdemo.wasm) on the page's platform, queues the
// user's keys for it, draws what it shows, sounds its tones and collects its printouts. The
// program runs until it waits for a key or sleeps; the page never calls into it, it only
// answers the program's own calls (web/page_calls.js).
import createProgram from './skdemo.js';
import { bytesOfGlyphs, pcKeyOf } from './keys.js';
import { PrintoutsPanel } from './printouts.js';
import { Screen } from './screen.js';
import { screenDump } from './screen_dump.js';
import { readSettings, SETTING_NAMES } from './settings.js';
import { Speaker } from './speaker.js';

const KEY_BUFFER = 15; // as the BIOS: keys typed into a full buffer are lost
const KEYSTROKE = 1 << 24;
const BREAK = 2 << 24;
const RESTART = 3 << 24;

const $ = (id) => document.getElementById(id);
const screenElement = $('screen');
const screen = new Screen(screenElement, $('cursor'));
const printouts = new PrintoutsPanel($('printouts'), $('printout-list'));
const speaker = new Speaker();
const settings = readSettings(location.search);
const status = $('status');

let tables = null;
let byteOfGlyph = new Map();
let queue = [];
let wake = null; // resumes the program's wait for a key
let resume = null; // starts the demo again after it ended
let lastFrame = null; // the frame last drawn, its cells a copy
let touring = false; // whether the tour had the keyboard at the last frame
let firstFrame;
const ready = new Promise((resolve) => (firstFrame = resolve));

window.skdemo = {
  ready,
  waits: 0,
  exitCode: null,
  dump: () => (lastFrame ? screenDump(lastFrame, tables.glyphs) : ''),
  printouts: () => printouts.strings(),
};

function wakeProgram() {
  const w = wake;
  wake = null;
  if (w) w();
}

function queueEntry(entry) {
  if (queue.length >= KEY_BUFFER) return;
  queue.push(entry);
  wakeProgram();
}

function showStatus(text) {
  status.textContent = text;
}

function restartTour() {
  if (resume) {
    const r = resume;
    resume = null;
    $('ended').hidden = true;
    r(true);
  } else {
    queue = [RESTART];
    wakeProgram();
  }
  screenElement.focus();
}

// Keys typed into the page go to the program, unless a control of the page has the focus.
function onKey(event) {
  if (event.target instanceof Element && event.target.closest('button, a, input, select, textarea')) return;
  // With text selected, Ctrl-C copies it, as everywhere else.
  if (event.ctrlKey && event.code === 'KeyC' && String(getSelection()).length > 0) return;
  const key = tables && pcKeyOf(event, tables.keys, byteOfGlyph);
  if (!key) return;
  event.preventDefault();
  // Sound may start once the user has pressed a key; starting it takes a while, so the key
  // goes to the program first.
  setTimeout(() => speaker.unlock(), 0);
  if (resume) return; // the demo has ended: the page's own button starts it again
  queueEntry(key.brk ? BREAK : KEYSTROKE | (key.shift << 16) | key.word);
}

// The page's side of web/page_calls.h.
const page = {
  start(t) {
    tables = t;
    byteOfGlyph = bytesOfGlyphs(t.glyphs);
    screen.setTables(t.glyphs, t.palette);
  },
  setting: (which) => settings.values[SETTING_NAMES[which]],
  today() {
    const d = new Date();
    return d.getFullYear() * 10000 + (d.getMonth() + 1) * 100 + d.getDate();
  },
  runStarted(mono, tour) {
    screen.setMonochrome(mono);
    window.skdemo.exitCode = null;
    queue = [];
    touring = tour;
    showStatus(tour ? 'The tour is playing: press any key to take over.' : '');
  },
  present(frame) {
    lastFrame = { ...frame, cells: screen.draw(frame) };
    window.skdemo.waits = frame.waits;
    if (frame.touring !== touring) {
      if (touring && !frame.touring) showStatus('The keyboard is yours.');
      touring = frame.touring;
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
    const timer = setTimeout(() => {
      wake = null;
      wakeUp();
    }, ms);
    wake = () => {
      clearTimeout(timer);
      wakeUp();
    };
  },
  tone: (frequency, seconds) => speaker.tone(frequency, seconds),
  printout: (bytes) => printouts.add(bytes, tables.glyphs),
  runEnded(code, report, startAgain) {
    window.skdemo.exitCode = code;
    if (report) console.error(report);
    $('ended-text').textContent =
      code === 0 ? 'The demo has ended.' : `The demo has stopped with exit code ${code}.`;
    $('ended-report').textContent = report;
    $('ended').hidden = false;
    showStatus('');
    resume = startAgain;
    $('again').focus();
  },
};

function fitScale() {
  // The whole console and its border, at the largest whole multiple of 16 pixels a row that the
  // window holds (the printouts go beside it where there is room, else below).
  const width = document.documentElement.clientWidth - 32;
  const height = innerHeight - $('controls').offsetHeight - 40; // the help line may scroll
  const s = Math.max(1, Math.floor(Math.min(width / 656, height / 416)));
  document.documentElement.style.setProperty('--s', s);
}

addEventListener('resize', fitScale);
addEventListener('keydown', onKey);
$('tour').addEventListener('click', restartTour);
// After a click on a control (a printout's Save, say), the keys go back to the demo.
addEventListener('click', (event) => {
  const control = event.target instanceof Element && event.target.closest('button, a');
  if (control && control.id !== 'again') setTimeout(() => screenElement.focus(), 0);
});
$('again').addEventListener('click', () => {
  const r = resume;
  resume = null;
  $('ended').hidden = true;
  screenElement.focus();
  if (r) r(false);
});
if (settings.problems.length > 0) $('problems').textContent = `Ignored: ${settings.problems.join('; ')}.`;
fitScale();
screenElement.focus();

// The program starts once the font is there, so the first frame is drawn in it.
document.fonts.load('16px "skdemo cp437"').finally(() =>
  createProgram({
    page,
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
  }).catch((error) => showStatus(`The demo could not start: ${error}`)),
);
