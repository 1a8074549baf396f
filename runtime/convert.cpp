// convert.cpp - numbers to and from text through _ConvBuf and _ConvBuf1.
#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "runtime.h"

namespace {

// _ConvBuf may be full without a NUL (after _ClrConv, or after a copy of 22
// characters); conversions read a terminated copy of it.
struct ConvText {
    char text[QZ_RT_CONVSIZE + 1];
    ConvText() {
        memcpy(text, _ConvBuf, QZ_RT_CONVSIZE);
        text[QZ_RT_CONVSIZE] = 0;
    }
};

// Writes the magnitude of n in decimal at w, at least minDigits digits,
// preceded by "-" for a negative value; NUL-terminated.
void PutDecimal(char *w, long n, int minDigits) {
    int32_t v = static_cast<int32_t>(n);
    uint32_t mag = v < 0 ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v);
    char digits[10];
    int nd = 0;
    do {
        digits[nd++] = static_cast<char>('0' + mag % 10);
        mag /= 10;
    } while (mag != 0);
    while (nd < minDigits) digits[nd++] = '0';
    if (v < 0) *w++ = '-';
    while (nd > 0) *w++ = digits[--nd];
    *w = 0;
}

// Real number in exponent form, at most 14 significant digits, trailing
// zeros of the mantissa dropped: fits in 21 characters.
void PutExponent(char *out, double x, int digits) {
    int prec = (digits < 14 ? digits : 14) - 1;
    char t[40];
    snprintf(t, sizeof t, "%.*e", prec, x);
    char *e = strchr(t, 'e');
    char *w = out;
    if (e) {
        char *m = e;
        if (strchr(t, '.')) {
            while (m[-1] == '0') m--;
            if (m[-1] == '.') m--;
        }
        size_t nm = static_cast<size_t>(m - t);
        memcpy(w, t, nm);
        w += nm;
        strcpy(w, e);
    } else {
        strcpy(w, t);
    }
}

} // namespace

extern "C" {

long _AtoL(void) {
    ConvText c;
    const char *t = c.text;
    if (t[0] == '$') {
        uint32_t v = 0;
        for (const char *p = t + 1; *p; p++) {
            unsigned char ch = static_cast<unsigned char>(*p);
            uint32_t d = (ch >= '0' && ch <= '9') ? ch - '0' : ((ch - 7u) & 15u);
            v = v * 16u + d;
        }
        return static_cast<int32_t>(v);
    }
    // atol of a 32-bit program: values beyond the range give its limits.
    long long v = strtoll(t, nullptr, 10);
    if (v > INT32_MAX) v = INT32_MAX;
    if (v < INT32_MIN) v = INT32_MIN;
    return static_cast<long>(v);
}

double _AtoD(void) {
    ConvText c;
    return strtod(c.text, nullptr);
}

void _ClrConv(void) { memset(_ConvBuf, '0', QZ_RT_CONVSIZE); }

void _LtoA(long n) { PutDecimal(_ConvBuf1, n, 1); }

void _ZLtoA(long n) { PutDecimal(_ConvBuf1, n, 10); }

void _ZLtoH(long n) { snprintf(_ConvBuf1, QZ_RT_CONVSIZE, "%08x", static_cast<unsigned>(static_cast<uint32_t>(n))); }

void _LtoH(long n, long style) {
    static const char *const prefix[] = {"$", "0", "0x"};
    const char *pre = (style >= 0 && style <= 2) ? prefix[style] : "";
    const char *suf = style == 1 ? "h" : "";
    snprintf(_ConvBuf1, QZ_RT_CONVSIZE, "%s%x%s", pre, static_cast<unsigned>(static_cast<uint32_t>(n)), suf);
}

void _BtoA(long b) { strcpy(_ConvBuf1, b ? "True" : "False"); }

// Fixed notation with _Decimals digits after the point, at most _Digits
// significant digits (the digits after them are written as 0), rounded half
// away from zero. Text that would pass 21 characters is written in exponent
// form instead.
void _DtoA(double x) {
    char *out = _ConvBuf1;
    if (__builtin_isnan(x) || __builtin_isinf(x)) {
        snprintf(out, QZ_RT_CONVSIZE, "%g", x);
        return;
    }
    int dec = _Decimals < 0 ? 0 : (_Decimals > 20 ? 20 : _Decimals);
    int sig = _Digits < 1 ? 1 : (_Digits > 40 ? 40 : _Digits);
    double a = fabs(x);
    if (a >= 1e21) {
        PutExponent(out, x, sig);
        return;
    }
    // The exact decimal expansion of a: below 1e21 the integer part has at
    // most 21 digits and a double has at most 1074 fractional digits.
    char exact[1 + 22 + 1 + 1074 + 1];
    snprintf(exact, sizeof exact, "%.1074f", a);
    char digits[1 + 22 + 1074 + 1]; // one spare place in front for a carry
    char *d = digits + 1;
    int point = 0, nd = 0;
    for (const char *p = exact; *p; p++) {
        if (*p == '.')
            point = nd;
        else
            d[nd++] = *p;
    }
    int first = 0;
    while (first < nd && d[first] == '0') first++;
    int cut = point + dec;
    if (first < nd && first + sig < cut) cut = first + sig;
    bool up = first < nd && d[cut] >= '5';
    for (int i = cut; i < point + dec; i++) d[i] = '0';
    if (up) {
        int i = cut - 1;
        while (i >= 0 && d[i] == '9') d[i--] = '0';
        if (i >= 0) {
            d[i]++;
        } else {
            *--d = '1';
            point++;
        }
    }
    // Leading zeros of the integer part go, one 0 stays.
    int lead = 0;
    while (lead < point - 1 && d[lead] == '0') lead++;
    bool zero = true;
    for (int i = lead; i < point + dec; i++)
        if (d[i] != '0') zero = false;
    bool neg = x < 0 && !zero;
    int len = (neg ? 1 : 0) + (point - lead) + (dec > 0 ? dec + 1 : 0);
    if (len > QZ_RT_CONVSIZE - 1) {
        PutExponent(out, x, sig);
        return;
    }
    char *w = out;
    if (neg) *w++ = '-';
    for (int i = lead; i < point; i++) *w++ = d[i];
    if (dec > 0) {
        *w++ = '.';
        for (int i = point; i < point + dec; i++) *w++ = d[i];
    }
    *w = 0;
}

} // extern "C"
