#pragma once

// What a shell command prints on its standard output ("" when it cannot be started), for tests
// that check our bytes against an outside program's.
#include <cstdio>
#include <string>

namespace testsupport {

inline std::string commandOutput(const std::string& command)
{
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return output;
    char buffer[256];
    while (const auto count = std::fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, count);
    ::pclose(pipe);
    return output;
}

} // namespace testsupport
