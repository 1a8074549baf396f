// Counted loops: for ... to ... [step] up to next.
#include "stmt.h"

#include "../driver/driver.h"

void CompileFor() {}
void CompileNext() {}
