#!/bin/sh
# Compiles program.c as qz compiles a generated program (gcc -m32, gnu89,
# basic.h and basic.a from the build directory) and runs it.
# usage: run_c_program.sh CC BUILD_DIR SOURCE OUT_DIR knr|ansi
set -eu
cc=$1 bin=$2 src=$3 out=$4 form=$5
exe=$out/rt_program_$form
def=
[ "$form" = ansi ] && def=-DQZ_ANSI
if ! msgs=$("$cc" -m32 -std=gnu89 $def -I"$bin" "$src" "$bin/basic.a" -lm -o "$exe" -s 2>&1); then
    echo "$msgs"
    exit 1
fi
if [ -n "$msgs" ]; then
    echo "the C compiler was not silent:"
    echo "$msgs"
    exit 1
fi
"$exe" one two
