// The headless console's presenter: counts the waits for a key, and at each one may write the
// screen dump to DIR/NNNN.txt (each file whole), keep it in memory, and note `wait N` in the
// trace. After the first file that could not be written, it writes no more.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/presenter.h"
#include "recording/text_trace.h"

namespace sk {

class HeadlessPresenter final : public Presenter {
 public:
  // dir empty: no files. keep: keep every dump in memory.
  HeadlessPresenter(std::string dir, bool keep, TextTrace* trace);

  void waiting_for_key(const Console& console) override;

  int waits() const { return waits_; }
  const std::vector<std::string>& screens() const { return screens_; }
  // Why the first file that could not be written was not ("cannot write PATH: reason").
  const std::string& write_error() const { return write_error_; }

 private:
  std::string dir_;
  bool keep_;
  TextTrace* trace_;
  int waits_ = 0;
  std::vector<std::string> screens_;
  std::string write_error_;
};

}  // namespace sk
