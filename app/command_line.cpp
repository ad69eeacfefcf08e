#include "app/command_line.h"

#include <charconv>
#include <filesystem>

namespace sk {
namespace {

bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

std::optional<int> parse_int(std::string_view s) {
  int v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
  return v;
}

std::optional<double> parse_seconds(std::string_view s) {
  double v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// Two spellings of one directory ("out", "out/", "./out") are the same directory.
bool same_directory(const std::string& a, const std::string& b) {
  const auto norm = [](const std::string& p) {
    std::filesystem::path n = std::filesystem::absolute(p).lexically_normal();
    return n.has_filename() ? n : n.parent_path();
  };
  return norm(a) == norm(b);
}

}  // namespace

bool Options::html_pages_in_screens_dir() const {
  return !html_path.empty() && !screens_dir.empty() && same_directory(html_path, screens_dir);
}

std::optional<Date> parse_date(std::string_view t) {
  if (t.size() != 10 || t[4] != '-' || t[7] != '-') return std::nullopt;
  const auto y = parse_int(t.substr(0, 4)), m = parse_int(t.substr(5, 2)),
             d = parse_int(t.substr(8, 2));
  if (!y || !m || !d || *y < 1 || *m < 1 || *m > 12 || *d < 1) return std::nullopt;
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const int last = kDays[*m - 1] + (*m == 2 && leap(*y) ? 1 : 0);
  if (*d > last) return std::nullopt;
  return Date{*y, *m, *d};
}

std::optional<BlinkMode> parse_blink_mode(std::string_view t) {
  if (t == "terminal") return BlinkMode::Terminal;
  if (t == "program") return BlinkMode::Program;
  if (t == "off") return BlinkMode::Off;
  return std::nullopt;
}

std::string usage_text() {
  return "usage: skdemo [options]\n"
         "  (no options)               run the demo on this terminal\n"
         "  --keys \"K1 K2 ...\"         run headless, typing the given keys\n"
         "  --keys-file PATH           the same, keys read from a file\n"
         "  --screen PATH              headless: write the screen as it is when the run ends\n"
         "  --screens DIR              headless: write DIR/0001.txt ... at each wait for a key\n"
         "  --trace PATH               headless: write waits, keys, beeps and breaks\n"
         "  --printer PATH|'|COMMAND'  print to a file, or pipe to a command\n"
         "  --date YYYY-MM-DD          today's date as the demo sees it\n"
         "  --mono                     monochrome display (also where NO_COLOR is set)\n"
         "  --colour                   colour display, even where NO_COLOR is set\n"
         "  --blink terminal|program|off  who blinks blinking text (default: the program\n"
         "                             where the terminal does not)\n"
         "  --blank-ticks N            blank the display after N idle clock ticks (0 = never)\n"
         "  --sound on|off             speaker switch\n"
         "  --tour                     the demo plays itself on this terminal until a key is "
         "pressed\n"
         "  --pace SECONDS             how long the tour holds each screen (default 3)\n"
         "  --cast PATH                record the run as an asciicast (asciinema play PATH)\n"
         "  --html PATH                with --screen: the final screen as an HTML page; with\n"
         "                             --screens DIR and PATH = DIR: DIR/NNNN.html and index.html\n"
         "  --dump-definition NAME     print a procedure's stored definition as hex\n"
         "  --help, --version\n";
}

std::variant<Options, UsageError> parse_command_line(std::span<const std::string> args) {
  Options o;
  bool headless_only = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= args.size()) return std::nullopt;
      return args[++i];
    };
    const auto missing = [&] { return UsageError{"option " + a + " needs a value"}; };
    if (a == "--help" || a == "-h") {
      o.mode = Options::Mode::Help;
    } else if (a == "--version") {
      o.mode = Options::Mode::Version;
    } else if (a == "--keys" || a == "--keys-file") {
      auto v = value();
      if (!v) return missing();
      if (o.keys || o.keys_file) return UsageError{"give --keys or --keys-file once"};
      (a == "--keys" ? o.keys : o.keys_file) = *v;
    } else if (a == "--screen" || a == "--screens" || a == "--trace") {
      auto v = value();
      if (!v || v->empty()) return missing();
      (a == "--screen" ? o.screen_path : a == "--screens" ? o.screens_dir : o.trace_path) = *v;
      headless_only = true;
    } else if (a == "--printer") {
      auto v = value();
      if (!v || v->empty()) return missing();
      o.printer = *v;
    } else if (a == "--date") {
      auto v = value();
      if (!v) return missing();
      o.date = parse_date(*v);
      if (!o.date)
        return UsageError{"--date wants a calendar date as YYYY-MM-DD, not '" + *v + "'"};
    } else if (a == "--mono") {
      o.mono = true;
    } else if (a == "--colour") {
      o.colour = true;
    } else if (a == "--blink") {
      auto v = value();
      if (!v) return missing();
      o.blink = parse_blink_mode(*v);
      if (!o.blink) return UsageError{"--blink wants terminal, program or off, not '" + *v + "'"};
    } else if (a == "--blank-ticks") {
      auto v = value();
      if (!v) return missing();
      o.blank_ticks = parse_int(*v);
      if (!o.blank_ticks || *o.blank_ticks < 0)
        return UsageError{"--blank-ticks wants a whole number of clock ticks, 0 or more, not '" +
                          *v + "'"};
    } else if (a == "--sound") {
      auto v = value();
      if (!v) return missing();
      if (*v != "on" && *v != "off") return UsageError{"--sound wants on or off, not '" + *v + "'"};
      o.sound = *v == "on";
    } else if (a == "--tour") {
      o.tour = true;
    } else if (a == "--pace") {
      auto v = value();
      if (!v) return missing();
      o.pace = parse_seconds(*v);
      if (!o.pace || !(*o.pace > 0) || *o.pace > Options::kMaxPace)
        return UsageError{"--pace wants seconds, more than 0 and at most 3600, not '" + *v + "'"};
    } else if (a == "--cast" || a == "--html") {
      auto v = value();
      if (!v || v->empty()) return missing();
      (a == "--cast" ? o.cast_path : o.html_path) = *v;
    } else if (a == "--dump-definition") {
      auto v = value();
      if (!v) return missing();
      o.mode = Options::Mode::DumpDefinition;
      o.definition_name = *v;
    } else {
      return UsageError{"unknown option '" + a + "' (see skdemo --help)"};
    }
  }
  if (o.mono && o.colour) return UsageError{"give --mono or --colour, not both"};
  if (o.mode == Options::Mode::Terminal && (o.keys || o.keys_file))
    o.mode = Options::Mode::Headless;
  if (headless_only && o.mode == Options::Mode::Terminal)
    return UsageError{
        "--screen, --screens and --trace need a headless run (--keys or --keys-file)"};
  if (o.blink && o.mode == Options::Mode::Headless)
    return UsageError{
        "--blink sets how a terminal run blinks; give it without --keys or --keys-file"};
  if (o.tour && o.mode == Options::Mode::Headless)
    return UsageError{"--tour plays on this terminal; give it without --keys or --keys-file"};
  if (o.pace && !o.tour && !(o.mode == Options::Mode::Headless && !o.cast_path.empty()))
    return UsageError{"--pace sets the pace of --tour, or of a headless --cast"};
  if (!o.html_path.empty()) {
    if (o.screen_path.empty() && o.screens_dir.empty())
      return UsageError{"--html needs --screen or --screens (a headless run)"};
    if (o.screen_path.empty() && !o.html_pages_in_screens_dir())
      return UsageError{"with --screens DIR, --html must name the same directory DIR"};
  }
  return o;
}

}  // namespace sk
