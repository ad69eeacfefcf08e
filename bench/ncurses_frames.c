/* skdemo-ncurses-frames: the reference for the terminal bytes of the course. Draws each frame
 * of a file of screen dumps (the 54-line dumps of skdemo --screen, one after another) with
 * ncurses on its terminal, one refresh a frame, and writes a marker (OSC 7771 BEL) after each,
 * so that whoever reads the terminal can count the bytes of every frame. The screen is
 * refreshed once before the first marker, blank, so that ncurses' start-up and its first
 * clear of the screen fall outside the count.
 *   skdemo-ncurses-frames truecolor|16-colour|linux|monochrome FILE
 * Colours are set as the renderer's modes set them: the VGA palette as direct colours (run it
 * with a direct-colour TERM such as xterm-direct2), the 16 ANSI colours, the Linux console's
 * 8 with bold for the bright foregrounds, or monochrome attributes. */
#define _XOPEN_SOURCE_EXTENDED 1
#include <curses.h>
#include <locale.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <termios.h>
#include <unistd.h>
#include <wchar.h>

enum { kRows = 25, kCols = 80 };
enum Mode { kTruecolor, kIndexed16, kLinux, kMonochrome };

static const char kMarker[] = "\033]7771;frame\007";
static const int kVga[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                             0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                             0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

/* Attribute colours number blue 1 and red 4; curses colours the other way round. */
static int ansi(int colour) {
  return (colour & 8) | ((colour & 1) << 2) | (colour & 2) | ((colour & 4) >> 2);
}

static void marker(void) {
  if (write(STDOUT_FILENO, kMarker, sizeof kMarker - 1) < 0) exit(1);
}

static int hex(char c) { return c <= '9' ? c - '0' : c - 'A' + 10; }

struct Frame {
  wchar_t glyph[kRows][kCols];
  int attr[kRows][kCols];
  int cursor_row, cursor_col, cursor_shown;
};

/* Reads the next dump; 0 at the end of the file. */
static int read_frame(FILE* in, struct Frame* f) {
  char line[1024];
  for (int r = 0; r < kRows; ++r) {
    if (!fgets(line, sizeof line, in)) return 0;
    mbstate_t state;
    memset(&state, 0, sizeof state);
    const char* p = line;
    for (int c = 0; c < kCols; ++c) {
      wchar_t wc = L' ';
      const size_t n = mbrtowc(&wc, p, strlen(p), &state);
      if (n == 0 || n == (size_t)-1 || n == (size_t)-2) return 0;
      f->glyph[r][c] = wc;
      p += n;
    }
  }
  if (!fgets(line, sizeof line, in)) return 0; /* -- */
  for (int r = 0; r < kRows; ++r) {
    if (!fgets(line, sizeof line, in) || strlen(line) < 2 * kCols) return 0;
    for (int c = 0; c < kCols; ++c) f->attr[r][c] = hex(line[2 * c]) << 4 | hex(line[2 * c + 1]);
  }
  char shape[16] = "";
  if (!fgets(line, sizeof line, in) ||
      sscanf(line, "cursor %d %d %15s", &f->cursor_row, &f->cursor_col, shape) != 3)
    return 0;
  f->cursor_shown = strcmp(shape, "normal") == 0;
  /* border and display lines */
  return fgets(line, sizeof line, in) && fgets(line, sizeof line, in);
}

static int pair_of(enum Mode mode, int fg, int bg) {
  if (mode == kLinux) {
    /* Pair 0 is the console's white on black; the other 63 colour pairs follow it. */
    const int n = (fg & 7) * 8 + bg;
    return n == 7 * 8 ? 0 : n < 7 * 8 ? n + 1 : n;
  }
  return 1 + fg * 8 + bg;
}

static void set_up_colours(enum Mode mode) {
  start_color();
  for (int fg = 0; fg < 16; ++fg)
    for (int bg = 0; bg < 8; ++bg) {
      const int pair = pair_of(mode, fg, bg);
      if (mode == kTruecolor)
        init_extended_pair(pair, kVga[fg], kVga[bg]);
      else if (mode == kIndexed16)
        init_extended_pair(pair, ansi(fg), ansi(bg));
      else if (fg < 8 && pair > 0)
        init_extended_pair(pair, ansi(fg), ansi(bg));
    }
}

static void draw(enum Mode mode, const struct Frame* f) {
  for (int r = 0; r < kRows; ++r) {
    cchar_t row[kCols];
    for (int c = 0; c < kCols; ++c) {
      const int a = f->attr[r][c];
      wchar_t text[2] = {f->glyph[r][c], 0};
      attr_t attrs = (a & 0x80) ? A_BLINK : 0;
      int pair = 0;
      if (mode == kMonochrome) {
        const int base = a & 0x77;
        if (base == 0) {
          text[0] = L' ';
          attrs = 0;
        } else {
          if (base == 0x01) attrs |= A_UNDERLINE;
          if (base == 0x70) attrs |= A_REVERSE;
          if (a & 0x08) attrs |= A_BOLD;
        }
      } else {
        pair = pair_of(mode, a & 15, (a >> 4) & 7);
        if (mode == kLinux && (a & 0x08)) attrs |= A_BOLD;
      }
      setcchar(&row[c], text, attrs, 0, &pair);
    }
    mvadd_wchnstr(r, 0, row, kCols);
  }
  if (f->cursor_shown) {
    curs_set(1);
    move(f->cursor_row - 1, f->cursor_col - 1);
  } else {
    curs_set(0);
  }
  refresh();
}

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: skdemo-ncurses-frames truecolor|16-colour|linux|monochrome FILE\n");
    return 2;
  }
  const enum Mode mode = strcmp(argv[1], "truecolor") == 0   ? kTruecolor
                         : strcmp(argv[1], "16-colour") == 0 ? kIndexed16
                         : strcmp(argv[1], "linux") == 0     ? kLinux
                                                             : kMonochrome;
  FILE* in = fopen(argv[2], "r");
  if (!in) {
    perror(argv[2]);
    return 2;
  }
  setlocale(LC_ALL, "C.UTF-8");
  /* Raw output: what ncurses writes arrives as it is. */
  struct termios t;
  if (tcgetattr(STDIN_FILENO, &t) == 0) {
    cfmakeraw(&t);
    tcsetattr(STDIN_FILENO, TCSANOW, &t);
  }
  initscr();
  raw();
  nonl();
  noecho();
  if (mode != kMonochrome) set_up_colours(mode);
  refresh();
  marker();
  static struct Frame frame;
  while (read_frame(in, &frame)) {
    draw(mode, &frame);
    marker();
  }
  endwin();
  fclose(in);
  return 0;
}
