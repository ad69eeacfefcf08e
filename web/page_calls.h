// What the web page offers the program: the functions of web/page_calls.js, which pass each
// call on to the page's own code. Two of them suspend the program until a promise of the page
// settles (the wait for a key and the clock's sleep); they are the build's Asyncify imports.
// The page never calls into the program; it queues keys, and the program takes them.
#pragma once

#include <cstdint>

extern "C" {

// Once, before the first run: the tables the page draws and types with, as JSON.
void skdemo_page_start(const char* tables_json);
// A setting from the page's URL (PageSetting), or -1 when the URL does not give it.
int skdemo_page_setting(int which);
// Today's date in the browser, as YYYYMMDD.
int skdemo_page_today();

// A run begins, in monochrome or colour, with the tour playing or not.
void skdemo_page_run_started(int monochrome, int touring);
// The console as it is now: 2000 cells of character and attribute, the cursor, the display
// switch and border, the number of waits for a key so far, and whether the tour still types.
void skdemo_page_present(const std::uint8_t* cells, int cursor_row, int cursor_col,
                         int cursor_shown, int display_on, int border, int waits, int touring);
// The next entry of the page's key queue (see PageKey), or -1 when it is empty.
int skdemo_page_take_key();
// Whether the key queue holds an entry.
int skdemo_page_keys_waiting();
// Suspends until a key is queued or the milliseconds have passed (negative: until a key).
void skdemo_page_wait_for_key(int milliseconds);
// Suspends for the milliseconds.
void skdemo_page_sleep(int milliseconds);
// A square wave at the frequency, for the seconds.
void skdemo_page_tone(int frequency, double seconds);
// A printout: the bytes of one print job.
void skdemo_page_printout(const std::uint8_t* bytes, int length);
// The run has ended with the exit code (and the lines of a run-time error report, if any,
// one a line). Suspends until the user starts the demo again; gives 1 to start it with the
// tour playing.
int skdemo_page_run_ended(int exit_code, const char* report);
}

namespace sk {

// The settings skdemo_page_setting reads.
enum class PageSetting : int {
  kTour = 0,        // 0 or 1
  kPaceMs = 1,      // how long the tour holds each screen
  kMono = 2,        // 0 or 1
  kDate = 3,        // YYYYMMDD
  kSound = 4,       // 0 or 1
  kBlankTicks = 5,  // 0 never blanks
};

// An entry of the key queue: kind in bits 24-31; for a keystroke, the shift state in bits 16-23
// and the BIOS key word in bits 0-15.
namespace page_key {
inline constexpr int kKeystroke = 1;
inline constexpr int kBreak = 2;     // Ctrl-Break
inline constexpr int kRestart = 3;   // the user asked for the tour from the start
inline constexpr int kTakeOver = 4;  // a tap on the screen: ends the tour, types nothing
}  // namespace page_key

}  // namespace sk
