// The C compiler run: composing the command and starting gcc without a shell.
#include "driver.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// POSIX leaves this declaration to the program. It passes the environment of qz on to gcc.
extern char** environ;

namespace {

bool Exists(const std::string& path) {
    struct stat st;
    // Any stat failure counts as absent, including a folder that may not be searched.
    return stat(path.c_str(), &st) == 0;
}

// The run-time library and its header: next to qz in the build tree, or in the
// lib/qz and include/qz folders beside the bin folder of an installed qz.
std::string FindRuntimeFile(const char* name, const char* installedDir) {
    const std::string here = Drv.ExePath + "/" + name;
    if (Exists(here)) return here;
    const std::string installed = Drv.ExePath + "/../" + installedDir + "/" + name;
    if (Exists(installed)) {
        // The command that -v shows names the file without "bin/..".
        char resolved[PATH_MAX];
        // If the path cannot be resolved, the unresolved one still serves.
        return realpath(installed.c_str(), resolved) != nullptr ? std::string(resolved) : installed;
    }
    // With neither file present the first path is returned anyway, so the lack shows only once gcc
    // needs the file.
    return here;
}

std::string DirOf(const std::string& path) { return path.substr(0, path.rfind('/')); }

// Runs of blanks separate words and give no empty ones: " -g" yields just "-g". Quotes have no
// meaning, so a word cannot contain a blank.
void SplitAtBlanks(const std::string& text, std::vector<std::string>& words) {
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        size_t j = i;
        while (j < text.size() && text[j] != ' ') ++j;
        if (j > i) words.push_back(text.substr(i, j - i));
        i = j;
    }
}

} // namespace

std::vector<std::string> CCompilerCommand() {
    const Options& o = Drv.Opt;
    const std::string header = FindRuntimeFile("basic.h", "include/qz");
    const std::string library = FindRuntimeFile("basic.a", "lib/qz");
    std::vector<std::string> words = {"gcc", "-m32", "-std=gnu89", "-I" + DirOf(header)};
    words.push_back(Drv.SourceName + ".c");
    if (o.a) words.push_back("-S");
    if (o.f) words.push_back("-c");
    SplitAtBlanks(Drv.LibraryOptions, words);
    if (!o.f && !o.a) {
        // The library follows the source and the #LIB options because the linker resolves archives
        // from left to right; -lm comes last to serve the library.
        words.push_back(library);
        words.push_back("-lm");
    }
    if (!o.a && !o.c && !o.f) {
        words.push_back("-o");
        words.push_back(Drv.SourceName);
    }
    SplitAtBlanks(Drv.ExtraOptions, words);
    // Strips the symbols from the program, which would defeat -g.
    if (!o.g) words.push_back("-s");
    if (o.v) words.push_back("-v");
    return words;
}

bool RunCCompiler() {
    const std::vector<std::string> words = CCompilerCommand();
    if (Drv.Opt.v) {
        std::string text;
        for (const std::string& w : words) text += (text.empty() ? "" : " ") + w;
        Say(text);
    }
    // Buffered text would otherwise appear after gcc's own messages.
    fflush(stdout);
    std::vector<char*> argv;
    // These pointers refer into words, which must stay unchanged until the spawn is done.
    for (const std::string& w : words) argv.push_back(const_cast<char*>(w.c_str()));
    argv.push_back(nullptr);
    pid_t pid;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        Say("Cannot run the C compiler: gcc");
        return false;
    }
    int status = 0;
    // A signal may interrupt the wait, which is then repeated.
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return false;
    // A gcc ended by a signal counts as failed, like a nonzero status.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
