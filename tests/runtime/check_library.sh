#!/bin/sh
# basic.a defines the 31 run-time functions and needs nothing of the C++
# run-time; basic.h compiles on its own without a warning.
# usage: check_library.sh CC BUILD_DIR OUT_DIR
set -eu
cc=$1 bin=$2 out=$3
lib=$bin/basic.a
status=0

undefined=$(nm "$lib" | awk '$1 == "U" { print $2 }' | sort -u)
cxx=$(echo "$undefined" | grep -E '^_Z|^__cxa|^__gxx|_Unwind|^__dynamic_cast|^__cxx' || true)
if [ -n "$cxx" ]; then
    echo "C++ run-time symbols needed by basic.a:"
    echo "$cxx"
    status=1
fi

defined=$(nm "$lib" | awk '$2 == "T" { print $3 }')
for f in _TrmStr _PrtUsing _ReadBool _ReadByte _ReadShort _ReadLong _ReadFlt _ReadStr \
         _MovArg _MovStr _CmpStr _StrLen _SubStr _MidStr _LeftStr _RightStr _ClrConv \
         _AtoD _AtoL _ZLtoH _ZLtoA _LtoA _DtoA _LtoH _PrintStr _PrintTab _InpData _BtoA \
         _LCase _UCase _Remnant; do
    if ! echo "$defined" | grep -qx "$f"; then
        echo "basic.a does not define $f"
        status=1
    fi
done

if ! objdump -f "$lib" | grep -q 'elf32-i386'; then
    echo "basic.a is not a 32-bit library"
    status=1
fi

printf '#include "basic.h"\nint open_flags = A_READ|A_WRITE|A_UPDATE|A_CREAT|A_EXCL|A_BINARY|A_TEXT|A_DIR;\nint perms = P_READ|P_WRITE;\n' >"$out/header_check.c"
if ! "$cc" -m32 -std=gnu89 -Wall -Wextra -pedantic -Werror -fsyntax-only -I"$bin" "$out/header_check.c"; then
    echo "basic.h does not compile cleanly"
    status=1
fi
exit $status
