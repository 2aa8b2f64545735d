/*
 * Turns a server theme into a colour and a folder of image files, and hands out the paths to them.
 * The constructor settles the address, colour, random number and folder first, because the save
 * methods it then calls read those fields. Icons are masked and written during construction, while
 * the navigation image arrives later through a callback. The whole process shares two things: a
 * build counter that lets a late answer be dropped, and the one pending transfer.
 */
#include "app/config/LumoThemeConfig.h"

#include "app/config/LumoConfig.h"
#include "app/config/LumoTabBarConfig.h"
#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoFileData.h"
#include "app/helpers/LumoRandom.h"
#include "app/helpers/LumoScreenMetrics.h"
#include "app/helpers/NSObjectReplaceNullProperty.h"
#include "app/local/LumoLocalConfig.h"

#include "platform/foundation/Limits.h"
#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/process/AppFolders.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/graphics/BitmapContext.h"
#include "platform/net/Client.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <set>

namespace fs = std::filesystem;

namespace {

struct SizeClass {
    int height;
    const char* key;
};
constexpr std::array<SizeClass, 4> kNavigationImageKeys{
    {{480, "128*640"}, {568, "128*640"}, {667, "128*750"}, {736, "192*1242"}}};

// Themes count their builds; a download writes only for the theme that is still the newest.
std::atomic<unsigned long> themeGeneration{0};

// The download of the newest theme's navigation image, cancelled when a newer theme starts.
struct PendingDownload {
    std::mutex mutex;
    std::shared_ptr<net::Transfer> transfer;
};

PendingDownload& pendingDownload()
{
    static PendingDownload* pending = new PendingDownload();
    return *pending;
}

graphics::Color localDefaultColor()
{
    const auto local = LumoConfig::sharedConfig().localConfig();
    const std::string text = local ? local->defaultThemeColor() : LumoLocalSettingConfig::kDefaultThemeColor;
    if (auto color = LumoThemeConfig::colorFromThemeValue(text))
        return *color;
    // Dereferenced without a check, so kDefaultThemeColor must stay a text that
    // colorFromThemeValue accepts.
    return *LumoThemeConfig::colorFromThemeValue(LumoLocalSettingConfig::kDefaultThemeColor);
}

std::string withoutHashes(std::string_view text)
{
    std::string result;
    for (char c : text)
        if (c != '#')
            result += c;
    return result;
}

} // namespace

graphics::Color LumoThemeConfig::currentThemeColor()
{
    auto& config = LumoConfig::sharedConfig();
    if (const auto firstPage = config.firstPageConfig(); firstPage && firstPage->themeConfig)
        return firstPage->themeConfig->themeColor;
    return localDefaultColor();
}

LumoThemeConfig::LumoThemeConfig(const foundation::Json& orgTheme)
{
    // Counted before the folder is touched, so an older theme's answer handled from here on fails
    // the generation check and cannot write into the new folder.
    ++themeGeneration;
    const foundation::JsonReader theme(orgTheme);

    if (theme.contains("themeImage")) {
        const auto address = theme["themeImage"][themeImageKey()];
        if (address.isText())
            themeImageUrlString = address.stringValue();
    }

    const std::string value = withoutHashes(theme["themeValue"].stringValue());
    auto color = value.empty() ? std::nullopt : colorFromThemeValue(value);
    // Falls back to the local default and not to currentThemeColor(), which could return the
    // colour of the first page's existing theme instead.
    themeColor = color ? *color : localDefaultColor();

    random = static_cast<long long>(LumoRandom::uniform32() % 100000);
    themeDirectory = (foundation::AppFolders::library() / kFolderName).string();

    std::error_code error;
    // Must come before the saves below, or it would delete the images they have just written.
    fs::remove_all(themeDirectory.str(), error);
    fs::create_directories(themeDirectory.str(), error);

    saveNavigationImage();
    std::set<std::string> rendered;
    // Tabs may share a selected image; insert() reports true only for a name's first appearance,
    // so it is rendered once.
    for (const auto& [code, names] : LumoTabBarConfig::tabBarIconConfig())
        if (rendered.insert(names.selectedImageName).second)
            saveIconImageWithImageName(names.selectedImageName);

    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::optional<graphics::Color> LumoThemeConfig::colorFromThemeValue(std::string_view value)
{
    const std::string text = withoutHashes(value);
    std::string_view digits = text;
    if (digits.size() >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
        digits.remove_prefix(2);
    // The empty test refuses a bare "0x", which all_of would accept because it is true for no
    // characters. For "#0x158BE0" the digits checked are "158BE0". The cast is needed because
    // isxdigit is undefined for negative char values.
    if (digits.empty()
        || !std::ranges::all_of(digits, [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
        return std::nullopt;
    return graphics::Color::fromHex(text);
}

std::string LumoThemeConfig::themeImageKey()
{
    const int height = LumoScreenMetrics::height();
    const SizeClass* nearest = &kNavigationImageKeys.front();
    // A height of 812 is 332, 244, 145 and 76 away from the four entries, so 736 wins and gives
    // "192*1242". On a tie the earlier entry stays, as with 524 between 480 and 568, which share a
    // key anyway.
    for (const auto& size : kNavigationImageKeys)
        if (std::abs(size.height - height) < std::abs(nearest->height - height))
            nearest = &size;
    return nearest->key;
}

std::string LumoThemeConfig::pathForStem(std::string_view stem) const
{
    return themeDirectory.str() + "/" + std::string(stem) + "@" + std::to_string(LumoScreenMetrics::imageScale())
        + "x.png";
}

foundation::Text LumoThemeConfig::navigationImagePath() const
{
    if (themeImageUrlString.empty() || themeDirectory.empty())
        return {};
    const std::string path = pathForStem("navigation");
    std::error_code error;
    // The address is known before the download ends, so the file itself is checked too.
    return fs::is_regular_file(path, error) ? foundation::Text(path) : foundation::Text();
}

void LumoThemeConfig::saveNavigationImage() const
{
    if (themeImageUrlString.empty() || themeDirectory.empty())
        return;
    const unsigned long generation = themeGeneration.load();
    const std::string path = pathForStem("navigation");
    auto request = net::Request::get(themeImageUrlString.str());
    request.timeout = kNavigationImageTimeout;
    request.maxBodyBytes = foundation::limits::kMaxPictureBytes;

    auto& pending = pendingDownload();
    // Held over both the cancel and the replacement, so that calls from two threads cannot lose
    // track of a transfer.
    std::lock_guard lock(pending.mutex);
    if (pending.transfer)
        pending.transfer->cancel();
    // The callback captures copies of the generation and path, not the theme, which may be gone
    // when the answer comes.
    pending.transfer
        = net::Client::shared().send(std::move(request), [generation, path](const net::Response& response) {
              if (!response.ok() || generation != themeGeneration.load())
                  return;
              if (!LumoFileData::writeAtomically(path, foundation::bytesOf(response.body)))
                  return;
              // Posted only once the file is in place, so an observer that asks the current theme
              // for navigationImagePath() can find it.
              foundation::NotificationCenter::defaultCenter().post(NotificationThemeNavigationImageDidSave);
          });
}

std::string LumoThemeConfig::iconImagePathWithImageName(std::string_view name) const
{
    char stem[32];
    // Zero-padded to six digits: 4217 gives "_004217". The widest long long still fits the buffer.
    std::snprintf(stem, sizeof stem, "_%06lld", random);
    return pathForStem(std::string(name) + stem);
}

void LumoThemeConfig::saveIconImageWithImageName(std::string_view name) const
{
    const auto icon
        = LumoBundleImage::named(std::string(name) + "@" + std::to_string(LumoScreenMetrics::imageScale()) + "x");
    if (icon.isNull())
        return;
    const auto composed = imageWithImage(icon, graphics::Image::filled(themeColor));
    if (composed.isNull())
        return;
    LumoFileData::writeAtomically(iconImagePathWithImageName(name), composed.pngData());
}

graphics::Image LumoThemeConfig::imageWithImage(const graphics::Image& image, const graphics::Image& maskImage)
{
    if (image.isNull())
        return {};
    const double scale = LumoScreenMetrics::imageScale();
    // The canvas is sized in pixels and the context kept at scale 1, so 25 by 25 points at scale 2
    // become 50 by 50 pixels without being scaled twice.
    const graphics::Size size{image.size().width * scale, image.size().height * scale};
    graphics::BitmapContext context(size, 1);
    const graphics::Rect canvas{0, 0, size.width, size.height};
    context.drawImage(maskImage, canvas);
    // The order matters: the colour is drawn first, then DestinationIn keeps it only as far as the
    // icon is opaque. Where the icon's alpha is one half, half the colour's opacity remains.
    context.setBlendMode(graphics::BlendMode::DestinationIn);
    context.drawImage(image, canvas);
    return context.makeImage();
}
