/*
 * Runs the qz executable through the shell in a fresh temporary directory and keeps its console
 * text, exit status and generated C file as strings in a QzRun. RunQz fills the directory and that
 * result. The queries about lines, statements and errors then work on the kept strings alone,
 * while Exists and Run need the directory on disk. It lasts as long as some copy of the QzRun
 * holds Cleanup, so a caller must keep one. StatementCode, StatementError and LastLineError do a
 * complete run per call and return only text.
 */
#include "qz_run.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A file that cannot be opened gives "", just like an empty one; only ok tells the two apart.
std::string ReadFile(const std::string& path, bool* ok = nullptr) {
    std::ifstream in(path, std::ios::binary);
    if (ok != nullptr) *ok = static_cast<bool>(in);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// Inside single quotes the shell takes everything literally except the quote itself, so each one
// closes the string, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) {
        if (c == '\'') q += "'\\''";
        else q += c;
    }
    return q + "'";
}

// Runs a shell command line in dir, feeding input; returns stdout.
std::string Shell(const std::string& dir, const std::string& command, const std::string& input, int* status) {
    const std::string inFile = dir + "/.stdin";
    WriteFile(inFile, input);
    const std::string outFile = dir + "/.stdout";
    // The command goes in unquoted, so callers quote its words themselves. 2>&1 must follow the
    // redirection to outFile; before it, error messages would go to the test's own output.
    const std::string line = "cd " + Quote(dir) + " && " + command + " <" + Quote(inFile) + " >" + Quote(outFile) + " 2>&1";
    int rc = system(line.c_str());
    // system returns a wait status, not the exit code; -1 stands for a shell that did not exit
    // normally.
    if (status != nullptr) *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    std::string out = ReadFile(outFile);
    unlink(inFile.c_str());
    unlink(outFile.c_str());
    return out;
}

} // namespace

std::string QzPath() { return QZ_EXECUTABLE; }

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string cur;
    for (char c : text) {
        if (c == '\n') {
            // Only an LF ends a line, and one CR before it is dropped: "a\r\n\nb" gives "a", ""
            // and "b".
            if (!cur.empty() && cur.back() == '\r') cur.pop_back();
            lines.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    // Text after the last LF still counts as a line, but a final LF adds no empty one.
    if (!cur.empty()) lines.push_back(cur);
    return lines;
}

std::string Crlf(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\r\n";
    return s;
}

std::vector<std::string> QzRun::Lines() const { return SplitLines(CFile); }

std::vector<std::string> QzRun::Statement(int n) const {
    const std::vector<std::string> lines = Lines();
    // The space after the number keeps statement 1 from matching the comment of statement 12.
    const std::string mark = "/* LN:" + std::to_string(n) + " ";
    std::vector<std::string> result;
    size_t i = 0;
    while (i < lines.size() && lines[i].rfind(mark, 0) != 0) ++i;
    // The first step passes the mark itself. If the mark was not found, i is already past the end
    // and the result is empty.
    for (++i; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        if (l.empty() || l.rfind("/* LN:", 0) == 0 || l == "exit(0);" || l == "ErrExit:;") break;
        result.push_back(l);
    }
    return result;
}

std::vector<std::string> QzRun::UserDeclarations() const {
    const std::vector<std::string> lines = Lines();
    std::vector<std::string> result;
    size_t i = 0;
    while (i < lines.size() && lines[i].find("User Declaration and Variable Section") == std::string::npos) ++i;
    for (++i; i < lines.size(); ++i) {
        if (lines[i].find("Code Section") != std::string::npos) break;
        result.push_back(lines[i]);
    }
    // The code section begins with an empty line.
    if (!result.empty() && result.back().empty()) result.pop_back();
    return result;
}

std::string QzRun::ErrorAt(int n) const {
    const std::string tail = " in line " + std::to_string(n);
    for (const std::string& line : SplitLines(Out))
        if (line.size() > tail.size() && line.compare(line.size() - tail.size(), tail.size(), tail) == 0)
            return line.substr(0, line.size() - tail.size());
    return "";
}

std::vector<std::string> StatementCode(const std::string& declarations, const std::string& statement, int n,
                                       const std::vector<std::string>& extra) {
    std::vector<std::string> args = {"t.b", "-c"};
    args.insert(args.end(), extra.begin(), extra.end());
    // The statement is glued straight onto the declarations, so these must end with a newline, and
    // n is their number of newlines plus 1.
    const QzRun r = RunQz(declarations + statement + "\n", args);
    // A failed run returns the marker and qz's output in place of C lines, so the caller's
    // comparison fails and shows why.
    if (r.Status != 0) return {"<qz failed>", r.Out};
    return r.Statement(n);
}

namespace {

// A wrong exit status is added to the message text, which makes the caller's comparison fail
// without a check of its own.
std::string ReportedError(const std::string& source, int n) {
    const QzRun r = RunQz(source, {"t.b", "-c"});
    const std::string message = r.ErrorAt(n);
    if (!message.empty() && r.Status != 1) return message + " (but exit status " + std::to_string(r.Status) + ")";
    return message;
}

} // namespace

std::string StatementError(const std::string& declarations, const std::string& statement, int n) {
    return ReportedError(declarations + statement + "\n", n);
}

std::string LastLineError(const std::string& source) {
    // Counted before the closing newline is added: "a\nb" holds one LF, so its last line is 2.
    return ReportedError(source + "\n", static_cast<int>(std::count(source.begin(), source.end(), '\n')) + 1);
}

bool QzRun::Exists(const std::string& file) const {
    struct stat st;
    return stat((Dir + "/" + file).c_str(), &st) == 0;
}

std::string QzRun::Run(const std::string& program, const std::string& input, int* status) const {
    return Shell(Dir, "./" + Quote(program), input, status);
}

QzRun RunQz(const std::string& source, const std::vector<std::string>& args,
            const std::vector<std::pair<std::string, std::string>>& files, const std::string& name) {
    // mkdtemp writes the final name over the X characters, so this has to be a writable array.
    char templ[] = "/tmp/qztest.XXXXXX";
    QzRun run;
    run.Dir = mkdtemp(templ);
    const std::string dir = run.Dir;
    // A shared_ptr made from null with a deleter still calls it when the last copy goes. The
    // lambda holds its own copy of the path, as the QzRun may be gone by then.
    run.Cleanup = std::shared_ptr<void>(nullptr, [dir](void*) {
        if (getenv("QZ_KEEP") == nullptr) system(("rm -rf " + Quote(dir)).c_str());
    });
    WriteFile(run.Dir + "/" + name, source);
    // Entries are made in the given order and no parent directories are added, so a directory must
    // come before the files in it.
    for (const auto& f : files) {
        // A name ending in "/" is a directory.
        if (!f.first.empty() && f.first.back() == '/') mkdir((run.Dir + "/" + f.first).c_str(), 0755);
        else WriteFile(run.Dir + "/" + f.first, f.second);
    }
    std::string command = Quote(QzPath());
    for (const auto& a : args) command += " " + Quote(a);
    run.Out = Shell(run.Dir, command, "", &run.Status);
    // Drops a two-character extension: "t.b" gives "t", so the C file is read from t.c.
    std::string base = name.size() >= 2 ? name.substr(0, name.size() - 2) : name;
    run.CFile = ReadFile(run.Dir + "/" + base + ".c", &run.HasCFile);
    return run;
}
