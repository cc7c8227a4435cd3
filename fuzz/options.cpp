// Command-line arguments are outside input: the bytes, split on NUL, are the
// arguments after the program name. Parsing ends with options in range or a
// message, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Options.h"
#include "RegisteredTypes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args{"horsegame"};
    std::string current;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.push_back(std::move(current));
            current.clear();
        } else {
            current.push_back(char(data[i]));
        }
    }
    if (size > 0) args.push_back(std::move(current));
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    app::Options options;
    std::string error;
    if (!app::ParseOptions(int(args.size()), argv.data(), options, error)) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    if (!error.empty()) __builtin_trap();
    if (options.fps < 1 || options.fps > 1000) __builtin_trap();
    if (options.frames && *options.frames < 0) __builtin_trap();
    if (options.seconds && !(*options.seconds >= 0 && *options.seconds <= 1e7)) __builtin_trap();
    return 0;
}
