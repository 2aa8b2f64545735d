/*
 * Wraps libcrypto so that an operation gives either a complete result or nothing. A key comes from
 * deriveKey, may be narrowed to one purpose by deriveSubkey, and is then passed to seal and open.
 * The two must agree on the box layout, since open finds nonce, ciphertext and tag by position
 * alone. Calls share no state here: seal and open each create their own context.
 */
#include "app/helpers/LumoCipher.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <climits>
#include <memory>

namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// The smart pointer frees the context on every early return.
CipherContext newContext() { return CipherContext(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free); }

// The libcrypto calls guarded by this take int lengths; a larger size would be cut down or turn
// negative in the cast.
bool fitsInt(std::size_t size) { return size <= static_cast<std::size_t>(INT_MAX); }

} // namespace

// A plain memset just before destruction could be optimised away; OPENSSL_cleanse is not. Copies
// of a key each wipe their own bytes.
LumoCipher::Key::~Key() { OPENSSL_cleanse(bytes_.data(), bytes_.size()); }

std::optional<foundation::Bytes> LumoCipher::randomBytes(std::size_t count)
{
    foundation::Bytes bytes(count);
    // RAND_bytes reports success only with 1, and a count of zero gives empty bytes without asking
    // it.
    if (count > 0 && (!fitsInt(count) || RAND_bytes(bytes.data(), static_cast<int>(count)) != 1))
        return std::nullopt;
    return bytes;
}

std::optional<LumoCipher::Key> LumoCipher::deriveKey(
    std::string_view password, std::span<const std::uint8_t> salt, int iterations)
{
    if (iterations < 1 || !fitsInt(password.size()) || !fitsInt(salt.size()))
        return std::nullopt;
    Key key;
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
            static_cast<int>(salt.size()), iterations, EVP_sha256(), static_cast<int>(kKeySize), key.bytes().data())
        != 1)
        return std::nullopt;
    return key;
}

std::optional<LumoCipher::Key> LumoCipher::deriveSubkey(const Key& key, std::span<const std::uint8_t> context)
{
    Key subkey;
    unsigned int length = 0;
    // HMAC returns null on failure. A SHA-256 digest is 32 bytes, which fills the key exactly.
    if (!HMAC(EVP_sha256(), key.bytes().data(), static_cast<int>(key.bytes().size()), context.data(), context.size(),
            subkey.bytes().data(), &length)
        || length != kKeySize)
        return std::nullopt;
    return subkey;
}

std::optional<foundation::Bytes> LumoCipher::seal(
    const Key& key, std::span<const std::uint8_t> plain, std::span<const std::uint8_t> associatedData)
{
    if (!fitsInt(plain.size()) || !fitsInt(associatedData.size()))
        return std::nullopt;
    // Drawn anew for each message, because GCM loses both secrecy and authenticity when a nonce
    // repeats under one key.
    auto nonce = randomBytes(kNonceSize);
    auto context = newContext();
    if (!nonce || !context)
        return std::nullopt;

    // A plain text of 100 bytes gives a box of 128: nonce at 0 to 11, ciphertext at 12 to 111, tag
    // at 112 to 127.
    foundation::Bytes box(kNonceSize + plain.size() + kTagSize);
    std::copy(nonce->begin(), nonce->end(), box.begin());
    std::uint8_t* out = box.data() + kNonceSize;
    int length = 0;
    if (EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key.bytes().data(), nonce->data()) != 1)
        return std::nullopt;
    // A null output means the data is authenticated but not encrypted. It is not stored in the
    // box, so the caller of open must supply it again.
    if (!associatedData.empty()
        && EVP_EncryptUpdate(
               context.get(), nullptr, &length, associatedData.data(), static_cast<int>(associatedData.size()))
            != 1)
        return std::nullopt;
    if (!plain.empty()
        && EVP_EncryptUpdate(context.get(), out, &length, plain.data(), static_cast<int>(plain.size())) != 1)
        return std::nullopt;
    int finalLength = 0;
    // GCM writes no further bytes here, but the tag can be read only after this step.
    if (EVP_EncryptFinal_ex(context.get(), out + plain.size(), &finalLength) != 1)
        return std::nullopt;
    if (EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagSize), out + plain.size()) != 1)
        return std::nullopt;
    return box;
}

std::optional<foundation::Bytes> LumoCipher::open(
    const Key& key, std::span<const std::uint8_t> box, std::span<const std::uint8_t> associatedData)
{
    // Without the lower bound the subtraction below would wrap around. A box of exactly 28 bytes
    // holds an empty plain text.
    if (box.size() < kOverhead || !fitsInt(box.size()) || !fitsInt(associatedData.size()))
        return std::nullopt;
    auto context = newContext();
    if (!context)
        return std::nullopt;

    const std::uint8_t* nonce = box.data();
    const std::size_t cipherLength = box.size() - kOverhead;
    const std::uint8_t* cipherText = box.data() + kNonceSize;
    std::uint8_t tag[kTagSize];
    std::copy(cipherText + cipherLength, cipherText + cipherLength + kTagSize, tag);

    foundation::Bytes plain(cipherLength);
    int length = 0;
    if (EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key.bytes().data(), nonce) != 1)
        return std::nullopt;
    if (!associatedData.empty()
        && EVP_DecryptUpdate(
               context.get(), nullptr, &length, associatedData.data(), static_cast<int>(associatedData.size()))
            != 1)
        return std::nullopt;
    if (cipherLength > 0
        && EVP_DecryptUpdate(context.get(), plain.data(), &length, cipherText, static_cast<int>(cipherLength)) != 1)
        return std::nullopt;
    if (EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagSize), tag) != 1)
        return std::nullopt;
    int finalLength = 0;
    // The tag is checked only here, after the bytes were decrypted, so on a mismatch the
    // unverified text is wiped and not returned.
    if (EVP_DecryptFinal_ex(context.get(), plain.data() + cipherLength, &finalLength) != 1) {
        OPENSSL_cleanse(plain.data(), plain.size());
        return std::nullopt;
    }
    return plain;
}
