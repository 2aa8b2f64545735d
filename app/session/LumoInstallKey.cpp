#include "app/session/LumoInstallKey.h"

#include "platform/foundation/files/FileReader.h"
#include "platform/foundation/files/FileWriter.h"
#include "platform/foundation/files/SettingsStore.h"

#include <algorithm>
#include <string>

namespace fs = std::filesystem;

namespace {

// The key of an existing key file; nothing when there is none or it is not one of ours (not a
// plain file of this user holding exactly one key). A key file others could read is closed again.
std::optional<LumoCipher::Key> readKey(const fs::path& path)
{
    foundation::FileReader::Options options;
    options.followLinks = false;
    options.ownerOnly = true;
    auto read = foundation::FileReader::read(path, LumoCipher::kKeySize, options);
    if (!read || read.bytes->size() != LumoCipher::kKeySize)
        return std::nullopt;
    LumoCipher::Key key;
    std::copy(read.bytes->begin(), read.bytes->end(), key.bytes().begin());
    std::fill(read.bytes->begin(), read.bytes->end(), 0);
    return key;
}

// Makes a new key unless another writer (this process or another) got there first: the first key
// written is the one every process uses. A damaged key file is replaced.
std::optional<LumoCipher::Key> makeKey(const fs::path& path)
{
    auto random = LumoCipher::randomBytes(LumoCipher::kKeySize);
    if (!random)
        return std::nullopt;
    foundation::FileWriter::Options options;
    options.mode = 0600;
    options.existing = foundation::FileWriter::Existing::KeepFirst;
    auto written = foundation::FileWriter::write(path, *random, options);
    if (written.outcome == foundation::FileWriter::Outcome::Kept && !readKey(path)) {
        options.existing = foundation::FileWriter::Existing::Replace;
        written = foundation::FileWriter::write(path, *random, options);
    }
    std::fill(random->begin(), random->end(), 0);
    if (written.outcome == foundation::FileWriter::Outcome::Failed)
        return std::nullopt;
    return readKey(path);
}

} // namespace

fs::path LumoInstallKey::pathFor(std::string_view fileName)
{
    return foundation::SettingsStore::standard().path().parent_path() / std::string(fileName);
}

std::optional<LumoCipher::Key> LumoInstallKey::key(std::string_view fileName, bool create)
{
    const fs::path path = pathFor(fileName);
    if (auto key = readKey(path))
        return key;
    return create ? makeKey(path) : std::nullopt;
}
