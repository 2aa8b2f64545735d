#pragma once

// The row of the plain course lists: title (grey once the user has read the course), thumbnail,
// a description cut to about two and a half lines, the comment count, the column tag, the first
// competency and the price in the organisation's coins. A picking list's row carries a select
// button in place of the relative time. Every part is laid out once, for the screen width, when
// the row is made; only the select button and the title colour change later.
#include "foundations/course/records/LumoCourseInfo.h"

#include "platform/kit/lists/TableViewCell.h"

#include <memory>
#include <string>

namespace kit {
class Button;
class ImageView;
class Label;
} // namespace kit
class LumoCourseCommentView;

class LumoCourseCellDelegate {
public:
    virtual ~LumoCourseCellDelegate() = default;
    virtual void courseCellWithInfo(const std::shared_ptr<LumoCourseInfo>& info) = 0;
};

class LumoCourseCell : public kit::TableViewCell {
public:
    static constexpr double kHeight = 150;
    static constexpr double kTextLeft = 139.5; // thumbnail right + 10
    static constexpr double kDescriptionFontSize = 13;
    static constexpr double kDescriptionLineSpacing = 4.5;
    static double height() { return kHeight; }

    // Type 0 plain rows (relative time), type 1 picking rows (select button).
    LumoCourseCell(std::shared_ptr<LumoCourseInfo> info, unsigned long courseCellType, bool isCanSetReaded = true);
    static std::shared_ptr<LumoCourseCell> initWithCourseInfo(
        std::shared_ptr<LumoCourseInfo> info, unsigned long courseCellType, bool isCanSetReaded = true);

    // The description as the row shows it for a text column of the width: cut after about two
    // and a half lines (a short first line counts as a whole one), with "..." when cut.
    static std::string shortenedDescription(const std::string& desc, double width, double pointSize);

    const std::shared_ptr<LumoCourseInfo>& info() const { return info_; }
    // Stores the course and sets the select button's state to its mark.
    void setInfo(std::shared_ptr<LumoCourseInfo> info);
    void setReadedTitleColor();
    void selectButtonAction();

    std::weak_ptr<LumoCourseCellDelegate> delegate;

    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<kit::Button>& selectedButton() const { return selectedButton_; }
    const std::shared_ptr<kit::Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<kit::Label>& descriptionLabel() const { return descriptionLabel_; }
    const std::shared_ptr<kit::ImageView>& thumbnailView() const { return thumbnailView_; }
    const std::shared_ptr<LumoCourseCommentView>& commentView() const { return commentView_; }
    const std::shared_ptr<kit::Label>& columnLabel() const { return columnLabel_; }
    const std::shared_ptr<kit::Label>& competencyLabel() const { return competencyLabel_; }
    // Null for a free course.
    const std::shared_ptr<LumoCourseCommentView>& priceView() const { return priceView_; }

private:
    void setupCourseInfo(unsigned long courseCellType);

    std::shared_ptr<LumoCourseInfo> info_;
    std::shared_ptr<kit::Label> titleLabel_;
    std::shared_ptr<kit::Button> selectedButton_;
    std::shared_ptr<kit::Label> timeLabel_;
    std::shared_ptr<kit::Label> descriptionLabel_;
    std::shared_ptr<kit::ImageView> thumbnailView_;
    std::shared_ptr<LumoCourseCommentView> commentView_;
    std::shared_ptr<kit::Label> columnLabel_;
    std::shared_ptr<kit::Label> competencyLabel_;
    std::shared_ptr<LumoCourseCommentView> priceView_;
};
