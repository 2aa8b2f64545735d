// The contents of a configuration container: any property list, sealed with the build's
// password and read through LumoLocalConfig as each of the three kinds, so the records' readers
// of the shipped configuration see what only a valid container can bring.
//
// Holds: sealing then opening gives the contents back; a dictionary fills every kind.
#include "fuzz/FuzzSupport.h"

#include "app/local/LumoConfigContainer.h"
#include "app/local/LumoLocalConfig.h"

#include "platform/foundation/files/PropertyList.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const foundation::Bytes plain(data, data + size);
    const auto sealed = LumoConfigContainer::seal(plain);
    FUZZ_CHECK(sealed);
    FUZZ_CHECK(LumoConfigContainer::open(*sealed) == plain);

    const auto folder = fuzzsupport::emptyFolder("ConfigsPlus");
    const std::string_view bytes(reinterpret_cast<const char*>(sealed->data()), sealed->size());
    for (const char* name : {"Server", "Setting", "ApiKey"})
        fuzzsupport::writeFile(folder / (std::string(name) + LumoLocalConfig::kFileExtension), bytes);
    const LumoLocalConfig config(folder);
    config.defaultThemeColor();

    // The local configuration reads files of up to 1 MB.
    const auto root = foundation::PropertyList::decode(plain);
    if (root && root->dictionary() && sealed->size() <= (1u << 20))
        FUZZ_CHECK(config.localServerConfig && config.localSettingConfig && config.localApiKeyConfig);
    return 0;
}
