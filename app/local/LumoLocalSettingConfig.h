#pragma once

// The edition of the build and its default theme colour (file Setting.lumo). The edition is
// decided by the flags, first match wins: isKestrum, then isStandrad, otherwise the enterprise
// edition; every reader goes through edition() or follows the same order.
#include "app/local/LumoLocalFileConfig.h"

#include "platform/foundation/values/Text.h"

#include <string>

class LumoLocalSettingConfig : public LumoLocalFileConfig {
    LUMO_OBJECT(LumoLocalSettingConfig)
public:
    static constexpr const char* kDefaultThemeColor = "0x158be0";

    enum class Edition { Enterprise, Kestrum, Standard };

    // The sign-in screens leave out registration; the version check sends the build's own code.
    bool isTarvo = false;
    // Organisation chosen from a list, guide pages before the entrance page.
    bool isKestrum = false;
    bool isStandrad = false;
    bool isMirel = false;
    // Hexadecimal digits, used when the server gives no theme colour.
    foundation::Text themeColor = kDefaultThemeColor;

    void initWithDictionary(const foundation::Value& dictionary) override;

    Edition edition() const;
    // "lumokx" in the Kestrum edition, "saas" in the standard edition, else "".
    std::string getDefaultAppCode() const;
};
BOOST_DESCRIBE_STRUCT(
    LumoLocalSettingConfig, (LumoLocalFileConfig), (isTarvo, isKestrum, isStandrad, isMirel, themeColor))
