/*
 * A C program laid out like a generated one: the record types, the
 * run-time declarations (K&R form, or ANSI prototypes with QZ_ANSI), basic.h
 * and the system variables. main calls the library as generated code does
 * and checks the results; the exit status tells whether all held.
 */
typedef struct {
/* Start of the characters. The text ends at the first NUL or after _Len bytes, whichever comes
   first, so a completely filled vector carries no NUL. */
void *_Ptr;
long _Len;
/* Next vector of a chain, or null at its end. The text of a chain is that of its vectors joined:
   ab linked to cdef reads as abcdef. */
void *_Lnk;
} _vector;

typedef struct {
void *_BufPtr;
long _BufSiz;
} _buffer;

typedef struct {
long _Limit;
long _Step;
} _loopvec;

#ifdef QZ_ANSI
void _TrmStr(_vector *);
void _PrtUsing(long,char *,long);
void _ReadBool(long);
void _ReadByte(long);
void _ReadShort(long);
void _ReadLong(long);
void _ReadFlt(long);
void _ReadStr(long,long);
void _MovArg(_vector *,long);
void _MovStr(_vector *,_vector *);
long _CmpStr(_vector *,_vector *);
long _StrLen(_vector *);
long _SubStr(_vector *,_vector *,long);
void _MidStr(long,long,long,char);
void _LeftStr(long,long,long,char);
void _RightStr(long,long,char);
void _ClrConv(void);
double _AtoD(void);
long _AtoL(void);
void _ZLtoH(long);
void _ZLtoA(long);
void _LtoA(long);
void _DtoA(double);
void _LtoH(long,long);
void _PrintStr(_vector *,long);
void _PrintTab(long);
void _InpData(_vector *,char,long);
void _BtoA(long);
long _LCase(_vector *);
long _UCase(_vector *);
void _Remnant(long,long,char);
#else
/* Empty parentheses tell the compiler no parameter types in C before C23, so arguments are
   promoted but not converted. Constants such as the 2 and 3 given to _MidStr then arrive as int
   where a long is expected, which fits because main requires a 4-byte long. */
void _TrmStr();
void _PrtUsing();
void _ReadBool();
void _ReadByte();
void _ReadShort();
void _ReadLong();
void _ReadFlt();
void _ReadStr();
void _MovArg();
void _MovStr();
long _CmpStr();
long _StrLen();
long _SubStr();
void _MidStr();
void _LeftStr();
void _RightStr();
void _ClrConv();
double _AtoD();
long _AtoL();
void _ZLtoH();
void _ZLtoA();
void _LtoA();
void _DtoA();
void _LtoH();
void _PrintStr();
void _PrintTab();
void _InpData();
void _BtoA();
/* Declared without a result here but returning long in the prototypes, so calls that use the
   result of the case routines must stay under QZ_ANSI. */
void _LCase();
void _UCase();
void _Remnant();
#endif

/* Sizes _IOBuffer and _PrintBuf. The lengths of 300 stored in _PBufVec and _IOBufVec must change
   together with it. */
#define _BufSize 300
#include "basic.h"

/* The program defines the system variables and the library works on them by name: _MovArg counts
   _ArgCount down, _DtoA reads _Digits and _Decimals, the print routines set STATUS. Names and
   types therefore have to agree on both sides. */
long _d2;
long _PUArgs[15];
int _ArgCount;
long _ArgList;
long _ArgNum;
char _TestByte;
char _Prompt;
char _NewLine;
char _CRLF[2];
long STATUS;
jmp_buf _ebuf;
time_t _t;
struct tm *_systime;
long _ErrFlag;
unsigned char *_Poker;
void *_SrcAddr;
void *_DestAddr;
long _BlkCnt;
long _DummyArg;
long XferCount;
void *_XferAddr;
short _Digits;
short _Decimals;
long _ArgSafe0;
long _ArgSafe1;
float _FltArgSafe0;
float _FltArgSafe1;
long _SwitchInt;
_vector _SwitchStr;
double _DblArgSafe0;
double _DblArgSafe1;
unsigned char _IOPthNum;
FILE *_FilePtr;
unsigned char _PrtPthNum;
short _SafeZone;
long _IOBufPtr;
_vector _IOBufVec;
long POS;
int MX;
int MY;
int KM;
_vector _PBufVec;
unsigned char *_DataPtr;
unsigned char *_DataPtrSaf;
unsigned char _True;
/* Text to be converted into a number goes here; text made from a number comes back in _ConvBuf1.
   Each has 22 bytes, enough for 21 characters and a NUL. */
char _ConvBuf[22];
char _ConvBuf1[22];
char ProgramName[40];
_vector _CBufVec;
_vector _CBuf1Vec;
char _NullStr[2];

char _IOBuffer[_BufSize];
char _PrintBuf[_BufSize];

static _vector _TmpVec1;
static _vector _TmpVec2;
static _vector _TmpVec3;
static char _StrTmp1[22];

/* Items end with a NUL, 0x80 is an empty string, and the lone 0 at the end closes the block. The
   reads at the end of main must follow this order of types. */
static unsigned char tbl[]={
'1','2',0,
'a','b',0,
0x80,0,
'0','x','1','F',0,
'1',0,
'2','.','5',0,
'-','3',0,
0};

static int fails;

/* Counts a failure and carries on, so one run reports all checks that do not hold; main turns the
   count into the exit status. */
static void check(int ok, int line, const char *what)
{
    if (!ok) {
        printf("line %d: %s\n", line, what);
        fails++;
    }
}
#define CHECK(c) check((c) != 0, __LINE__, #c)

/* the text of one vector equals s */
static int text_is(_vector *v, const char *s)
{
    /* The length is tested before the character, so a vector filled to its last byte is not read
       past its end. */
    long n = 0;
    const char *p = (const char *)v->_Ptr;
    while (n < v->_Len && p[n] != 0) n++;
    return (long)strlen(s) == n && memcmp(p, s, (size_t)n) == 0;
}

static void set_vec(_vector *v, void *p, long len, void *lnk)
{
    v->_Ptr = p;
    v->_Len = len;
    v->_Lnk = lnk;
}

/* reads what is waiting in a pipe */
static long drain(int fd, char *buf, long size)
{
    /* One read may return less than was asked for, so reading goes on until size bytes have come
       or the input ends. While the writing end is open, asking for more than was written would
       block; the caller must ask for exactly what it expects. */
    long got = 0, n;
    while (got < size && (n = (long)read(fd, buf + got, (size_t)(size - got))) > 0) got += n;
    return got;
}

main(argc,argv)
int argc;
char *argv[];
{
register long _d0;
register long _d1;
double _d0f;
double _d1f;
register void *_a0;
char hello[10], dest[5], ab[3], cdef[4], name[20], out[100];
_vector v, w, x, y;
long n, fds[2];
int pfd[2];
short sh;
signed char by;
unsigned char flag;
double d;

/* These records describe the fixed buffers as strings, so _MovStr can bring text into _ConvBuf and
   take results out of _ConvBuf1. */
_a0=_ConvBuf;
_CBufVec._Ptr=_a0;
_CBufVec._Len=22;
_CBufVec._Lnk=0;
_a0=_ConvBuf1;
_CBuf1Vec._Ptr=_a0;
_CBuf1Vec._Len=22;
_CBuf1Vec._Lnk=0;
_a0=_PrintBuf;
_PBufVec._Ptr=_a0;
_PBufVec._Len=300;
_PBufVec._Lnk=0;
_a0=_IOBuffer;
_IOBufVec._Ptr=_a0;
_IOBufVec._Len=300;
_IOBufVec._Lnk=0;
/* The direct call returns 0 and setup continues. A later longjmp to _ebuf returns here with a
   nonzero value and leads to ErrExit. */
_ErrFlag=setjmp(_ebuf);
if (_ErrFlag) goto ErrExit;
_Digits=15;
_Decimals=2;
POS=0;
errno=0;
XferCount=0;
STATUS=0;
_CRLF[0]=0x0d;
_CRLF[1]=0x0a;
_NewLine=10;
_Prompt='?';
_ArgCount=argc;
_ArgNum=0;
_ArgList=(long)argv;
_TmpVec1._Ptr=ProgramName;
/* Less than the 40 bytes of ProgramName: a longer name is cut after 28 characters, and the zeroed
   rest of the array still ends the text. The check against argv[0] uses the same 28. */
_TmpVec1._Len=28;
_TmpVec1._Lnk=0;
_MovArg(&_TmpVec1,_ArgList);
_d0 = 0; _d1 = 0; _d0f = 0; _d1f = 0;

    /* ILP32, and the address of a pseudo register can be taken */
    CHECK(sizeof(long) == 4 && sizeof(void *) == 4);
    /* C refuses the address of an object declared register, so it is already part of the check
       that this line compiles. */
    _DestAddr = &_a0;
    CHECK(*(void **)_DestAddr == _a0);

    /* command-line arguments */
    CHECK(strncmp(ProgramName, argv[0], 28) == 0);
    /* The call above has used up argv[0], so this one fetches the first real argument, which has
       to begin with one. Two calls later the arguments must have run out, so at most one more may
       be given. */
    set_vec(&v, name, 3, 0);
    _MovArg(&v, _ArgList);
    CHECK(memcmp(name, "one", 3) == 0);
    _MovArg(&v, _ArgList);
    _MovArg(&v, _ArgList);
    CHECK(name[0] == 0);

    /* copy, compare, length */
    memcpy(ab, "ab", 2);
    memcpy(cdef, "cdef", 4);
    set_vec(&x, cdef, 4, 0);
    set_vec(&w, ab, 2, &x);
    set_vec(&v, dest, 5, 0);
    /* The chain holds six characters and the target five bytes, so the copy stops at e and stores
       no NUL. */
    _MovStr(&v, &w);
    CHECK(memcmp(dest, "abcde", 5) == 0);
    CHECK(_StrLen(&w) == 6);
    set_vec(&y, "abcdef", 7, 0);
    /* _CmpStr answers 1 for equal, 0 when the first text is smaller and 2 when it is greater. */
    CHECK(_CmpStr(&w, &y) == 1);
    set_vec(&y, "abd", 4, 0);
    CHECK(_CmpStr(&w, &y) == 0);
    CHECK(_CmpStr(&y, &w) == 2);

    /* views */
    strcpy(hello, "HELLO");
    set_vec(&v, hello, 10, 0);
    /* The routine rewrites the record to point into hello and copies no characters, so v has to be
       set up again before the next view. */
    _MidStr((long)&v, 2, 3, 0);
    CHECK(v._Ptr == hello + 1 && v._Len == 3);
    set_vec(&v, hello, 10, 0);
    /* With a nonzero flag the position is measured against the capacity of 10, not the five
       characters of text, so start 8 gives offset 7 with two bytes. */
    _MidStr((long)&v, 8, 2, 255);
    CHECK(v._Ptr == hello + 7 && v._Len == 2);
    set_vec(&v, hello, 10, 0);
    _LeftStr((long)&v, 1, 2, 0);
    CHECK(v._Ptr == hello && v._Len == 2);
    set_vec(&v, hello, 10, 0);
    _RightStr((long)&v, 2, 0);
    CHECK(v._Ptr == hello + 3 && v._Len == 2);
    set_vec(&v, hello, 10, 0);
    _Remnant((long)&v, 2, 0);
    CHECK(text_is(&v, "ELLO"));

    /* trim, search, case */
    strcpy(name, " \tab c  ");
    set_vec(&v, name, 20, 0);
    /* The escape in the literal is a tab followed by the letters ab, so a blank and a tab go in
       front and two blanks behind, while the inner blank stays. */
    _TrmStr(&v);
    CHECK(text_is(&v, "ab c"));
    set_vec(&v, hello, 10, 0);
    set_vec(&w, "LL", 2, 0);
    /* Positions count from 1, and 0 means not found: LL starts at 3, so a search from 4 misses it. */
    CHECK(_SubStr(&v, &w, 1) == 3);
    CHECK(_SubStr(&v, &w, 4) == 0);
    _LCase(&v);
    CHECK(strcmp(hello, "hello") == 0);
    _UCase(&v);
    CHECK(strcmp(hello, "HELLO") == 0);
#ifdef QZ_ANSI
    CHECK(_LCase(&v) == 0 && _UCase(&v) == 0);
#endif

    /* conversions, results copied out through _CBuf1Vec */
    _TmpVec2._Ptr = _StrTmp1;
    _TmpVec2._Len = 22;
    _TmpVec2._Lnk = 0;
    set_vec(&w, "$ff", 3, 0);
    _ClrConv();
    CHECK(memcmp(_ConvBuf, "0000000000000000000000", 22) == 0);
    /* The NUL stored behind the three characters separates them from the zeros of _ClrConv, which
       would otherwise be read as further digits. */
    _MovStr(&_CBufVec, &w);
    CHECK(_AtoL() == 255);
    set_vec(&w, "-2.5", 4, 0);
    _ClrConv();
    _MovStr(&_CBufVec, &w);
    CHECK(_AtoD() == -2.5);
    _d0 = -56;
    _LtoA(_d0);
    _MovStr(&_TmpVec2, &_CBuf1Vec);
    CHECK(strcmp(_StrTmp1, "-56") == 0);
    /* Written as a difference because 2147483648 does not fit a 32-bit long, so the negated
       constant would have another type. */
    _LtoA(-2147483647L - 1);
    CHECK(strcmp(_ConvBuf1, "-2147483648") == 0);
    _ZLtoA(7);
    CHECK(strcmp(_ConvBuf1, "0000000007") == 0);
    _ZLtoH(-1);
    CHECK(strcmp(_ConvBuf1, "ffffffff") == 0);
    _LtoH(4096, 1);
    CHECK(strcmp(_ConvBuf1, "01000h") == 0);
    _d0f = 3.14159;
    _DtoA(_d0f);
    CHECK(strcmp(_ConvBuf1, "3.14") == 0);
    _Decimals = 0;
    _DtoA(2.5);
    CHECK(strcmp(_ConvBuf1, "3") == 0);
    _Decimals = 2;
    _True = 0xff;
    _d0 = _True;
    _BtoA(_d0);
    CHECK(strcmp(_ConvBuf1, "True") == 0);
    _BtoA(0);
    CHECK(strcmp(_ConvBuf1, "False") == 0);

    /* printing to a pipe */
    if (pipe(pfd) != 0) return 2;
    fds[0] = pfd[0];
    fds[1] = pfd[1];
    /* The path number is a single byte, so the descriptor has to be below 256. */
    _PrtPthNum = (unsigned char)fds[1];
    set_vec(&v, "Hello", 5, 0);
    _PrintStr(&v, _BufSize);
    CHECK(STATUS == 5 && POS == 5);
    /* Moves to the next print zone: from column 5 to 16 takes 11 blanks, which STATUS reports.
       Column 3 in the next call already lies behind, so nothing is written. */
    _PrintTab(0);
    CHECK(STATUS == 11 && POS == 16);
    _PrintTab(3);
    CHECK(STATUS == 0 && POS == 16);
    set_vec(&_TmpVec3, "Total: >>>>>> items", 19, 0);
    set_vec(&w, "123", 10, 0);
    /* The first entry is the template and the values follow; the count of 2 includes both. The six
       > characters form a field in which 123 is set to the right, and the line keeps its 19
       characters. POS stays at 16. */
    _PUArgs[0] = (long)&_TmpVec3;
    _PUArgs[1] = (long)&w;
    _PrtUsing(2, _PrintBuf, _BufSize);
    CHECK(STATUS == 19 && POS == 16);
    /* 5 characters of Hello, 11 blanks and 19 from the template make 35. */
    n = drain(pfd[0], out, 35);
    CHECK(n == 35 && memcmp(out, "Hello           Total:    123 items", 35) == 0);
    close(pfd[0]);
    close(pfd[1]);

    /* input from a pipe */
    if (pipe(pfd) != 0) return 2;
    if (write(pfd[1], "ab\bc\n42,t\n", 10) != 10) return 2;
    /* With the writing end closed, the last _InpData call meets the end of input instead of
       waiting. */
    close(pfd[1]);
    _IOPthNum = (unsigned char)pfd[0];
    set_vec(&v, name, 20, 0);
    /* The second argument selects the target's type: 6 stores a string, 4 a long and 1 a boolean.
       The backspace in the input removes the b, leaving ac. */
    _InpData(&v, 6, _BufSize);
    CHECK(STATUS == 0 && strcmp(name, "ac") == 0);
    n = 0;
    _a0 = &n;
    _TmpVec3._Ptr = _a0;
    _InpData(&_TmpVec3, 4, _BufSize);
    CHECK(STATUS == 0 && n == 42);
    flag = 9;
    _TmpVec3._Ptr = &flag;
    /* Takes the t behind the comma, so the rest of a line must survive from one call to the next. */
    _InpData(&_TmpVec3, 1, _BufSize);
    CHECK(flag == 1);
    /* At the end of input STATUS becomes -1 and the variable keeps its old value. */
    _InpData(&_TmpVec3, 1, _BufSize);
    CHECK(STATUS == -1 && flag == 1);
    close(pfd[0]);

    /* DATA items */
    _DataPtr = tbl;
    _DataPtrSaf = _DataPtr;
    _a0 = &n;
    _ReadLong((long)_a0);
    CHECK(n == 12);
    memset(name, '#', sizeof name);
    _ReadStr((long)name, 20);
    CHECK(strcmp(name, "ab") == 0);
    _ReadStr((long)name, 20);
    CHECK(name[0] == 0);
    _ReadShort((long)&sh);
    CHECK(sh == 31);
    _ReadBool((long)&flag);
    CHECK(flag == 1);
    _ReadFlt((long)&d);
    CHECK(d == 2.5);
    _ReadByte((long)&by);
    CHECK(by == -3);
    /* The block is used up after -3, so this read starts over and finds 12 again. */
    _ReadLong((long)_a0);
    CHECK(n == 12);

    if (fails) {
        printf("%d check(s) failed\n", fails);
        exit(1);
    }
    puts("ok");
exit(0);
ErrExit:;
puts("Error Exit");
exit(errno);
}
