#include "frame/global_record.h"

#include "frame/procedure_table.h"

namespace sk {

GlobalRecord::GlobalRecord() {
  bytes_.fill(' ');
  put16(30, 0);
  put16(32, 0);
}

std::span<std::uint8_t> GlobalRecord::member(Ref ref) {
  switch (ref) {
    case global::kGlobalRecord: return {bytes_.data(), kSize};
    case global::kTextA: return {bytes_.data(), kNameLength};
    case global::kPageNumber: return {bytes_.data() + 30, 2};
    case global::kLineNumber: return {bytes_.data() + 32, 2};
    case global::kDeviceName: return {bytes_.data() + 34, kNameLength};
    default: return {};
  }
}

}  // namespace sk
