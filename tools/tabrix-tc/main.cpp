// tabrix-tc: the test container. Hosts the control late-bound, runs scripts against it and
// shows what it draws.
#include "runner.h"

#include <iostream>
#include <unistd.h>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return tabrix::tc::RunTool(args, std::cin, std::cout, std::cerr, isatty(STDIN_FILENO) != 0);
}
