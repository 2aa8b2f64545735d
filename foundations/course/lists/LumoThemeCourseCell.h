#pragma once

// The ranked course row (88 high) of the ranking lists and of theme stages: thumbnail with a
// rank badge for ranked rows, title (grey once read), a "new" tag for courses of the last week
// (style 0 only), column tag, first competency, price in coins, and at the right the relative
// time (style 0) or the count the style chooses (1 comments, 2 favourites, 3 praises). Every
// part is made once, when the row is made; a list makes a new row for every index.
#include "foundations/course/records/LumoCourseInfo.h"

#include "platform/kit/lists/TableViewCell.h"

#include <memory>

namespace kit {
class ImageView;
class Label;
} // namespace kit
class LumoCourseCommentView;

class LumoThemeCourseCell : public kit::TableViewCell {
public:
    static constexpr double kHeight = 88;
    static constexpr double kTextLeft = 110;
    static constexpr double kNewSeconds = 604800; // one week
    static double height() { return kHeight; }

    // index < 0: no rank badge.
    LumoThemeCourseCell(const std::shared_ptr<LumoCourseInfo>& info, long index = -1, unsigned long style = 0);
    static std::shared_ptr<LumoThemeCourseCell> initWithCourseInfo(
        const std::shared_ptr<LumoCourseInfo>& info, long index = -1, unsigned long style = 0)
    {
        return std::make_shared<LumoThemeCourseCell>(info, index, style);
    }

    const std::shared_ptr<kit::ImageView>& badgeView() const { return badgeView_; }
    const std::shared_ptr<kit::Label>& badgeLabel() const { return badgeLabel_; }
    const std::shared_ptr<kit::ImageView>& newTagView() const { return newTagView_; }
    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<kit::Label>& columnLabel() const { return columnLabel_; }
    const std::shared_ptr<kit::Label>& competencyLabel() const { return competencyLabel_; }
    const std::shared_ptr<LumoCourseCommentView>& priceView() const { return priceView_; }
    const std::shared_ptr<kit::Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<LumoCourseCommentView>& countView() const { return countView_; }

private:
    std::shared_ptr<kit::ImageView> thumbnailView_;
    std::shared_ptr<kit::ImageView> badgeView_;
    std::shared_ptr<kit::Label> badgeLabel_;
    std::shared_ptr<kit::ImageView> newTagView_;
    std::shared_ptr<kit::Label> titleLabel_;
    std::shared_ptr<kit::Label> columnLabel_;
    std::shared_ptr<kit::Label> competencyLabel_;
    std::shared_ptr<LumoCourseCommentView> priceView_;
    std::shared_ptr<kit::Label> timeLabel_;
    std::shared_ptr<LumoCourseCommentView> countView_;
};
