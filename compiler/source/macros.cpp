// Macros: definitions in the macro buffer and their expansion.
#include "source.h"

bool MacroExpansionActive() { return false; }
bool NextMacroLine() { return false; }
void StartMacroExpansion(int) {}
void ClearMacroBuffer() {}
