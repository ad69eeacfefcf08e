// `--dump-definition NAME`: a procedure's stored definition as hex, 16 bytes a line.
#pragma once

#include <string>

#include "screen/definition.h"

namespace sk {

std::string dump_definition(StoredDefinition def);

}  // namespace sk
