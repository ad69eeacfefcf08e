// The presenter of a terminal run: each time the program waits for a key, the session first
// deals with any suspend, resume or resize, then draws the cells that changed. A console that
// changes while the program goes on waiting (the display switched off) is drawn at once.
#pragma once

#include "core/presenter.h"
#include "terminal/session.h"

namespace sk {

class TerminalPresenter final : public Presenter {
 public:
  explicit TerminalPresenter(TerminalSession& session) : session_(session) {}
  void waiting_for_key(const Console& console) override {
    session_.service();
    session_.draw(console);
  }
  void refresh(const Console& console) override { session_.draw(console); }

 private:
  TerminalSession& session_;
};

}  // namespace sk
