/*
 * Builds a sample report's stored definition and prints it as two reports on one device.
 * sample_report records the offset of each part, and print_sample_report passes those offsets to
 * the engine. The title report is closed before the listing opens, so that the listing can append
 * to it.
 */
#include "demo/print_routines/sample_report.h"

#include <algorithm>

#include "print/report_engine.h"

namespace sk {

// A negative n would become a huge length in the cast, and the string constructor would throw.
std::string spaces(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// Adds no line ending: the pieces bring their own kCr and kLf, so one printed line may be built by
// several calls.
void add_line(Band& band, std::initializer_list<BandPiece> pieces) {
  band.insert(band.end(), pieces);
}

SampleReport sample_report(Proc p, const SampleReportText& t) {
  using namespace band;
  ReportBuilder b(global_ref(p));
  const ReportVar device{.global = global::kDeviceName};

  const PoolRef title_report = b.report({.device = device});
  Band title;
  add_line(title, {blanks(9), text("The Shelfkeeperium" + spaces(32) + "Date :"), blanks(1),
                   field(8), kLf});
  add_line(title, {kCr, blanks(9), text(t.title + spaces(t.gap) + t.version), kCr, kLf});
  add_line(title, {kLf, kCr});
  const DetailRefs title_block = b.detail(title_report, title);

  const PoolRef listing = b.report({.line_counter = {.global = global::kLineNumber},
                                    .page_counter = {.global = global::kPageNumber},
                                    .device = device});
  const DetailRefs body = b.detail(listing, t.body);
  const DetailRefs x = b.detail(listing, t.detail_x);
  const DetailRefs y = b.detail(listing, t.detail_y);
  const DetailRefs notes = b.detail(listing, t.notes);
  b.set_header(listing, body.detail);
  b.set_footer(listing, notes.detail);

  const PoolRef picture = b.date_picture();
  // The title block's one field is the field(8) after "Date :", so index 0 is the date.
  b.set_picture(title_block.fields.at(0), picture);
  const PoolRef append_flag = b.long_var();

  SampleReport r{b.finish()};
  r.title_report = b.offset_of(title_report);
  r.title_block = b.offset_of(title_block.detail);
  r.date_field = b.offset_of(title_block.fields.at(0));
  r.listing_report = b.offset_of(listing);
  r.detail_x = b.offset_of(x.detail);
  r.detail_y = b.offset_of(y.detail);
  r.append_flag = b.offset_of(append_flag);
  return r;
}

void print_sample_report(Runtime& rt, const SampleReport& r) {
  ReportEngine e = report_engine(rt);
  // The date must be in its field before the title block is printed.
  assign_picture_item(rt.definition(), r.date_field, rt.today());
  e.print(r.title_block);
  e.close_report(r.title_report);

  // The listing report appends to the title's output: "+" before the device name, for as long
  // as the listing runs.
  auto name = rt.global_record().device_name();
  // The flag remembers whether the "+" was added here, so a name that already began with one keeps
  // it afterwards.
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
    // Moves the name back over the "+" once the listing is closed; shift_left does not clear the
    // last cell, so it is blanked by hand.
    std::shift_left(name.begin(), name.end(), 1);
    name.back() = ' ';
  }
}

}  // namespace sk
