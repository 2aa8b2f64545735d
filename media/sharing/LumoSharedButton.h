#pragma once

// The share button of detail screens (icon over the title "分享", 48 x 65), and the one way into
// sharing for every screen: the class operations turn (thumbnail, title, content, address) into
// a share object and open the share sheet with it.
//
// What the operations guarantee: an empty address shows "无效的分享地址" and opens nothing; the
// description is the content, or the title when the content is empty, cut to at most 100
// UTF-16 units without splitting a character.
#include "media/sharing/LumoShareObject.h"

#include "ui/controls/LumoFantasyButton.h"

#include <memory>
#include <string>
#include <string_view>

class LumoSharedButton : public LumoFantasyButton {
public:
    // The longest description, in UTF-16 units.
    static constexpr std::size_t kMaxDescriptionLength = 100;

    // Type 0, the only one in use, has the title "分享" and the share pictures.
    static std::shared_ptr<LumoSharedButton> initWithType(unsigned long targetType, bool isShared);

    unsigned long targetType() const { return targetType_; }
    bool isShared() const { return isShared_; }
    void setIsShared(bool isShared);

    // Type 0 draws its picture over its title as the base lays them out; other types draw neither.
    kit::Rect imageRectForContentRect(const kit::Rect& contentRect) const override;
    kit::Rect titleRectForContentRect(const kit::Rect& contentRect) const override;

    static void showShareWithImages(
        const LumoMediaObject& image, std::string_view title, std::string_view content, std::string_view shareUrl);
    static void showShareWithImageUrl(
        const std::string& imageUrl, std::string_view title, std::string_view content, std::string_view shareUrl);
    static void showShareWithImage(
        const graphics::Image& image, std::string_view title, std::string_view content, std::string_view shareUrl);

    // The content (or the title when it is empty), at most 100 UTF-16 units long; a character
    // made of two units that the limit would split is left out whole.
    static std::string descriptionFor(std::string_view title, std::string_view content);

private:
    unsigned long targetType_ = 0;
    bool isShared_ = false;
};
