// solvanta-convert: the engine without a window, one input file after another.
#include <iostream>

#include "app/convert_command_line.h"
#include "foundation/version.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto request = ParseConvertCommandLine(args, error);
    if (!request) {
        std::cerr << "solvanta-convert: " << error << "\n" << kConvertUsage;
        return 2;
    }
    if (request->Action == TConvertRequest::TAction::Help) {
        std::cout << kConvertUsage;
        return 0;
    }
    if (request->Action == TConvertRequest::TAction::Version) {
        std::cout << "solvanta-convert " << kVersionText << "\n";
        return 0;
    }
    for (const auto& file : request->Files)
        std::cerr << file << ": reading documents is not available in this version\n";
    return 1;
}
