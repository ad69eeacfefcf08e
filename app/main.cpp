#include "app/program.h"

int main(int argc, char** argv) { return sk::run_program(argc, argv); }
