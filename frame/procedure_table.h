// The program's 30 procedures in their fixed order, with their modules and global references.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "screen/definition.h"

namespace sk {

// Numbered as in the procedure table, from 1.
// clang-format off
enum class Proc : std::uint8_t {
  SKDEMO = 1, G_OPENFILES, MAIN, WELCOME, SHOW_MENU, BLDEMO, WIN1, SHOWMEN, W1HELP, WIN2,
  WIN3, SHOWL, SHOWDATA, SHOWAUTH, SHOWP2, PRNTME, PRNTQ1, PRNTQ2, PRNTEL, BWLDEMO,
  DD, IDDEMO, SHOWT, ADDONE, SECPAGE, SHOWLE, ABC, EXITDEMO, COPYR, HELPONE,
};
// clang-format on

inline constexpr int kProcedureCount = 30;

constexpr int number(Proc p) { return static_cast<int>(p); }

std::string_view procedure_name(Proc p);
std::string module_name(Proc p);
// The procedure's entry in the program's global descriptor (0x8000 | offset).
Ref global_ref(Proc p);
// The procedure named, if any (upper case, as in the table).
bool find_procedure(std::string_view name, Proc& out);

// Global variables and the members of GLOBAL_RECORD.
namespace global {
inline constexpr Ref kAction = 0x81E0;
inline constexpr Ref kGlobalRecord = 0x81E4;
inline constexpr Ref kTextA = 0x81EC;
inline constexpr Ref kPageNumber = 0x81F1;
inline constexpr Ref kLineNumber = 0x81F5;
inline constexpr Ref kDeviceName = 0x81F9;
}  // namespace global

}  // namespace sk
