/*
 * Makes a uniquely named temporary directory, reads and writes whole files in it, and deletes it
 * on destruction.
 */
#include "tests/support/temp_dir.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace sk::test {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "skdemo-test-XXXXXX").string();
  // mkdtemp replaces the X's in the buffer itself, so pattern then holds the real name.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a directory like " + pattern);
  path_ = pattern;
}

TempDir::~TempDir() {
  // With an error code, a failed removal does not throw from the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::string TempDir::read(const std::string& name) const {
  std::ifstream in(path_ / name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void TempDir::write(const std::string& name, const std::string& text) const {
  std::ofstream out(path_ / name, std::ios::binary);
  out << text;
}

}  // namespace sk::test
