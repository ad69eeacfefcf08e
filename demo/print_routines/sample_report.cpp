#include "demo/print_routines/sample_report.h"

#include <algorithm>

#include "print/report_engine.h"

namespace sk {

void print_sample_report(Runtime& rt, const StoredMarks& r) {
  ReportEngine e = report_engine(rt);
  assign_picture_item(rt.definition(), r.date_field, rt.today());
  e.print(r.title_block);
  e.close_report(r.title_report);

  // The listing report appends to the title's output: "+" before the device name, for as long
  // as the listing runs.
  auto name = rt.global_record().device_name();
  rt.set_local_long(r.append_flag, 0);
  if (rt.test(name[0] != '+')) {
    std::shift_right(name.begin(), name.end(), 1);
    name[0] = '+';
    rt.set_local_long(r.append_flag, 1);
  }
  e.open_report(r.listing_report);
  e.print(r.detail_x);
  e.print(r.detail_y);
  e.close_report(r.listing_report);
  if (rt.test(rt.local_long(r.append_flag) == 1)) {
    std::shift_left(name.begin(), name.end(), 1);
    name.back() = ' ';
  }
}

}  // namespace sk
