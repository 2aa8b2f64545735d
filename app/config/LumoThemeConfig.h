#pragma once

// The organisation's look: the theme colour every themed view uses, and the images made for it
// in the theme folder (Library/Theme): the navigation-bar background downloaded from the
// address for this screen size, and the selected-state tab icons rendered in the theme colour.
//
// Building a theme from the server's orgTheme object rebuilds the folder: everything of the
// previous theme is deleted, the icons are rendered at once, and the navigation image is
// fetched on the network thread with a time-out and written when it arrives (on the main
// thread), unless a newer theme was built meanwhile. Icon files carry the theme's random
// number in their names, so readers take their paths from the current theme object.
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Image.h"

#include <optional>
#include <string>
#include <string_view>

class LumoThemeConfig : public foundation::Object {
    LUMO_OBJECT(LumoThemeConfig)
public:
    static constexpr const char* kFolderName = "Theme";
    // Idle seconds after which the navigation image download gives up.
    static constexpr double kNavigationImageTimeout = 20;
    // Posted (no object) when a navigation image was written for the current theme.
    static constexpr const char* NotificationThemeNavigationImageDidSave = "NotificationThemeNavigationImageDidSave";

    // From 0 to 99999, drawn once per build; part of every icon file name.
    long long random = 0;
    graphics::Color themeColor;
    foundation::Text themeDirectory;
    // The navigation-bar image's address for this screen size; absent when none.
    foundation::Text themeImageUrlString;

    // An empty theme; touches no files.
    LumoThemeConfig() = default;
    // Builds the theme from the orgTheme object (which may be absent) and rebuilds the folder.
    explicit LumoThemeConfig(const foundation::Json& orgTheme);

    // The size key of the navigation image for the main screen: "128*640" (480 and 568 points
    // high), "128*750" (667), "192*1242" (736); other heights take the nearest of these.
    static std::string themeImageKey();
    // The navigation image's path when it has an address and its file is there; else absent.
    foundation::Text navigationImagePath() const;
    // Starts the download of the navigation image (nothing without an address).
    void saveNavigationImage() const;
    // The path of this theme's rendering of the icon, whether or not the file exists.
    std::string iconImagePathWithImageName(std::string_view name) const;
    // Renders the shipped icon mask in the theme colour into its file; nothing when the
    // shipped icon does not exist.
    void saveIconImageWithImageName(std::string_view name) const;
    // The mask image's colours where the image is, by the image's alpha: a canvas of the
    // image's size times the screen's image scale, at scale 1.
    static graphics::Image imageWithImage(const graphics::Image& image, const graphics::Image& maskImage);

    // The colour of a theme colour text: hexadecimal digits as 0xRRGGBB, with "#" and a leading
    // "0x" allowed; nothing for any other text.
    static std::optional<graphics::Color> colorFromThemeValue(std::string_view value);
    // The theme colour as every view reads it: the first page's when the server gave a theme,
    // else the local settings' default (else "0x158be0"). Reads, never changes, either.
    static graphics::Color currentThemeColor();

private:
    std::string pathForStem(std::string_view stem) const;
};
BOOST_DESCRIBE_STRUCT(LumoThemeConfig, (foundation::Object), (random, themeDirectory, themeImageUrlString))
