// The readable form of a procedure's report structures: reports and their details written as
// calls, each detail's image as its pieces in print order (texts, runs of blanks, the control
// bytes CR, LF and FF, fields), turned into the stored entries. A detail's entry is followed
// directly by its items: a string variable for each text and a picture string variable for
// each field, their storage inside the image.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "screen/definition_builder.h"

namespace sk {

struct BandPiece {
  enum class Kind { Text, Control, Field } kind = Kind::Text;
  std::vector<std::uint8_t> bytes;  // the image bytes the piece stands for
};
using Band = std::vector<BandPiece>;

namespace band {
BandPiece text(std::string_view glyphs);
// Layout blanks: part of the image, no item of their own.
BandPiece blanks(int n);
inline const BandPiece kCr{BandPiece::Kind::Control, {13}};
inline const BandPiece kLf{BandPiece::Kind::Control, {10}};
inline const BandPiece kFf{BandPiece::Kind::Control, {12}};
// A field of `width` characters, blank until a value is assigned to it.
BandPiece field(int width);
}  // namespace band

// A numeric or string variable a report names: a global (by reference) or a local pool entry.
struct ReportVar {
  Ref global = kNoRef;
  PoolRef local{};
  bool present() const { return global != kNoRef || local.index >= 0; }
};

struct ReportSpec {
  ReportVar line_counter{}, page_counter{}, device{};
  int page_length = 0;
};

struct DetailRefs {
  PoolRef detail;
  std::vector<PoolRef> fields;  // its picture string items, in image order
};

class ReportBuilder {
 public:
  explicit ReportBuilder(Ref own_global_ref) : b_(own_global_ref) {}

  PoolRef report(const ReportSpec& layout);
  DetailRefs detail(PoolRef report, const Band& image);
  void set_header(PoolRef report, PoolRef detail);
  void set_footer(PoolRef report, PoolRef detail);
  void set_picture(PoolRef field, PoolRef picture);

  PoolRef date_picture() { return b_.date_picture(); }
  PoolRef long_var(std::int32_t initial = 0) { return b_.long_var(initial); }
  PoolRef int_var(std::int16_t initial = 0);
  PoolRef string_var(int length, std::string_view initial = {}) {
    return b_.string_var(length, initial);
  }

  Definition finish();
  Ref offset_of(PoolRef p) const { return b_.offset_of(p); }

 private:
  struct ItemPlace {
    PoolRef item, detail;
    std::uint32_t offset;  // inside the detail's image
  };
  void link_var(PoolRef report, std::size_t at, const ReportVar& v);

  DefinitionBuilder b_;
  std::vector<ItemPlace> items_;
};

}  // namespace sk
