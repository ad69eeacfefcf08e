/*
 * Sets up the record's starting contents and maps a global reference to the same bytes the typed
 * accessors use.
 */
#include "frame/global_record.h"

#include "frame/procedure_table.h"

namespace sk {

GlobalRecord::GlobalRecord() {
  bytes_.fill(' ');
  // Needed after the blank fill: two blanks would read as 0x2020, page 8224.
  put16(kPageNumberAt, 0);
  put16(kLineNumberAt, 0);
}

std::span<std::uint8_t> GlobalRecord::member(Ref ref) {
  switch (ref) {
    case global::kGlobalRecord: return {bytes_.data(), kSize};
    case global::kTextA: return {bytes_.data(), kNameLength};
    case global::kPageNumber: return {bytes_.data() + kPageNumberAt, 2};
    case global::kLineNumber: return {bytes_.data() + kLineNumberAt, 2};
    case global::kDeviceName: return {bytes_.data() + kDeviceNameAt, kNameLength};
    default: return {};
  }
}

}  // namespace sk
