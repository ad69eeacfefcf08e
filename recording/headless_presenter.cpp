/*
 * Each wait is counted and traced before any dump is made, and one dump serves both the file and
 * the copy in memory.
 */
#include "recording/headless_presenter.h"

#include <cstdio>

#include "core/printable_text.h"
#include "posix/output_file.h"
#include "recording/screen_dump.h"

namespace sk {

HeadlessPresenter::HeadlessPresenter(std::string dir, bool keep, TextTrace* trace)
    : dir_(std::move(dir)), keep_(keep), trace_(trace) {}

void HeadlessPresenter::waiting_for_key(const Console& console) {
  ++waits_;
  if (trace_) trace_->wait(waits_);
  if (!keep_ && dir_.empty()) return;
  std::string dump = screen_dump(console);
  if (!dir_.empty()) {
    char name[16];
    std::snprintf(name, sizeof name, "/%04d.txt", waits_);
    if (write_error_.empty())
      write_error_ = OutputFile::replace(dir_ + name, dump, shown_path(dir_ + name));
  }
  // The move empties the dump, so it has to come after the file write that reads it.
  if (keep_) screens_.push_back(std::move(dump));
}

}  // namespace sk
