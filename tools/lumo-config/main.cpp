// lumo-config: turns a property-list source (XML or binary, a dictionary at the root) into an
// enciphered ".lumo" configuration file made with the build's configuration password.
//
//     lumo-config Server.plist ConfigsPlus/Server.lumo
//
// It writes nothing of the file's contents to the terminal: the files hold the build's keys.
#include "app/LumoConfigContainer.h"

#include "platform/foundation/PropertyList.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace fs = std::filesystem;

namespace {

int fail(const std::string& message)
{
    std::fprintf(stderr, "lumo-config: %s\n", message.c_str());
    return 1;
}

std::optional<foundation::Bytes> readFile(const fs::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    if (!stream)
        return std::nullopt;
    foundation::Bytes bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    if (stream.bad())
        return std::nullopt;
    return bytes;
}

// Writes beside the target and renames, so a failed run leaves no half file.
bool writeFile(const fs::path& path, const foundation::Bytes& bytes)
{
    std::error_code error;
    if (path.has_parent_path())
        fs::create_directories(path.parent_path(), error);
    const fs::path temporary = path.string() + ".tmp";
    {
        std::ofstream stream(temporary, std::ios::binary | std::ios::trunc);
        stream.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!stream.flush())
            return false;
    }
    fs::rename(temporary, path, error);
    if (error) {
        fs::remove(temporary, error);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return fail("usage: lumo-config <source.plist> <output.lumo>");
    const fs::path source = argv[1];
    const fs::path output = argv[2];

    auto plain = readFile(source);
    if (!plain)
        return fail("cannot read " + source.string());
    auto root = foundation::PropertyList::decode(*plain);
    if (!root || !root->dictionary())
        return fail(source.string() + " is not a property list with a dictionary at its root");
    auto sealed = LumoConfigContainer::seal(*plain);
    if (!sealed)
        return fail("cannot encipher " + source.string());
    if (!writeFile(output, *sealed))
        return fail("cannot write " + output.string());
    return 0;
}
