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
  if (number(p) < number(Proc::MAIN)) return "SKDEMO";
  // Each further module is numbered from 1, MAIN's first.
  char buf[32];
  std::snprintf(buf, sizeof buf, "SKDEMO%02d", number(p) - number(Proc::G_OPENFILES));
  return buf;
}

Ref global_ref(Proc p) {
  // The global descriptor holds 8-byte entries: the main module's at 0x8008, followed by those
  // of its procedures SKDEMO and G_OPENFILES; then each further module's entry, followed by
  // the entry of its one procedure.
  constexpr Ref kMainModule = 0x8008, kEntry = 8;
  if (p == Proc::SKDEMO) return kMainModule + kEntry;
  if (p == Proc::G_OPENFILES) return kMainModule + 2 * kEntry;
  const int further = number(p) - number(Proc::MAIN);  // MAIN's module is the first further one
  const int module = kMainModule + 3 * kEntry + 2 * kEntry * further;
  return static_cast<Ref>(module + kEntry);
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
