/*
 * Turns table rows into procedures: each is registered as a closure beside its stored definition,
 * and when called it builds a variant from the row and that definition's marks for the shared
 * screen or menu code.
 */
#include "demo/common/screen_table.h"

#include <algorithm>

#include "demo/stored_definitions.h"

namespace sk {
namespace {

void run_screen(Runtime& rt, const ScreenRow& row) {
  const StoredMarks& marks = stored_procedure(row.procedure).marks;
  ScreenVariant v;
  v.chain = row.next.has_value();
  v.setup = row.setup;
  v.next = row.next;
  // Unfilled slots of the three-key array hold key code 0 and are dropped, so a row without keys
  // yields an empty list.
  std::copy_if(row.keys.begin(), row.keys.end(), std::back_inserter(v.extra_keys),
               [](const ExtraKey& k) { return k.key != 0; });
  v.date_display = marks.date_display;
  v.saved_action = marks.saved_action;
  standard_screen(rt, v);
}

void run_menu(Runtime& rt, const MenuRow& row) {
  const StoredMarks& marks = stored_procedure(row.procedure).marks;
  const MenuVariant v{.setup = row.setup,
                      .menu_variable = marks.menu_variable,
                      .date_display = marks.date_display,
                      .items = row.items};
  menu_screen(rt, v);
}

}  // namespace

void add_screens(ProcedureSet& set, std::span<const ScreenRow> rows) {
  // The closures keep a reference to the table element itself; a by-value loop variable would
  // leave them dangling.
  for (const ScreenRow& row : rows)
    set.add(row.procedure, {[&row](Runtime& rt) { run_screen(rt, row); },
                            stored_procedure(row.procedure).definition});
}

void add_menu(ProcedureSet& set, const MenuRow& row) {
  set.add(row.procedure,
          {[&row](Runtime& rt) { run_menu(rt, row); }, stored_procedure(row.procedure).definition});
}

}  // namespace sk
