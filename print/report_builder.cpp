/*
 * Turns reports, details and their image pieces into stored entries, leaving the layout of the
 * data area to DefinitionBuilder. A report is made first, since detail() links its entry to that
 * owner; headers, footers and pictures are linked in afterwards. detail() notes where each text
 * and field lies inside the image, and finish() turns those notes into data offsets once the data
 * area is laid out, so it must come last.
 */
#include "print/report_builder.h"

#include <algorithm>
#include <stdexcept>

#include "core/cp437.h"
#include "print/report_engine.h"

namespace sk {

namespace band {
BandPiece text(std::string_view glyphs) { return {BandPiece::Kind::Text, cp437::encode(glyphs)}; }
BandPiece blanks(int n) {
  return {BandPiece::Kind::Control, std::vector<std::uint8_t>(static_cast<std::size_t>(n), ' ')};
}
BandPiece field(int width) {
  return {BandPiece::Kind::Field, std::vector<std::uint8_t>(static_cast<std::size_t>(width), ' ')};
}
}  // namespace band

// A local entry wins over a global; with neither set, kNoRef is what gets linked, and the engine
// takes that as no variable.
void ReportBuilder::link_var(PoolRef report, std::size_t at, const ReportVar& v) {
  if (v.local.index >= 0)
    b_.link(report, at, v.local);
  else
    b_.link(report, at, v.global);
}

PoolRef ReportBuilder::report(const ReportSpec& layout) {
  // The length is stored in one byte; 0 turns page breaks off in the engine.
  if (layout.page_length < 0 || layout.page_length > 255)
    throw std::invalid_argument("page length out of range");
  // Header and footer stay at 0xFFFF unless set_header() and set_footer() link them.
  std::vector<std::uint8_t> e(report::kReportSize, 0xFF);
  e[0] = entry::kReport;
  e[report::kPageLength] = static_cast<std::uint8_t>(layout.page_length);
  // The state: closed (handle 0xFFFF), no lines on the page.
  const PoolRef r = b_.pool_entry_with_data(std::move(e), report::kState, {0xFF, 0xFF, 0, 0});
  link_var(r, report::kLineVar, layout.line_counter);
  link_var(r, report::kPageVar, layout.page_counter);
  link_var(r, report::kDeviceVar, layout.device);
  return r;
}

DetailRefs ReportBuilder::detail(PoolRef report, const Band& image) {
  std::vector<std::uint8_t> bytes;
  for (const BandPiece& p : image) bytes.insert(bytes.end(), p.bytes.begin(), p.bytes.end());
  if (bytes.size() > 0xFFFF) throw std::invalid_argument("a detail's image is too long");
  constexpr std::uint8_t kLineFeed = 10;
  // Only line feeds move the page down: CR LF counts as one line, a form feed as none.
  const auto lines = static_cast<std::uint16_t>(std::count(bytes.begin(), bytes.end(), kLineFeed));
  std::vector<std::uint8_t> e(report::kDetailSize, 0);
  e[0] = entry::kDetail;
  const auto put16 = [&e](unsigned at, std::size_t v) {
    e[at] = static_cast<std::uint8_t>(v & 0xFF);
    e[at + 1] = static_cast<std::uint8_t>(v >> 8 & 0xFF);
  };
  put16(report::kLines, lines);
  put16(report::kItems,
        static_cast<std::size_t>(std::count_if(image.begin(), image.end(), [](const BandPiece& p) {
          return p.kind != BandPiece::Kind::Control;
        })));
  put16(report::kImageLength, bytes.size());
  DetailRefs refs{b_.pool_entry_with_data(std::move(e), report::kImage, std::move(bytes)), {}};
  b_.link(refs.detail, report::kOwner, report);

  // Control pieces make no item but still advance the offset: a 5-byte text, 3 blanks and a field
  // put the field at offset 8.
  std::uint32_t offset = 0;
  for (const BandPiece& p : image) {
    if (p.kind == BandPiece::Kind::Text) {
      // A string variable keeps its length in one byte.
      if (p.bytes.size() > 255) throw std::invalid_argument("a report text is too long");
      items_.push_back(
          {b_.pool_entry({entry::kStringVar, 0, 0, 0, static_cast<std::uint8_t>(p.bytes.size())}),
           refs.detail, offset});
    } else if (p.kind == BandPiece::Kind::Field) {
      // The two 0xFF bytes hold the place of the picture reference until set_picture() links one.
      const PoolRef f = b_.pool_entry({entry::kPictureStringVar, 0, 0, 0, 0xFF, 0xFF});
      items_.push_back({f, refs.detail, offset});
      refs.fields.push_back(f);
    }
    offset += static_cast<std::uint32_t>(p.bytes.size());
  }
  return refs;
}

void ReportBuilder::set_header(PoolRef r, PoolRef detail) { b_.link(r, report::kHeader, detail); }
void ReportBuilder::set_footer(PoolRef r, PoolRef detail) { b_.link(r, report::kFooter, detail); }
void ReportBuilder::set_picture(PoolRef field, PoolRef picture) {
  b_.link(field, report::kItemPicture, picture);
}

PoolRef ReportBuilder::int_var(std::int16_t initial) {
  // Two's complement, low byte first: -2 is stored as FE FF.
  const auto u = static_cast<std::uint16_t>(initial);
  return b_.pool_entry_with_data(
      {entry::kIntVar, 0, 0, 0}, ebyte::kStorage,
      {static_cast<std::uint8_t>(u & 0xFF), static_cast<std::uint8_t>(u >> 8)});
}

Definition ReportBuilder::finish() {
  Definition def = b_.finish();
  const auto put16 = [&](std::size_t at, std::uint16_t v) {
    def.descriptor.at(at) = static_cast<std::uint8_t>(v & 0xFF);
    def.descriptor.at(at + 1) = static_cast<std::uint8_t>(v >> 8);
  };
  // Items lie inside their detail's image, whose place in the data area is known only now.
  for (const ItemPlace& p : items_) {
    const std::uint32_t at = def.data_offset(b_.offset_of(p.detail) + report::kImage) + p.offset;
    const Ref item = b_.offset_of(p.item) + report::kItemStorage;
    // High byte first, then the low word little-endian: 0x012345 is stored as 01 45 23.
    def.descriptor.at(item) = static_cast<std::uint8_t>(at >> 16 & 0xFF);
    put16(item + 1u, static_cast<std::uint16_t>(at & 0xFFFF));
  }
  return def;
}

}  // namespace sk
