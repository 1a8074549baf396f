// Block structures: the control stack and the statements that open and close them.
#include "stmt.h"

#include "../driver/driver.h"

ControlState Control;

bool PushStructure() {
    if (Control.Depth >= ControlStackCapacity) {
        SetError(20);
        return false;
    }
    ++Control.Depth;
    Control.ControlStack[Control.Depth] = ControlEntry();
    return true;
}

bool CheckTop(uint8_t kind) {
    if (Control.Depth == 0 || Control.ControlStack[Control.Depth].Kind != kind) {
        SetError(19);
        return false;
    }
    return true;
}

void PopStructure() {
    if (Control.Depth > 0) --Control.Depth;
}

ControlEntry& TopStructure() { return Control.ControlStack[Control.Depth]; }

int32_t NewLabel() { return ++Control.LabelCounter; }

void ReportOpenStructures() {}

void CompileIf() {}
void CompileElse() {}
void CompileEndIf() {}
void CompileWhile() {}
void CompileEndWhile() {}
void CompileRepeat() {}
void CompileUntil() {}
void CompileLoop() {}
void CompileEndLoop() {}
void CompileExitIf() {}
void CompileEndExit() {}
void CompileExit() {}
void CompileContinue() {}
void CompileEnd() {}
