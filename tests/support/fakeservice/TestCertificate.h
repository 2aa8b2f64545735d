#pragma once

// Self-signed certificates made at test time (OpenSSL, P-256 keys): the fake service's HTTPS
// identity, the file a client pins, and wrong certificates to test refusals.
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

struct TestCertificate {
    std::string certificatePem;
    std::string privateKeyPem;

    // For the names given (DNS names, or IP addresses such as "127.0.0.1"). Valid from an hour
    // ago for `validDays` days; a negative number of days gives a certificate that has expired.
    static TestCertificate make(const std::vector<std::string>& names, int validDays = 30);

    // The certificate in DER form, as a ".cer" file holds it.
    std::string der() const;
    void writeDer(const std::filesystem::path& file) const;
};

} // namespace testsupport
