// One presenter that passes every wait, refresh and the end of the run on to several: the
// run's own presenter first, then recorders (an asciicast, HTML pages) that watch the same
// screens.
#pragma once

#include <vector>

#include "core/presenter.h"

namespace sk {

class PresenterTee final : public Presenter {
 public:
  PresenterTee(Presenter& first, std::vector<Presenter*> more)
      : first_(first), more_(std::move(more)) {}
  void waiting_for_key(const Console& console) override {
    first_.waiting_for_key(console);
    for (Presenter* p : more_) p->waiting_for_key(console);
  }
  void refresh(const Console& console) override {
    first_.refresh(console);
    for (Presenter* p : more_) p->refresh(console);
  }
  void finished(const Console& console) override {
    first_.finished(console);
    for (Presenter* p : more_) p->finished(console);
  }

 private:
  Presenter& first_;
  std::vector<Presenter*> more_;
};

}  // namespace sk
