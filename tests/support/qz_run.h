// Test support: runs the qz executable on a source in a fresh directory and
// reads back what it printed and wrote.
#pragma once

#include <memory>
#include <string>
#include <vector>

struct QzRun {
    std::string Dir;       // the working directory of the run
    std::string Out;       // everything qz printed
    int Status = -1;       // qz's exit status
    std::string CFile;     // the generated C file (empty when there is none)
    bool HasCFile = false;
    std::shared_ptr<void> Cleanup;  // removes Dir with the last copy (unless QZ_KEEP is set)

    // Lines of the C file.
    std::vector<std::string> Lines() const;
    // The C lines that the statement on source line n produced: the lines after
    // its "/* LN:n ...*/" comment up to the next line comment, empty line or
    // end of the code. Needs -c.
    std::vector<std::string> Statement(int n) const;
    // The lines of the variable section that follow the prologue (user declarations).
    std::vector<std::string> UserDeclarations() const;
    bool Exists(const std::string& file) const;
    // The message of the error reported for source line n ("" when there is none).
    std::string ErrorAt(int n) const;
    // Runs a program made in Dir with the given standard input; returns its output.
    std::string Run(const std::string& program, const std::string& input = "", int* status = nullptr) const;
};

// Writes the source (and extra files: name, text pairs; a name ending in "/" makes
// a directory) into a new temporary
// directory and runs qz there with the given arguments (the source name first).
QzRun RunQz(const std::string& source, const std::vector<std::string>& args,
            const std::vector<std::pair<std::string, std::string>>& files = {},
            const std::string& name = "t.b");

// Compiles declarations + statement with -c (and the extra options) and returns
// the C lines of the statement, which stands on source line n; expects success.
std::vector<std::string> StatementCode(const std::string& declarations, const std::string& statement, int n,
                                       const std::vector<std::string>& extra = {});

// The message reported for the statement on source line n of declarations +
// statement ("" when none); a reported error must also give exit status 1.
std::string StatementError(const std::string& declarations, const std::string& statement, int n);

// The message reported for the last line of a source compiled with -c ("" when
// none); a reported error must also give exit status 1.
std::string LastLineError(const std::string& source);

// Path of the qz executable under test.
std::string QzPath();
// Splits text into lines at LF, dropping a CR before it.
std::vector<std::string> SplitLines(const std::string& text);
// Console text: the lines joined, each ended by CR LF.
std::string Crlf(const std::vector<std::string>& lines);
