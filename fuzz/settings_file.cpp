// The settings file as storage's settings store loads it: every reading of every key (plain,
// typed, archived), each value through storage's conversion for the databases, then a write.
//
// Holds: after loading any file the store still saves, and what it saved reads back with every
// key that was loaded.
#include "fuzz/FuzzSupport.h"

#include "storage/LumoUserDefaults.h"
#include "storage/StoredValues.h"

#include "platform/foundation/files/SettingsStore.h"

#include <algorithm>
#include <string>

namespace {

constexpr std::string_view kCheckKey = "fuzz.check";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto& store = foundation::SettingsStore::standard();
    fuzzsupport::writeFile(store.path(), std::string_view(reinterpret_cast<const char*>(data), size));
    store.reload();

    auto keys = store.keys();
    for (const auto& key : keys) {
        storage::sqlValueOf(LumoUserDefaults::objectForKey(key));
        LumoUserDefaults::stringForKey(key);
        LumoUserDefaults::arrayForKey(key);
        LumoUserDefaults::dictionaryForKey(key);
        LumoUserDefaults::setForKey(key);
        LumoUserDefaults::unArchiveObjectForKey(key);
        LumoUserDefaults::unArchiveDateForKey(key);
        LumoUserDefaults::unArchiveArrayForKey(key);
    }

    FUZZ_CHECK(store.setObject(kCheckKey, foundation::Value("written")));
    store.reload();
    FUZZ_CHECK(store.object(kCheckKey) == foundation::Value("written"));
    auto after = store.keys();
    std::erase(after, std::string(kCheckKey));
    std::erase(keys, std::string(kCheckKey));
    std::ranges::sort(after);
    std::ranges::sort(keys);
    FUZZ_CHECK(after == keys);
    return 0;
}
