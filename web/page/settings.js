// The page's settings from its URL, as the command line has them: tour=0|1, pace=SECONDS,
// mono=0|1, date=YYYY-MM-DD, sound=on|off, blank-ticks=N; and the page's own: blink=on|off
// (blinking text and cursor; off by default where the system asks for reduced motion) and
// look=vga|plain (the VGA's 9-dot cells shown at 4:3, or 8-dot cells with square pixels). A
// value that is not understood is left at its default, and a message says so.

// The numbers of web/page_calls.h's PageSetting, in order.
export const SETTING_NAMES = ['tour', 'paceMs', 'mono', 'date', 'sound', 'blankTicks'];
const PAGE_SETTINGS = ['blink', 'look'];

function calendarDate(text) {
  const m = /^(\d{4})-(\d{2})-(\d{2})$/.exec(text);
  if (!m) return null;
  const [y, mo, d] = [Number(m[1]), Number(m[2]), Number(m[3])];
  if (y < 1 || mo < 1 || mo > 12 || d < 1) return null;
  const leap = (y % 4 === 0 && y % 100 !== 0) || y % 400 === 0;
  const days = [31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31][mo - 1];
  return d > days ? null : y * 10000 + mo * 100 + d;
}

const RULES = {
  tour: { wants: '0 or 1', read: (v) => ({ 0: 0, 1: 1 })[v] },
  pace: {
    setting: 'paceMs',
    wants: 'seconds, more than 0 and at most 3600',
    read: (v) => {
      const s = /^\d+(\.\d+)?$|^\.\d+$/.test(v) ? Number(v) : NaN;
      return s > 0 && s <= 3600 ? Math.max(1, Math.round(s * 1000)) : undefined;
    },
  },
  mono: { wants: '0 or 1', read: (v) => ({ 0: 0, 1: 1 })[v] },
  date: { wants: 'a calendar date as YYYY-MM-DD', read: (v) => calendarDate(v) ?? undefined },
  sound: { wants: 'on or off', read: (v) => ({ on: 1, off: 0 })[v] },
  'blank-ticks': {
    setting: 'blankTicks',
    wants: 'a whole number of clock ticks, 0 or more',
    read: (v) => (/^\d{1,9}$/.test(v) ? Number(v) : undefined),
  },
  blink: { wants: 'on or off', read: (v) => ({ on: 1, off: 0 })[v] },
  look: { wants: 'vga or plain', read: (v) => ({ vga: 'vga', plain: 'plain' })[v] },
};

// The settings of a URL's query string: { values: {tour, paceMs, ..., blink, look}, problems:
// [text] }, a value being -1 where the URL gives none (the default).
export function readSettings(search) {
  const values = Object.fromEntries([...SETTING_NAMES, ...PAGE_SETTINGS].map((n) => [n, -1]));
  const problems = [];
  for (const [name, value] of new URLSearchParams(search)) {
    const rule = RULES[name];
    if (!rule) {
      problems.push(`unknown setting '${name}' (known: ${Object.keys(RULES).join(', ')})`);
      continue;
    }
    const read = rule.read(value);
    if (read === undefined) problems.push(`${name} wants ${rule.wants}, not '${value}'`);
    else values[rule.setting ?? name] = read;
  }
  return { values, problems };
}
