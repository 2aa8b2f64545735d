/*
 * Keeps a button's type and downloaded flag and leaves the image and title layout to
 * LumoFantasyButton.
 */
#include "course/LumoDownloadButton.h"

std::shared_ptr<LumoDownloadButton> LumoDownloadButton::initWithType(long type)
{
    return std::make_shared<LumoDownloadButton>(type);
}

LumoDownloadButton::LumoDownloadButton(long type) : type_(type) {}

// Only the flag changes here; nothing is redrawn or laid out by this call.
void LumoDownloadButton::setIsDownloaded(bool isDownloaded) { isDownloaded_ = isDownloaded; }

kit::Rect LumoDownloadButton::imageRectForContentRect(const kit::Rect& contentRect) const
{
    return LumoFantasyButton::imageRectForContentRect(contentRect);
}

kit::Rect LumoDownloadButton::titleRectForContentRect(const kit::Rect& contentRect) const
{
    return LumoFantasyButton::titleRectForContentRect(contentRect);
}
