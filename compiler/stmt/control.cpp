// Block structures: the control stack and the statements that open and close them.
#include "stmt.h"

void ReportOpenStructures() {}
