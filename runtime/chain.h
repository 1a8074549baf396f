// chain.h - walking the text of a vector or a chain of vectors.
// Internal to the run-time library.
#ifndef QZ_RT_CHAIN_H
#define QZ_RT_CHAIN_H

#include "runtime.h"

namespace qzrt {

// Characters of one vector before its first NUL, at most its capacity.
// A vector without storage or with a capacity of 0 or less has no text.
inline long VecText(const _vector *v, bool binary = false) {
    if (!v || !v->_Ptr || v->_Len <= 0) return 0;
    if (binary) return v->_Len;
    const char *p = static_cast<const char *>(v->_Ptr);
    long n = 0;
    while (n < v->_Len && p[n] != 0) n++;
    return n;
}

// Reads the text of a chain one character at a time, skipping vectors that
// have no text. Copyable, so a position can be remembered.
struct ChainReader {
    const _vector *vec; // vector being read; 0 once the chain is used up
    const char *at;     // next character of vec
    long left;          // characters of vec's capacity not yet read

    explicit ChainReader(const _vector *chain) : vec(chain), at(nullptr), left(0) {
        if (vec) Load();
        Settle();
    }
    bool More() const { return vec != nullptr; }
    char Peek() const { return *at; }
    void Next() {
        at++;
        left--;
        Settle();
    }
    // Passes over up to n characters; returns how many were passed.
    long Skip(long n) {
        long done = 0;
        while (done < n && More()) {
            Next();
            done++;
        }
        return done;
    }

  private:
    void Load() {
        at = static_cast<const char *>(vec->_Ptr);
        left = at ? vec->_Len : 0;
    }
    void Settle() {
        while (vec) {
            if (left > 0 && *at != 0) return;
            vec = static_cast<const _vector *>(vec->_Lnk);
            if (vec) Load();
        }
    }
};

// Converts a vector address passed as a long.
inline _vector *VecArg(long addr) { return reinterpret_cast<_vector *>(addr); }

} // namespace qzrt

#endif
