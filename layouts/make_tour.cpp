// skdemo-make-tour: reads the guided tour's course (demo/tour/tour.keys) as the program's tour
// reads it, and writes its steps, with and without the print keys, as the constants of a C++
// source that the program is built with (scripted/tour_course.h declares built_in_tour). So
// neither the program nor the web page reads a key script to start a tour. It runs on the
// machine that builds the program, whatever the program is built for.
//   skdemo-make-tour TOUR.keys NAME OUTPUT.cpp   (NAME: the course as messages name it)
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

#include "posix/read_file.h"
#include "scripted/tour_course.h"

namespace sk {
namespace {

void steps(std::string& out, const char* name, const std::vector<ScriptStep>& v) {
  out += "constexpr ScriptStep " + std::string(name) + "[] = {\n";
  for (const ScriptStep& s : v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "    {ScriptStep::Kind::%s, {0x%04X, 0x%02X}, %d},\n",
                  s.kind == ScriptStep::Kind::kKey    ? "kKey"
                  : s.kind == ScriptStep::Kind::kIdle ? "kIdle"
                                                      : "kBreak",
                  s.stroke.word, s.stroke.shift, s.ticks);
    out += buf;
  }
  // An empty part still needs an element; the count below says how many there are.
  if (v.empty()) out += "    {},\n";
  out += "};\nconstexpr std::size_t " + std::string(name) + "Count = " + std::to_string(v.size()) +
         ";\n";
}

std::string source(std::string_view text, const std::string& name) {
  const TourSteps with = tour_steps(text, true, name), without = tour_steps(text, false, name);
  std::string out = "// Made by skdemo-make-tour from " + name + "; not to be edited.\n";
  out += "#include \"scripted/tour_course.h\"\n\nnamespace sk {\nnamespace {\n\n";
  steps(out, "kOpening", with.opening);
  steps(out, "kRound", with.round);
  steps(out, "kOpeningNoPrint", without.opening);
  steps(out, "kRoundNoPrint", without.round);
  out += R"(
std::vector<ScriptStep> part(const ScriptStep* steps, std::size_t n) { return {steps, steps + n}; }

}  // namespace

TourSteps built_in_tour(bool printing) {
  if (printing) return {part(kOpening, kOpeningCount), part(kRound, kRoundCount)};
  return {part(kOpeningNoPrint, kOpeningNoPrintCount), part(kRoundNoPrint, kRoundNoPrintCount)};
}

}  // namespace sk
)";
  return out;
}

}  // namespace
}  // namespace sk

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: skdemo-make-tour TOUR.keys NAME OUTPUT.cpp\n");
    return 2;
  }
  const sk::FileContents keys = sk::read_regular_file(argv[1], 1 << 20);
  if (!keys.error.empty()) {
    std::fprintf(stderr, "skdemo-make-tour: %s: %s\n", argv[1], keys.error.c_str());
    return 1;
  }
  std::string text;
  try {
    text = sk::source(keys.text, argv[2]);
  } catch (const std::logic_error& e) {
    std::fprintf(stderr, "skdemo-make-tour: %s\n", e.what());
    return 1;
  }
  const std::string temporary = std::string(argv[3]) + ".part";
  std::FILE* f = std::fopen(temporary.c_str(), "wb");
  const bool written = f && std::fwrite(text.data(), 1, text.size(), f) == text.size();
  if ((f && std::fclose(f) != 0) || !written || std::rename(temporary.c_str(), argv[3]) != 0) {
    std::fprintf(stderr, "skdemo-make-tour: %s: %s\n", argv[3], std::strerror(errno));
    return 1;
  }
  return 0;
}
