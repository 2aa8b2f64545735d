#pragma once

// The row of a related course under a course's details and in the comment lists: the picture,
// the title on one line, the column tag and the short description, with a hairline at the
// bottom. Always `height()` high whatever the title; laid out once, when made, for the current
// screen width. clickMoreButton tells the weak delegate, for lists that lead to more courses.
#include "foundations/course/records/LumoCourseInfo.h"

#include "platform/kit/lists/TableViewCell.h"

#include <memory>

namespace kit {
class ImageView;
class Label;
} // namespace kit

class LumoRelateCourseCellDelegate {
public:
    virtual ~LumoRelateCourseCellDelegate() = default;
    virtual void clickLumoRelateCourseCellMoreButton(kit::View& /*sender*/) { }
};

class LumoRelateCourseCell : public kit::TableViewCell {
public:
    explicit LumoRelateCourseCell(const LumoCourseInfo& courseInfo);
    static std::shared_ptr<LumoRelateCourseCell> initWithRelateCourseInfo(const LumoCourseInfo& courseInfo);

    // The number of related courses meant to be shown under the details.
    static long maxShowsCellCount() { return 3; }
    static double height() { return 70; }
    // A row leading to more related courses.
    static double heightForMoreCell() { return 80; }

    std::shared_ptr<LumoRelateCourseCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<LumoRelateCourseCellDelegate>& delegate) { delegate_ = delegate; }
    void clickMoreButton(kit::View& sender);

    const std::shared_ptr<kit::ImageView>& iconView() const { return iconView_; }
    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<kit::Label>& columnLabel() const { return columnLabel_; }
    const std::shared_ptr<kit::Label>& descLabel() const { return descLabel_; }

private:
    std::weak_ptr<LumoRelateCourseCellDelegate> delegate_;
    std::shared_ptr<kit::ImageView> iconView_;
    std::shared_ptr<kit::Label> titleLabel_;
    std::shared_ptr<kit::Label> columnLabel_;
    std::shared_ptr<kit::Label> descLabel_;
};
