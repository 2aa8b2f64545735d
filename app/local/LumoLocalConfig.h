#pragma once

// What one build of the application is made for: the service's addresses and built-in
// application code, the edition and its default theme colour, and the keys of the outside
// services, each read from its enciphered file in the resource folder ConfigsPlus, beside a
// typed view of a few user choices in the settings store.
//
// A file Name.lumo fills the field localNameConfig with an object of the class
// LumoLocalNameConfig, both found by name. A file that is missing, unreadable, not made with the
// build's password, not a property-list dictionary, or of no known kind is skipped without a
// word: its field stays absent, and everything read through it is absent, empty, NO or 0.
#include "app/local/LumoLocalApiKeyConfig.h"
#include "app/local/LumoLocalCacheConfig.h"
#include "app/local/LumoLocalServerConfig.h"
#include "app/local/LumoLocalSettingConfig.h"

#include <filesystem>
#include <memory>

class LumoLocalConfig : public foundation::Object {
    LUMO_OBJECT(LumoLocalConfig)
public:
    static constexpr const char* kFolderName = "ConfigsPlus";
    static constexpr const char* kFileExtension = ".lumo";

    std::shared_ptr<LumoLocalCacheConfig> localCacheConfig;
    std::shared_ptr<LumoLocalServerConfig> localServerConfig;
    std::shared_ptr<LumoLocalSettingConfig> localSettingConfig;
    std::shared_ptr<LumoLocalApiKeyConfig> localApiKeyConfig;

    // Reads ConfigsPlus of the resource folder.
    LumoLocalConfig();
    // Reads the files of another folder.
    explicit LumoLocalConfig(const std::filesystem::path& folder);

    // The default theme colour of the build: the settings file's, else "0x158be0".
    std::string defaultThemeColor() const;

private:
    void readFolder(const std::filesystem::path& folder);
};
BOOST_DESCRIBE_STRUCT(
    LumoLocalConfig, (foundation::Object), (localCacheConfig, localServerConfig, localSettingConfig, localApiKeyConfig))
