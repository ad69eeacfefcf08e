// skdemo-traffic: the bytes the terminal renderer writes for each transition of the course
// (each wait for a key), beside the tight bound of bench/traffic_bound.h and the bytes ncurses
// writes for the same frames on a pseudo-terminal (bench/ncurses_frames.c), in truecolor,
// 16-colour, Linux-console and monochrome modes. Both streams are replayed into a terminal
// model (libvterm) and must show every frame. The renderer gets the capabilities terminfo
// gives xterm-256color (the Linux console's own for TERM=linux); ncurses runs with
// TERM=xterm-direct2 for truecolor (direct colours, written like the renderer's),
// xterm-256color for 16 colours and monochrome, and linux.
//
// Each transition's bound starts from the terminal as the renderer left it. The
// synchronized-output brackets around every frame (CSI ? 2026 h ... l, 16 bytes) are a fixed
// cost of our own choosing: the ratio to the bound leaves them out, the ratio to ncurses
// keeps them, which is the stricter comparison each way.
// With --every, every transition is shown, and last a digest of all the renderer's bytes in
// each mode (256 colours among them), so that a change meant to keep them can be checked.
//   skdemo-traffic [--every]
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "bench/course.h"
#include "bench/traffic_bound.h"
#include "recording/screen_dump.h"
#include "terminal/renderer.h"
#include "terminal/terminal_caps.h"
#include "tests/support/vterm_screen.h"

namespace sk::bench {
namespace {

constexpr std::size_t kSyncBrackets = 16;
constexpr std::string_view kMarker = "\x1b]7771;frame\x07";
constexpr double kBoundGoal = 1.10, kTransitionGoal = 1.5;

struct ModeRun {
  const char* name;
  ColourMode mode;
  bool mono;
  const char* term;          // whose capabilities the renderer gets
  const char* ncurses_term;  // TERM for ncurses
  double ncurses_goal;       // the course's bytes at most this share of ncurses'; 0: none
  bool bound_goal;           // held to the bound goals
};

struct Transition {
  std::size_t written = 0, bound = 0, ncurses = 0;
  double ratio() const {  // to the bound, brackets left out
    const std::size_t body = written >= kSyncBrackets ? written - kSyncBrackets : written;
    if (bound == 0) return body == 0 ? 1.0 : 1e9;
    return static_cast<double>(body) / static_cast<double>(bound);
  }
};

// What the terminal shows for a frame: black with the cursor hidden while the display is off.
Console shown(const Console& frame) {
  if (frame.display_on()) return frame;
  Console off(frame.monochrome());
  off.clear(1, 1, kRows, kCols, 0x00);
  off.set_cursor_shape(CursorShape::Hidden);
  return off;
}

// Where the terminal model differs from the frame, or empty. A stream that leaves the default
// colours where the frame has white on black (ncurses' pair 0 on the Linux console) counts
// them as that.
std::string difference(const test::VtermScreen& term, const Console& frame, ColourMode mode,
                       bool default_is_white_on_black) {
  const Console want = shown(frame);
  const ColourMode m = frame.monochrome() ? ColourMode::Monochrome : mode;
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kCols; ++c) {
      const test::Seen should = test::expected(want.cell(r, c), m);
      test::Seen is = test::seen(term.cell(r, c));
      if (default_is_white_on_black) {
        if (is.fg == -1) is.fg = 7;
        if (is.bg == -1) is.bg = 0;
      }
      if (!test::looks_alike(should, is, m))
        return "row " + std::to_string(r) + " col " + std::to_string(c) + ": want " +
               test::describe(should) + ", shows " + test::describe(is);
    }
  const Cursor cursor = term.cursor();
  if (want.cursor().shape == CursorShape::Normal &&
      (cursor.shape != CursorShape::Normal || cursor.row != want.cursor().row ||
       cursor.col != want.cursor().col))
    return "the cursor is not where the frame has it";
  return {};
}

// The pen the terminal model holds, in the renderer's terms for the mode.
Pen pen_held(const test::VtermScreen& term, ColourMode mode) {
  const test::Seen s = test::seen(term.pen_cell());
  auto colour = [&](std::int64_t c) -> std::int8_t {
    if (c < 0) return -1;
    if (mode == ColourMode::Truecolor) {
      for (std::size_t i = 0; i < test::kVgaRgb.size(); ++i)
        if (test::kVgaRgb[i] == c) return static_cast<std::int8_t>(i);
      return -1;
    }
    return static_cast<std::int8_t>(test::ansi(static_cast<int>(c)));
  };
  Pen p;
  p.fg = colour(s.fg);
  p.bg = colour(s.bg);
  p.bold = s.bold;
  p.underline = s.underline;
  p.reverse = s.reverse;
  p.blink = s.blink;
  return p;
}

// The renderer's bytes and the bound for every transition; `problem` set when the terminal
// does not show a frame or the bound is beaten.
std::vector<Transition> measure(const std::vector<Console>& frames, const ModeRun& run,
                                TerminalCaps caps, std::string& problem) {
  const ColourMode mode = run.mono ? ColourMode::Monochrome : run.mode;
  TerminalRenderer renderer(run.mode, caps);
  test::VtermScreen term;
  TerminalState state;
  std::vector<Transition> out;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const Console& frame = frames[i];
    Transition t;
    t.bound = tight_bound(state, frame, run.mode, caps);
    const std::string bytes = renderer.render(frame);
    t.written = bytes.size();
    term.feed(bytes);
    if (problem.empty()) {
      const std::string diff = difference(term, frame, mode, false);
      if (!diff.empty()) problem = "wait " + std::to_string(i + 1) + ": " + diff;
      if (t.ratio() < 1.0)
        problem = "wait " + std::to_string(i + 1) + ": " + std::to_string(t.written) +
                  " bytes beat the bound of " + std::to_string(t.bound) + "; the bound is wrong";
    }
    out.push_back(t);
    const Cursor cursor = term.cursor();
    state.known = true;
    state.keys = frame_keys(frame, run.mode);
    state.row = cursor.row;
    state.col = cursor.col;
    state.exact = cursor.col < kCols || cursor.shape == CursorShape::Normal;
    state.pen = pen_held(term, mode);
    state.shape = shown(frame).cursor().shape;
  }
  return out;
}

// An FNV-1a digest of every byte the renderer writes for the frames, and their count.
std::pair<std::uint64_t, std::size_t> digest(const std::vector<Console>& frames, ColourMode mode,
                                             TerminalCaps caps) {
  TerminalRenderer renderer(mode, caps);
  std::uint64_t h = 0xcbf29ce484222325u;
  std::size_t n = 0;
  for (const Console& frame : frames) {
    const std::string bytes = renderer.render(frame);
    for (const char c : bytes) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3u;
    n += bytes.size();
  }
  return {h, n};
}

// The bytes ncurses writes for each frame, on a pseudo-terminal of 80 x 25; `problem` set when
// it could not run or its stream does not show a frame.
std::vector<std::size_t> ncurses_bytes(const std::vector<Console>& frames, const ModeRun& run,
                                       std::string& problem) {
  const auto dir = std::filesystem::temp_directory_path();
  const std::string file =
      (dir / ("skdemo-frames-" + std::to_string(::getpid()) + ".txt")).string();
  {
    std::ofstream out(file, std::ios::binary);
    for (const Console& f : frames) out << screen_dump(shown(f));
  }
  const std::string program =
      (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "skdemo-ncurses-frames")
          .string();
  winsize size{};
  size.ws_row = kRows;
  size.ws_col = kCols;
  int master = -1;
  const pid_t child = ::forkpty(&master, nullptr, nullptr, &size);
  if (child < 0) {
    problem = "forkpty failed";
    return {};
  }
  if (child == 0) {
    ::setenv("TERM", run.ncurses_term, 1);
    ::setenv("LC_ALL", "C.UTF-8", 1);
    ::execl(program.c_str(), program.c_str(), run.name, file.c_str(), static_cast<char*>(nullptr));
    std::_Exit(127);
  }
  std::string stream;
  char buf[65536];
  while (true) {
    pollfd p{master, POLLIN, 0};
    if (::poll(&p, 1, 10000) <= 0) break;
    const ssize_t n = ::read(master, buf, sizeof buf);
    if (n <= 0) break;  // EIO once the program has ended
    stream.append(buf, static_cast<std::size_t>(n));
  }
  ::close(master);
  int status = 0;
  ::waitpid(child, &status, 0);
  std::filesystem::remove(file);

  // The start-up, then one piece per frame.
  std::vector<std::string> pieces;
  for (std::size_t at = 0;;) {
    const std::size_t m = stream.find(kMarker, at);
    if (m == std::string::npos) break;
    pieces.push_back(stream.substr(at, m - at));
    at = m + kMarker.size();
  }
  if (pieces.size() != frames.size() + 1) {
    problem = program + " (TERM=" + run.ncurses_term + ") wrote " +
              std::to_string(pieces.empty() ? 0 : pieces.size() - 1) + " of " +
              std::to_string(frames.size()) + " frames";
    return {};
  }
  test::VtermScreen term;
  term.feed(pieces[0]);
  std::vector<std::size_t> bytes;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    term.feed(pieces[i + 1]);
    bytes.push_back(pieces[i + 1].size());
    const std::string diff =
        difference(term, frames[i], run.mono ? ColourMode::Monochrome : run.mode,
                   run.mode == ColourMode::Linux);
    if (problem.empty() && !diff.empty())
      problem = "ncurses, wait " + std::to_string(i + 1) + ": " + diff;
  }
  return bytes;
}

}  // namespace
}  // namespace sk::bench

int main(int argc, char** argv) {
  using namespace sk;
  using namespace sk::bench;
  const bool every = argc > 1 && std::string(argv[1]) == "--every";
  const Course course = load_course();
  if (!course.error.empty()) {
    std::fprintf(stderr, "skdemo-traffic: %s\n", course.error.c_str());
    return 2;
  }
  const std::vector<ModeRun> runs = {
      {"truecolor", ColourMode::Truecolor, false, "xterm-256color", "xterm-direct2", 0.55, true},
      {"16-colour", ColourMode::Indexed16, false, "xterm-256color", "xterm-256color", 0.55, true},
      {"linux", ColourMode::Linux, false, "linux", "linux", 0.85, true},
      {"monochrome", ColourMode::Monochrome, true, "xterm-256color", "xterm-256color", 0, false},
  };
  std::vector<std::vector<Transition>> results;
  bool sound = true;
  for (const ModeRun& run : runs) {
    const CourseFrames frames = course_frames(course, run.mono);
    if (frames.exit_code != 0) {
      std::fprintf(stderr, "skdemo-traffic: the course ended with exit code %d in %s mode\n",
                   frames.exit_code, run.name);
      return 1;
    }
    std::string problem;
    std::vector<Transition> t = measure(frames.frames, run, terminal_caps_for(run.term), problem);
    if (!problem.empty()) {
      std::fprintf(stderr, "skdemo-traffic: %s: %s\n", run.name, problem.c_str());
      sound = false;
    }
    problem.clear();
    const std::vector<std::size_t> nc = ncurses_bytes(frames.frames, run, problem);
    if (!problem.empty()) {
      std::fprintf(stderr, "skdemo-traffic: %s: %s\n", run.name, problem.c_str());
      sound = false;
    }
    for (std::size_t i = 0; i < t.size() && i < nc.size(); ++i) t[i].ncurses = nc[i];
    results.push_back(std::move(t));
  }

  std::printf(
      "Terminal bytes per transition of the course (%d keys): written / tight bound = "
      "ratio, and ncurses' bytes\n",
      course.keys());
  std::printf(
      "(written includes the 16 bytes of synchronized-output brackets; the ratio to the "
      "bound leaves them out)\n\n");
  std::printf("%-5s", "wait");
  for (const ModeRun& run : runs) std::printf(" | %32s", run.name);
  std::printf("\n");
  const std::size_t n = results.front().size();
  for (std::size_t i = 0; i < n; ++i) {
    bool interesting = every || i == 0;
    for (const auto& r : results) interesting = interesting || r[i].ratio() > 1.25;
    if (!interesting) continue;
    std::printf("%-5zu", i + 1);
    for (const auto& r : results)
      std::printf(" | %6zu / %6zu = %5.3f %7zu", r[i].written, r[i].bound, r[i].ratio(),
                  r[i].ncurses);
    std::printf("\n");
  }
  if (!every)
    std::printf(
        "(only the first transition and those above 1.25 are shown; --every shows all "
        "%zu)\n",
        n);

  std::printf("\n%-11s %9s %9s %7s %9s %10s %12s %8s\n", "mode", "written", "bound", "/bound",
              "ncurses", "/ncurses", "worst/bound", "at wait");
  bool met = true;
  for (std::size_t m = 0; m < runs.size(); ++m) {
    const ModeRun& run = runs[m];
    std::size_t written = 0, brackets = 0, bound = 0, nc = 0, worst_at = 0;
    double worst = 0;
    for (std::size_t i = 0; i < results[m].size(); ++i) {
      const Transition& t = results[m][i];
      written += t.written;
      brackets += t.written > 0 ? kSyncBrackets : 0;
      bound += t.bound;
      nc += t.ncurses;
      if (t.ratio() > worst) worst = t.ratio(), worst_at = i + 1;
    }
    const double to_bound = static_cast<double>(written - brackets) / static_cast<double>(bound);
    const double to_ncurses = nc ? static_cast<double>(written) / static_cast<double>(nc) : 0;
    std::printf("%-11s %9zu %9zu %7.3f %9zu %10.3f %12.3f %8zu\n", run.name, written, bound,
                to_bound, nc, to_ncurses, worst, worst_at);
    if (run.bound_goal && (to_bound > kBoundGoal || worst > kTransitionGoal)) met = false;
    if (run.ncurses_goal > 0 && to_ncurses > run.ncurses_goal) met = false;
  }
  std::printf(
      "\ngoals: the course within %.2f x the bound and no transition above %.1f x its "
      "bound (colour modes), at most 0.55 x ncurses' bytes in truecolor and 16 colours "
      "and 0.85 x in linux: %s\n",
      kBoundGoal, kTransitionGoal, met ? "met" : "MISSED");
  if (every) {
    std::printf("\nthe renderer's bytes of the course, digest (FNV-1a 64) and count:\n");
    auto show = [](const char* name, const std::vector<Console>& frames, ColourMode mode,
                   const char* term) {
      const auto [h, count] = digest(frames, mode, terminal_caps_for(term));
      std::printf("%-11s %016llx %9zu\n", name, static_cast<unsigned long long>(h), count);
    };
    const CourseFrames colour = course_frames(course, false);
    for (const ModeRun& run : runs)
      show(run.name, run.mono ? course_frames(course, true).frames : colour.frames, run.mode,
           run.term);
    show("256-colour", colour.frames, ColourMode::Indexed256, "xterm-256color");
  }
  return sound ? 0 : 1;
}
