#pragma once

// The praise button: a thumbs-up with a count that lets the user praise a course (target type
// 1), a comment (2) or a material (3) once. Courses and materials show the icon over "赞 (n)"
// (or, for the reward button that derives from it, "打赏 (n)"); comments a compact row of the
// count and the icon. The button sends nothing itself: a tap while not praised disables it and
// calls clickMethod, the owner asks the server and reports the answer with praiseSuccessWithJson
// or praiseFailureWithError; success marks it praised, shows the new count, plays the hit
// animation and calls praiseComplete. A tap while praised only says so. Main thread only.
//
// Subclasses override setIsPraised, clickButton, praiseSuccessWithJson and
// praiseFailureWithError; make them with make<Subclass>(), which runs initWithTargetType after
// construction so that its calls reach the overrides.
#include "foundations/circles/LumoDiscussSubjectInfo.h"
#include "ui/controls/LumoFantasyButton.h"

#include "platform/foundation/values/Json.h"
#include "platform/graphics/Font.h"
#include "platform/kit/Geometry.h"
#include "platform/net/Error.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

class LumoPraiseButton : public LumoFantasyButton {
public:
    enum TargetType : unsigned long { Course = 1, Comment = 2, Material = 3 };

    static constexpr double kCommentHeight = 44;
    static constexpr double kCommentFontSize = 15;
    static constexpr kit::Size kCommentImageSize{22, 22};
    static constexpr double kCommentGap = 3;
    static constexpr double kCommentPadding = 10;
    static constexpr double kCommentMeasureWidth = 100;
    static constexpr double kTitleMeasureWidth = 500;
    static constexpr graphics::Color kPraisedTitleColor = graphics::Color::rgb(255, 112, 76);
    static constexpr graphics::Color kTitleColor = graphics::Color::rgb(102, 102, 102);

    // A button of the class, configured by initWithTargetType.
    template <class Button = LumoPraiseButton, class... Args>
    static std::shared_ptr<Button> make(unsigned long targetType, bool isPraised, long number, Args&&... args)
    {
        auto button = std::make_shared<Button>(std::forward<Args>(args)...);
        button->initWithTargetType(targetType, isPraised, number);
        return button;
    }

    LumoPraiseButton() = default;

    // Target type, the comment layout's size, then setIsPraised, setNumber and the tap action.
    virtual void initWithTargetType(unsigned long targetType, bool isPraised, long number);

    unsigned long targetType() const { return targetType_; }
    bool isPraised() const { return isPraised_; }
    // Stores the state and sets the images (and, for courses and materials, the title colour).
    virtual void setIsPraised(bool isPraised);
    long number() const { return number_; }
    // Stores the count and shows it.
    virtual void setNumber(long number);
    long discussDetailButtonType() const { return discussDetailButtonType_; }
    // 1 titles the course and material layout "赞 (n)" (and retitles now); other values keep
    // "打赏 (n)" and retitle only when the count or reward text is set again.
    virtual void setDiscussDetailButtonType(long type);
    bool isReward() const { return isReward_; }
    virtual void setIsReward(bool isReward) { isReward_ = isReward; }
    const std::string& strReward() const { return strReward_; }
    // Stores the reward text and shows it in place of the count.
    virtual void setStrReward(std::string_view text);
    // Recomputes the title for the shown value (a count or a reward text).
    virtual void titleActionWith(std::string_view value);

    // The tap: the already-praised toast, or disable and clickMethod.
    virtual void clickButton();
    // The answer of the owner's request, one of the two per request.
    virtual void praiseSuccessWithJson(const foundation::Json& answer);
    virtual void praiseFailureWithError(const net::Error& error);

    kit::Size titleLabelSize() const { return titleLabelSize_; }
    kit::Size imageSize() const { return imageSize_; }

    // Called with the new count after a successful praise.
    std::function<void(long)> praiseComplete;
    // Called with the button on a tap while not praised: the owner sends the request here.
    std::function<void(LumoPraiseButton&)> clickMethod;
    // The topic a reward button rewards.
    std::shared_ptr<LumoDiscussSubjectInfo> subjectInfo;

    kit::Rect imageRectForContentRect(const kit::Rect& contentRect) const override;
    kit::Rect titleRectForContentRect(const kit::Rect& contentRect) const override;

private:
    graphics::Font titleFont() const;

    unsigned long targetType_ = 0;
    bool isPraised_ = false;
    long number_ = 0;
    long discussDetailButtonType_ = 0;
    bool isReward_ = false;
    std::string strReward_;
    kit::Size titleLabelSize_;
    kit::Size imageSize_;
};
