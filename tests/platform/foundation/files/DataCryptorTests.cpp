/*
 * Checks DataCryptor's password container from two sides: against containers assembled
 * independently with the openssl program, and against its own output. The first test fixes the
 * salts and IV, so that one input has exactly one right container and bytes can be compared in
 * both directions. The later ones let encryption make its own header, then damage a good container
 * or point at unusable paths and look at what is left on disk. Files live under the fixture's
 * home(), and random input is seeded, so a failure repeats with the same plain bytes.
 */
#include "platform/foundation/files/DataCryptor.h"
#include "tests/support/AppTest.h"
#include "tests/support/CommandOutput.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include <gtest/gtest.h>

using namespace foundation;
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPassword = "correct horse battery";

// A file that cannot be opened gives empty bytes rather than an error, so callers assert that the
// operation succeeded before they compare contents.
Bytes contents(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void put(const fs::path& file, std::span<const std::uint8_t> bytes)
{
    // Callers may name a file in a folder that does not exist yet.
    fs::create_directories(file.parent_path());
    // The stream is a temporary, so it is flushed and closed at the end of this statement. The
    // openssl program or DataCryptor can then read the whole file as soon as put() returns.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
        static_cast<std::streamsize>(bytes.size()));
}

// The standard fixes the output sequence of mt19937, so equal count and seed give equal bytes on
// every run. Only the low 8 bits of each generated number are kept.
Bytes randomBytes(std::size_t count, unsigned seed)
{
    std::mt19937 generator(seed);
    Bytes bytes(count);
    std::generate(bytes.begin(), bytes.end(), [&] { return static_cast<std::uint8_t>(generator()); });
    return bytes;
}

// Lower-case digits without separators, the form in which the openssl command lines below take
// keys, salts and IVs. For example {0x0A, 0xF3} gives "0af3".
std::string hex(std::span<const std::uint8_t> bytes)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (const auto byte : bytes) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0xF];
    }
    return text;
}

// Skips whatever is not a hex digit, so separators and line ends in a program's output do no harm:
// "0A:F3\n" gives {0x0A, 0xF3}. A digit left without a partner at the end is dropped.
Bytes fromHex(std::string_view text)
{
    Bytes bytes;
    std::string digits;
    for (const char c : text) {
        if (std::isxdigit(static_cast<unsigned char>(c)))
            digits += c;
    }
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    return bytes;
}

using testsupport::commandOutput;

// Three value ranges that do not overlap, so a salt or IV written in the wrong place shows in a
// byte comparison: the salts count up from 0x10 and 0xA0, the IV goes 0x50, 0x53, 0x56 and so on.
DataCryptor::Header fixedHeader()
{
    DataCryptor::Header header;
    // One loop fills both salts, which relies on hmacSalt being at least as long as
    // encryptionSalt.
    for (std::size_t i = 0; i < header.encryptionSalt.size(); ++i) {
        header.encryptionSalt[i] = static_cast<std::uint8_t>(0x10 + i);
        header.hmacSalt[i] = static_cast<std::uint8_t>(0xA0 + i);
    }
    for (std::size_t i = 0; i < header.iv.size(); ++i)
        header.iv[i] = static_cast<std::uint8_t>(0x50 + 3 * i);
    return header;
}

// The container the openssl program makes of the file with the header's salts and IV: keys by
// its PBKDF2, the ciphertext by its AES-256-CBC, the HMAC by its HMAC-SHA256 over header and
// ciphertext.
Bytes containerByOpenssl(const fs::path& plain, std::string_view password, const DataCryptor::Header& header,
    const fs::path& work)
{
    // Passing the output through fromHex and hex strips separators and line ends, leaving the bare
    // 64 digits that -K and hexkey need for a 32-byte key. The password stands in single quotes
    // because it holds spaces, so it must not hold a single quote itself.
    const auto derive = [&](std::span<const std::uint8_t> salt) {
        return hex(fromHex(commandOutput("openssl kdf -keylen 32 -kdfopt digest:SHA1 -kdfopt pass:'"
            + std::string(password) + "' -kdfopt hexsalt:" + hex(salt) + " -kdfopt iter:10000 PBKDF2")));
    };
    const auto encryptionKey = derive(header.encryptionSalt);
    const auto hmacKey = derive(header.hmacSalt);
    // Catches an openssl program that is absent or lacks the kdf command here, before a short key
    // makes the later steps fail in less obvious ways.
    EXPECT_EQ(encryptionKey.size(), 64U);
    const fs::path cipher = work / "cipher";
    commandOutput("openssl enc -aes-256-cbc -K " + encryptionKey + " -iv " + hex(header.iv) + " -in '" + plain.string()
        + "' -out '" + cipher.string() + "'");
    // The order is part of the format: version, options, encryption salt, HMAC salt, IV,
    // ciphertext, HMAC.
    Bytes container{DataCryptor::kVersion, DataCryptor::kOptionPassword};
    container.insert(container.end(), header.encryptionSalt.begin(), header.encryptionSalt.end());
    container.insert(container.end(), header.hmacSalt.begin(), header.hmacSalt.end());
    container.insert(container.end(), header.iv.begin(), header.iv.end());
    const auto ciphertext = contents(cipher);
    container.insert(container.end(), ciphertext.begin(), ciphertext.end());
    // Written before the HMAC is appended, since the HMAC cannot cover itself.
    const fs::path body = work / "body";
    put(body, container);
    // With -r the digest comes first and the file name after it. Cutting at 64 characters keeps
    // hex digits in the path from being read as more HMAC bytes.
    const auto mac = fromHex(commandOutput(
        "openssl dgst -sha256 -mac HMAC -macopt hexkey:" + hmacKey + " -r '" + body.string() + "'")
                                 .substr(0, 64));
    container.insert(container.end(), mac.begin(), mac.end());
    return container;
}

using DataCryptorTest = testsupport::AppTest;

TEST_F(DataCryptorTest, FixedHeaderGivesTheOpensslProgramsBytesBothWays)
{
    const auto header = fixedHeader();
    // One byte, exactly one block, and many blocks with a partial last one.
    for (const std::size_t size : {1, 16, 1000}) {
        SCOPED_TRACE(size);
        const auto plain = randomBytes(size, static_cast<unsigned>(size));
        const fs::path plainFile = home() / "plain";
        put(plainFile, plain);
        const auto expected = containerByOpenssl(plainFile, kPassword, header, home());
        // Padding always adds 1 to 16 bytes, so a full last block gains another one: 1 byte
        // becomes 16, 16 become 32 and 1000 become 1008.
        ASSERT_EQ(expected.size(), DataCryptor::kHeaderSize + (size / 16 + 1) * 16 + DataCryptor::kHmacSize);

        EXPECT_EQ(DataCryptor::encrypt(plain, kPassword, header), expected);
        ASSERT_TRUE(DataCryptor::encryptFile(plainFile, home() / "container", kPassword, header));
        EXPECT_EQ(contents(home() / "container"), expected);

        EXPECT_EQ(DataCryptor::decrypt(expected, kPassword), plain);
        put(home() / "theirs", expected);
        ASSERT_TRUE(DataCryptor::decryptFile(home() / "theirs", home() / "decrypted", kPassword));
        EXPECT_EQ(contents(home() / "decrypted"), plain);
    }
}

TEST_F(DataCryptorTest, FilesRoundTripThroughFreshHeaders)
{
    // The sizes sit on both sides of a block boundary. The 20 MiB one exercises the file functions
    // on far more data than a few blocks.
    for (const std::size_t size : {std::size_t{1}, std::size_t{15}, std::size_t{16}, std::size_t{17},
             std::size_t{20} * 1024 * 1024}) {
        SCOPED_TRACE(size);
        const auto plain = randomBytes(size, 7);
        put(home() / "in", plain);
        ASSERT_TRUE(DataCryptor::encryptFile(home() / "in", home() / "box", kPassword));
        const auto box = contents(home() / "box");
        EXPECT_EQ(box.size(), DataCryptor::kHeaderSize + (size / 16 + 1) * 16 + DataCryptor::kHmacSize);
        EXPECT_EQ(box[0], DataCryptor::kVersion);
        EXPECT_EQ(box[1], DataCryptor::kOptionPassword);
        ASSERT_TRUE(DataCryptor::decryptFile(home() / "box", home() / "out", kPassword));
        // Compared inside EXPECT_TRUE so that a mismatch does not print both byte arrays, which
        // may be 20 MiB each.
        EXPECT_TRUE(contents(home() / "out") == plain);
    }
    // Two encryptions of one file share no salt or IV.
    put(home() / "in", randomBytes(40, 1));
    ASSERT_TRUE(DataCryptor::encryptFile(home() / "in", home() / "a", kPassword));
    ASSERT_TRUE(DataCryptor::encryptFile(home() / "in", home() / "b", kPassword));
    const auto a = contents(home() / "a");
    const auto b = contents(home() / "b");
    // Bytes 2 to 9 are the encryption salt, 10 to 17 the HMAC salt and 18 to 33 the IV. Bytes 0
    // and 1 are the same in every container and are left out.
    EXPECT_FALSE(std::equal(a.begin() + 2, a.begin() + 10, b.begin() + 2));
    EXPECT_FALSE(std::equal(a.begin() + 10, a.begin() + 18, b.begin() + 10));
    EXPECT_FALSE(std::equal(a.begin() + 18, a.begin() + 34, b.begin() + 18));
    // Within one container the two salts must differ as well, or both keys would be derived from
    // the same input.
    EXPECT_FALSE(std::equal(a.begin() + 2, a.begin() + 10, a.begin() + 10));
}

TEST_F(DataCryptorTest, DamagedOrForeignContainersLeaveNoPlainFile)
{
    const auto plain = randomBytes(100, 3);
    const auto good = DataCryptor::encrypt(plain, kPassword).value();
    // Works on a copy of the good container, so each case differs from it in one byte only. The
    // mask must not be zero, or nothing would change.
    const auto changed = [&](std::size_t at, std::uint8_t mask) {
        auto bytes = good;
        bytes[at] ^= mask;
        return bytes;
    };
    struct Case {
        const char* name;
        Bytes container;
        std::string_view password;
    };
    // One byte less than the smallest container, which is a 34-byte header, one 16-byte block and
    // a 32-byte HMAC: 82 bytes.
    auto cut = good;
    cut.resize(DataCryptor::kMinimumSize - 1);
    // Takes out the first ciphertext byte. The 100 plain bytes make 112 of ciphertext, so 111
    // remain, which is no multiple of 16.
    auto blockShort = good;
    blockShort.erase(blockShort.begin() + DataCryptor::kHeaderSize, blockShort.begin() + DataCryptor::kHeaderSize + 1);
    auto versionThree = good;
    versionThree[0] = 3;
    auto noPasswordOption = good;
    noPasswordOption[1] = 0;
    // With 112 bytes of ciphertext the container has 178: the header ends at 33, the ciphertext
    // runs from 34 to 145 and the HMAC from 146 to 177. Each changed offset falls inside the part
    // its case names. The last case differs from the right password by one trailing space.
    const Case cases[] = {
        {"version 3", versionThree, kPassword},
        {"options without bit 0", noPasswordOption, kPassword},
        {"changed encryption salt", changed(2, 0x01), kPassword},
        {"changed HMAC salt", changed(12, 0x80), kPassword},
        {"changed IV", changed(20, 0x04), kPassword},
        {"changed ciphertext", changed(60, 0x10), kPassword},
        {"changed HMAC", changed(good.size() - 1, 0x01), kPassword},
        {"81 bytes", cut, kPassword},
        {"not whole blocks", blockShort, kPassword},
        {"empty", Bytes{}, kPassword},
        {"another password", good, "correct horse battery "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(DataCryptor::decrypt(c.container, c.password));
        put(home() / "box", c.container);
        const fs::path target = home() / "out" / "plain";
        // Emptied for each case, so that a leftover can only come from the decryption just tried.
        fs::remove_all(home() / "out");
        fs::create_directories(home() / "out");
        EXPECT_FALSE(DataCryptor::decryptFile(home() / "box", target, c.password));
        // Neither the plain file nor a temporary one is left.
        EXPECT_TRUE(fs::is_empty(home() / "out"));
    }
}

TEST_F(DataCryptorTest, FailedDecryptionKeepsAnEarlierTarget)
{
    auto box = DataCryptor::encrypt(randomBytes(64, 5), kPassword).value();
    // Offset 40 lies in the ciphertext, which starts at 34.
    box[40] ^= 1;
    put(home() / "box", box);
    const Bytes earlier{'o', 'l', 'd'};
    put(home() / "plain", earlier);
    EXPECT_FALSE(DataCryptor::decryptFile(home() / "box", home() / "plain", kPassword));
    EXPECT_EQ(contents(home() / "plain"), earlier);
}

TEST_F(DataCryptorTest, UnreadableSourcesFail)
{
    fs::create_directories(home() / "folder");
    EXPECT_FALSE(DataCryptor::encryptFile(home() / "missing", home() / "box", kPassword));
    EXPECT_FALSE(DataCryptor::encryptFile(home() / "folder", home() / "box", kPassword));
    EXPECT_FALSE(DataCryptor::decryptFile(home() / "missing", home() / "out", kPassword));
    put(home() / "in", randomBytes(10, 1));
    // The source is readable here, so the failure comes from the target: unlike put(), encryptFile
    // does not make missing folders.
    EXPECT_FALSE(DataCryptor::encryptFile(home() / "in", home() / "no" / "such" / "box", kPassword));
    EXPECT_FALSE(fs::exists(home() / "box"));
    EXPECT_FALSE(fs::exists(home() / "out"));
}

} // namespace
