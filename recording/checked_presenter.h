// A presenter that passes every wait, refresh and the end on to another and then asks whether
// the output behind it failed: the first failure ends the run (OutputFailed), so that a run
// on a full disk stops at once instead of making more empty files.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>

#include "core/presenter.h"

namespace sk {

class OutputFailed : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class CheckedPresenter final : public Presenter {
 public:
  // failure(): why the output failed ("cannot write PATH: reason"), or empty.
  CheckedPresenter(Presenter& inner, std::function<std::string()> failure)
      : inner_(inner), failure_(std::move(failure)) {}
  void waiting_for_key(const Console& console) override {
    inner_.waiting_for_key(console);
    check();
  }
  void refresh(const Console& console) override {
    inner_.refresh(console);
    check();
  }
  void finished(const Console& console) override { inner_.finished(console); }

 private:
  void check() const {
    if (std::string why = failure_(); !why.empty()) throw OutputFailed(why);
  }
  Presenter& inner_;
  std::function<std::string()> failure_;
};

}  // namespace sk
