// skdemo-make-definitions: writes every procedure's stored definition, made from its layout,
// as the constant bytes of a C++ source that the program is built with
// (demo/stored_definitions.h declares them). It runs on the machine that builds the program,
// whatever the program is built for.
//   skdemo-make-definitions OUTPUT.cpp
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "layouts/book_list/book_list_layouts.h"
#include "layouts/collection/collection_layouts.h"
#include "layouts/front/front_layouts.h"
#include "layouts/print_routines/print_layouts.h"
#include "layouts/purchase/purchase_layouts.h"

namespace sk {
namespace {

// The layout of each procedure of a screen. A screen with extra keys saves ACTION while one
// of their procedures runs (demo/ lists the keys).
struct ScreenLayout {
  Proc procedure;
  LayoutFn layout;
  bool saves_action = false;
};

// clang-format off
constexpr ScreenLayout kScreens[] = {
    {Proc::MAIN, main_layout},         {Proc::WELCOME, welcome_layout},
    {Proc::SHOW_MENU, show_menu_layout},
    {Proc::BLDEMO, bldemo_layout, true}, {Proc::WIN1, win1_layout},
    {Proc::SHOWMEN, showmen_layout},   {Proc::W1HELP, w1help_layout},
    {Proc::WIN2, win2_layout},         {Proc::WIN3, win3_layout},
    {Proc::SHOWL, showl_layout},       {Proc::SHOWDATA, showdata_layout},
    {Proc::SHOWAUTH, showauth_layout}, {Proc::SHOWP2, showp2_layout},
    {Proc::PRNTME, prntme_layout, true},
    {Proc::BWLDEMO, bwldemo_layout},   {Proc::DD, dd_layout},
    {Proc::IDDEMO, iddemo_layout},     {Proc::SHOWT, showt_layout},
    {Proc::ADDONE, addone_layout},     {Proc::SECPAGE, secpage_layout},
    {Proc::SHOWLE, showle_layout, true}, {Proc::ABC, abc_layout},
    {Proc::EXITDEMO, exitdemo_layout}, {Proc::COPYR, copyr_layout},
    {Proc::HELPONE, helpone_layout},
};
// clang-format on

struct ReportLayout {
  Proc procedure;
  SampleReportText (*text)();
};

constexpr ReportLayout kReports[] = {
    {Proc::PRNTQ1, prntq1_report},
    {Proc::PRNTQ2, prntq2_report},
    {Proc::PRNTEL, prntel_report},
};

BuiltLayout built(Proc p) {
  for (const ScreenLayout& s : kScreens)
    if (s.procedure == p) return build_layout(p, s.layout, s.saves_action);
  for (const ReportLayout& r : kReports)
    if (r.procedure == p) {
      BuiltReport report = sample_report_layout(p, r.text());
      return {std::move(report.definition), report.marks};
    }
  // The main module's procedures open no screen: the head alone.
  return {DefinitionBuilder(global_ref(p)).finish(), {}};
}

void bytes(std::string& out, const char* name, int n, const std::vector<std::uint8_t>& v) {
  if (v.empty()) return;
  out += "constexpr std::uint8_t k" + std::string(name) + std::to_string(n) + "[] = {";
  for (std::size_t i = 0; i < v.size(); ++i) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%s0x%02X,", i % 16 ? " " : "\n    ", v[i]);
    out += buf;
  }
  out += "\n};\n";
}

void mark(std::string& out, const char* name, Ref r) {
  if (r != kNoRef) out += std::string(" .") + name + " = " + std::to_string(r) + ",";
}

std::string source() {
  std::string arrays, table;
  for (int n = 1; n <= kProcedureCount; ++n) {
    const Proc p = static_cast<Proc>(n);
    const BuiltLayout b = built(p);
    arrays += "// " + std::string(procedure_name(p)) + "\n";
    bytes(arrays, "Descriptor", n, b.definition.descriptor);
    bytes(arrays, "Data", n, b.definition.data);
    const auto span = [n](const char* name, bool empty) {
      return empty ? std::string("{}") : "k" + std::string(name) + std::to_string(n);
    };
    table += "    {{" + span("Descriptor", b.definition.descriptor.empty()) + ", " +
             span("Data", b.definition.data.empty()) + "}, {";
    const StoredMarks& m = b.marks;
    mark(table, "date_display", m.date_display);
    mark(table, "menu_variable", m.menu_variable);
    mark(table, "saved_action", m.saved_action);
    mark(table, "title_report", m.title_report);
    mark(table, "title_block", m.title_block);
    mark(table, "date_field", m.date_field);
    mark(table, "listing_report", m.listing_report);
    mark(table, "detail_x", m.detail_x);
    mark(table, "detail_y", m.detail_y);
    mark(table, "append_flag", m.append_flag);
    table += "}},  // " + std::string(procedure_name(p)) + "\n";
  }
  return "// Made by skdemo-make-definitions from the layouts in layouts/; not to be edited.\n"
         "#include \"demo/stored_definitions.h\"\n\n"
         "namespace sk {\nnamespace {\n\n" +
         arrays + "\nconstexpr StoredProcedure kStored[kProcedureCount] = {\n" + table +
         "};\n\n}  // namespace\n\n"
         "const StoredProcedure& stored_procedure(Proc p) {\n"
         "  return kStored[static_cast<std::size_t>(number(p) - 1)];\n}\n\n"
         "}  // namespace sk\n";
}

}  // namespace
}  // namespace sk

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: skdemo-make-definitions OUTPUT.cpp\n");
    return 2;
  }
  const std::string text = sk::source();
  // Written beside the output and renamed over it, so that a failed run leaves no half file.
  const std::string temporary = std::string(argv[1]) + ".part";
  std::FILE* f = std::fopen(temporary.c_str(), "wb");
  if (!f || std::fwrite(text.data(), 1, text.size(), f) != text.size() || std::fclose(f) != 0 ||
      std::rename(temporary.c_str(), argv[1]) != 0) {
    std::fprintf(stderr, "skdemo-make-definitions: %s: %s\n", argv[1], std::strerror(errno));
    return 1;
  }
  return 0;
}
