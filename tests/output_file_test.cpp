// An output file's own buffering: whatever the sizes of the writes, the file holds exactly the
// bytes written, in order, once committed; a flush puts them in the file at once; a write that
// fails is the output's error from then on.
#include "posix/output_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace sk {
namespace {

// Bytes that show any lost, doubled or reordered stretch.
std::string pattern(std::size_t size, char seed) {
  std::string s(size, '\0');
  for (std::size_t i = 0; i < size; ++i) s[i] = static_cast<char>(seed + i * 7 % 251);
  return s;
}

TEST(OutputFile, HoldsEveryWriteInOrderWhateverItsSize) {
  test::TempDir dir("output-file");
  const std::string path = dir.file("out");
  // Small writes, one that fills the buffer to its end, ones larger than the buffer, and
  // writes that cross from one buffer to the next.
  const std::vector<std::size_t> sizes = {1, 100, 16283, 1, 16384, 3, 40000, 0, 16383, 2, 5};
  std::string error;
  const auto out = OutputFile::open(path, OutputFile::IfCutShort::kRemove, error);
  ASSERT_TRUE(out) << error;
  std::string expected;
  char seed = 'a';
  for (const std::size_t size : sizes) {
    const std::string bytes = pattern(size, seed++);
    EXPECT_TRUE(out->write(bytes));
    expected += bytes;
  }
  ASSERT_TRUE(out->commit()) << out->error();
  EXPECT_EQ(test::read_file(path), expected);
}

// What a run cut short by a signal keeps is what was flushed: until the commit that is the
// temporary file beside the target.
TEST(OutputFile, AFlushWritesThroughAndTheRestIsHeldUntilTheCommit) {
  test::TempDir dir("output-flush");
  const std::string path = dir.file("out");
  std::string error;
  const auto out = OutputFile::open(path, OutputFile::IfCutShort::kKeepPartial, error);
  ASSERT_TRUE(out) << error;
  const auto temporary = [&] {
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      files.push_back(e.path().string());
    return files;
  };
  ASSERT_EQ(temporary().size(), 1u);
  const std::string temp = temporary()[0];
  ASSERT_TRUE(out->write("[0.5, \"o\", \"x\"]\n"));
  EXPECT_EQ(test::read_file(temp), "");
  ASSERT_TRUE(out->flush());
  EXPECT_EQ(test::read_file(temp), "[0.5, \"o\", \"x\"]\n");
  EXPECT_TRUE(out->write("held"));
  EXPECT_EQ(test::read_file(temp), "[0.5, \"o\", \"x\"]\n");
  ASSERT_TRUE(out->commit()) << out->error();
  EXPECT_EQ(temporary(), std::vector<std::string>{path});
  EXPECT_EQ(test::read_file(path), "[0.5, \"o\", \"x\"]\nheld");
}

TEST(OutputFile, AFailedWriteIsTheErrorFromThenOn) {
  std::string error;
  const auto out = OutputFile::open("/dev/full", OutputFile::IfCutShort::kKeepPartial, error);
  ASSERT_TRUE(out) << error;
  EXPECT_TRUE(out->write("buffered"));  // nothing reaches the device yet
  EXPECT_FALSE(out->flush());
  EXPECT_EQ(out->error(), "cannot write /dev/full: No space left on device");
  EXPECT_FALSE(out->write("more"));
  EXPECT_FALSE(out->write(std::string(20000, 'x')));
  EXPECT_FALSE(out->commit());
  EXPECT_EQ(out->error(), "cannot write /dev/full: No space left on device");
}

}  // namespace
}  // namespace sk
