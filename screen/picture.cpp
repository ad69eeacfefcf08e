/*
 * Converts between dates and day numbers and writes a day number through a picture's tokens. Both
 * conversions count days from 1 March of year 0 and shift by kEpoch, so date_value() and
 * format_picture() agree on what a number means. The tokens are read from the definition on each
 * call and nothing is kept. A value outside the valid range, or a picture of another kind, leaves
 * the digit places blank while the literals still show.
 */
#include "screen/picture.h"

#include <string>

#include "screen/run_time_error.h"

namespace sk {
namespace {

constexpr int kDateKind = 2;
constexpr std::uint8_t kKindBits = 0x07;
constexpr std::uint8_t kClassBits = 0x0F;
constexpr std::uint8_t kDigitClass = 7;
constexpr std::uint8_t kLiteralClass = 2;
constexpr std::uint8_t kSuppressLeadingZero = 0x20;

// Days from 1 March of year 0 (proleptic Gregorian), and back.
std::int64_t days_from_civil(int y, int m, int d) {
  // January and February count as the end of the year before, which puts the leap day last and
  // keeps the month lengths regular.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  // With March as month 0 the formula gives the days before a month: 0 for March, 155 / 5 = 31 for
  // April, 308 / 5 = 61 for May.
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe;
}

Date civil_from_days(std::int64_t z) {
  // The adjustment makes the division round down for negative day counts too. An era is 400 years,
  // or 146097 days.
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  // Taking out the leap days passed so far lets the division by 365 give the year of the era, 0 to
  // 399.
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return {static_cast<int>(yoe + era * 400 + (m <= 2)), m, d};
}

const std::int64_t kEpoch = days_from_civil(1800, 12, 28);
const std::int32_t kFirstValid = 4;  // 1 January 1801
// Computed from kEpoch, so it has to stay below it: these constants are initialised in the order
// they stand.
const std::int32_t kLastValid = static_cast<std::int32_t>(days_from_civil(9999, 12, 31) - kEpoch);

// Where the token of position i (from 0) of a picture stands: a character and its class.
std::size_t token(Ref picture, int i) {
  return picture + ebyte::kPictureTokens + 2u * static_cast<unsigned>(i);
}

}  // namespace

std::int32_t day_number(const Date& d) {
  return static_cast<std::int32_t>(days_from_civil(d.year, d.month, d.day) - kEpoch);
}

std::int32_t date_value(const Date& d) {
  // Narrower than the range format_picture() accepts, which runs to the end of 9999. The 0
  // returned is below kFirstValid and so shows as blanks.
  if (d.year < 1801 || d.year > 2099) return 0;
  return day_number(d);
}

int picture_length(const DefinitionReader& reader, Ref picture) {
  if (reader.definition().u8(picture) != entry::kPicture)
    throw RunTimeError(error::kVirtualMemory, "not a picture");
  return reader.definition().u8(picture + ebyte::kPictureLength);
}

std::vector<std::uint8_t> format_picture(const DefinitionReader& reader, Ref picture,
                                         std::int32_t value) {
  const Definition& def = reader.definition();
  const int n = picture_length(reader, picture);
  const int kind = def.u8(picture + ebyte::kPictureKind) & kKindBits;
  std::string digits;
  if (kind == kDateKind && value >= kFirstValid && value <= kLastValid) {
    const Date d = civil_from_days(kEpoch + value);
    // 5 January 1992 packs to 10592, which the padding below turns into 010592 for six digit
    // places.
    const int packed = d.month * 10000 + d.day * 100 + d.year % 100;  // format 1: month/day/year
    digits = std::to_string(packed);
  }
  // Digits fill the digit positions from the right; a value that does not show leaves them blank.
  int digit_positions = 0;
  for (int i = 0; i < n; ++i)
    if ((def.u8(token(picture, i) + 1u) & kClassBits) == kDigitClass) ++digit_positions;
  // Besides aligning the digits, this guarantees one for each digit place, so digits[k] stays in
  // range.
  if (!digits.empty() && static_cast<int>(digits.size()) < digit_positions)
    digits.insert(0, static_cast<std::size_t>(digit_positions) - digits.size(), '0');
  std::vector<std::uint8_t> out;
  int k = 0;
  bool leading = true;
  for (int i = 0; i < n; ++i) {
    const std::size_t t = token(picture, i);
    const std::uint8_t ch = def.u8(t), cls = def.u8(t + 1);
    if ((cls & kClassBits) == kLiteralClass) {
      out.push_back(ch);
    } else if ((cls & kClassBits) == kDigitClass) {
      if (digits.empty()) {
        out.push_back(' ');
      } else {
        const char dgt = digits[static_cast<std::size_t>(k)];
        // Blanking stops at the first digit that is not 0: 010592 loses its first 0, but the one
        // in 05 stays, giving " 1/05/92".
        leading = leading && dgt == '0';
        out.push_back(leading && (cls & kSuppressLeadingZero) ? ' '
                                                              : static_cast<std::uint8_t>(dgt));
      }
      ++k;
    } else {
      // A token of any other class still takes a cell, so the result has exactly picture_length()
      // characters.
      out.push_back(' ');
    }
  }
  return out;
}

}  // namespace sk
