#pragma once

// The strip at the bottom of a topic's header with the users who praised it: a line, the
// praised icon with "已赞", one row of round avatars (as many as fit the screen width: six at
// 320 points, seven at 375, eight at 414) and an arrow. The whole strip is one tap target.
// 96 points high. Main thread only.
#include "circles/posts/LumoCirclesDiscussDetailPraiseInfo.h"

#include "platform/kit/View.h"

#include <functional>
#include <memory>
#include <vector>

namespace kit {
class ImageView;
class Label;
} // namespace kit

class LumoCirclesDiscussDetailPraiseView : public kit::View {
public:
    using Records = std::vector<std::shared_ptr<LumoCirclesDiscussDetailPraiseInfo>>;

    static constexpr double kHeight = 96;
    static constexpr double kIconSide = 16;
    static constexpr kit::Point kIconOrigin{22, 13};
    static constexpr double kLabelGap = 8;
    static constexpr double kLabelFontSize = 14;
    static constexpr double kAvatarSide = 30;
    static constexpr double kAvatarLeft = 30;
    static constexpr double kAvatarGap = 15;
    static constexpr kit::Size kArrowSize{12, 15};
    static constexpr double kArrowRight = 16;
    static constexpr double kLastAvatarMargin = 5;
    static constexpr graphics::Color kLineColor = graphics::Color::rgb(229, 229, 229);
    static constexpr graphics::Color kLabelColor = graphics::Color::rgb(180, 180, 180);
    static constexpr const char* kIconName = "circle_icon_praised";
    static constexpr const char* kArrowName = "circle_icon_more";

    // The strip for the records, as wide as the screen.
    static std::shared_ptr<LumoCirclesDiscussDetailPraiseView> initWithHeadInfo(const Records& records);
    static double height() { return kHeight; }
    LumoCirclesDiscussDetailPraiseView();

    // A new list: an empty one changes nothing; a longer one than placed rebuilds the row while
    // at most six avatars are placed; otherwise the placed avatars get the first records' pictures.
    void updateImageViewWithInfo(const Records& records);

    const std::vector<std::shared_ptr<kit::ImageView>>& headImageViews() const { return headImageViews_; }
    const Records& headImageViewInfos() const { return headImageViewInfos_; }
    double headImageViewHeight() const { return headImageViewHeight_; }
    const std::shared_ptr<kit::ImageView>& arrowView() const { return arrowView_; }
    const std::shared_ptr<kit::Label>& praisedLabel() const { return praisedLabel_; }
    std::function<void()> didClickHeadImageView;

private:
    void build();
    void placeAvatars();
    static void loadAvatar(kit::ImageView& view, const LumoCirclesDiscussDetailPraiseInfo& record);

    std::vector<std::shared_ptr<kit::ImageView>> headImageViews_;
    Records headImageViewInfos_;
    double headImageViewHeight_ = 0;
    std::shared_ptr<kit::ImageView> arrowView_;
    std::shared_ptr<kit::Label> praisedLabel_;
};
