// Unit-test fixture: one compilation in a fresh directory, with the compiler's
// state reset, the built-in symbols loaded and the three section files open.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "driver/driver.h"
#include "expr/expr.h"
#include "source/source.h"
#include "stmt/stmt.h"
#include "symbols/symbols.h"

using Lines = std::vector<std::string>;

class CompilationTest : public ::testing::Test {
protected:
    void SetUp() override {
        char buf[4096];
        ASSERT_NE(getcwd(buf, sizeof buf), nullptr);
        home_ = buf;
        char templ[] = "/tmp/qzunit.XXXXXX";
        ASSERT_NE(mkdtemp(templ), nullptr);
        dir_ = templ;
        ASSERT_EQ(chdir(dir_.c_str()), 0);
        Drv = DriverState();
        Out = OutputState();
        Stmt = StatementState();
        Decl = DeclarationState();
        InitSymbolTable();
        InitTemporaries();
        ResetExpressionState();
        Expr.ArrayBase = 1;
        OpenSectionFiles();
    }
    void TearDown() override {
        CloseSectionFiles();
        for (const char* f : {"_VarFile", "_CodFile", "_FcnFile"}) unlink(f);
        EXPECT_EQ(chdir(home_.c_str()), 0);
        rmdir(dir_.c_str());
    }
    // The lines written to a section file so far; the files stay open.
    static Lines Section(const char* file) {
        fflush(nullptr);
        std::ifstream in(file);
        Lines lines;
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }
    std::string home_, dir_;
};
