// The enciphered configuration container as the local configuration reads it: the same file as
// each of the three kinds in a folder, read through LumoLocalConfig. Tampered, cut or foreign
// files must open to nothing; files made with the build's password (the seeds) open and fill
// their configuration.
//
// Holds: what opens seals again and opens to the same contents.
#include "fuzz/FuzzSupport.h"

#include "app/local/LumoConfigContainer.h"
#include "app/local/LumoLocalConfig.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const foundation::Bytes file(data, data + size);
    if (const auto plain = LumoConfigContainer::open(file)) {
        const auto sealed = LumoConfigContainer::seal(*plain);
        FUZZ_CHECK(sealed && LumoConfigContainer::open(*sealed) == plain);
    }

    const auto folder = fuzzsupport::emptyFolder("ConfigsPlus");
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (const char* name : {"Server", "Setting", "ApiKey"})
        fuzzsupport::writeFile(folder / (std::string(name) + LumoLocalConfig::kFileExtension), bytes);
    const LumoLocalConfig config(folder);
    config.defaultThemeColor();
    return 0;
}
