// The symbol table listings and the closing prompt.
#include "driver.h"

void PrintUnabridgedListing() {}
void PrintSummaryListing() {}
void PromptAndWait() {}
