/*
 * Builds the stored definition of a sample report from its texts. The title block goes into one
 * report; body, details X and Y and notes go into a second, whose header is the body and whose
 * footer is the notes. The order of the builder calls fixes the stored order, so a change there
 * changes the definition.
 */
#include "layouts/print_routines/sample_report_layout.h"

namespace sk {

// n must not be negative: the cast would make it a huge size and std::string would throw.
std::string spaces(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// Adds no line feed itself, so several calls can make up one printed line.
void add_line(Band& band, std::initializer_list<BandPiece> pieces) {
  band.insert(band.end(), pieces);
}

BuiltReport sample_report_layout(Proc p, const SampleReportText& t) {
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
  // The date is the title block's only field, hence index 0.
  b.set_picture(title_block.fields.at(0), picture);
  const PoolRef append_flag = b.long_var();

  // Offsets are read from the builder after finish(), as in build_layout.
  BuiltReport r{b.finish(), {}};
  r.marks.title_report = b.offset_of(title_report);
  r.marks.title_block = b.offset_of(title_block.detail);
  r.marks.date_field = b.offset_of(title_block.fields.at(0));
  r.marks.listing_report = b.offset_of(listing);
  r.marks.detail_x = b.offset_of(x.detail);
  r.marks.detail_y = b.offset_of(y.detail);
  r.marks.append_flag = b.offset_of(append_flag);
  return r;
}

}  // namespace sk
