/*
 * Decodes a stored definition on request and caches nothing, so header(), entries() and fields()
 * read the bytes afresh on each call. The walk in entries() starts just past the screen header and
 * finds the next entry from the type and flags of the one before, which makes entry_size() decide
 * where the rest is read. Painted texts come from the data area by way of text_into(), constants
 * from the descriptor itself, and variables through a data offset kept in the descriptor. An entry
 * of an unexpected kind raises error 68 where a size, number or string is needed.
 */
#include "screen/definition_reader.h"

#include <algorithm>
#include <span>

#include "screen/run_time_error.h"

namespace sk {

bool ScreenEntry::is_field() const {
  return type == entry::kEntryField || type == entry::kMenuField || type == entry::kPauseField ||
         type == entry::kField35 || type == entry::kField37;
}

bool ScreenEntry::is_item_kind() const {
  return type == entry::kRepeatGroup || type == entry::kMenuItem || type == entry::kItem38;
}

// The flags matter as well as the type: a text or menu item in the pool is 3 bytes longer than one
// that is not, 13 against 10 for a text. A wrong size here would shift the reading of all entries
// behind it.
int DefinitionReader::entry_size(std::uint8_t type, std::uint16_t flags) {
  const bool pool = (flags & eflag::kInPool) != 0;
  switch (type) {
    case entry::kColourBox: return 11;
    case entry::kText: return pool ? 13 : 10;
    case entry::kRepeatGroup: return 19;
    case entry::kMenuItem: return pool ? 23 : 20;
    case entry::kDisplayItem: return 11;
    case entry::kEntryField: return 19;
    case entry::kMenuField: return 21;
    case entry::kPauseField: return 19;
    case entry::kField35: return 21;
    case entry::kField37: return 21;
    case entry::kItem38: return 19;
    default: throw RunTimeError(error::kVirtualMemory, "unknown screen entry kind");
  }
}

// Gives nullopt when the descriptor is too short for a header or does not hold one at its fixed
// place. The length is tested first so that the type byte is not read past the end.
std::optional<ScreenHeader> DefinitionReader::header() const {
  if (def_.descriptor.size() < kScreenHeaderRef + hbyte::kSize ||
      def_.u8(kScreenHeaderRef) != entry::kScreenHeader)
    return std::nullopt;
  const std::size_t h = kScreenHeaderRef;
  ScreenHeader s;
  s.flags = def_.u16(h + hbyte::kFlags);
  s.colour = def_.u8(h + hbyte::kColour);
  s.rows = def_.u8(h + hbyte::kRows);
  s.cols = def_.u8(h + hbyte::kCols);
  s.row_ref = def_.u16(h + hbyte::kRowRef);
  s.col_ref = def_.u16(h + hbyte::kColRef);
  s.help_ref = def_.u16(h + hbyte::kHelp);
  s.border = def_.u8(h + hbyte::kBorder);
  s.count = def_.u16(h + hbyte::kCount);
  return s;
}

ScreenEntry DefinitionReader::entry(Ref at) const {
  ScreenEntry e;
  e.at = at;
  e.type = def_.u8(at);
  e.flags = def_.u16(at + ebyte::kFlags);
  e.colour = def_.u8(at + ebyte::kColour);
  e.row = def_.u8(at + ebyte::kRow);
  e.col = def_.u8(at + ebyte::kCol);
  // A repeat group does not belong to another group. With kNoRef, for_each_position() visits it
  // once, at its own cell.
  e.group = e.type == entry::kRepeatGroup ? kNoRef : def_.u16(at + ebyte::kGroup);
  return e;
}

std::vector<ScreenEntry> DefinitionReader::entries() const {
  std::vector<ScreenEntry> out;
  const auto h = header();
  if (!h) return out;
  Ref at = kScreenHeaderRef + hbyte::kSize;
  out.reserve(static_cast<std::size_t>(std::max(h->count, 0)));
  for (int i = 0; i < h->count; ++i) {
    out.push_back(entry(at));
    // The step depends on the entry just read: a pool text at offset 100 puts the next entry at
    // 113.
    at = static_cast<Ref>(at + entry_size(out.back().type, out.back().flags));
  }
  return out;
}

Ref DefinitionReader::entries_end() const { return entries_end(entries()); }

// Without entries the end is the first byte after the header, so the result can serve as an
// exclusive limit in either case.
Ref DefinitionReader::entries_end(const std::vector<ScreenEntry>& all) {
  if (all.empty()) return kScreenHeaderRef + hbyte::kSize;
  return static_cast<Ref>(all.back().at + entry_size(all.back().type, all.back().flags));
}

namespace {

// Runs are 0xFF, byte, count.
void expand(std::span<const std::uint8_t> stored, std::vector<std::uint8_t>& out) {
  out.clear();
  for (std::size_t i = 0; i < stored.size(); ++i) {
    // The bytes 41 FF 20 05 42 expand to 41, five times 20, and 42. An 0xFF among the last two
    // bytes has no room for its byte and count and is copied as it stands. The loop's own step
    // passes the 0xFF, and the extra 2 passes its operands.
    if (stored[i] == 0xFF && i + 2 < stored.size()) {
      out.insert(out.end(), stored[i + 2], stored[i + 1]);
      i += 2;
    } else {
      out.push_back(stored[i]);
    }
  }
}

}  // namespace

std::vector<std::uint8_t> expand_run_length(const std::vector<std::uint8_t>& stored) {
  std::vector<std::uint8_t> out;
  expand(stored, out);
  return out;
}

std::vector<std::uint8_t> DefinitionReader::text(Ref at) const {
  std::vector<std::uint8_t> out;
  text_into(at, out);
  return out;
}

void DefinitionReader::text_into(Ref at, std::vector<std::uint8_t>& out) const {
  out.clear();
  const ScreenEntry e = entry(at);
  // An entry outside the pool yields an empty text rather than an error, and so does a pool entry
  // that is neither a text nor a menu item.
  if (!(e.flags & eflag::kInPool)) return;
  std::size_t length, offset;
  if (e.type == entry::kText) {
    length = def_.u8(at + ebyte::kTextLength);
    offset = def_.data_offset(at + ebyte::kTextData);
  } else if (e.type == entry::kMenuItem) {
    length = def_.u8(at + ebyte::kItemLength);
    offset = def_.data_offset(at + ebyte::kItemData);
  } else {
    return;
  }
  // The length counts stored bytes, at most 255, and is checked before the span is formed. A
  // run-length coded text can grow beyond it when expanded.
  if (offset + length > def_.data.size())
    throw RunTimeError(error::kVirtualMemory, "text outside data");
  const std::span<const std::uint8_t> stored(def_.data.data() + offset, length);
  if (e.flags & eflag::kRunLength) {
    expand(stored, out);
  } else {
    out.assign(stored.begin(), stored.end());
  }
}

// Measured after expansion, so it counts painted cells and not stored bytes.
int DefinitionReader::item_width(Ref at) const { return static_cast<int>(text(at).size()); }

std::vector<Position> DefinitionReader::positions(const ScreenEntry& e) const {
  std::vector<Position> out;
  for_each_position(e, [&](const Position& p) { out.push_back(p); });
  return out;
}

std::vector<FieldEntry> DefinitionReader::fields() const {
  std::vector<FieldEntry> out;
  int items_left = 0;
  for (const ScreenEntry& e : entries()) {
    if (e.is_field()) {
      out.push_back({e.at, e.type, static_cast<int>(out.size()) + 1, {}});
      // The menu claims this many of the item kinds that follow. Texts and boxes in between do not
      // end the claim, but another field does, because it sets the count anew or to 0. A repeat
      // group uses up a place like an item does.
      items_left = e.type == entry::kMenuField ? def_.u16(e.at + ebyte::kItemCount) : 0;
    } else if (e.is_item_kind() && items_left > 0) {
      out.back().items.push_back(e.at);
      --items_left;
    }
  }
  return out;
}

std::int32_t DefinitionReader::value(Ref at) const {
  switch (def_.u8(at)) {
    case entry::kByteConst: return def_.u8(at + ebyte::kValue);
    // The cast restores the sign: 0xFFFF is read as -1, while a byte constant stays within 0 to
    // 255.
    case entry::kWordConst: return static_cast<std::int16_t>(def_.u16(at + ebyte::kValue));
    case entry::kLongVar: {
      const std::uint32_t o = long_storage(at);
      std::uint32_t v = 0;
      // Stored low byte first, so the loop runs from the highest byte down: 01 02 00 00 gives 513.
      for (int i = 3; i >= 0; --i) v = v << 8 | def_.data.at(o + static_cast<std::uint32_t>(i));
      return static_cast<std::int32_t>(v);
    }
    default: throw RunTimeError(error::kVirtualMemory, "not a numeric entry");
  }
}

std::pair<std::uint32_t, int> DefinitionReader::string_storage(Ref at) const {
  return {def_.data_offset(at + ebyte::kStorage), def_.u8(at + ebyte::kStringLength)};
}

std::uint32_t DefinitionReader::long_storage(Ref at) const {
  return def_.data_offset(at + ebyte::kStorage);
}

// Returns a copy, taken from the descriptor for a constant and from the data area for a variable,
// so later changes to the variable do not show in it.
std::vector<std::uint8_t> DefinitionReader::string(Ref at) const {
  switch (def_.u8(at)) {
    case entry::kStringConst: {
      const std::size_t n = def_.u8(at + ebyte::kConstLength);
      const auto chars = def_.descriptor.begin() + at + ebyte::kConstChars;
      return {chars, chars + static_cast<std::ptrdiff_t>(n)};
    }
    case entry::kStringVar: {
      const auto [o, n] = string_storage(at);
      return {def_.data.begin() + o, def_.data.begin() + o + static_cast<std::uint32_t>(n)};
    }
    default: throw RunTimeError(error::kVirtualMemory, "not a string entry");
  }
}

}  // namespace sk
