#pragma once

// What the kill tests and the program they kill agree on: the course, its file and its bytes,
// and the ids of the signed-in user.
#include <cstddef>
#include <string>

namespace killtest {

constexpr long long kCourseId = 5;
constexpr long long kUserId = 42;
constexpr long long kOrgId = 9;
constexpr const char* kFilePath = "files/lesson.mp4";
constexpr const char* kToken = "token-42";
// Large enough that its container is written in several pieces.
constexpr std::size_t kFileSize = 300000;

// Bytes that differ from position to position.
inline std::string courseBytes()
{
    std::string bytes(kFileSize, '\0');
    for (std::size_t i = 0; i < kFileSize; ++i)
        bytes[i] = static_cast<char>((i * 131 + i / 251) & 0xFF);
    return bytes;
}

} // namespace killtest
