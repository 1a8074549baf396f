// Test helpers: vectors over heap storage of exactly their capacity, so the
// sanitizers catch any access outside what a vector describes.
#ifndef QZ_TEST_VEC_UTIL_H
#define QZ_TEST_VEC_UTIL_H

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "runtime.h"

// Storage of cap bytes holding text; when the text is shorter a NUL follows
// it and the rest is filled with '#', so reading past the NUL shows.
struct Vec {
    std::unique_ptr<char[]> store;
    long cap;
    _vector v;

    Vec(const std::string &text, long capacity) : store(new char[capacity > 0 ? capacity : 0]), cap(capacity) {
        if (cap > 0) std::memset(store.get(), '#', static_cast<size_t>(cap));
        size_t room = cap > 0 ? static_cast<size_t>(cap) : 0;
        size_t n = text.size() < room ? text.size() : room;
        if (n > 0) std::memcpy(store.get(), text.data(), n);
        if (n < room) store[n] = 0;
        v._Ptr = store.get();
        v._Len = cap;
        v._Lnk = nullptr;
    }
    // Text of exactly the given length, no NUL.
    static Vec Full(const std::string &text) { return Vec(text, static_cast<long>(text.size())); }
    std::string Bytes() const { return std::string(store.get(), static_cast<size_t>(cap)); }
    long Addr() { return reinterpret_cast<long>(&v); }
    long Offset() const { return static_cast<const char *>(v._Ptr) - store.get(); }
};

// Text of one vector record: up to the first NUL or _Len characters.
inline std::string TextOf(const _vector &v) {
    if (!v._Ptr || v._Len <= 0) return "";
    const char *p = static_cast<const char *>(v._Ptr);
    long n = 0;
    while (n < v._Len && p[n]) n++;
    return std::string(p, static_cast<size_t>(n));
}

// A chain built from pieces; each piece is a text and a capacity (-1: the
// text's length, no NUL; below -1: storage of the text's length and that
// negative _Len).
struct Piece {
    std::string text;
    long cap;
};

struct Chain {
    std::vector<std::unique_ptr<Vec>> parts;
    explicit Chain(const std::vector<Piece> &pieces) {
        for (const Piece &p : pieces) {
            parts.emplace_back(new Vec(p.text, p.cap < 0 ? static_cast<long>(p.text.size()) : p.cap));
            if (p.cap < -1) parts.back()->v._Len = p.cap;
        }
        for (size_t i = 0; i + 1 < parts.size(); i++) parts[i]->v._Lnk = &parts[i + 1]->v;
    }
    _vector *Head() { return parts.empty() ? nullptr : &parts[0]->v; }
};

// A string of all the characters of a literal, NULs included.
template <size_t N> std::string S(const char (&s)[N]) { return std::string(s, N - 1); }

// Text left in _ConvBuf1 by a conversion.
inline std::string Conv1() { return std::string(_ConvBuf1); }

#endif
