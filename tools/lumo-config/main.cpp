// lumo-config: turns a property-list source (XML or binary, a dictionary at the root) into an
// enciphered ".lumo" configuration file made with the build's configuration password.
//
//     lumo-config Server.plist ConfigsPlus/Server.lumo
//
// It writes nothing of the file's contents to the terminal: the files hold the build's keys.
#include "app/helpers/LumoFileData.h"
#include "app/local/LumoConfigContainer.h"

#include "platform/foundation/files/PropertyList.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

int fail(const std::string& message)
{
    std::fprintf(stderr, "lumo-config: %s\n", message.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return fail("usage: lumo-config <source.plist> <output.lumo>");
    const fs::path source = argv[1];
    const fs::path output = argv[2];

    auto plain = LumoFileData::read(source);
    if (!plain)
        return fail("cannot read " + source.string());
    auto root = foundation::PropertyList::decode(*plain);
    if (!root || !root->dictionary())
        return fail(source.string() + " is not a property list with a dictionary at its root");
    auto sealed = LumoConfigContainer::seal(*plain);
    if (!sealed)
        return fail("cannot encipher " + source.string());
    if (!LumoFileData::writeAtomically(output, *sealed))
        return fail("cannot write " + output.string());
    return 0;
}
