#pragma once

// The row of one studied course in the personal centre: the thumbnail, the title, the column
// tag and the first competency's name, with a hairline at the bottom. Laid out once, when made,
// for the current screen width; every row is `height()` high.
#include "foundations/course/records/LumoLearnedCourseInfo.h"

#include "platform/kit/lists/TableViewCell.h"

#include <memory>

namespace kit {
class ImageView;
class Label;
} // namespace kit

class LumoLearnedCourseCell : public kit::TableViewCell {
public:
    explicit LumoLearnedCourseCell(const LumoLearnedCourseInfo& learnedCourseInfo);
    static std::shared_ptr<LumoLearnedCourseCell> initWithLearnedCourseInfo(const LumoLearnedCourseInfo& info);

    static double height() { return 76; }

    const std::shared_ptr<kit::ImageView>& courseImageView() const { return courseImageView_; }
    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<kit::Label>& columnLabel() const { return columnLabel_; }
    const std::shared_ptr<kit::Label>& subtitled() const { return subtitled_; }

private:
    std::shared_ptr<kit::ImageView> courseImageView_;
    std::shared_ptr<kit::Label> titleLabel_;
    std::shared_ptr<kit::Label> columnLabel_;
    std::shared_ptr<kit::Label> subtitled_;
};
