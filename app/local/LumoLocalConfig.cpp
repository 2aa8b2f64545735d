/*
 * Fills the configuration by scanning one folder, where a file's name decides both the class to
 * make and the field to fill. A file that passes the extension and kind checks is opened as a
 * container, decoded as a property list and handed to the new object, which reflection then stores
 * in its field. The classes must be registered before the scan, because they are looked up by
 * name.
 */
#include "app/local/LumoLocalConfig.h"

#include "app/helpers/LumoFileData.h"
#include "app/local/LumoConfigContainer.h"

#include "platform/foundation/files/PropertyList.h"
#include "platform/foundation/process/AppFolders.h"

#include <optional>

namespace fs = std::filesystem;

namespace {

// Larger files are not configuration.
constexpr std::uintmax_t kMaximumFileSize = 1 << 20;

// The root dictionary of an enciphered property list; nothing when any step fails.
std::optional<foundation::Value> readConfigFile(const fs::path& path)
{
    auto file = LumoFileData::read(path, kMaximumFileSize);
    if (!file)
        return std::nullopt;
    auto plain = LumoConfigContainer::open(*file);
    if (!plain)
        return std::nullopt;
    auto root = foundation::PropertyList::decode(*plain);
    if (!root || !root->dictionary())
        return std::nullopt;
    return root;
}

// A new configuration of the kind the file names; null for names of no known kind.
std::shared_ptr<LumoLocalFileConfig> makeConfigOfKind(const std::string& name)
{
    // "Server" gives LumoLocalServerConfig. "Cache" would give LumoLocalCacheConfig, which does
    // not derive from LumoLocalFileConfig, so the subclass test keeps a file from replacing the
    // settings-store view.
    const auto* cls = foundation::Class::named("LumoLocal" + name + "Config");
    if (!cls || !cls->isSubclassOf(foundation::classOf<LumoLocalFileConfig>()))
        return nullptr;
    return foundation::objectCast<LumoLocalFileConfig>(cls->create());
}

} // namespace

LumoLocalConfig::LumoLocalConfig()
    : LumoLocalConfig(foundation::AppFolders::resources() / kFolderName)
{
}

LumoLocalConfig::LumoLocalConfig(const fs::path& folder)
    : localCacheConfig(std::make_shared<LumoLocalCacheConfig>())
{
    foundation::registerClasses<LumoLocalServerConfig, LumoLocalSettingConfig, LumoLocalApiKeyConfig>();
    readFolder(folder);
}

void LumoLocalConfig::readFolder(const fs::path& folder)
{
    std::error_code error;
    // With the error_code a missing folder is reported here instead of thrown, and the file-backed
    // fields stay null.
    fs::directory_iterator entries(folder, error);
    if (error)
        return;
    for (const auto& entry : entries) {
        const fs::path& path = entry.path();
        if (path.extension() != kFileExtension)
            continue;
        auto config = makeConfigOfKind(path.stem().string());
        if (!config)
            continue;
        auto dictionary = readConfigFile(path);
        if (!dictionary)
            continue;
        config->initWithDictionary(*dictionary);
        // For Server.lumo the key is "localServerConfig". The field is set last, so a file that
        // failed above leaves it untouched.
        foundation::setValueForKey(*this, "local" + path.stem().string() + "Config", foundation::Value(config));
    }
}

std::string LumoLocalConfig::defaultThemeColor() const
{
    return localSettingConfig ? localSettingConfig->themeColor.str() : LumoLocalSettingConfig::kDefaultThemeColor;
}
