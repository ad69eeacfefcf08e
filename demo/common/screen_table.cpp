/*
 * Turns table rows into procedures: a row is stored with a deferred maker, which builds the
 * layout, copies the marked places into a variant and binds that variant to the screen or menu
 * runner.
 */
#include "demo/common/screen_table.h"

#include <algorithm>

namespace sk {
namespace {

Procedure screen_procedure(const ScreenRow& row) {
  ScreenVariant v;
  v.chain = row.next.has_value();
  v.setup = row.setup;
  v.next = row.next;
  // Unused slots have key code 0. They must be dropped before build_layout(), since an empty list
  // decides that no local is reserved for ACTION.
  std::copy_if(row.keys.begin(), row.keys.end(), std::back_inserter(v.extra_keys),
               [](const ExtraKey& k) { return k.key != 0; });
  BuiltLayout built = build_layout(row.procedure, row.layout, !v.extra_keys.empty());
  v.date_display = built.date_display;
  v.saved_action = built.saved_action;
  return {[v = std::move(v)](Runtime& rt) { standard_screen(rt, v); }, std::move(built.definition)};
}

Procedure menu_procedure(const MenuRow& row) {
  BuiltLayout built = build_layout(row.procedure, row.layout);
  const MenuVariant v{.setup = row.setup,
                      .menu_variable = built.menu_variable,
                      .date_display = built.date_display,
                      .items = row.items};
  return {[v](Runtime& rt) { menu_screen(rt, v); }, std::move(built.definition)};
}

}  // namespace

BuiltLayout build_layout(Proc p, LayoutFn layout, bool saves_action) {
  Layout b(p);
  layout(b);
  // Reserved after the layout has run, so it follows the layout's own variables, and before
  // finish() writes the definition.
  const PoolRef saved_action = saves_action ? b.long_var() : PoolRef{};
  BuiltLayout built{b.finish(), b.date_display};
  // A negative index means the layout set no menu variable; the reference then stays kNoRef.
  if (b.menu_variable.index >= 0) built.menu_variable = b.offset_of(b.menu_variable);
  if (saves_action) built.saved_action = b.offset_of(saved_action);
  return built;
}

void add_screens(ProcedureSet& set, std::span<const ScreenRow> rows) {
  // The row is captured by copy, so the maker does not depend on the caller's table when it runs
  // later.
  for (const ScreenRow& row : rows)
    set.add_lazy(row.procedure, [row] { return screen_procedure(row); });
}

void add_menu(ProcedureSet& set, const MenuRow& row) {
  set.add_lazy(row.procedure, [row] { return menu_procedure(row); });
}

}  // namespace sk
