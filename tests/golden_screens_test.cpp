// Every tests/golden/*.golden file: header lines (`keys: ...`, optionally `date: YYYY-MM-DD`
// and `mono: yes`), then the screen dump the program shows while it waits after those keys.
// scripts/update-goldens rewrites the dumps; a reviewer reads the diff.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/command_line.h"
#include "tests/support/headless.h"

namespace sk {
namespace {

namespace fs = std::filesystem;

struct Golden {
  std::string name, keys, dump;
  test::HeadlessOptions options;
};

Golden read_golden(const fs::path& path) {
  std::ifstream in(path);
  Golden g;
  g.name = path.stem().string();
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("keys:", 0) == 0) {
      g.keys = line.substr(5);
    } else if (line.rfind("date:", 0) == 0) {
      g.options.date = *parse_date(line.substr(line.find_first_not_of(' ', 5)));
    } else if (line.rfind("mono:", 0) == 0) {
      g.options.mono = line.find("yes") != std::string::npos;
    } else {
      break;
    }
  }
  std::stringstream rest;
  rest << line << '\n' << in.rdbuf();
  g.dump = rest.str();
  return g;
}

TEST(GoldenScreens, EveryGoldenMatches) {
  const fs::path dir = fs::path(SKDEMO_SOURCE_DIR) / "tests" / "golden";
  int seen = 0;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().extension() != ".golden") continue;
    ++seen;
    const Golden g = read_golden(entry.path());
    SCOPED_TRACE(g.name + " (keys:" + g.keys + ")");
    const test::HeadlessRun run = test::run_headless(g.keys, g.options);
    EXPECT_EQ(run.final_screen, g.dump) << "run scripts/update-goldens and review the diff";
  }
  if (seen == 0) GTEST_SKIP() << "no golden screens yet";
}

}  // namespace
}  // namespace sk
