// host_globals.cpp - the system variables of the run-time library for the
// host build. In basic.a they come from the generated program's prologue;
// the compiler has no such prologue, so they are defined here with the
// values the prologue gives them (printing to descriptor 1, reading from 0).
#include "runtime.h"

extern "C" {

long STATUS = 0;
long POS = 0;
char _ConvBuf[QZ_RT_CONVSIZE];
char _ConvBuf1[QZ_RT_CONVSIZE];
char _PrintBuf[QZ_RT_BUFSIZE];
char _IOBuffer[QZ_RT_BUFSIZE];
unsigned char _PrtPthNum = 1;
unsigned char _IOPthNum = 0;
char _NewLine = 10;
long _PUArgs[15];
unsigned char *_DataPtr = nullptr;
unsigned char *_DataPtrSaf = nullptr;
int _ArgCount = 0;
long _ArgNum = 0;
short _Digits = 15;
short _Decimals = 2;

_vector _CBufVec = {_ConvBuf, QZ_RT_CONVSIZE, nullptr};
_vector _CBuf1Vec = {_ConvBuf1, QZ_RT_CONVSIZE, nullptr};
_vector _PBufVec = {_PrintBuf, QZ_RT_BUFSIZE, nullptr};
_vector _IOBufVec = {_IOBuffer, QZ_RT_BUFSIZE, nullptr};

} // extern "C"
