/*
 * Makes a self-signed P-256 certificate in memory with OpenSSL and returns it and its key as PEM
 * text. make() fills in validity, names and extensions, signs last, and frees the OpenSSL objects
 * before it returns. der() parses the stored PEM again and re-encodes it, and writeDer() puts
 * those bytes in a file, so the pinned file and the served identity come from the same
 * certificate.
 */
#include "tests/support/fakeservice/TestCertificate.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>

#include <fstream>
#include <random>
#include <stdexcept>

namespace testsupport {
namespace {

// Takes ownership of the BIO. The data pointer refers to the BIO's own memory, so the text is
// copied before the BIO is freed.
std::string bioText(BIO* bio)
{
    char* data = nullptr;
    const long length = BIO_get_mem_data(bio, &data);
    std::string text(data, static_cast<std::size_t>(length));
    BIO_free(bio);
    return text;
}

// Decides between an IP and a DNS entry in the alternative names; 16 bytes hold an IPv6 address,
// the larger of the two.
bool isAddress(const std::string& name)
{
    unsigned char buffer[16];
    return inet_pton(AF_INET, name.c_str(), buffer) == 1 || inet_pton(AF_INET6, name.c_str(), buffer) == 1;
}

void addExtension(X509* certificate, int nid, const std::string& value)
{
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // Issuer and subject are the same certificate, as it signs itself. The "hash" key identifier
    // is computed from the public key, so the key must be set before extensions are added.
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
    if (!extension)
        throw std::runtime_error("bad certificate extension " + value);
    // X509_add_ext stores a copy, so the extension is still ours to free.
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
}

} // namespace

TestCertificate TestCertificate::make(const std::vector<std::string>& names, int validDays)
{
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* certificate = X509_new();
    // The field counts from zero: 2 means X.509 version 3, the version that allows extensions.
    X509_set_version(certificate, 2);
    std::random_device random;
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), static_cast<long>(random() & 0x7fffffff));
    const long hour = 3600, day = 24 * hour;
    // 30 gives a span from an hour ago to 30 days ahead. -1 gives one from two days ago to one day
    // ago, so the start still lies before the end.
    if (validDays >= 0) {
        X509_gmtime_adj(X509_getm_notBefore(certificate), -hour);
        X509_gmtime_adj(X509_getm_notAfter(certificate), validDays * day);
    } else {
        X509_gmtime_adj(X509_getm_notBefore(certificate), (validDays - 1) * day);
        X509_gmtime_adj(X509_getm_notAfter(certificate), validDays * day);
    }
    X509_set_pubkey(certificate, key);
    X509_NAME* name = X509_get_subject_name(certificate);
    const std::string common = names.empty() ? "lumo test" : names.front();
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(common.c_str()), -1, -1, 0);
    X509_set_issuer_name(certificate, name);

    std::string alternatives;
    for (const auto& entry : names) {
        if (!alternatives.empty())
            alternatives += ',';
        alternatives += isAddress(entry) ? "IP:" : "DNS:";
        alternatives += entry;
    }
    if (!alternatives.empty())
        addExtension(certificate, NID_subject_alt_name, alternatives);
    addExtension(certificate, NID_basic_constraints, "critical,CA:TRUE");
    addExtension(certificate, NID_key_usage, "critical,digitalSignature,keyCertSign");
    addExtension(certificate, NID_ext_key_usage, "serverAuth");
    addExtension(certificate, NID_subject_key_identifier, "hash");
    // The signature covers every field above, so nothing may change after this.
    X509_sign(certificate, key, EVP_sha256());

    BIO* certificateBio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(certificateBio, certificate);
    BIO* keyBio = BIO_new(BIO_s_mem());
    PEM_write_bio_PrivateKey(keyBio, key, nullptr, nullptr, 0, nullptr, nullptr);
    X509_free(certificate);
    EVP_PKEY_free(key);
    return {bioText(certificateBio), bioText(keyBio)};
}

std::string TestCertificate::der() const
{
    BIO* input = BIO_new_mem_buf(certificatePem.data(), static_cast<int>(certificatePem.size()));
    X509* certificate = PEM_read_bio_X509(input, nullptr, nullptr, nullptr);
    BIO_free(input);
    if (!certificate)
        return {};
    // With a null pointer i2d_X509 allocates the buffer itself, and the caller releases it with
    // OPENSSL_free.
    unsigned char* bytes = nullptr;
    const int length = i2d_X509(certificate, &bytes);
    std::string out(reinterpret_cast<char*>(bytes), length > 0 ? static_cast<std::size_t>(length) : 0);
    OPENSSL_free(bytes);
    X509_free(certificate);
    return out;
}

void TestCertificate::writeDer(const std::filesystem::path& file) const
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    const std::string bytes = der();
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace testsupport
