/*
 * Keeps a praise button's state, title and geometry in step with its target type. The type is
 * stored first, since every later choice of images, title format and layout branches on it. A
 * count or reward text goes through titleActionWith, which measures the title and stores sizes
 * that the two rect overrides read back at layout. A tap locks the button, and the owner's success
 * or failure call unlocks it.
 */
#include "foundations/comment/LumoPraiseButton.h"

#include "app/common/LumoCommonMethod.h"
#include "ui/views/UILabelResize.h"

#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoLocalizedString.h"

#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/Label.h"

#include <string>

namespace {

// Bundle image names for one layout: unpraised, praised, and while pressed.
struct PraiseImages {
    const char* plain;
    const char* praised;
    const char* highlighted;
};

// Gives null for an unknown target type, which callers must check. The tables are static, so the
// returned pointer stays valid.
const PraiseImages* praiseImagesOf(unsigned long targetType)
{
    static constexpr PraiseImages item{"details_agree", "details_agree_hl", "details_agree_pre"};
    static constexpr PraiseImages comment{"details_reply_agree", "details_reply_agree_pre", "details_reply_agree_pre"};
    switch (targetType) {
    case LumoPraiseButton::Course:
    case LumoPraiseButton::Material:
        return &item;
    case LumoPraiseButton::Comment:
        return &comment;
    default:
        return nullptr;
    }
}

// Tells the two types that use the superclass's geometry and a worded title from the comment row,
// which computes its own.
bool isItemLayout(unsigned long targetType)
{
    return targetType == LumoPraiseButton::Course || targetType == LumoPraiseButton::Material;
}

} // namespace

// Call it once per button, since each call adds another tap action. The type must be set before
// setIsPraised and setNumber, which would otherwise find no images and show an empty title.
void LumoPraiseButton::initWithTargetType(unsigned long targetType, bool isPraised, long number)
{
    targetType_ = targetType;
    if (targetType_ == Comment) {
        // The width stays that of the count at creation.
        titleLabel()->setFont(graphics::Font::system(kCommentFontSize));
        // The font is set first because this measurement uses it. A count 17 points wide gives a
        // button of 22 + 3 + 17 + 2 * 10 = 62 points.
        titleLabelSize_ = UILabelResize::measuredSize(std::to_string(number), kCommentMeasureWidth, titleFont());
        imageSize_ = kCommentImageSize;
        setFrame({frame().x(), frame().y(), imageSize_.width + kCommentGap + titleLabelSize_.width + 2 * kCommentPadding,
            kCommentHeight});
    }
    setIsPraised(isPraised);
    setNumber(number);
    // The action lives in the button itself.
    addAction(kit::ControlEvent::TouchUpInside, [this](kit::Control&) { clickButton(); }, this);
}

graphics::Font LumoPraiseButton::titleFont() const
{
    return titleLabel()->font();
}

void LumoPraiseButton::setIsPraised(bool isPraised)
{
    isPraised_ = isPraised;
    const auto* images = praiseImagesOf(targetType_);
    if (!images)
        return;
    // The normal picture depends on the praised state, while the pressed one is the same for both.
    setImage(LumoBundleImage::named(isPraised ? images->praised : images->plain), kit::ControlStates::Normal);
    setImage(LumoBundleImage::named(images->highlighted), kit::ControlStates::Highlighted);
    if (isItemLayout(targetType_))
        setTitleColor(isPraised ? kPraisedTitleColor : kTitleColor, kit::ControlStates::Normal);
}

void LumoPraiseButton::setNumber(long number)
{
    number_ = number;
    titleActionWith(std::to_string(number));
}

// For type 1 the title is rebuilt from the count, so a reward text shown before gives way to it.
void LumoPraiseButton::setDiscussDetailButtonType(long type)
{
    discussDetailButtonType_ = type;
    if (type == 1)
        titleActionWith(std::to_string(number_));
}

void LumoPraiseButton::setStrReward(std::string_view text)
{
    strReward_ = std::string(text);
    titleActionWith(strReward_);
}

void LumoPraiseButton::titleActionWith(std::string_view value)
{
    if (isItemLayout(targetType_)) {
        // The value is wrapped here for courses and materials, so callers pass the bare count or
        // reward text, such as "8" for "赞 (8)".
        const auto title = LumoLocalizedString::localizedFormat(
            discussDetailButtonType_ == 1 ? "赞 (%@)" : "打赏 (%@)", {value});
        const double width = UILabelResize::measuredSize(title, kTitleMeasureWidth, titleFont()).width;
        // The button only ever widens: a shorter title later keeps the larger frame. If the title
        // needs 80 points and the rect has 60, frame and title rect become 80 wide, and a 30-point
        // image moves to x = 25 to stay centred.
        if (auto titleRect = titleLabelRect(); width > titleRect.width()) {
            setFrame({frame().x(), frame().y(), width, frame().height()});
            titleRect.size.width = width;
            setTitleLabelRect(titleRect);
            auto imageRect = this->imageRect();
            imageRect.origin.x = (width - imageRect.width()) / 2;
            setImageRect(imageRect);
        }
        setTitle(title, kit::ControlStates::Normal);
    } else if (targetType_ == Comment) {
        const std::string title(value);
        // Stored for titleRectForContentRect, which places the title by this size; the button's
        // frame is not touched.
        titleLabelSize_ = UILabelResize::measuredSize(title, kCommentMeasureWidth, titleFont());
        setTitle(title, kit::ControlStates::Normal);
    } else {
        setTitle(std::string(), kit::ControlStates::Normal);
    }
}

void LumoPraiseButton::clickButton()
{
    if (isPraised_) {
        static constexpr const char* kAlreadyPraised[] = {"你已点赞过此课程", "你已点赞过此评论", "你已点赞过此资料"};
        // The messages follow the enum order from Course = 1, so the type minus one is the index;
        // the range check keeps other types from reading outside the array. A new target type
        // needs an entry here.
        if (targetType_ >= Course && targetType_ <= Material)
            LumoCommonMethod::alertDisappearMessage(LumoLocalizedString::localized(kAlreadyPraised[targetType_ - 1]));
        return;
    }
    // Blocks a second tap while the request runs. It is set before the callback so that an owner
    // answering at once can enable the button again.
    setUserInteractionEnabled(false);
    if (clickMethod)
        clickMethod(*this);
}

void LumoPraiseButton::praiseSuccessWithJson(const foundation::Json& answer)
{
    setUserInteractionEnabled(true);
    setIsPraised(true);
    long count = static_cast<long>(foundation::JsonReader(answer)["result"].integerValue());
    // A result of zero or less is not taken as a count; the shown count is raised by one instead,
    // so 7 becomes 8.
    if (count <= 0)
        count = number_ + 1;
    // Comes before praiseComplete, which is handed the number_ stored here.
    setNumber(count);
    animationForHit();
    if (praiseComplete)
        praiseComplete(number_);
}

void LumoPraiseButton::praiseFailureWithError(const net::Error&)
{
    setUserInteractionEnabled(true);
}

kit::Rect LumoPraiseButton::imageRectForContentRect(const kit::Rect& contentRect) const
{
    if (isItemLayout(targetType_))
        return LumoFantasyButton::imageRectForContentRect(contentRect);
    // The icon sits at the right edge, one point below centre: in a 62 by 44 row it starts at x =
    // 30, y = 12.
    if (targetType_ == Comment)
        return {contentRect.width() - imageSize_.width - kCommentPadding,
            (contentRect.height() - imageSize_.height) / 2 + 1, imageSize_.width, imageSize_.height};
    return {};
}

kit::Rect LumoPraiseButton::titleRectForContentRect(const kit::Rect& contentRect) const
{
    if (isItemLayout(targetType_))
        return LumoFantasyButton::titleRectForContentRect(contentRect);
    // The title starts at the left padding. With a 17-point count it ends at x = 27, leaving the
    // 3-point gap before an icon at 30.
    if (targetType_ == Comment)
        return {kCommentPadding, (contentRect.height() - titleLabelSize_.height) / 2, titleLabelSize_.width,
            titleLabelSize_.height};
    return {};
}
