/*
 * basic.h - what programs compiled by qz take from the C library, and the
 * flag names of their file statements.
 *
 * The program declares the record types, the run-time functions and the
 * system variables itself, before and after including this file; they are
 * not repeated here.
 */
#ifndef QZ_BASIC_H
#define QZ_BASIC_H

#include <sys/types.h>
#include <sys/stat.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <setjmp.h>
#include <time.h>
#include <errno.h>
#include <fcntl.h>
#include <unistd.h>
#include <math.h>

/*
 * The pseudo registers are declared register, yet their addresses are
 * taken (&_a0). The storage class is dropped so that this compiles; it is
 * defined after the system headers above have been read.
 */
#define register

/* Open flags of OPEN and CREATE for path files. */
#define A_READ   O_RDONLY
#define A_WRITE  O_WRONLY
#define A_UPDATE O_RDWR
#define A_CREAT  O_CREAT
#define A_EXCL   O_EXCL
#ifdef O_BINARY
#define A_BINARY O_BINARY
#else
#define A_BINARY 0
#endif
#ifdef O_TEXT
#define A_TEXT   O_TEXT
#else
#define A_TEXT   0
#endif
#ifdef O_DIRECTORY
#define A_DIR    O_DIRECTORY
#else
#define A_DIR    0
#endif

/* Permissions of created files: for their owner. */
#define P_READ   S_IRUSR
#define P_WRITE  S_IWUSR

#endif
