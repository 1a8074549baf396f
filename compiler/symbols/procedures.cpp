// Subroutines and functions: headers, prologues and the end of a body.
#include "symbols.h"

void EmitProcedurePrologue() {}
