// The presenter of the web page: at each wait for a key (and whenever the console changes while
// the program goes on waiting, as when the display is blanked) it hands the page the console's
// cells, cursor, border and display switch, and counts the waits as --screens numbers them. The
// page draws; nothing is drawn here.
#pragma once

#include <functional>

#include "core/presenter.h"

namespace sk {

class WebPresenter final : public Presenter {
 public:
  // touring() tells whether the tour still has the keyboard.
  explicit WebPresenter(std::function<bool()> touring) : touring_(std::move(touring)) {}

  void waiting_for_key(const Console& console) override {
    ++waits_;
    present(console);
  }
  void refresh(const Console& console) override { present(console); }
  void finished(const Console& console) override { present(console); }

 private:
  void present(const Console& console);

  std::function<bool()> touring_;
  int waits_ = 0;
};

}  // namespace sk
