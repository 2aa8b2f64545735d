/*
 * Encrypts and decrypts password-protected containers, from file to file or in memory. Both ways
 * derive two keys from the password and the header's salts, then drive one Transform, which pairs
 * a cipher with a MAC and remembers the first failure. The MAC covers the header and the
 * ciphertext, so encryption feeds it the cipher's output and decryption feeds it the cipher's
 * input. File output goes to a PendingFile that is committed as the last step, and decryption
 * compares the HMAC before it finishes the cipher.
 */
#include "platform/foundation/files/DataCryptor.h"

#include "platform/foundation/files/internal/PendingFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/core_names.h>
#include <openssl/params.h>
#include <openssl/rand.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string>
#include <vector>

namespace foundation {
namespace fs = std::filesystem;
using detail::PendingFile;
namespace {

// The piece read and written at a time.
constexpr std::size_t kChunkSize = 1 << 20;

using Key = std::array<std::uint8_t, DataCryptor::kKeySize>;

// Both keys of a container, wiped when they go.
struct Keys {
    Key encryption{};
    Key hmac{};
    Keys() = default;
    // Not copyable, so the derived keys stay in the one object that wipes them.
    Keys(const Keys&) = delete;
    Keys& operator=(const Keys&) = delete;
    ~Keys()
    {
        // Unlike a plain memset on memory about to die, this call is not optimized away.
        OPENSSL_cleanse(encryption.data(), encryption.size());
        OPENSSL_cleanse(hmac.data(), hmac.size());
    }
};

// Fills the whole key. The same password and salt give the same key, which is how decryption
// recovers the keys used for encryption.
bool deriveKey(std::string_view password, std::span<const std::uint8_t> salt, Key& key)
{
    return PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
               static_cast<int>(salt.size()), DataCryptor::kIterations, EVP_sha1(), static_cast<int>(key.size()),
               key.data())
        == 1;
}

bool deriveKeys(std::string_view password, const DataCryptor::Header& header, Keys& keys)
{
    // The password and iteration count are shared, so the separate salts are what make the two
    // keys differ.
    return deriveKey(password, header.encryptionSalt, keys.encryption) && deriveKey(password, header.hmacSalt, keys.hmac);
}

// Lays the header out as 2 + 8 + 8 + 16 = 34 bytes, with the salts at offsets 2 and 10 and the IV
// at 18. parseHeader reads the same order, so the two must change together.
std::array<std::uint8_t, DataCryptor::kHeaderSize> headerBytes(const DataCryptor::Header& header)
{
    std::array<std::uint8_t, DataCryptor::kHeaderSize> bytes{};
    bytes[0] = DataCryptor::kVersion;
    bytes[1] = DataCryptor::kOptionPassword;
    auto out = std::copy(header.encryptionSalt.begin(), header.encryptionSalt.end(), bytes.begin() + 2);
    out = std::copy(header.hmacSalt.begin(), header.hmacSalt.end(), out);
    std::copy(header.iv.begin(), header.iv.end(), out);
    return bytes;
}

// The header of container bytes; nothing for another version or without the password option.
std::optional<DataCryptor::Header> parseHeader(std::span<const std::uint8_t> bytes)
{
    // The length is tested first because the next tests index the bytes. The password option is
    // tested as a single bit: other option bits pass here but still count in the HMAC, which
    // callers compute over the bytes as read.
    if (bytes.size() < DataCryptor::kHeaderSize || bytes[0] != DataCryptor::kVersion
        || (bytes[1] & DataCryptor::kOptionPassword) == 0)
        return std::nullopt;
    DataCryptor::Header header;
    auto in = bytes.begin() + 2;
    std::copy_n(in, header.encryptionSalt.size(), header.encryptionSalt.begin());
    in += static_cast<std::ptrdiff_t>(header.encryptionSalt.size());
    std::copy_n(in, header.hmacSalt.size(), header.hmacSalt.begin());
    in += static_cast<std::ptrdiff_t>(header.hmacSalt.size());
    std::copy_n(in, header.iv.size(), header.iv.begin());
    return header;
}

// A container's size is the header, whole blocks and the HMAC, at least one block.
bool plausibleSize(std::uint64_t size)
{
    // The minimum is tested first, since the unsigned subtraction would wrap for a smaller size.
    // 82 leaves 16 and passes, 90 leaves 24 and fails, 98 leaves 32 and passes.
    return size >= DataCryptor::kMinimumSize
        && (size - DataCryptor::kHeaderSize - DataCryptor::kHmacSize) % DataCryptor::kBlockSize == 0;
}

// The cipher and MAC of one pass over a container, in either direction.
class Transform {
public:
    Transform(const Keys& keys, const DataCryptor::Header& header, bool encrypt)
        : cipher_(EVP_CIPHER_CTX_new())
    {
        // The MAC context takes its own reference to the algorithm, so the fetched one can be
        // freed at the end of the constructor.
        std::unique_ptr<EVP_MAC, MacAlgorithmFree> algorithm(EVP_MAC_fetch(nullptr, "HMAC", nullptr));
        if (algorithm)
            mac_.reset(EVP_MAC_CTX_new(algorithm.get()));
        // A mutable array because the parameter constructor takes a non-const pointer; the length
        // 0 passed with it means the string's own length is used.
        char digestName[] = "SHA256";
        const OSSL_PARAM parameters[] = {
            OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digestName, 0), OSSL_PARAM_construct_end()};
        // The contexts are checked before they are used, and a failure at any point leaves the
        // object in the failed state.
        ok_ = cipher_ && mac_
            && EVP_CipherInit_ex(cipher_.get(), EVP_aes_256_cbc(), nullptr, keys.encryption.data(), header.iv.data(),
                   encrypt ? 1 : 0)
                == 1
            && EVP_MAC_init(mac_.get(), keys.hmac.data(), keys.hmac.size(), parameters) == 1;
    }

    bool ok() const { return ok_; }

    // Bytes must arrive in container order, the header first and then the ciphertext, or the
    // digest will differ.
    void mac(std::span<const std::uint8_t> bytes)
    {
        ok_ = ok_ && EVP_MAC_update(mac_.get(), bytes.data(), bytes.size()) == 1;
    }

    // Transforms the input onto the end of out (which grows by at most input + one block).
    void update(std::span<const std::uint8_t> input, std::vector<std::uint8_t>& out)
    {
        if (!ok_ || input.empty())
            return;
        const std::size_t start = out.size();
        // The cipher works in whole blocks and may release bytes held from an earlier call, hence
        // the extra block of room. Encrypting 20 bytes writes 16 and holds back 4; the vector is
        // then trimmed to what was written.
        out.resize(start + input.size() + DataCryptor::kBlockSize);
        int written = 0;
        ok_ = EVP_CipherUpdate(cipher_.get(), out.data() + start, &written, input.data(), static_cast<int>(input.size()))
            == 1;
        out.resize(start + (ok_ ? static_cast<std::size_t>(written) : 0));
    }

    // Ends the cipher after the last update. Encryption pads the held bytes to a full block, so 20
    // bytes become 32 in all, and input that already fills its blocks gains one more. Decryption
    // checks and strips that padding; bad padding puts the object in the failed state and adds
    // nothing to out.
    void finish(std::vector<std::uint8_t>& out)
    {
        if (!ok_)
            return;
        const std::size_t start = out.size();
        out.resize(start + DataCryptor::kBlockSize);
        int written = 0;
        ok_ = EVP_CipherFinal_ex(cipher_.get(), out.data() + start, &written) == 1;
        out.resize(start + (ok_ ? static_cast<std::size_t>(written) : 0));
    }

    // Ends the MAC, so it is called once, after the last mac(). It gives nothing if any earlier
    // step failed, which lets callers check a whole pass here.
    std::optional<std::array<std::uint8_t, DataCryptor::kHmacSize>> digest()
    {
        std::array<std::uint8_t, DataCryptor::kHmacSize> result{};
        std::size_t length = 0;
        if (!ok_ || EVP_MAC_final(mac_.get(), result.data(), &length, result.size()) != 1 || length != result.size())
            return std::nullopt;
        return result;
    }

private:
    struct CipherFree {
        void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
    };
    struct MacFree {
        void operator()(EVP_MAC_CTX* context) const { EVP_MAC_CTX_free(context); }
    };
    struct MacAlgorithmFree {
        void operator()(EVP_MAC* algorithm) const { EVP_MAC_free(algorithm); }
    };
    std::unique_ptr<EVP_CIPHER_CTX, CipherFree> cipher_;
    std::unique_ptr<EVP_MAC_CTX, MacFree> mac_;
    // Once false after construction it never becomes true again, so one check after several steps
    // covers them all.
    bool ok_ = false;
};

// Fills the whole buffer or fails; a file that ends early counts as a failure. Reads interrupted
// by a signal are repeated.
bool readAll(int fd, std::uint8_t* data, std::size_t size)
{
    std::size_t done = 0;
    while (done < size) {
        const ssize_t count = ::read(fd, data + done, size - done);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        done += static_cast<std::size_t>(count);
    }
    return true;
}

// Up to size bytes; the count read, 0 at the end, -1 on an error.
ssize_t readSome(int fd, std::uint8_t* data, std::size_t size)
{
    std::size_t done = 0;
    while (done < size) {
        const ssize_t count = ::read(fd, data + done, size - done);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return -1;
        // The bytes read so far are still returned. Because short reads are continued, a count
        // below size means that the file ended.
        if (count == 0)
            break;
        done += static_cast<std::size_t>(count);
    }
    return static_cast<ssize_t>(done);
}

// Owns one file descriptor, with -1 for none. release() hands it to the caller without closing it,
// and a second close() does nothing and reports success.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { close(); }
    int get() const { return fd_; }
    int release()
    {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
    bool close()
    {
        if (fd_ < 0)
            return true;
        const bool ok = ::close(fd_) == 0;
        // Forgotten even when close fails: Linux has freed the number by then, and another open
        // may already be using it.
        fd_ = -1;
        return ok;
    }

private:
    int fd_;
};

// A regular file opened for reading (never waiting on a pipe), with its size; -1 otherwise.
int openForReading(const fs::path& path, std::uint64_t& size)
{
    // O_NONBLOCK makes opening a pipe return at once instead of waiting for a writer. The type is
    // then checked on the open descriptor, so the file examined is the one that will be read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return -1;
    Descriptor opened(fd);
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))
        return -1;
    // Non-blocking mode was wanted only for the open; the later reads run in normal mode.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        return -1;
    size = static_cast<std::uint64_t>(status.st_size);
    return opened.release();
}

// Writes the header, the ciphertext and the HMAC in that order. It stops at the first failure and
// leaves committing to the caller.
bool encryptStream(int input, std::uint64_t size, PendingFile& output, std::string_view password,
    const DataCryptor::Header& header)
{
    Keys keys;
    if (!deriveKeys(password, header, keys))
        return false;
    Transform transform(keys, header, true);
    const auto head = headerBytes(header);
    transform.mac(head);
    if (!transform.ok() || !output.write(head))
        return false;
    std::vector<std::uint8_t> in(kChunkSize);
    std::vector<std::uint8_t> out;
    out.reserve(kChunkSize + DataCryptor::kBlockSize);
    std::uint64_t remaining = size;
    // Reads up to the size seen at opening. 2,500,000 bytes are taken as 1,048,576 twice and then
    // 402,848, and give a container of 34 + 2,500,016 + 32 bytes.
    while (remaining > 0) {
        const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(remaining, in.size()));
        const ssize_t count = readSome(input, in.data(), want);
        // A count of 0 while bytes are still due means that the file shrank.
        if (count <= 0)
            return false;
        remaining -= static_cast<std::uint64_t>(count);
        out.clear();
        transform.update(std::span(in.data(), static_cast<std::size_t>(count)), out);
        // The MAC takes the ciphertext just produced, never the plain input.
        transform.mac(out);
        if (!transform.ok() || !output.write(out))
            return false;
    }
    // A file that grew while it was read would give a container of another content.
    std::uint8_t extra = 0;
    if (readSome(input, &extra, 1) != 0)
        return false;
    out.clear();
    // The final padded block must reach the MAC before the digest is taken, and the file before
    // the digest is written.
    transform.finish(out);
    transform.mac(out);
    const auto digest = transform.digest();
    return digest && output.write(out) && output.write(*digest);
}

} // namespace

std::optional<DataCryptor::Header> DataCryptor::randomHeader()
{
    Header header;
    // All three draws must succeed, so a partly filled header is never returned.
    if (RAND_bytes(header.encryptionSalt.data(), static_cast<int>(header.encryptionSalt.size())) != 1
        || RAND_bytes(header.hmacSalt.data(), static_cast<int>(header.hmacSalt.size())) != 1
        || RAND_bytes(header.iv.data(), static_cast<int>(header.iv.size())) != 1)
        return std::nullopt;
    return header;
}

bool DataCryptor::encryptFile(const fs::path& plain, const fs::path& container, std::string_view password)
{
    const auto header = randomHeader();
    return header && encryptFile(plain, container, password, *header);
}

bool DataCryptor::encryptFile(
    const fs::path& plain, const fs::path& container, std::string_view password, const Header& header)
{
    std::uint64_t size = 0;
    Descriptor input(openForReading(plain, size));
    if (input.get() < 0)
        return false;
    PendingFile output(container);
    // The chain stops at the first failure, so commit is reached only after the complete container
    // was written.
    return output.ok() && encryptStream(input.get(), size, output, password, header) && output.commit();
}

// Streams the container once, checking and decrypting side by side. Plain bytes therefore reach
// the pending file before the HMAC is known, and only the commit at the end gives them the
// target's name.
bool DataCryptor::decryptFile(const fs::path& container, const fs::path& plain, std::string_view password)
{
    std::uint64_t size = 0;
    Descriptor input(openForReading(container, size));
    // Size and header are checked before the keys are derived, because derivation is deliberately
    // slow.
    if (input.get() < 0 || !plausibleSize(size))
        return false;
    std::array<std::uint8_t, kHeaderSize> head{};
    if (!readAll(input.get(), head.data(), head.size()))
        return false;
    const auto header = parseHeader(head);
    if (!header)
        return false;
    Keys keys;
    if (!deriveKeys(password, *header, keys))
        return false;
    Transform transform(keys, *header, false);
    transform.mac(head);
    PendingFile output(plain);
    if (!transform.ok() || !output.ok())
        return false;
    std::vector<std::uint8_t> in(kChunkSize);
    std::vector<std::uint8_t> out;
    out.reserve(kChunkSize + kBlockSize);
    // Counts the ciphertext alone: an 82-byte container leaves 82 - 34 - 32 = 16. The size check
    // above keeps this from wrapping.
    std::uint64_t remaining = size - kHeaderSize - kHmacSize;
    while (remaining > 0) {
        const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(remaining, in.size()));
        if (!readAll(input.get(), in.data(), want))
            return false;
        remaining -= want;
        const std::span<const std::uint8_t> piece(in.data(), want);
        transform.mac(piece);
        out.clear();
        transform.update(piece, out);
        if (!transform.ok() || !output.write(out))
            return false;
    }
    // The loop stopped exactly at the end of the ciphertext, so the next 32 bytes are the stored
    // HMAC.
    std::array<std::uint8_t, kHmacSize> stored{};
    if (!readAll(input.get(), stored.data(), stored.size()))
        return false;
    const auto digest = transform.digest();
    // CRYPTO_memcmp takes the same time wherever the bytes differ. A wrong password also ends
    // here, since it derives a different HMAC key.
    if (!digest || CRYPTO_memcmp(digest->data(), stored.data(), stored.size()) != 0)
        return false;
    out.clear();
    // The cipher holds back the last block until now, so padding is examined only after the HMAC
    // has matched.
    transform.finish(out);
    return transform.ok() && output.write(out) && output.commit();
}

std::optional<Bytes> DataCryptor::encrypt(std::span<const std::uint8_t> plain, std::string_view password)
{
    const auto header = randomHeader();
    if (!header)
        return std::nullopt;
    return encrypt(plain, password, *header);
}

std::optional<Bytes> DataCryptor::encrypt(
    std::span<const std::uint8_t> plain, std::string_view password, const Header& header)
{
    Keys keys;
    if (!deriveKeys(password, header, keys))
        return std::nullopt;
    Transform transform(keys, header, true);
    const auto head = headerBytes(header);
    Bytes out(head.begin(), head.end());
    // Room for the largest result, so appending the digest does not reallocate.
    out.reserve(kHeaderSize + plain.size() + kBlockSize + kHmacSize);
    transform.update(plain, out);
    transform.finish(out);
    // out already holds the header and the whole ciphertext, so one call covers both. A 20-byte
    // input ends as 34 + 32 + 32 = 98 bytes, an empty one as 82.
    transform.mac(out);
    const auto digest = transform.digest();
    if (!digest)
        return std::nullopt;
    out.insert(out.end(), digest->begin(), digest->end());
    return out;
}

// Unlike the file version, this has the whole container at hand, so it verifies the HMAC before
// decrypting anything.
std::optional<Bytes> DataCryptor::decrypt(std::span<const std::uint8_t> container, std::string_view password)
{
    if (!plausibleSize(container.size()))
        return std::nullopt;
    const auto header = parseHeader(container);
    if (!header)
        return std::nullopt;
    Keys keys;
    if (!deriveKeys(password, *header, keys))
        return std::nullopt;
    Transform transform(keys, *header, false);
    // Everything but the trailing HMAC, so body.size() is also the offset of the stored digest.
    const auto body = container.first(container.size() - kHmacSize);
    transform.mac(body);
    const auto digest = transform.digest();
    if (!digest || CRYPTO_memcmp(digest->data(), container.data() + body.size(), kHmacSize) != 0)
        return std::nullopt;
    Bytes out;
    out.reserve(body.size());
    // The header is part of what the MAC covers but is not ciphertext, so it is skipped here.
    transform.update(body.subspan(kHeaderSize), out);
    transform.finish(out);
    if (!transform.ok())
        return std::nullopt;
    return out;
}

} // namespace foundation
