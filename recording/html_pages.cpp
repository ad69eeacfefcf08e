/*
 * Each wait renders a page and records its file name, and the end of the run turns those names
 * into the index.
 */
#include "recording/html_pages.h"

#include <cstdio>

#include "core/printable_text.h"
#include "posix/output_file.h"
#include "recording/html_page.h"

namespace sk {

void HtmlPages::write(const std::string& path, const std::string& text) {
  if (write_error_.empty()) write_error_ = OutputFile::replace(path, text, shown_path(path));
}

void HtmlPages::waiting_for_key(const Console& console) {
  ++waits_;
  if (dir_.empty()) return;
  char name[24];
  std::snprintf(name, sizeof name, "%04d.html", waits_);
  // The name goes in without dir_, as the index stands beside the pages. A page that fails is
  // listed too, but its error then stops the index.
  pages_.emplace_back(name);
  write(dir_ + "/" + name, html_page(console, "skdemo screen " + std::to_string(waits_)));
}

void HtmlPages::finished(const Console& console) {
  if (!dir_.empty()) write(dir_ + "/index.html", html_index(pages_, "skdemo screens"));
  if (!final_path_.empty()) write(final_path_, html_page(console, "skdemo screen"));
}

}  // namespace sk
