#pragma once

// The study tab's search field in the navigation bar: a rounded, translucent white field with a
// search icon and "搜索课程". It edits nothing; one tap with one finger tells the weak delegate,
// which opens the search page.
#include "platform/kit/Geometry.h"
#include "platform/kit/View.h"

#include <memory>

namespace kit {
class ImageView;
class Label;
} // namespace kit

class LumoStudyTitleViewDelegate {
public:
    virtual ~LumoStudyTitleViewDelegate() = default;
    virtual void didClickEnding() {}
    virtual bool answersDidClickEnding() const { return true; }
};

class LumoStudyTitleView : public kit::View {
public:
    static constexpr double kCornerRadius = 5;
    static constexpr double kBackgroundAlpha = 0.2;
    static constexpr double kIconSize = 18;
    static constexpr double kIconInset = 6;
    static constexpr double kSideInset = 5;
    static constexpr double kFontSize = 12;
    static constexpr const char* kIconName = "course_search";
    static constexpr const char* kPlaceholder = "搜索课程";

    explicit LumoStudyTitleView(const kit::Rect& frame);
    // initWithFrame: then setup.
    static std::shared_ptr<LumoStudyTitleView> initWithFrame(const kit::Rect& frame);

    std::shared_ptr<LumoStudyTitleViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<LumoStudyTitleViewDelegate>& delegate) { delegate_ = delegate; }

    const std::shared_ptr<kit::ImageView>& backgroundImage() const { return backgroundImage_; }
    const std::shared_ptr<kit::ImageView>& iconView() const { return iconView_; }
    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }

    // The tap's action.
    void clickView();

private:
    void setup();

    std::weak_ptr<LumoStudyTitleViewDelegate> delegate_;
    std::shared_ptr<kit::ImageView> backgroundImage_;
    std::shared_ptr<kit::ImageView> iconView_;
    std::shared_ptr<kit::Label> titleLabel_;
};
