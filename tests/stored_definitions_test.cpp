// The stored definitions the program is built with: `--dump-definition` of every procedure
// gives exactly the bytes of tests/definitions/procedures.dump, the definitions as
// they were when the layouts were last checked cell by cell.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "frame/procedure_table.h"

namespace sk {
namespace {

std::string dump_of(std::string_view name) {
  const std::string command =
      std::string(SKDEMO_BINARY) + " --dump-definition " + std::string(name) + " </dev/null";
  FILE* p = popen(command.c_str(), "r");
  std::string out;
  std::array<char, 4096> buf{};
  for (std::size_t n; (n = std::fread(buf.data(), 1, buf.size(), p)) > 0;)
    out.append(buf.data(), n);
  EXPECT_EQ(pclose(p), 0) << name;
  return out;
}

TEST(StoredDefinitions, EveryProcedureDumpsTheKnownBytes) {
  std::ifstream golden(SKDEMO_SOURCE_DIR "/tests/definitions/procedures.dump");
  ASSERT_TRUE(golden) << "no golden file";
  std::stringstream want;
  want << golden.rdbuf();
  std::string got;
  for (int n = 1; n <= kProcedureCount; ++n) {
    const std::string_view name = procedure_name(static_cast<Proc>(n));
    got += "== " + std::string(name) + "\n" + dump_of(name);
  }
  EXPECT_EQ(got, want.str());
}

}  // namespace
}  // namespace sk
