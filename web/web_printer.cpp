/*
 * Hands the gathered job to the page; an empty one sends nothing.
 */
#include "web/web_printer.h"

#include "web/page_calls.h"

namespace sk {

int WebPrinter::end_of_job() {
  if (!job_.empty()) skdemo_page_printout(job_.data(), static_cast<int>(job_.size()));
  job_.clear();
  return kNoFault;
}

}  // namespace sk
