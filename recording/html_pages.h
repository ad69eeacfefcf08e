// HTML pages of a run's screens: DIR/NNNN.html at each wait for a key (numbered as the screen
// dumps of --screens are) and DIR/index.html linking them in order when the run ends, or one
// page of the console as the run left it. Each page is written whole; after the first that
// could not be, no more are written.
#pragma once

#include <string>
#include <vector>

#include "core/presenter.h"

namespace sk {

class HtmlPages final : public Presenter {
 public:
  // dir empty: no page per wait. final_path empty: no page of the end.
  HtmlPages(std::string dir, std::string final_path)
      : dir_(std::move(dir)), final_path_(std::move(final_path)) {}

  void waiting_for_key(const Console& console) override;
  void finished(const Console& console) override;

  // Why the first page that could not be written was not ("cannot write PATH: reason").
  const std::string& write_error() const { return write_error_; }

 private:
  void write(const std::string& path, const std::string& text);

  std::string dir_;
  std::string final_path_;
  int waits_ = 0;
  std::vector<std::string> pages_;
  std::string write_error_;
};

}  // namespace sk
