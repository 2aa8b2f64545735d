/*
 * Builds a paper's card in one pass down the constructor, where the rows are placed by the
 * measured height of the title. The paper's kind picks a time row, a practice row or neither, and
 * the card's final height is set before the arrow is centred on it. The row height is read from a
 * throwaway cell built the same way, so measuring and showing share one layout. The title's text
 * is cleared at the end, after its size has been used.
 */
#include "exam/lists/ExaminationCell.h"

#include "foundations/exam/records/Exam.h"

#include "app/helpers/LumoBundleImage.h"
#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "platform/graphics/Font.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/Screen.h"

namespace {

constexpr graphics::Color kExaminationCellBackground = graphics::Color::rgb(240, 240, 240);
constexpr graphics::Color kExaminationTitleColor = graphics::Color::rgb(64, 64, 64);
constexpr double kExaminationCardCornerRadius = 2;
constexpr double kExaminationCardStartHeight = 57;
constexpr double kExaminationIconGap = 5;
constexpr double kExaminationCountWidth = 85;
constexpr double kExaminationScoreWidth = 100;
constexpr double kExaminationScoreLeft = 112;
constexpr double kExaminationTimeWidth = 200;

std::shared_ptr<kit::Label> examinationRowLabel(kit::Rect frame)
{
    auto label = std::make_shared<kit::Label>(frame);
    label->setBackgroundColor(graphics::Color::clear());
    return label;
}

} // namespace

ExaminationCell::ExaminationCell(
    kit::TableViewCellStyle style, std::string reuseIdentifier, const std::shared_ptr<Exam>& exam)
    : kit::TableViewCell(style, std::move(reuseIdentifier))
{
    setBackgroundColor(kExaminationCellBackground);
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);

    const double cardWidth = kit::Screen::main().size().width - 2 * left;
    // The height is provisional; the real one is set once the title is measured.
    groundView = std::make_shared<kit::View>(kit::Rect{double(left), kCardTop, cardWidth, kExaminationCardStartHeight});
    groundView->setBackgroundColor(graphics::Color::white());
    groundView->layer().setCornerRadius(kExaminationCardCornerRadius);
    groundView->setClipsToBounds(true);
    contentView()->addSubview(groundView);

    const std::string title = exam ? exam->topic.str() : std::string();
    // On a screen 320 wide the card is 300 and the title gets at most 240, so it ends by x 250,
    // before the arrow at 260 and the badge at 268.
    topic = UILabelResize::initResizeLabelWithText(title, cardWidth - kTitleRightRoom, graphics::Font::system(17));
    UIViewFrame::setOrigin(*topic, {kTitleInset, kTitleInset});
    topic->setTextAlignment(graphics::TextAlignment::Left);
    topic->setTextColor(kExaminationTitleColor);
    groundView->addSubview(topic);
    const double titleHeight = UIViewFrame::height(*topic);

    // Without a paper the kind is 0, which adds neither row and leaves the labels of both null.
    const int kind = exam ? exam->examType.intValue() : 0;
    const double rowTop = titleHeight + 20;
    if (kind == 1 || kind == 3) {
        // The 15 high icon starts 3 below the top of the 21 high row, which centres it on the time
        // label.
        iconImage = std::make_shared<kit::ImageView>(kit::Rect{kTitleInset, titleHeight + 23, kIconSize, kIconSize});
        iconImage->setImage(LumoBundleImage::named("icon_time2_"));
        groundView->addSubview(iconImage);
        timeLabel = examinationRowLabel(
            {kTitleInset + kIconSize + kExaminationIconGap, rowTop, kExaminationTimeWidth, kRowHeight});
        groundView->addSubview(timeLabel);
    } else if (kind == 2) {
        numberLabel = examinationRowLabel({kTitleInset, rowTop, kExaminationCountWidth, kRowHeight});
        groundView->addSubview(numberLabel);
        topScoreLabel =
            examinationRowLabel({kTitleInset + kExaminationScoreLeft, rowTop, kExaminationScoreWidth, kRowHeight});
        groundView->addSubview(topScoreLabel);
    }

    flagImage = std::make_shared<kit::ImageView>(kit::Rect{cardWidth - kBadgeSize, 0, kBadgeSize, kBadgeSize});
    flagImage->setImage(LumoBundleImage::named("icon_Recommended_"));
    flagImage->setHidden(!(exam && exam->flag.intValue() == 1));
    groundView->addSubview(flagImage);

    // Every kind keeps the room of the second row, so cards of one title height line up.
    const double cardHeight = titleHeight + 10 + 10 + kRowHeight + 5;
    // A title 20 high gives 20 + 10 + 10 + 21 + 5 = 66 for the card and 76 for the cell.
    UIViewFrame::setHeight(*groundView, cardHeight);
    setFrame({0, 0, kit::Screen::main().size().width, cardHeight + 10});

    // Placed after the final height because it is centred on it: a card 66 high puts the 27 high
    // arrow at y 19.5.
    enterImageView = std::make_shared<kit::ImageView>(kit::Rect{
        cardWidth - kArrowRightInset - kArrowSize, (cardHeight - kArrowSize) / 2, kArrowSize, kArrowSize});
    enterImageView->setImage(LumoBundleImage::named("icon_Enter_"));
    groundView->addSubview(enterImageView);

    // The list's row step sets the title again.
    topic->setText("");
}

std::shared_ptr<ExaminationCell> ExaminationCell::initWithStyle(
    kit::TableViewCellStyle style, std::string reuseIdentifier, const std::shared_ptr<Exam>& exam)
{
    return std::make_shared<ExaminationCell>(style, std::move(reuseIdentifier), exam);
}

// Lays out a whole cell, so each call costs as much as making one; a null paper is measured with
// an empty title.
double ExaminationCell::cellHeightWithExam(const std::shared_ptr<Exam>& exam)
{
    ExaminationCell cell(kit::TableViewCellStyle::Default, {}, exam);
    return UIViewFrame::height(*cell.groundView) + 10;
}
