// A test-only program: a terminal session and its keyboard, and nothing else. Every keystroke
// that arrives is written to the file named by the first argument as its character (or "<"
// its BIOS word ">" when it has none), until q is typed. The end-to-end tests run it to see
// what of a terminal's input becomes keys.
#include <cstdio>
#include <cstdlib>

#include "core/break_flag.h"
#include "terminal/session.h"
#include "terminal/terminal_keyboard.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  std::FILE* out = std::fopen(argv[1], "w");
  if (!out) return 2;
  sk::BreakFlag brk;
  sk::SessionStart st = sk::TerminalSession::start(brk, sk::ColourMode::Indexed16);
  if (!st.session) {
    std::fprintf(stderr, "%s\n", st.error.c_str());
    return 1;
  }
  const char* term = std::getenv("TERM");
  sk::TerminalKeyboard keyboard(
      *st.session, brk,
      sk::TerminalKeyboard::Options::for_terminal(st.session->input_fd(), term ? term : ""));
  for (;;) {
    while (!keyboard.poll()) keyboard.wait();
    const sk::KeyStroke k = keyboard.read();
    if (k.character() >= 0x20 && k.character() < 0x7F)
      std::fputc(k.character(), out);
    else
      std::fprintf(out, "<%04X>", k.word);
    std::fflush(out);
    if (k.character() == 'q') return 0;
  }
}
