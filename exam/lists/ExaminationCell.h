#pragma once

// The card of a paper in the practice and survey lists: the title, then by the paper's kind its
// time range (exams and surveys) or the user's practice count and best score (practice), with a
// recommended badge and an arrow. The cell lays itself out for one paper when made; the title's
// text is left empty for the list to set.
#include "platform/kit/lists/TableViewCell.h"

#include <memory>
#include <string>

class Exam;

namespace kit {
class ImageView;
class Label;
class View;
} // namespace kit

class ExaminationCell : public kit::TableViewCell {
public:
    static constexpr double kCardTop = 11;
    static constexpr double kTitleInset = 10;
    // The title stays this much clear of the card's right edge (badge and arrow).
    static constexpr double kTitleRightRoom = 60;
    static constexpr double kRowHeight = 21;
    static constexpr double kIconSize = 15;
    static constexpr double kBadgeSize = 32;
    static constexpr double kArrowSize = 27;
    static constexpr double kArrowRightInset = 13;

    ExaminationCell(kit::TableViewCellStyle style, std::string reuseIdentifier, const std::shared_ptr<Exam>& exam);

    static std::shared_ptr<ExaminationCell> initWithStyle(
        kit::TableViewCellStyle style, std::string reuseIdentifier, const std::shared_ptr<Exam>& exam);
    // The row height of the paper's card: the card's height plus 10.
    static double cellHeightWithExam(const std::shared_ptr<Exam>& exam);

    // Horizontal inset of the card.
    int left = 10;
    std::shared_ptr<kit::View> groundView;
    std::shared_ptr<kit::Label> topic;
    // The time row (kinds 1 and 3 only).
    std::shared_ptr<kit::ImageView> iconImage;
    std::shared_ptr<kit::Label> timeLabel;
    // The practice row (kind 2 only).
    std::shared_ptr<kit::Label> numberLabel;
    std::shared_ptr<kit::Label> topScoreLabel;
    // Shown only for recommended papers.
    std::shared_ptr<kit::ImageView> flagImage;
    std::shared_ptr<kit::ImageView> enterImageView;
};
