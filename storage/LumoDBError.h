#pragma once

// The error an object-store operation hands to its error callback: the connection's message
// (which also serves as the error's domain), the SQLite result code and the statement text.
#include <functional>
#include <string>

struct LumoDBError {
    std::string message;
    int code = 0;
    // The statement that failed (the detail entry "sqlString").
    std::string sqlString;

    const std::string& domain() const { return message; }
};

using LumoDBErrorCallback = std::function<void(const LumoDBError&)>;
