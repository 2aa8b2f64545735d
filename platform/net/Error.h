#pragma once

// The failure of a transfer, with the platform's error codes: negative codes for the transport
// (time-out, refused peer, no connection, ...) and the HTTP status for an answer outside 200-299.
// A default Error is "no error".
#include <string>

namespace net {

namespace ErrorCode {
inline constexpr int kUnknown = -1;
inline constexpr int kCancelled = -999;
inline constexpr int kBadUrl = -1000;
inline constexpr int kTimedOut = -1001;
inline constexpr int kUnsupportedUrl = -1002;
inline constexpr int kCannotFindHost = -1003;
inline constexpr int kCannotConnectToHost = -1004;
inline constexpr int kNetworkConnectionLost = -1005;
inline constexpr int kHttpTooManyRedirects = -1007;
inline constexpr int kNotConnectedToInternet = -1009;
inline constexpr int kBadServerResponse = -1011;
inline constexpr int kUserCancelledAuthentication = -1012;
inline constexpr int kCannotDecodeRawData = -1015;
inline constexpr int kCannotDecodeContentData = -1016;
// An address that failed before and is not tried again (image loader).
inline constexpr int kFileDoesNotExist = -1100;
inline constexpr int kSecureConnectionFailed = -1200;
inline constexpr int kServerCertificateHasBadDate = -1201;
inline constexpr int kServerCertificateUntrusted = -1202;
inline constexpr int kCannotWriteToFile = -3003;
inline constexpr int kCannotMoveFile = -3005;
// A JSON text that does not parse.
inline constexpr int kInvalidJson = 3840;
} // namespace ErrorCode

struct Error {
    int code = 0;
    std::string message;

    static Error none() { return {}; }
    explicit operator bool() const { return code != 0; }
    // True for an HTTP status carried as the code (as opposed to a transport failure).
    bool isHttpStatus() const { return code >= 100 && code <= 999; }
    bool operator==(const Error& other) const { return code == other.code; }
};

} // namespace net
