/*
 * Hands the system's arguments to programMain unchanged and returns its status.
 */
#include "platform/program_main.h"

int main(int argc, char** argv) { return trajecta::programMain(argc, argv); }
