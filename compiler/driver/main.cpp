// The qz command.
#include "driver.h"

int main(int argc, char** argv) { return CompilerMain(argc, argv); }
