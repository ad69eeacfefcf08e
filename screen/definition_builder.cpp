/*
 * Assembles a definition's descriptor and data area. Screen entries are appended to the descriptor
 * at once, so the Ref each call returns is final. Pool entries wait in a list and are named by
 * their index until finish lays them out behind the screen entries. References to them are
 * therefore noted as patches and links and filled in last. The screen header must come before the
 * first screen entry, and finish can be called once.
 */
#include "screen/definition_builder.h"

#include <stdexcept>

#include "core/cp437.h"
#include "screen/definition_reader.h"

namespace sk {
namespace {

// Stores the low byte first. The checked at() throws when the entry is too short for the field
// instead of writing past its end.
void put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v) {
  b.at(at) = static_cast<std::uint8_t>(v & 0xFF);
  b.at(at + 1) = static_cast<std::uint8_t>(v >> 8);
}

// The high byte comes first, then the low word in little-endian order, as Definition::data_offset
// reads it: 0x012345 is stored as 01 45 23.
void put24(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  b.at(at) = static_cast<std::uint8_t>(v >> 16 & 0xFF);
  put16(b, at + 1, static_cast<std::uint16_t>(v & 0xFFFF));
}

// Throws instead of wrapping, as 256 would otherwise be stored as 0.
std::uint8_t u8(int v) {
  if (v < 0 || v > 255) throw std::invalid_argument("definition value out of byte range");
  return static_cast<std::uint8_t>(v);
}

// The seven bytes every screen entry starts with, padded to the size of its kind.
std::vector<std::uint8_t> entry_bytes(std::uint8_t type, std::uint16_t flags, std::uint8_t colour,
                                      int row, int col, Ref group = kNoRef) {
  // Bytes that neither this function nor its caller sets, such as the work colour, stay zero.
  std::vector<std::uint8_t> b(static_cast<std::size_t>(DefinitionReader::entry_size(type, flags)),
                              0);
  b[0] = type;
  put16(b, ebyte::kFlags, flags);
  b[ebyte::kColour] = colour;
  b[ebyte::kRow] = u8(row);
  b[ebyte::kCol] = u8(col);
  put16(b, ebyte::kGroup, group);
  return b;
}

}  // namespace

// Codes a run as 0xFF, the character and the count, and copies other characters as they are:
// AAAAAB becomes FF 41 05 42. A count has one byte, so 300 equal characters become two codes, of
// 255 and 45.
std::vector<std::uint8_t> run_length_code(const std::vector<std::uint8_t>& text) {
  std::vector<std::uint8_t> out;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t n = 1;
    while (i + n < text.size() && text[i + n] == text[i] && n < 255) ++n;
    // A code takes three bytes, so it pays from a run of four. The character 0xFF is coded even
    // when single, as FF FF 01, because a plain one would read as the start of a code.
    if (n >= 4 || text[i] == 0xFF) {
      out.insert(out.end(), {0xFF, text[i], static_cast<std::uint8_t>(n)});
    } else {
      out.insert(out.end(), text.begin() + static_cast<std::ptrdiff_t>(i),
                 text.begin() + static_cast<std::ptrdiff_t>(i + n));
    }
    i += n;
  }
  return out;
}

namespace frame_text {
std::string repeat(std::string_view glyph, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += glyph;
  return s;
}
}  // namespace frame_text

DefinitionBuilder::DefinitionBuilder(Ref own_global_ref) {
  // Exactly seven bytes, so that the screen header added next stands at kScreenHeaderRef.
  desc_ = {entry::kProcedureHead, 0, 0, 0, 0xFF, 0xFF, 0xFF};
  put16(desc_, 1, own_global_ref);
}

void DefinitionBuilder::screen(const WindowSpec& w) {
  // Pool entries stay out of desc_ until finish, so constants and variables may be made before the
  // screen.
  if (has_screen_ || desc_.size() != kScreenHeaderRef)
    throw std::logic_error("the screen header comes first, once");
  window_ = w;
  has_screen_ = true;
  std::vector<std::uint8_t> h(hbyte::kSize, 0);
  h[0] = entry::kScreenHeader;
  put16(h, hbyte::kFlags, w.flags);
  h[hbyte::kColour] = w.colour;
  h[hbyte::kRows] = u8(w.rows);
  h[hbyte::kCols] = u8(w.cols);
  // The row and column references are filled in by finish, which makes constants from the kept
  // window place. A place outside 0-255 therefore throws there, not here.
  put16(h, hbyte::kRowRef, kNoRef);
  put16(h, hbyte::kColRef, kNoRef);
  put16(h, hbyte::kHelp, kNoRef);
  h[hbyte::kBorder] = w.border;
  desc_.insert(desc_.end(), h.begin(), h.end());
}

// Later entries only go behind this one, so the returned offset stays valid.
Ref DefinitionBuilder::add_entry(std::vector<std::uint8_t> bytes) {
  if (!has_screen_) throw std::logic_error("screen entries need a screen header");
  if (finished_) throw std::logic_error("already finished");
  const auto at = static_cast<Ref>(desc_.size());
  desc_.insert(desc_.end(), bytes.begin(), bytes.end());
  // Repeat groups and menu items count as well; finish stores the total in the header.
  ++entry_count_;
  return at;
}

// The position is absolute in the descriptor, so the entry must be added before its references are
// noted.
void DefinitionBuilder::put_ref(std::size_t at, PoolRef target) {
  patches_.push_back({at, target});
}

// The returned offset is final, because finish puts this text at the start of the data area.
std::uint32_t DefinitionBuilder::add_pool_text(const std::vector<std::uint8_t>& stored) {
  const auto at = static_cast<std::uint32_t>(pool_text_.size());
  pool_text_.insert(pool_text_.end(), stored.begin(), stored.end());
  return at;
}

Ref DefinitionBuilder::box(int row, int col, int rows, int cols, std::uint8_t colour) {
  auto b = entry_bytes(entry::kColourBox, eflag::kStandard, colour, row, col);
  b[ebyte::kBoxRows] = u8(rows);
  b[ebyte::kBoxCols] = u8(cols);
  return add_entry(std::move(b));
}

Ref DefinitionBuilder::shadow(int row, int col, int rows, int cols, std::uint8_t colour) {
  const Ref at = box(row, col, rows, cols, colour);
  // Rewrites the flags of the entry box has just added. Its size was settled with box's own flags,
  // so the added flag must not call for another size.
  put16(desc_, at + ebyte::kFlags, eflag::kStandard | eflag::kFromScreen);
  return at;
}

Ref DefinitionBuilder::see_through(int row, int col, int rows, int cols) {
  const Ref at = box(row, col, rows, cols, 0);
  put16(desc_, at + ebyte::kFlags, eflag::kStandard | eflag::kFromScreen | eflag::kColourBeneath);
  return at;
}

Ref DefinitionBuilder::group(int row, int col, int down, int row_step) {
  auto b = entry_bytes(entry::kRepeatGroup, eflag::kStandard | eflag::kColourBeneath, 0, row, col);
  // In a repeat group the counts take bytes 7 and 8, where entry_bytes has just put the group
  // reference, and so replace it.
  b[ebyte::kDown] = u8(down);
  b[ebyte::kAcross] = 1;
  b[ebyte::kRowStep] = u8(row_step);
  b[ebyte::kColStep] = 1;
  // No index variable; the accept loop's three words stored as 0, 0, 1.
  put16(b, ebyte::kIndexVar, kNoRef);
  // The words start at byte 13, so the third is at 17; the first two keep their zeros.
  put16(b, ebyte::kGroupWords + 4, 1);
  return add_entry(std::move(b));
}

Ref DefinitionBuilder::text(int row, int col, std::string_view glyphs, bool run_length, Ref grp) {
  const auto chars = cp437::encode(glyphs);
  const auto stored = run_length ? run_length_code(chars) : chars;
  const std::uint16_t flags = eflag::kStandard | eflag::kInPool | eflag::kColourBeneath |
                              (run_length ? eflag::kRunLength : 0);
  auto b = entry_bytes(entry::kText, flags, 0, row, col, grp);
  // The length is that of the stored bytes, not of the cells shown: ten equal letters under
  // run-length coding store 3. More than 255 stored bytes throw before the pool text grows.
  b[ebyte::kTextLength] = u8(static_cast<int>(stored.size()));
  put24(b, ebyte::kTextData, add_pool_text(stored));
  return add_entry(std::move(b));
}

Ref DefinitionBuilder::placeholder(int row, int col, std::uint8_t colour, std::uint8_t selected) {
  auto b =
      entry_bytes(entry::kEntryField, eflag::kStandard | eflag::kColourBeneath, colour, row, col);
  b[ebyte::kSelectedColour] = selected;
  // The field has no help topic, picture, field to go back to or variable.
  for (unsigned at : {ebyte::kHelpTopic, ebyte::kPicture, ebyte::kGoBack, ebyte::kVariable})
    put16(b, at, kNoRef);
  return add_entry(std::move(b));
}

Ref DefinitionBuilder::pause(int row, int col, std::uint8_t colour, std::string_view prompt) {
  // Colour 0 means that the field has no colour of its own and takes the one beneath.
  const std::uint16_t flags = eflag::kStandard | (colour == 0 ? eflag::kColourBeneath : 0);
  auto b = entry_bytes(entry::kPauseField, flags, colour, row, col);
  for (unsigned at : {ebyte::kHelpTopic, ebyte::kPicture, ebyte::kGoBack}) put16(b, at, kNoRef);
  // Made before the entry is added, so a prompt of more than 255 characters throws without leaving
  // a half-made field on the screen.
  const PoolRef p = string_const(prompt);
  const Ref at = add_entry(std::move(b));
  put_ref(at + ebyte::kPrompt, p);
  return at;
}

// The count is stored as given and not checked against the items; the caller adds that many with
// menu_item right after.
Ref DefinitionBuilder::menu_field(int row, int col, std::uint16_t flags, PoolRef variable,
                                  int count) {
  auto b = entry_bytes(entry::kMenuField, flags, 0, row, col);
  for (unsigned at : {ebyte::kHelpTopic, ebyte::kPicture, ebyte::kGoBack}) put16(b, at, kNoRef);
  put16(b, ebyte::kItemCount, static_cast<std::uint16_t>(count));
  const Ref at = add_entry(std::move(b));
  put_ref(at + ebyte::kVariable, variable);
  return at;
}

Ref DefinitionBuilder::menu_item(int row, int col, std::uint8_t colour, std::string_view glyphs) {
  const auto chars = cp437::encode(glyphs);
  auto b = entry_bytes(entry::kMenuItem, eflag::kStandard | eflag::kInPool, colour, row, col);
  // No help topic of its own, bytes 13-14 unused, its own text as the value, its first letter
  // as its key.
  for (unsigned at : {ebyte::kHelpTopic, 13u, ebyte::kItemValue, ebyte::kItemKey})
    put16(b, at, kNoRef);
  // The text is stored without run-length coding, so the length is also its number of characters.
  b[ebyte::kItemLength] = u8(static_cast<int>(chars.size()));
  put24(b, ebyte::kItemData, add_pool_text(chars));
  return add_entry(std::move(b));
}

Ref DefinitionBuilder::display_item(int row, int col, std::uint8_t colour, PoolRef picture) {
  auto b = entry_bytes(entry::kDisplayItem, eflag::kStandard, colour, row, col);
  const Ref at = add_entry(std::move(b));
  put_ref(at + ebyte::kDisplayPicture, picture);
  return at;
}

// The index stays valid because entries are only appended. The offset is kNoRef until finish sets
// it.
PoolRef DefinitionBuilder::pool_entry(std::vector<std::uint8_t> bytes) {
  pool_.push_back({std::move(bytes), 0, {}, {}, kNoRef});
  return {static_cast<int>(pool_.size()) - 1};
}

// Here at is the place inside bytes where finish writes the 24-bit offset of the data.
PoolRef DefinitionBuilder::pool_entry_with_data(std::vector<std::uint8_t> bytes, std::size_t at,
                                                std::vector<std::uint8_t> data) {
  pool_.push_back({std::move(bytes), at, std::move(data), {}, kNoRef});
  return {static_cast<int>(pool_.size()) - 1};
}

// Neither entry has an offset yet, so the link is only noted; at counts from the first byte of the
// from entry.
void DefinitionBuilder::link(PoolRef from, std::size_t at, PoolRef to) {
  pool_.at(static_cast<std::size_t>(from.index)).links.push_back({at, to});
}

// A Ref is already final, so it can be written at once.
void DefinitionBuilder::link(PoolRef from, std::size_t at, Ref to) {
  put16(pool_.at(static_cast<std::size_t>(from.index)).bytes, at, to);
}

PoolRef DefinitionBuilder::byte_const(std::uint8_t v) { return pool_entry({entry::kByteConst, v}); }

PoolRef DefinitionBuilder::word_const(std::int16_t v) {
  // Unsigned, so that splitting a negative number into bytes is plain: -2 is stored as FE FF.
  const auto u = static_cast<std::uint16_t>(v);
  return pool_entry(
      {entry::kWordConst, static_cast<std::uint8_t>(u & 0xFF), static_cast<std::uint8_t>(u >> 8)});
}

// The characters stand in the entry itself, not in the data area, and the one-byte length limits
// them to 255.
PoolRef DefinitionBuilder::string_const(std::string_view glyphs) {
  const auto chars = cp437::encode(glyphs);
  std::vector<std::uint8_t> b{entry::kStringConst, u8(static_cast<int>(chars.size()))};
  b.insert(b.end(), chars.begin(), chars.end());
  return pool_entry(std::move(b));
}

PoolRef DefinitionBuilder::string_var(int length, std::string_view initial) {
  auto chars = cp437::encode(initial);
  // Pads with blanks or cuts to the declared length: AB in a variable of 4 is stored with two
  // blanks behind it.
  chars.resize(static_cast<std::size_t>(length), ' ');
  return pool_entry_with_data({entry::kStringVar, 0, 0, 0, u8(length)}, ebyte::kStorage,
                              std::move(chars));
}

PoolRef DefinitionBuilder::long_var(std::int32_t initial) {
  const auto u = static_cast<std::uint32_t>(initial);
  return pool_entry_with_data(
      {entry::kLongVar, 0, 0, 0}, ebyte::kStorage,
      {static_cast<std::uint8_t>(u & 0xFF), static_cast<std::uint8_t>(u >> 8 & 0xFF),
       static_cast<std::uint8_t>(u >> 16 & 0xFF), static_cast<std::uint8_t>(u >> 24)});
}

PoolRef DefinitionBuilder::date_picture() {
  // These 25 bytes come before the tokens; eight tokens of two bytes follow, 41 bytes in all, and
  // their number must agree with the display length.
  std::vector<std::uint8_t> b(ebyte::kPictureTokens, 0);
  b[0] = entry::kPicture;
  b[ebyte::kPictureLength] = 8;
  b[ebyte::kPictureKind] = 0x12;  // a date (2), bit 4 set as it has always been stored
  b[3] = 0x07, b[4] = 0x00, b[5] = 0x07, b[6] = 0x06;  // not used for a date
  b[ebyte::kDateFormat] = 1;                           // month/day/year
  b[ebyte::kDateSeparator] = '/';
  // Eight tokens of a character and its class (7 a digit position, 2 the literal character).
  b.insert(b.end(), {0x00, 0x27, 0x00, 0x07, 0x2F, 0x02, 0x00, 0x07, 0x00, 0x07, 0x2F, 0x02, 0x00,
                     0x07, 0x00, 0x17});
  return pool_entry(std::move(b));
}

// Gives kNoRef until finish has laid out the entry.
Ref DefinitionBuilder::offset_of(PoolRef p) const {
  return pool_.at(static_cast<std::size_t>(p.index)).offset;
}

Definition DefinitionBuilder::finish() {
  if (finished_) throw std::logic_error("a definition is finished once");
  // Set before the work starts, so a finish that throws cannot be run again on a half-changed
  // builder.
  finished_ = true;
  PoolRef row_const{}, col_const{};
  if (has_screen_) {
    put16(desc_, kScreenHeaderRef + hbyte::kCount, static_cast<std::uint16_t>(entry_count_));
    // Added before the layout below, so that they receive offsets like the other pool entries.
    row_const = byte_const(u8(window_.row));
    col_const = byte_const(u8(window_.col));
  }
  // Lay out the pool after the screen entries, and the variables after the text pool.
  Definition def;
  // The text goes first, which keeps the offsets handed out by add_pool_text right; the variables'
  // storage follows.
  def.data = pool_text_;
  for (Pool& p : pool_) {
    // With a header and no screen entries the pool starts at 7 + 16 = 23; a byte constant there
    // takes two bytes, so the next entry is at 25.
    p.offset = static_cast<Ref>(desc_.size());
    // Entries without data, such as constants or a string variable of length 0, keep their bytes
    // as they are.
    if (!p.data.empty()) {
      put24(p.bytes, p.data_at, static_cast<std::uint32_t>(def.data.size()));
      def.data.insert(def.data.end(), p.data.begin(), p.data.end());
    }
    desc_.insert(desc_.end(), p.bytes.begin(), p.bytes.end());
  }
  // A separate pass, because a link may point to an entry laid out later than its own.
  for (const Pool& p : pool_)
    for (const auto& [at, to] : p.links) put16(desc_, p.offset + at, offset_of(to));
  for (const Patch& patch : patches_) put16(desc_, patch.at, offset_of(patch.target));
  if (has_screen_) {
    put16(desc_, kScreenHeaderRef + hbyte::kRowRef, offset_of(row_const));
    put16(desc_, kScreenHeaderRef + hbyte::kColRef, offset_of(col_const));
  }
  def.descriptor = std::move(desc_);
  return def;
}

}  // namespace sk
