// DIM and TYPE, the shared declaration parser, and automatic declarations.
#include "symbols.h"

#include "../driver/driver.h"

DeclarationState Decl;

void CompileDim() { SetError(5); }
void CompileType() { SetError(5); }
void ParseDeclaration() { Decl.Declared = false; SetError(5); }
void EmitDeclaration() {}
int32_t EvaluateSizeText(std::string_view) { return 0; }
void StructureBodyReader(int, bool) {}
bool AutomaticDeclaration() {
    SetError(1);
    return false;
}
