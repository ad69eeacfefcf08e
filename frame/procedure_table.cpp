#include "frame/procedure_table.h"

#include <cstdio>

namespace sk {
namespace {

constexpr std::array<std::string_view, kProcedureCount> kNames = {
    "SKDEMO",  "G_OPENFILES", "MAIN",   "WELCOME",  "SHOW_MENU", "BLDEMO",   "WIN1",   "SHOWMEN",
    "W1HELP",  "WIN2",        "WIN3",   "SHOWL",    "SHOWDATA",  "SHOWAUTH", "SHOWP2", "PRNTME",
    "PRNTQ1",  "PRNTQ2",      "PRNTEL", "BWLDEMO",  "DD",        "IDDEMO",   "SHOWT",  "ADDONE",
    "SECPAGE", "SHOWLE",      "ABC",    "EXITDEMO", "COPYR",     "HELPONE",
};

}  // namespace

std::string_view procedure_name(Proc p) { return kNames[static_cast<std::size_t>(number(p) - 1)]; }

std::string module_name(Proc p) {
  if (number(p) <= 2) return "SKDEMO";
  char buf[32];
  std::snprintf(buf, sizeof buf, "SKDEMO%02d", number(p) - 2);
  return buf;
}

Ref global_ref(Proc p) {
  // The main module's entry at 0x8008 holds SKDEMO and G_OPENFILES; each further module k is
  // an 8-byte module entry followed by its one procedure's entry.
  if (p == Proc::SKDEMO) return 0x8010;
  if (p == Proc::G_OPENFILES) return 0x8018;
  return static_cast<Ref>(0x8028 + 16 * (number(p) - 3));
}

bool find_procedure(std::string_view name, Proc& out) {
  for (int i = 0; i < kProcedureCount; ++i)
    if (kNames[static_cast<std::size_t>(i)] == name) {
      out = static_cast<Proc>(i + 1);
      return true;
    }
  return false;
}

}  // namespace sk
