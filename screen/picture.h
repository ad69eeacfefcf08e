// Pictures: compiled display formats. The program's one picture shows a date as month, slash,
// day, slash, year (" 1/05/92", "10/25/91"); a date is held as a day number, the days since
// 28 December 1800.
#pragma once

#include <cstdint>
#include <vector>

#include "core/clock.h"
#include "screen/definition_reader.h"

namespace sk {

std::int32_t day_number(const Date& d);
// Today's date as the program's date value; 0 (an invalid day number) outside 1801-2099.
std::int32_t date_value(const Date& d);
// Display length of a picture entry.
int picture_length(const DefinitionReader& reader, Ref picture);
// The characters a value shows through a picture.
std::vector<std::uint8_t> format_picture(const DefinitionReader& reader, Ref picture,
                                         std::int32_t value);

}  // namespace sk
