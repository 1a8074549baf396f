// Conversions between numbers and text through _ConvBuf and _ConvBuf1.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "vec_util.h"

namespace {

// Zeroing the whole buffer first removes what the previous case left and puts a NUL behind a
// shorter text. Text of QZ_RT_CONVSIZE characters or more is cut there and leaves no NUL, which
// keeps the copy inside _ConvBuf.
void SetConv(const std::string &text) {
    std::memset(_ConvBuf, 0, QZ_RT_CONVSIZE);
    std::memcpy(_ConvBuf, text.data(), text.size() < QZ_RT_CONVSIZE ? text.size() : QZ_RT_CONVSIZE);
}

// The two notations treat overflow differently: decimal text stops at the 32-bit limits, while
// hexadecimal text keeps its low 32 bits, so $123456789 gives 0x23456789. Letters past f are not
// rejected after a dollar sign; z counts as digit 3, so $zz is 3 * 16 + 3 = 0x33.
TEST(AtoL, DecimalAndDollarHexadecimal) {
    const struct {
        const char *text;
        long value;
    } cases[] = {
        {"$ff", 255},   {"$FF", 255},        {"$00ff", 255},         {"$", 0},
        {" 42", 42},    {"-17", -17},        {"+8", 8},              {"12abc", 12},
        {"abc", 0},     {"", 0},             {"$ffffffff", -1},      {"$123456789", 0x23456789},
        {"$zz", 0x33},  {"$7fffffff", INT32_MAX}, {"99999999999", INT32_MAX}, {"-99999999999", INT32_MIN},
        {"2147483647", INT32_MAX}, {"-2147483648", INT32_MIN},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        SetConv(c.text);
        EXPECT_EQ(_AtoL(), c.value);
    }
}

// _ClrConv fills the 22 bytes with the character 0 and leaves no NUL, so a conversion has to stop
// at the buffer's size. The f fill keeps its low 32 bits, giving -1, and 22 ones pass the decimal
// limit, giving INT32_MAX.
TEST(AtoL, BufferWithoutNulIsReadToItsEnd) {
    _ClrConv();
    EXPECT_EQ(std::string(_ConvBuf, QZ_RT_CONVSIZE), std::string(22, '0'));
    EXPECT_EQ(_AtoL(), 0);
    std::memset(_ConvBuf, 'f', QZ_RT_CONVSIZE);
    _ConvBuf[0] = '$';
    EXPECT_EQ(_AtoL(), -1);
    std::memset(_ConvBuf, '1', QZ_RT_CONVSIZE);
    EXPECT_EQ(_AtoL(), INT32_MAX);
    // Overwrites three characters of the row of ones, so the nineteen ones behind 3.5 are read as
    // further decimals.
    std::memcpy(_ConvBuf, "3.5", 3);
    EXPECT_DOUBLE_EQ(_AtoD(), 3.5111111111111111111);
}

TEST(AtoD, CLibraryReading) {
    const struct {
        const char *text;
        double value;
    } cases[] = {{"3.25", 3.25}, {" -1e3", -1000.0}, {"abc", 0.0}, {"7", 7.0}, {".5x", 0.5}};
    for (const auto &c : cases) {
        SetConv(c.text);
        EXPECT_DOUBLE_EQ(_AtoD(), c.value) << c.text;
    }
}

// The zero-filled decimal form has ten digits and puts the sign in front of them, so -7 takes
// eleven characters. The hexadecimal form shows the 32-bit two's complement pattern in eight
// digits: -56 becomes ffffffc8.
TEST(IntegerToText, DecimalZeroFilledAndHexadecimal) {
    const struct {
        long n;
        const char *dec, *zdec, *zhex;
    } cases[] = {
        {0, "0", "0000000000", "00000000"},
        {7, "7", "0000000007", "00000007"},
        {-7, "-7", "-0000000007", "fffffff9"},
        {1234, "1234", "0000001234", "000004d2"},
        {-56, "-56", "-0000000056", "ffffffc8"},
        {255, "255", "0000000255", "000000ff"},
        {-1, "-1", "-0000000001", "ffffffff"},
        {INT32_MAX, "2147483647", "2147483647", "7fffffff"},
        {INT32_MIN, "-2147483648", "-2147483648", "80000000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.n);
        _LtoA(c.n);
        // The three routines leave their text in the same buffer, so each result must be compared
        // before the next call replaces it.
        EXPECT_EQ(Conv1(), c.dec);
        _ZLtoA(c.n);
        EXPECT_EQ(Conv1(), c.zdec);
        _ZLtoH(c.n);
        EXPECT_EQ(Conv1(), c.zhex);
    }
}

// Style 0 puts a dollar sign in front, style 1 a zero in front and h behind, style 2 0x in front;
// other numbers, such as 7 and -1, give bare digits. Style 1 adds its zero even when the first
// digit is decimal: 4096 becomes 01000h.
TEST(LtoH, FourStyles) {
    const struct {
        long n, style;
        const char *text;
    } cases[] = {
        {255, 0, "$ff"},  {0, 0, "$0"},       {255, 1, "0ffh"},         {0, 1, "00h"},
        {4096, 1, "01000h"}, {255, 2, "0xff"}, {0, 2, "0x0"},           {255, 3, "ff"},
        {0, 7, "0"},      {255, -1, "ff"},    {-1, 2, "0xffffffff"},    {INT32_MIN, 1, "080000000h"},
    };
    for (const auto &c : cases) {
        _LtoH(c.n, c.style);
        EXPECT_EQ(Conv1(), c.text) << c.n << " style " << c.style;
    }
}

// A flag byte of 0xff may arrive as 255 or as -1, depending on how it was widened, and both must
// read True.
TEST(BtoA, TrueOrFalse) {
    const struct {
        long b;
        const char *text;
    } cases[] = {{0, "False"}, {1, "True"}, {255, "True"}, {-1, "True"}};
    for (const auto &c : cases) {
        _BtoA(c.b);
        EXPECT_EQ(Conv1(), c.text);
    }
}

// One row for the _DtoA tests: digits goes into _Digits and decimals into _Decimals before x is
// converted.
struct DtoACase {
    double x;
    short digits, decimals;
    const char *text;
};

// Both limits apply. 1234.5678 with 3 digits and 2 decimals becomes 1230.00: places behind the
// third digit are filled with zeros. A result that rounds to zero loses its minus sign. One third
// with 19 decimals takes exactly 21 characters and stays fixed; with 20 decimals it would take 22,
// so it changes to exponent form.
TEST(DtoA, FixedNotationRoundedHalfAwayFromZero) {
    const DtoACase cases[] = {
        {3.14159, 15, 2, "3.14"},
        {2.5, 15, 0, "3"},
        {-2.5, 15, 0, "-3"},
        {0.5, 15, 0, "1"},
        {0.125, 15, 2, "0.13"},
        {-0.125, 15, 2, "-0.13"},
        {1.005, 15, 2, "1.00"}, // the double lies below 1.005
        {0.0, 15, 2, "0.00"},
        {-0.0, 15, 2, "0.00"},
        {-0.001, 15, 2, "0.00"},
        {5e-324, 15, 2, "0.00"},
        {0.1 + 0.2, 15, 2, "0.30"},
        {99.99, 15, 1, "100.0"},
        {-99.96, 15, 1, "-100.0"},
        {42.0, 15, 0, "42"},
        {1234.5678, 3, 2, "1230.00"},
        {999.5, 3, 0, "1000"},
        {1.5, 1, 1, "2.0"},
        {0.000123456, 2, 6, "0.000120"},
        {1.0 / 3.0, 15, 19, "0.3333333333333330000"},
        {1.0 / 3.0, 15, 20, "3.3333333333333e-01"},
        {123456789012345678.0, 15, 2, "123456789012346000.00"}, // the double is ...45680,
        {1e20, 21, 0, "100000000000000000000"},
        {7.25, 0, 2, "7.00"},   // fewer than one significant digit counts as one
        {7.25, 15, -3, "7"},    // negative decimals count as none
    };
    for (const DtoACase &c : cases) {
        SCOPED_TRACE(c.x);
        _Digits = c.digits;
        _Decimals = c.decimals;
        _DtoA(c.x);
        EXPECT_EQ(Conv1(), c.text);
    }
    // _DtoA takes its settings from these globals, so the usual 15 and 2 are put back; otherwise
    // later tests would inherit the last row's values.
    _Digits = 15;
    _Decimals = 2;
}

// 1e21 with two decimals would need 25 characters, so it is written with an exponent. The mantissa
// holds at most 14 digits, which makes the longest row, -1.7976931348623e+308, exactly 21
// characters. A tie goes to the even digit here, unlike in fixed notation: 2.5e21 with one digit
// gives 2e+21.
TEST(DtoA, LongTextsInExponentFormWithin21Characters) {
    const DtoACase cases[] = {
        {1e21, 15, 2, "1e+21"},
        {-1.5e300, 15, 2, "-1.5e+300"},
        {-1.7976931348623157e308, 15, 2, "-1.7976931348623e+308"},
        {12345.0, 15, 20, "1.2345e+04"},
        {123456789012345678901.0, 15, 2, "1.2345678901235e+20"},
        {2.5e21, 1, 0, "2e+21"},
        {INFINITY, 15, 2, "inf"},
        {-INFINITY, 15, 2, "-inf"},
    };
    for (const DtoACase &c : cases) {
        SCOPED_TRACE(c.x);
        _Digits = c.digits;
        _Decimals = c.decimals;
        _DtoA(c.x);
        EXPECT_EQ(Conv1(), c.text);
    }
    // C libraries differ in how they spell a NaN, for instance with a leading minus, so the test
    // looks just for the letters.
    _DtoA(NAN);
    EXPECT_NE(Conv1().find("nan"), std::string::npos);
    _Digits = 15;
    _Decimals = 2;
}

TEST(DtoA, NeverLongerThan21NorLeadingBlank) {
    const double values[] = {0.0, 1.0, -1.0, 0.1, 123.456, -98765.4321, 1e15, -1e19, 9.99999999e20, 1e-300, 3e200};
    for (short decimals = 0; decimals <= 25; decimals += 5)
        for (short digits = 1; digits <= 45; digits += 11)
            for (double x : values) {
                _Digits = digits;
                _Decimals = decimals;
                // With x in every byte, a NUL found afterwards must have been stored by _DtoA.
                // Text of 21 characters plus that NUL fills the 22 bytes.
                std::memset(_ConvBuf1, 'x', QZ_RT_CONVSIZE);
                _DtoA(x);
                ASSERT_NE(std::memchr(_ConvBuf1, 0, QZ_RT_CONVSIZE), nullptr);
                std::string t = Conv1();
                EXPECT_LE(t.size(), 21u) << x;
                EXPECT_NE(t[0], ' ') << x;
                // Rounding to the given digits changes x by less than this fraction, for example
                // 1e-11 for 12 digits. The floor of 1e-13 is for exponent form, whose 14 digits
                // bound the accuracy even when digits is 45. The power of ten added below covers
                // rounding to the decimals.
                double rel = std::max(std::pow(10.0, 1 - digits), 1e-13);
                EXPECT_NEAR(std::strtod(t.c_str(), nullptr), x, std::fabs(x) * rel + std::pow(10.0, -decimals)) << t;
            }
    _Digits = 15;
    _Decimals = 2;
}

} // namespace
