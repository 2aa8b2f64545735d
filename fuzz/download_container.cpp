// Downloaded course files as offline playback reads them: a container decrypted into a file,
// and a zip archive unpacked into a folder. The first byte picks which; the rest is the input.
//
// Holds:
// - a container decrypts in memory exactly when it decrypts as a file, to the same bytes, and
//   encrypting those bytes again under its own salts and IV gives the container back;
// - a failed decryption leaves no file behind;
// - unpacking writes only inside its folder and never makes a link, whatever the entry names.
#include "fuzz/FuzzSupport.h"

#include "platform/foundation/files/DataCryptor.h"
#include "platform/foundation/files/ZipArchive.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The password of the seed containers.
constexpr std::string_view kPassword = "fuzzing password";

// Every path under the folder is a regular file or a folder, and lies inside it.
bool staysInside(const fs::path& folder)
{
    std::error_code error;
    if (!fs::exists(folder, error))
        return true;
    const auto root = fs::weakly_canonical(folder, error);
    for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
        const auto status = it->symlink_status(error);
        if (!fs::is_regular_file(status) && !fs::is_directory(status))
            return false;
        const auto path = fs::weakly_canonical(it->path(), error);
        const auto [end, ignored] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
        if (end != root.end())
            return false;
    }
    return !error;
}

void container(const std::string& bytes, const fs::path& scratch)
{
    const foundation::Bytes input(bytes.begin(), bytes.end());
    const auto plain = foundation::DataCryptor::decrypt(input, kPassword);
    fuzzsupport::writeFile(scratch / "container", bytes);
    const fs::path target = scratch / "files" / "course.zip";
    fs::create_directories(target.parent_path());
    const bool decrypted = foundation::DataCryptor::decryptFile(scratch / "container", target, kPassword);
    FUZZ_CHECK(decrypted == plain.has_value());
    if (!plain) {
        FUZZ_CHECK(fs::is_empty(target.parent_path()));
        return;
    }
    std::ifstream in(target, std::ios::binary);
    const foundation::Bytes written{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    FUZZ_CHECK(written == *plain);
    foundation::DataCryptor::Header header;
    std::copy_n(input.begin() + 2, header.encryptionSalt.size(), header.encryptionSalt.begin());
    std::copy_n(input.begin() + 10, header.hmacSalt.size(), header.hmacSalt.begin());
    std::copy_n(input.begin() + 18, header.iv.size(), header.iv.begin());
    auto again = foundation::DataCryptor::encrypt(*plain, kPassword, header);
    FUZZ_CHECK(again);
    // Only the option bits the reader ignores may differ.
    again->at(1) = input[1];
    FUZZ_CHECK(*again == input);
    // The plain bytes are unpacked as the store does with a zip file.
    foundation::ZipArchive::unpack(target, target.parent_path());
    FUZZ_CHECK(staysInside(scratch));
}

void archive(const std::string& bytes, const fs::path& scratch)
{
    fuzzsupport::writeFile(scratch / "archive.zip", bytes);
    const fs::path inner = scratch / "inner";
    fs::create_directories(inner);
    foundation::ZipArchive::unpack(scratch / "archive.zip", inner / "files");
    FUZZ_CHECK(staysInside(inner / "files"));
    for (const auto& entry : fs::directory_iterator(inner))
        FUZZ_CHECK(entry.path().filename() == "files");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::Input input(data, size);
    const bool isArchive = input.flag();
    const std::string rest = input.rest();
    const auto scratch = fuzzsupport::emptyFolder("download");
    if (isArchive)
        archive(rest, scratch);
    else
        container(rest, scratch);
    return 0;
}
