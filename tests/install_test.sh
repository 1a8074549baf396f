#!/bin/sh
# An installed qz finds its run-time library from any directory.
# usage: install_test.sh BUILD_DIR SOURCE_DIR
set -eu
build=$1
source=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cmake --install "$build" --prefix "$tmp/prefix" >/dev/null
mkdir "$tmp/work"
cp "$source/examples/hello.b" "$tmp/work/"
cd "$tmp/work"
"$tmp/prefix/bin/qz" hello.b >qz.out
out=$(./hello)
[ "$out" = "$(printf 'Hello, world!\r')" ] || { echo "unexpected output: $out"; exit 1; }
"$tmp/prefix/bin/qz" hello.b -v | grep -q -- "-I$tmp/prefix/include/qz hello.c $tmp/prefix/lib/qz/basic.a -lm -o hello -s" ||
    { echo "the command does not name the installed files"; exit 1; }
echo "installed qz works"
