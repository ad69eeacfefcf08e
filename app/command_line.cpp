#include "app/command_line.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "core/printable_text.h"

namespace sk {
namespace {

bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

std::optional<int> parse_int(std::string_view s) {
  int v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// A decimal number of seconds ("2", "0.25", "1e-1"). Not std::from_chars: for a double it
// brings in the maths library, which every start of the program would then load.
std::optional<double> parse_seconds(std::string_view s) {
  // strtod would also take leading blanks, a plus sign and hexadecimal.
  if (s.empty() ||
      !(std::isdigit(static_cast<unsigned char>(s[0])) || s[0] == '.' || s[0] == '-') ||
      s.find_first_of("xX") != std::string_view::npos)
    return std::nullopt;
  const std::string text(s);
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(text.c_str(), &end);
  if (errno == ERANGE || end != text.c_str() + text.size()) return std::nullopt;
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

namespace {

using Store = std::optional<std::string> (*)(Options&, const std::string& value);

// One option of the command line. Every option may be given once; a second time is an error,
// as is a value that does not fit.
struct OptionSpec {
  std::string_view name;
  bool takes_value;
  Store store;  // stores the value (or the flag); gives what is wrong with it, if anything
  bool headless_only = false;
};

std::optional<std::string> bad_value(std::string_view option, std::string_view wants,
                                     const std::string& value) {
  return std::string(option) + " wants " + std::string(wants) + ", not '" + printable(value) + "'";
}

// An empty path names no file at all; it is said so, instead of a message about "".
std::optional<std::string> empty_path(std::string_view option) {
  return "the path after " + std::string(option) + " is empty";
}

// clang-format off
const OptionSpec kOptions[] = {
    // --help and --version answer whatever else is given.
    {"--help", false, [](Options&, const std::string&) -> std::optional<std::string> {
       return {}; }},
    {"--version", false, [](Options&, const std::string&) -> std::optional<std::string> {
       return {}; }},
    {"--keys", true, [](Options& o, const std::string& v) -> std::optional<std::string> {
       o.keys = v; return {}; }},
    {"--keys-file", true, [](Options& o, const std::string& v) -> std::optional<std::string> {
       if (v.empty()) return empty_path("--keys-file");
       o.keys_file = v; return {}; }},
    {"--screen", true, [](Options& o, const std::string& v) -> std::optional<std::string> {
       if (v.empty()) return empty_path("--screen");
       o.screen_path = v; return {}; }, true},
    {"--screens", true, [](Options& o, const std::string& v) -> std::optional<std::string> {
       if (v.empty()) return empty_path("--screens");
       o.screens_dir = v; return {}; }, true},
    {"--trace", true, [](Options& o, const std::string& v) -> std::optional<std::string> {
       if (v.empty()) return empty_path("--trace");
       o.trace_path = v; return {}; }, true},
    {"--printer", true, [](Options& o, const std::string& v) -> std::optional<std::string> {
       if (v.empty()) return "--printer wants a file path or '|COMMAND', not an empty text";
       o.printer = v; return {}; }},
    {"--date", true, [](Options& o, const std::string& v) -> std::optional<std::string> {
       o.date = parse_date(v);
       if (!o.date) return bad_value("--date", "a calendar date as YYYY-MM-DD", v);
       return {}; }},
    {"--mono", false, [](Options& o, const std::string&) -> std::optional<std::string> {
       o.mono = true; return {}; }},
    {"--colour", false, [](Options& o, const std::string&) -> std::optional<std::string> {
       o.colour = true; return {}; }},
    {"--blink", true, [](Options& o, const std::string& v) -> std::optional<std::string> {
       o.blink = parse_blink_mode(v);
       if (!o.blink) return bad_value("--blink", "terminal, program or off", v);
       return {}; }},
    {"--blank-ticks", true, [](Options& o, const std::string& v) -> std::optional<std::string> {
       o.blank_ticks = parse_int(v);
       if (!o.blank_ticks || *o.blank_ticks < 0)
         return bad_value("--blank-ticks", "a whole number of clock ticks, 0 or more", v);
       return {}; }},
    {"--sound", true, [](Options& o, const std::string& v) -> std::optional<std::string> {
       if (v != "on" && v != "off") return bad_value("--sound", "on or off", v);
       o.sound = v == "on"; return {}; }},
    {"--tour", false, [](Options& o, const std::string&) -> std::optional<std::string> {
       o.tour = true; return {}; }},
    {"--pace", true, [](Options& o, const std::string& v) -> std::optional<std::string> {
       o.pace = parse_seconds(v);
       if (!o.pace || !(*o.pace > 0) || *o.pace > Options::kMaxPace)
         return bad_value("--pace", "seconds, more than 0 and at most 3600", v);
       return {}; }},
    {"--cast", true, [](Options& o, const std::string& v) -> std::optional<std::string> {
       if (v.empty()) return empty_path("--cast");
       o.cast_path = v; return {}; }},
    {"--html", true, [](Options& o, const std::string& v) -> std::optional<std::string> {
       if (v.empty()) return empty_path("--html");
       o.html_path = v; return {}; }},
    {"--dump-definition", true, [](Options& o, const std::string& v) -> std::optional<std::string> {
       o.mode = Options::Mode::DumpDefinition;
       o.definition_name = v; return {}; }},
};
// clang-format on

std::size_t index_of(const OptionSpec* opt) { return static_cast<std::size_t>(opt - kOptions); }

const OptionSpec* find_option(std::string_view name) {
  if (name == "-h") name = "--help";
  for (const OptionSpec& opt : kOptions)
    if (opt.name == name) return &opt;
  return nullptr;
}

// Options that cannot go together, once every option is read.
std::optional<std::string> combination_error(const Options& o, const std::vector<bool>& seen) {
  const auto given = [&](std::string_view name) { return seen[index_of(find_option(name))]; };
  if (given("--keys") && given("--keys-file")) return "give --keys or --keys-file, not both";
  if (o.mode == Options::Mode::DumpDefinition) {
    for (const OptionSpec& opt : kOptions)
      if (opt.name != "--dump-definition" && given(opt.name))
        return "--dump-definition prints a definition and runs nothing; give it without " +
               std::string(opt.name);
    return {};
  }
  bool headless_only = false;
  for (const OptionSpec& opt : kOptions) headless_only |= opt.headless_only && given(opt.name);
  if (headless_only && o.mode == Options::Mode::Terminal)
    return "--screen, --screens and --trace need a headless run (--keys or --keys-file)";
  if (o.mono && o.colour) return "give --mono or --colour, not both";
  if (o.blink && o.mode == Options::Mode::Headless)
    return "--blink sets how a terminal run blinks; give it without --keys or --keys-file";
  if (o.tour && o.mode == Options::Mode::Headless)
    return "--tour plays on this terminal; give it without --keys or --keys-file";
  if (o.pace && !o.tour && !(o.mode == Options::Mode::Headless && !o.cast_path.empty()))
    return "--pace sets the pace of --tour, or of a headless --cast";
  if (!o.html_path.empty()) {
    if (o.screen_path.empty() && o.screens_dir.empty())
      return "--html needs --screen or --screens (a headless run)";
    if (o.screen_path.empty() && !o.html_pages_in_screens_dir())
      return "with --screens DIR, --html must name the same directory DIR";
  }
  return {};
}

}  // namespace

std::variant<Options, UsageError> parse_command_line(std::span<const std::string> args) {
  Options o;
  std::vector<bool> seen(std::size(kOptions), false);
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const OptionSpec* opt = find_option(a);
    if (!opt) return UsageError{"unknown option '" + printable(a) + "' (see skdemo --help)"};
    if (seen[index_of(opt)]) return UsageError{"give " + std::string(opt->name) + " once"};
    seen[index_of(opt)] = true;
    std::string value;
    if (opt->takes_value) {
      if (i + 1 >= args.size())
        return UsageError{"option " + std::string(opt->name) + " needs a value"};
      value = args[++i];
    }
    if (const auto problem = opt->store(o, value)) return UsageError{*problem};
  }
  for (const auto mode : {Options::Mode::Help, Options::Mode::Version}) {
    if (seen[index_of(find_option(mode == Options::Mode::Help ? "--help" : "--version"))]) {
      o.mode = mode;
      return o;
    }
  }
  if (o.mode == Options::Mode::Terminal && (o.keys || o.keys_file))
    o.mode = Options::Mode::Headless;
  if (const auto problem = combination_error(o, seen)) return UsageError{*problem};
  return o;
}

}  // namespace sk
