#pragma once

// A thumb-up button with a count: the image ("ThumbUp", "ThumbUp2" once praised) and the count
// as title, arranged by `buttonTitleWithImageAlignment`: 0 title above the image, 1 title left of
// the image, 2 image above the title, 3 image left of the title (the gap between them is
// `imgTextDistance`). Every tap plays the hit animation; the image changes only through
// setIsPraised (or the image of showImageTextButtonByProperty). Cells of circle topics and of
// the workbench use it.
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/kit/Button.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class LumoImageTextButton : public kit::Button {
public:
    static constexpr graphics::Color kTitleColor = graphics::Color::rgb(102, 102, 102);

    // What showImageTextButtonByProperty applies; an entry left out has the effect noted.
    struct Property {
        bool isPraised = false;            // setIsPraised
        double imgTextDistance = 0;        // the gap between image and title
        std::optional<long long> number;   // its text form through setNumber (none: the title stays)
        std::optional<graphics::Font> font; // the title font (none: the button's own)
        std::optional<graphics::Color> titleColor; // normal and highlighted (none: grey 102)
        graphics::Image image;             // the normal image, set after the praise image (null clears it)
        unsigned long long alignment = 0;  // applied last, so the layout sees the final image and title
    };

    LumoImageTextButton();

    // A button with the properties applied whose every tap calls `didSelectBlock` with the button
    // on the main thread; its praiseSuccess runs `didPraiseSuccess`.
    static std::shared_ptr<LumoImageTextButton> showImageTextButtonByProperty(const Property& property,
        std::function<void()> didPraiseSuccess, std::function<void(LumoImageTextButton&)> didSelectBlock);

    bool isPraised() const { return isPraised_; }
    virtual void setIsPraised(bool flag);
    double imgTextDistance() const { return imgTextDistance_; }
    void setImgTextDistance(double distance) { imgTextDistance_ = distance; }
    unsigned long long buttonTitleWithImageAlignment() const { return alignment_; }
    // Stores the arrangement and lays image and title out by it.
    void setButtonTitleWithImageAlignment(unsigned long long alignment);
    const std::string& number() const { return number_; }
    // Stores the count; a non-empty count becomes the title (an empty one leaves the old title).
    void setNumber(std::string number);
    // Kept for the owner; the button never runs it itself.
    const std::function<void()>& praiseSuccess() const { return praiseSuccess_; }
    void setPraiseSuccess(std::function<void()> block) { praiseSuccess_ = std::move(block); }

    // Lays image and title out by the current arrangement, image and title.
    virtual void alignmentValueChanged();
    // The touch-up-inside action: the hit animation.
    virtual void clickButton();
    // A brief scaling of the image; a new hit restarts it.
    virtual void animationForHit();

    kit::Rect imageRectForContentRect(const kit::Rect& contentRect) const override;

private:
    bool isPraised_ = false;
    double imgTextDistance_ = 5;
    unsigned long long alignment_ = 0;
    std::string number_;
    std::function<void()> praiseSuccess_;
    // The image's centre relative to the button's centre, for arrangements 0 to 2.
    std::optional<kit::Point> imageCenterOffset_;
    kit::Size imageSize_;
};
