// The demo's procedures' definitions as the program holds them: constant bytes, written out
// from the layouts (layouts/) by skdemo-make-definitions while the program is built, so that a
// run only reads them. Beside each, the places in it that the procedure's code names.
#pragma once

#include "frame/procedure_table.h"
#include "screen/definition.h"

namespace sk {

// Marked places of a definition; kNoRef where the procedure has none.
struct StoredMarks {
  // Screens: the display item of today's date, a menu's variable, and the 32-bit local where
  // a screen with extra keys saves ACTION.
  Ref date_display = kNoRef;
  Ref menu_variable = kNoRef;
  Ref saved_action = kNoRef;
  // Sample reports: the title report and its block with the date field, the listing report
  // with its details X and Y, and the flag that says the listing appends to the title.
  Ref title_report = kNoRef;
  Ref title_block = kNoRef;
  Ref date_field = kNoRef;
  Ref listing_report = kNoRef;
  Ref detail_x = kNoRef;
  Ref detail_y = kNoRef;
  Ref append_flag = kNoRef;
};

struct StoredProcedure {
  StoredDefinition definition;
  StoredMarks marks;
};

// The stored definition of every procedure of the program.
const StoredProcedure& stored_procedure(Proc p);

}  // namespace sk
