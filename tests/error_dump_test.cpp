// The dump file of a run-time error report: made where only the user can reach it, under a
// name nobody can plant a link at beforehand, and never written through a planted link.
#include "app/error_dump.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <regex>

#include "tests/support/temp_dir.h"

namespace sk {
namespace {

namespace fs = std::filesystem;

class ErrorDump : public ::testing::Test {
 protected:
  ErrorDump() { ::setenv("XDG_STATE_HOME", tmp_.file("state").c_str(), 1); }
  ~ErrorDump() override { ::unsetenv("XDG_STATE_HOME"); }
  static mode_t mode_of(const fs::path& p) {
    struct stat st {};
    ::lstat(p.c_str(), &st);
    return st.st_mode & 07777;
  }
  test::TempDir tmp_{"error-dump"};
  const fs::path dir_ = tmp_.path() / "state" / "skdemo";
};

TEST_F(ErrorDump, ANewFileOnlyTheUserCanRead) {
  const std::string file = write_error_dump({"skdemo 1.0.0  1992-01-05 10:11:12", "detail"});
  EXPECT_EQ(fs::path(file).parent_path(), dir_);
  EXPECT_TRUE(std::regex_match(fs::path(file).filename().string(),
                               std::regex(R"(error-\d{8}-\d{6}-[0-9a-f]{16}\.txt)")))
      << file;
  EXPECT_EQ(mode_of(dir_), 0700u);
  EXPECT_EQ(mode_of(file), 0600u);
  EXPECT_EQ(test::read_file(file).rfind("skdemo 1.0.0  1992-01-05 10:11:12\ndetail\nmachine: ", 0),
            0u);
  // A second report gets a file of its own.
  EXPECT_NE(write_error_dump({"again"}), file);
}

TEST_F(ErrorDump, ALinkedOrForeignDirectoryIsRefusedAndTheReportSaysSo) {
  const fs::path elsewhere = tmp_.path() / "elsewhere";
  fs::create_directories(elsewhere);
  fs::create_directories(dir_.parent_path());
  fs::create_directory_symlink(elsewhere, dir_);
  const std::string linked = write_error_dump({"report"});
  EXPECT_EQ(linked.rfind("not written (" + dir_.string() + ": ", 0), 0u) << linked;
  EXPECT_TRUE(fs::is_empty(elsewhere));

  fs::remove(dir_);
  fs::create_directory(dir_);
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(dir_.c_str(), 65534, 65534), 0);
    EXPECT_EQ(write_error_dump({"report"}),
              "not written (" + dir_.string() + ": not a directory of your own)");
    EXPECT_TRUE(fs::is_empty(dir_));
  }
}

TEST_F(ErrorDump, AStateDirectoryThatCannotBeMadeIsNamedWithTheReason) {
  std::ofstream(tmp_.file("state")) << "a file, not a directory";
  EXPECT_EQ(write_error_dump({"report"}), "not written (" + (dir_).string() + ": Not a directory)");
}

}  // namespace
}  // namespace sk
