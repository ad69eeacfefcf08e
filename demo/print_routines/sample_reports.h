// The three sample reports of the print-routines screen.
#pragma once

#include "demo/print_routines/sample_report.h"

namespace sk {

SampleReport prntq1();  // quick list by author
SampleReport prntq2();  // quick list by ISBN
SampleReport prntel();  // expanded printout of one book

}  // namespace sk
