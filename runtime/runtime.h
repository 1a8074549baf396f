/*
 * runtime.h - the run-time library as seen from C++ (the compiler, the unit
 * tests) and from the library's own sources.
 *
 * Generated programs never include this file: they declare the functions
 * themselves and include basic.h.  This header gives the same functions with
 * ANSI prototypes, the string descriptor type and the system variables the
 * library works on.  In basic.a those variables are defined by the generated
 * program; in the host library basic_host they are defined by
 * host_globals.cpp.
 *
 * Using the host routines from the compiler:
 *   - Conversions (_LtoA, _ZLtoA, _ZLtoH, _LtoH, _DtoA, _BtoA) leave their
 *     text, NUL-terminated, in _ConvBuf1 (22 bytes); _CBuf1Vec describes it.
 *     Copy it out before the next conversion, e.g.
 *         _ZLtoA(index); _MovStr(&myVec, &_CBuf1Vec);
 *     Integer conversions take the low 32 bits of their argument, as in the
 *     32-bit programs.
 *   - _PrtUsing(n, buf, size) formats with the vectors whose addresses stand
 *     in _PUArgs[0] (the format) .. _PUArgs[n-1] (the items), builds the line
 *     in buf and writes it with one write() to descriptor _PrtPthNum (1 in the
 *     host build).  No line end is written and POS is not changed.  Store the
 *     addresses as (long)&vec.
 *   - _PrintStr / _PrintTab write to _PrtPthNum and keep the column in POS;
 *     set POS=0 after writing a line end yourself.
 *   - _InpData reads from descriptor _IOPthNum (0 in the host build) through
 *     _IOBuffer.
 *   - Results of system calls land in STATUS (negative on failure).
 */
#ifndef QZ_RUNTIME_H
#define QZ_RUNTIME_H

/* Capacity of _PrintBuf and _IOBuffer (the programs' _BufSize). */
#define QZ_RT_BUFSIZE 300
/* Capacity of _ConvBuf and _ConvBuf1. */
#define QZ_RT_CONVSIZE 22

#ifdef __cplusplus
extern "C" {
#endif

typedef struct {
    void *_Ptr; /* first character */
    long _Len;  /* capacity in bytes */
    void *_Lnk; /* next vector of a chain, or 0 */
} _vector;

/* String vectors */
void _MovStr(_vector *dest, _vector *src);
long _CmpStr(_vector *a, _vector *b);
long _StrLen(_vector *chain);
void _MidStr(long vec, long start, long count, char flag);
void _LeftStr(long vec, long start, long count, char flag);
void _RightStr(long vec, long n, char flag);
void _Remnant(long vec, long n, char flag);
void _MovArg(_vector *dest, long argList);
void _TrmStr(_vector *v);
long _SubStr(_vector *a, _vector *b, long start);
long _LCase(_vector *v);
long _UCase(_vector *v);

/* Conversions */
long _AtoL(void);
double _AtoD(void);
void _ClrConv(void);
void _LtoA(long n);
void _ZLtoA(long n);
void _ZLtoH(long n);
void _LtoH(long n, long style);
void _DtoA(double x);
void _BtoA(long b);

/* Console */
void _PrintStr(_vector *v, long size);
void _PrintTab(long col);
void _PrtUsing(long n, char *buf, long size);
void _InpData(_vector *v, char type, long len);

/* DATA items */
void _ReadBool(long p);
void _ReadByte(long p);
void _ReadShort(long p);
void _ReadLong(long p);
void _ReadFlt(long p);
void _ReadStr(long p, long len);

/* System variables the library uses */
extern long STATUS;
extern long POS;
extern char _ConvBuf[QZ_RT_CONVSIZE];
extern char _ConvBuf1[QZ_RT_CONVSIZE];
extern char _PrintBuf[QZ_RT_BUFSIZE];
extern char _IOBuffer[QZ_RT_BUFSIZE];
extern unsigned char _PrtPthNum;
extern unsigned char _IOPthNum;
extern char _NewLine;
extern long _PUArgs[15];
extern unsigned char *_DataPtr;
extern unsigned char *_DataPtrSaf;
extern int _ArgCount;
extern long _ArgNum;
extern short _Digits;
extern short _Decimals;

/* Vectors over the buffers; defined by the program's prologue, or by
 * host_globals.cpp for the host. The library itself does not use them. */
extern _vector _CBufVec;
extern _vector _CBuf1Vec;
extern _vector _PBufVec;
extern _vector _IOBufVec;

#ifdef __cplusplus
}
#endif

#endif
