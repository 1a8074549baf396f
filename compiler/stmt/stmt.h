// Statement subsystem: the statement handlers and the state they share.
#pragma once

#include <cstdint>
#include <string>

// What the label handler leaves for FlushPendingLabel.
enum class PendingKind : uint8_t { None, Label, ProcedureHeader };

struct StatementState {
    PendingKind Pending = PendingKind::None;
    std::string PendingLabel;   // "name:" for a label, the header text for a procedure
    bool TrapSuppressed = false;// STATUS: prefix: no automatic error-trap lines
    bool IsSubroutine = false;
    uint8_t ReturnKind = 0;     // 0 none, 1 integer in _d0, 2 real in _d0f
};
extern StatementState Stmt;

// Clears the per-statement flags of the statement handlers.
void ResetStatementFlags();

// ---------------------------------------------------------------------------
// Jumps and labels
// ---------------------------------------------------------------------------

void DefineLabel();
void ReportUnresolvedLabels();

// ---------------------------------------------------------------------------
// Control structures
// ---------------------------------------------------------------------------

void ReportOpenStructures();
