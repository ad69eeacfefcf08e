// An output of a run (a screen dump, a recording, a trace, an HTML page) written to a
// temporary file beside its target and renamed into place by commit(), so that an existing
// file is replaced whole or not at all and a refused or failed run leaves it as it was. A
// target that is no regular file (/dev/null, a terminal, a FIFO, standard output) is written
// in place. A run cut short by a signal removes its temporary files, except those of outputs
// that keep what they hold (a recording, a trace): those are renamed into place and said to
// be partial on standard error.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "posix/byte_sink.h"

namespace sk {

class OutputFile final : public ByteSink {
 public:
  enum class IfCutShort { kRemove, kKeepPartial };

  // Opens the output; null with `error` set ("cannot write NAME: reason") when it cannot be.
  // Messages name it `shown`, the path as it may be shown on the user's terminal (escaped by
  // the caller); the path itself when that is empty.
  static std::unique_ptr<OutputFile> open(const std::string& path, IfCutShort if_cut_short,
                                          std::string& error, const std::string& shown = {});
  // Writes path whole with these contents; gives the error, or empty.
  static std::string replace(const std::string& path, std::string_view contents,
                             const std::string& shown = {});

  ~OutputFile() override;  // not committed: the temporary file is removed
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // False from the first write that failed on. Bytes are buffered until a flush or the
  // commit.
  bool write(std::string_view bytes) override;
  bool flush() override;
  // The first failure, as "cannot write NAME: reason"; empty while there is none.
  const std::string& error() const { return error_; }
  // The output's name as messages show it.
  const std::string& shown() const { return shown_; }
  // Puts the output in place; false (with error()) when that failed.
  bool commit();

 private:
  OutputFile(std::string shown, std::string target, int fd, int slot);
  void fail(int errno_value);
  bool put(std::string_view bytes);  // straight to the file
  void forget();

  std::string shown_;   // the path as messages show it
  std::string target_;  // where the file is renamed to; empty: written in place
  std::string temp_;
  int fd_ = -1;
  int slot_ = -1;  // in the table the signal handler reads
  std::string error_;
  char buffer_[16384];
  std::size_t held_ = 0;  // bytes of buffer_ not yet written
};

}  // namespace sk
