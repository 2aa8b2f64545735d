/*
 * Builds the share button and funnels each way of sharing into one path. The address and picture
 * variants only wrap their thumbnail in a LumoMediaObject and call showShareWithImages, which
 * checks the address, fills a new LumoShareObject with a shortened description and hands it to
 * LumoShareCustom. The button's title, pictures and layout hang on targetType_; the sharing
 * operations are static and use no button state.
 */
#include "media/sharing/LumoSharedButton.h"

#include "media/sharing/LumoShareCustom.h"

#include "app/common/LumoCommonMethod.h"
#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoLocalizedString.h"

#include "platform/foundation/text/Strings.h"

namespace {

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

} // namespace

std::shared_ptr<LumoSharedButton> LumoSharedButton::initWithType(unsigned long targetType, bool isShared)
{
    auto button = std::make_shared<LumoSharedButton>();
    button->targetType_ = targetType;
    if (targetType == 0)
        button->setTitle(LumoLocalizedString::localized("分享"));
    // Comes after targetType_ is stored, because setIsShared reads it to decide whether the button
    // gets pictures.
    button->setIsShared(isShared);
    return button;
}

void LumoSharedButton::setIsShared(bool isShared)
{
    // Kept for every type, since the type check below only skips the pictures.
    isShared_ = isShared;
    if (targetType_ != 0)
        return;
    setImage(LumoBundleImage::named("details_share"));
    setImage(LumoBundleImage::named("details_share_pre"), kit::ControlStates::Highlighted);
}

kit::Rect LumoSharedButton::imageRectForContentRect(const kit::Rect& contentRect) const
{
    if (targetType_ != 0)
        return {};
    return LumoFantasyButton::imageRectForContentRect(contentRect);
}

kit::Rect LumoSharedButton::titleRectForContentRect(const kit::Rect& contentRect) const
{
    if (targetType_ != 0)
        return {};
    return LumoFantasyButton::titleRectForContentRect(contentRect);
}

void LumoSharedButton::showShareWithImages(
    const LumoMediaObject& image, std::string_view title, std::string_view content, std::string_view shareUrl)
{
    // Checked before anything is built, so a refused share leaves the object kept by the last
    // sheet untouched.
    if (shareUrl.empty()) {
        LumoCommonMethod::alertDisappearMessage(LumoLocalizedString::localized("无效的分享地址"));
        return;
    }
    auto object = std::make_shared<LumoShareObject>();
    object->title = std::string(title);
    object->desc = descriptionFor(title, content);
    object->shareUrl = std::string(shareUrl);
    object->image = image;
    LumoShareCustom::shareWithShareObject(object);
}

void LumoSharedButton::showShareWithImageUrl(
    const std::string& imageUrl, std::string_view title, std::string_view content, std::string_view shareUrl)
{
    showShareWithImages(LumoMediaObject(imageUrl), title, content, shareUrl);
}

void LumoSharedButton::showShareWithImage(
    const graphics::Image& image, std::string_view title, std::string_view content, std::string_view shareUrl)
{
    showShareWithImages(LumoMediaObject(image), title, content, shareUrl);
}

std::string LumoSharedButton::descriptionFor(std::string_view title, std::string_view content)
{
    const std::string_view text = content.empty() ? title : content;
    if (foundation::utf16Length(text) <= kMaxDescriptionLength)
        return std::string(text);
    // A cut after the first unit of a pair would leave half a character (which the chat
    // service turns into garbage or refuses): the whole character goes instead.
    std::size_t end = kMaxDescriptionLength;
    // With 99 one-unit characters and then an emoji the text has 101 units; unit 99 is the emoji's
    // first half, so end drops from 100 to 99 and the emoji is left out. The early return above
    // guarantees that unit 99 exists.
    if (isHighSurrogate(foundation::utf16UnitAt(text, end - 1)))
        --end;
    return foundation::utf16SubstringTo(text, end);
}
