/*
 * Turns a type number into the size, the pictures and the image and title areas of a download
 * button. The type is fixed at construction, because the size goes to the base constructor, and
 * setIsDownloaded looks the pictures up by it on each call. Types other than 0 and 1 share the
 * default branches, but only type 2 is given a title text.
 */
#include "foundations/course/download/LumoDownloadButton.h"

#include "app/helpers/LumoBundleImage.h"

namespace {

constexpr long kTypeSmall = 0;
constexpr long kTypeIcon = 1;
constexpr long kTypeTitled = 2;
constexpr double kSmallSide = 40;
constexpr double kSmallImageSide = 22;
constexpr double kIconSide = 32;

kit::Size sizeOfType(long type)
{
    switch (type) {
    case kTypeSmall:
        return {kSmallSide, kSmallSide};
    case kTypeIcon:
        return {kIconSide, kIconSide};
    default:
        return {LumoFantasyButton::width(), LumoFantasyButton::height()};
    }
}

// The names are string literals, so the bare pointers stay valid for the whole run.
struct Looks {
    const char* normal;
    const char* downloaded;
    const char* highlighted;
};

Looks looksOfType(long type)
{
    switch (type) {
    case kTypeSmall:
        return {"download_icon_down01", "download_icon_down03", "download_icon_down03"};
    case kTypeIcon:
        return {"details_download", "details_download_pre", "details_download_pre"};
    default:
        return {"details_download", "details_download_hl", "details_download_pre"};
    }
}

} // namespace

std::shared_ptr<LumoDownloadButton> LumoDownloadButton::initWithType(long type)
{
    return std::make_shared<LumoDownloadButton>(type);
}

LumoDownloadButton::LumoDownloadButton(long type) : LumoFantasyButton(sizeOfType(type)), type_(type)
{
    if (type_ == kTypeTitled)
        setTitle(std::string("下载"));
    // This call loads the first pictures; without it the button would have none until someone set
    // the state.
    setIsDownloaded(false);
}

void LumoDownloadButton::setIsDownloaded(bool isDownloaded)
{
    isDownloaded_ = isDownloaded;
    const auto looks = looksOfType(type_);
    setImage(LumoBundleImage::named(isDownloaded ? looks.downloaded : looks.normal));
    setImage(LumoBundleImage::named(looks.highlighted), kit::ControlStates::Highlighted);
    setTitleColor(graphics::Color::white(isDownloaded ? 0.6 : 0.4));
}

kit::Rect LumoDownloadButton::imageRectForContentRect(const kit::Rect& contentRect) const
{
    switch (type_) {
    case kTypeSmall:
        // The margin is (40 - 22) / 2 = 9, so the picture covers 9 to 31 on both axes, whatever
        // content rectangle is passed in.
        return {(kSmallSide - kSmallImageSide) / 2, (kSmallSide - kSmallImageSide) / 2, kSmallImageSide,
            kSmallImageSide};
    case kTypeIcon:
        return {0, 0, kIconSide, kIconSide};
    default:
        return LumoFantasyButton::imageRectForContentRect(contentRect);
    }
}

kit::Rect LumoDownloadButton::titleRectForContentRect(const kit::Rect& contentRect) const
{
    // The empty rectangle leaves a title no room on the two picture-only types.
    if (type_ == kTypeSmall || type_ == kTypeIcon)
        return {};
    return LumoFantasyButton::titleRectForContentRect(contentRect);
}
