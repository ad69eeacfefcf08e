/*
 * Turns the arguments of skdemo into an Options value, or into a UsageError that says what is
 * wrong. The table kOptions drives it: an entry pairs a name with a store function, and
 * parse_command_line finds entries through long_option and short_option, then lets the store
 * function check the value and put it into Options. Errors in the form of the command line return
 * at once, while the first bad value or repeated option is held until the loop ends. After that a
 * run with a key script is marked headless, and combination_error judges the options against the
 * final mode and the list of those seen.
 */
#include "app/command_line.h"

#include <charconv>
#include <filesystem>
#include <vector>

#include "core/printable_text.h"

namespace sk {
namespace {

// 2024 and 2000 are leap years; 1900 is not, because it divides by 100 but not by 400.
bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The whole text must be a number: "12x" stops before its end, "" holds no digits and a value too
// large for int sets ec, so all three give nullopt. A leading minus is accepted, which leaves the
// range to the callers.
std::optional<int> parse_int(std::string_view s) {
  int v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// Takes fractions and exponents, such as 2.5 or 1e2, with a point whatever the locale. It also
// takes "inf" and "nan", so the caller's range check has to turn those away.
std::optional<double> parse_seconds(std::string_view s) {
  double v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// Two spellings of one directory ("out", "out/", "./out") are the same directory.
bool same_directory(const std::string& a, const std::string& b) {
  const auto norm = [](const std::string& p) {
    // The comparison works on the text of the paths, so neither directory need exist yet, and a
    // symbolic link counts as different from its target.
    std::filesystem::path n = std::filesystem::absolute(p).lexically_normal();
    // Normalizing "out/" keeps the final slash and leaves an empty file name, so the parent path
    // is what equals the normal form of "out".
    return n.has_filename() ? n : n.parent_path();
  };
  return norm(a) == norm(b);
}

}  // namespace

bool Options::html_pages_in_screens_dir() const {
  // Both paths must be given before they are compared, since an empty one means that the option is
  // absent.
  return !html_path.empty() && !screens_dir.empty() && same_directory(html_path, screens_dir);
}

std::optional<Date> parse_date(std::string_view t) {
  // The length is tested first, because indexing a string_view beyond its end is undefined.
  if (t.size() != 10 || t[4] != '-' || t[7] != '-') return std::nullopt;
  // parse_int would read "-5" as a month of minus five; the lower bounds below refuse such fields.
  const auto y = parse_int(t.substr(0, 4)), m = parse_int(t.substr(5, 2)),
             d = parse_int(t.substr(8, 2));
  if (!y || !m || !d || *y < 1 || *m < 1 || *m > 12 || *d < 1) return std::nullopt;
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month is known to be 1 to 12 here, which the index relies on. For 2024-02-30 this gives 28
  // + 1 = 29, so day 30 is refused; 2023-02-29 fails against 28.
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
  // This text is written by hand and not built from kOptions, so a new option or a changed
  // default, such as the pace of 3 seconds, has to be entered here too.
  return "Usage: skdemo [OPTION]...\n"
         "Run the Shelfkeeperium demo on this terminal, or headless from a key script.\n"
         "\n"
         "On this terminal (no option: the demo, to be typed at):\n"
         "      --tour                  the demo plays itself until a key is pressed\n"
         "      --pace SECONDS          how long the tour holds each screen (default 3)\n"
         "      --mono                  monochrome display (also where NO_COLOR is set)\n"
         "      --colour                colour display, even where NO_COLOR is set\n"
         "      --colour-depth DEPTH    draw in 24bit, 256 or 16 colours (default: as many\n"
         "                                as the terminal has)\n"
         "      --blink WHO             who blinks blinking text: terminal, program or off\n"
         "                                (default: the program where the terminal cannot)\n"
         "\n"
         "Headless, typing a key script (exit 3 when its keys run out):\n"
         "      --keys \"K1 K2 ...\"      type the given keys\n"
         "      --keys-file PATH        type the keys of a file (- for standard input)\n"
         "      --screen PATH           write the screen as it is when the run ends\n"
         "      --screens DIR           write DIR/0001.txt ... at each wait for a key\n"
         "      --trace PATH            write the waits, keys, beeps and breaks\n"
         "\n"
         "Either way:\n"
         "      --printer PATH          print to a file (appended to)\n"
         "      --printer '|COMMAND'    print by piping each printout to a command\n"
         "      --date YYYY-MM-DD       today's date as the demo sees it\n"
         "      --blank-ticks N         blank the display after N idle ticks (0: never)\n"
         "      --sound on|off          speaker switch\n"
         "      --cast PATH             record the run as an asciicast (asciinema play it)\n"
         "      --html PATH             with --screen, the final screen as an HTML page;\n"
         "                                with --screens DIR and PATH = DIR, a page a dump\n"
         "\n"
         "Information:\n"
         "      --dump-definition NAME  print a procedure's stored definition as hex\n"
         "      --list-keys             print the key names a key script takes\n"
         "      --list-procedures       print the procedure names of --dump-definition\n"
         "  -h, --help                  show this help and exit\n"
         "  -V, --version               show the version and exit\n"
         "\n"
         "Keys: Enter goes on, Esc goes back, and Esc on the welcome screen ends the demo.\n"
         "Ctrl-C brings up the stop box: Esc there quits, Enter goes on.\n"
         "Settings: $XDG_CONFIG_HOME/skdemo/settings, else ~/.config/skdemo/settings.\n"
         "Exit status: 0 done, 1 an output failed, 2 a usage error, 3 a key script ran\n"
         "out, 255 a run-time error.\n"
         "\n"
         "Full documentation: man skdemo\n";
}

namespace {

using Store = std::optional<std::string> (*)(Options&, const std::string& value);

// One option of the command line. Every option may be given once; a second time is an error,
// as is a value that does not fit.
struct OptionSpec {
  // The full spelling with its dashes, since find_option compares it whole and long_option
  // compares its beginning.
  std::string_view name;
  // Decides whether the next argument is consumed as a value, and whether "=value" is allowed.
  bool takes_value;
  Store store;  // stores the value (or the flag); gives what is wrong with it, if anything
  // True for outputs that combination_error refuses when the run is on the terminal.
  bool headless_only = false;
  // The letter after a single dash, or 0 for an option that has none.
  char short_name = 0;
  // --help, --version and the lists answer at once when they are read, whatever follows.
  std::optional<Options::Mode> answers = std::nullopt;
};

std::optional<std::string> bad_value(std::string_view option, std::string_view wants,
                                     const std::string& value) {
  // The value comes from the user, so it goes through printable before it is quoted. "--sound
  // loud" gives: --sound wants on or off, not 'loud'.
  return std::string(option) + " wants " + std::string(wants) + ", not '" + printable(value) + "'";
}

// An empty path names no file at all; it is said so, instead of a message about "".
std::optional<std::string> empty_path(std::string_view option) {
  return "the path after " + std::string(option) + " is empty";
}

// Fills the store field of the entries that answer at once; take returns for those before it would
// call the function.
std::optional<std::string> nothing_to_store(Options&, const std::string&) { return {}; }

// clang-format off
const OptionSpec kOptions[] = {
    {"--help", false, nothing_to_store, false, 'h', Options::Mode::Help},
    {"--version", false, nothing_to_store, false, 'V', Options::Mode::Version},
    {"--list-keys", false, nothing_to_store, false, 0, Options::Mode::ListKeys},
    {"--list-procedures", false, nothing_to_store, false, 0, Options::Mode::ListProcedures},
    {"--keys", true, [](Options& o, const std::string& v) -> std::optional<std::string> {
       // An empty script is accepted here, and because keys is then set, the run still counts as
       // headless.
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
       // The parsed result is stored before it is tested. A failure leaves the field empty, and
       // the text returned here becomes a usage error once the loop ends.
       o.date = parse_date(v);
       if (!o.date) return bad_value("--date", "a calendar date as YYYY-MM-DD", v);
       return {}; }},
    {"--mono", false, [](Options& o, const std::string&) -> std::optional<std::string> {
       o.mono = true; return {}; }},
    {"--colour", false, [](Options& o, const std::string&) -> std::optional<std::string> {
       o.colour = true; return {}; }},
    {"--colour-depth", true, [](Options& o, const std::string& v) -> std::optional<std::string> {
       using Depth = Options::ColourDepth;
       if (v == "24bit") o.colour_depth = Depth::TrueColour;
       else if (v == "256") o.colour_depth = Depth::Colours256;
       else if (v == "16") o.colour_depth = Depth::Colours16;
       else return bad_value("--colour-depth", "24bit, 256 or 16", v);
       return {}; }},
    {"--blink", true, [](Options& o, const std::string& v) -> std::optional<std::string> {
       o.blink = parse_blink_mode(v);
       if (!o.blink) return bad_value("--blink", "terminal, program or off", v);
       return {}; }},
    {"--blank-ticks", true, [](Options& o, const std::string& v) -> std::optional<std::string> {
       o.blank_ticks = parse_int(v);
       // parse_int lets negative numbers through, so the sign is tested here; 0 is allowed and
       // turns blanking off.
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
       // Written as !(pace > 0) so that NaN, which fails every ordered comparison, is refused
       // along with zero and negative numbers. Infinity fails the upper bound. The message repeats
       // the value of kMaxPace and must change with it.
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
       // Setting the mode here keeps parse_command_line from turning the run into a headless one,
       // so combination_error can refuse a key script given alongside.
       o.mode = Options::Mode::DumpDefinition;
       o.definition_name = v; return {}; }},
};
// clang-format on

std::size_t index_of(const OptionSpec* opt) { return static_cast<std::size_t>(opt - kOptions); }

const OptionSpec* find_option(std::string_view name) {
  // The loop variable is a reference because its address is returned and must stay that of the
  // table entry.
  for (const OptionSpec& opt : kOptions)
    if (opt.name == name) return &opt;
  return nullptr;
}

// The long option that `name` (without its "=value") names: the option itself, or the one
// option it is the beginning of, as getopt_long takes abbreviations.
std::variant<const OptionSpec*, UsageError> long_option(std::string_view name) {
  // An exact name wins over longer ones that begin with it: "--screen" is also the beginning of
  // "--screens", and would otherwise be ambiguous.
  if (const OptionSpec* exact = find_option(name)) return exact;
  std::vector<const OptionSpec*> starting;
  // The size test keeps a bare "--", as in "--=x", from matching the whole table. "--ver" finds
  // --version alone, while "--key" finds both --keys and --keys-file.
  for (const OptionSpec& opt : kOptions)
    if (name.size() > 2 && opt.name.starts_with(name)) starting.push_back(&opt);
  if (starting.size() == 1) return starting.front();
  if (starting.empty())
    return UsageError{"unknown option '" + printable(name) + "' (see skdemo --help)"};
  std::string names;
  // The candidates are listed in table order, each with a space before it, so "--key" ends in "it
  // could be --keys --keys-file".
  for (const OptionSpec* opt : starting) names += " " + std::string(opt->name);
  return UsageError{"option '" + printable(name) + "' is ambiguous: it could be" + names};
}

const OptionSpec* short_option(char c) {
  // The test for 0 keeps a NUL character from matching the options that have no short form.
  for (const OptionSpec& opt : kOptions)
    if (opt.short_name != 0 && opt.short_name == c) return &opt;
  return nullptr;
}

// Options that cannot go together, once every option is read.
std::optional<std::string> combination_error(const Options& o, const std::vector<bool>& seen) {
  // The name must be one from the table, spelled in full: the result of find_option goes to
  // index_of without a test for null.
  const auto given = [&](std::string_view name) { return seen[index_of(find_option(name))]; };
  if (given("--keys") && given("--keys-file")) return "give --keys or --keys-file, not both";
  // A dump goes with no other option, so the rules further down don't apply to it. The option
  // named in the message is the first in table order: with --tour and --date both given, it names
  // --date.
  if (o.mode == Options::Mode::DumpDefinition) {
    for (const OptionSpec& opt : kOptions)
      if (opt.name != "--dump-definition" && given(opt.name))
        return "--dump-definition prints a definition and runs nothing; give it without " +
               std::string(opt.name);
    return {};
  }
  // From here on the mode is Terminal or Headless, since the dump has returned above and the
  // options that answer at once never get this far.
  bool headless_only = false;
  for (const OptionSpec& opt : kOptions) headless_only |= opt.headless_only && given(opt.name);
  if (headless_only && o.mode == Options::Mode::Terminal)
    return "--screen, --screens and --trace need a headless run (--keys or --keys-file)";
  if (o.mono && o.colour) return "give --mono or --colour, not both";
  if (o.blink && o.mode == Options::Mode::Headless)
    return "--blink sets how a terminal run blinks; give it without --keys or --keys-file";
  if (o.colour_depth && o.mode == Options::Mode::Headless)
    return "--colour-depth sets a terminal's colours; give it without --keys or --keys-file";
  if (o.tour && o.mode == Options::Mode::Headless)
    return "--tour plays on this terminal; give it without --keys or --keys-file";
  // A pace is of use in two cases: with --tour, or in a headless run that records a cast. A cast
  // recorded on the terminal without --tour doesn't take one.
  if (o.pace && !o.tour && !(o.mode == Options::Mode::Headless && !o.cast_path.empty()))
    return "--pace sets the pace of --tour, or of a headless --cast";
  if (!o.html_path.empty()) {
    // Either path implies a headless run by now, because the check above has refused both on the
    // terminal.
    if (o.screen_path.empty() && o.screens_dir.empty())
      return "--html needs --screen or --screens (a headless run)";
    // With --screen as well, --html may name a file of its own for the final screen. With
    // --screens alone there is no such screen, so "--screens out --html ./out" passes and "--html
    // page.html" doesn't.
    if (o.screen_path.empty() && !o.html_pages_in_screens_dir())
      return "with --screens DIR, --html must name the same directory DIR";
  }
  return {};
}

}  // namespace

// The arguments are read in order, as getopt_long reads them. --help, --version and the lists
// answer as soon as they are read. A command line that cannot be read before them (an unknown
// option, a value missing) is an error, as it is for GNU programs; a value that does not fit, an
// option given twice and options that do not go together are found only once every option is
// read, so --help answers those.
std::variant<Options, UsageError> parse_command_line(std::span<const std::string> args) {
  Options o;
  // Runs parallel to kOptions, with index_of giving the position for an entry.
  std::vector<bool> seen(std::size(kOptions), false);
  std::optional<UsageError> first_problem;
  const auto note = [&](std::string problem) {
    // Later problems are dropped, so the message is about the leftmost mistake on the command
    // line.
    if (!first_problem) first_problem = UsageError{std::move(problem)};
  };
  // Takes one option, and its value; gives whether it answers at once.
  const auto take = [&](const OptionSpec& opt, const std::string& value) {
    // Comes before the bookkeeping below, so an option that answers is never marked as seen.
    if (opt.answers) {
      o.mode = *opt.answers;
      return true;
    }
    if (seen[index_of(&opt)]) note("give " + std::string(opt.name) + " once");
    seen[index_of(&opt)] = true;
    // The value of a repeated option is still stored over the first one; that doesn't reach a run,
    // as the repetition has been noted as a problem.
    if (const auto problem = opt.store(o, value)) note(*problem);
    return false;
  };
  // An index is used because an option may consume the argument after it as its value.
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--") {
      // A "--" ends the options, and as the program takes no operands, it is accepted only as the
      // last argument.
      if (i + 1 < args.size())
        return UsageError{"unexpected argument '" + printable(args[i + 1]) +
                          "': skdemo takes options only (see skdemo --help)"};
      break;
    }
    if (a.starts_with("--")) {
      const std::size_t equals = a.find('=');
      // Without an equals sign, equals is npos and substr takes the whole argument.
      const auto found = long_option(std::string_view(a).substr(0, equals));
      if (const auto* e = std::get_if<UsageError>(&found)) return *e;
      const OptionSpec& opt = *std::get<const OptionSpec*>(found);
      std::string value;
      // The first equals sign splits the argument, so "--printer=a=b" has the value "a=b".
      // "--keys=" gives an empty value and doesn't take the next argument.
      if (equals != std::string::npos) {
        if (!opt.takes_value)
          return UsageError{"option " + std::string(opt.name) + " takes no value"};
        value = a.substr(equals + 1);
      } else if (opt.takes_value) {
        if (i + 1 >= args.size())
          return UsageError{"option " + std::string(opt.name) + " needs a value"};
        // The next argument is taken whatever it looks like: "--keys-file -" works, and "--keys
        // --tour" makes "--tour" the script.
        value = args[++i];
      }
      if (take(opt, value)) return o;
      continue;
    }
    // Refuses plain words, the empty argument and a lone "-", which would hold no letters for the
    // loop below.
    if (a.size() < 2 || a[0] != '-')
      return UsageError{"unexpected argument '" + printable(a) +
                        "': skdemo takes options only (see skdemo --help)"};
    // Short options, which may come together (-hV).
    for (const char c : std::string_view(a).substr(1)) {
      // In -hV the h answers first and V is never looked up.
      const OptionSpec* opt = short_option(c);
      if (!opt)
        return UsageError{"unknown option '-" + printable(std::string(1, c)) +
                          "' (see skdemo --help)"};
      if (take(*opt, {})) return o;
    }
  }
  // Reported before combinations are checked, because those rules would be judging options that
  // hold bad values.
  if (first_problem) return *first_problem;
  // Must come before combination_error, whose rules tell a terminal run from a headless one by the
  // mode.
  if (o.mode == Options::Mode::Terminal && (o.keys || o.keys_file))
    o.mode = Options::Mode::Headless;
  if (const auto problem = combination_error(o, seen)) return UsageError{*problem};
  return o;
}

}  // namespace sk
