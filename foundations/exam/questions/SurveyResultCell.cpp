/*
 * Lays out a question's result card with a running top position: each part is placed at the
 * current top and then moves it down, and the final value gives the card and cell heights. Both
 * factories go through buildCard, which calls addOptionRow once per option and passes the returned
 * top on to the next row. The second factory then strips the finished card instead of laying it
 * out differently. Pictures and audio use an address only if ExamMediaAddress yields one for it.
 */
#include "foundations/exam/questions/ExamMediaAddress.h"
#include "foundations/exam/questions/SurveyResultCell.h"

#include "foundations/exam/questions/LumoExamQuestionBlankView.h"
#include "foundations/exam/records/ExamQuestionInfo.h"
#include "foundations/exam/records/ExamQuestionOptionInfo.h"

#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoLocalizedString.h"
#include "media/players/LumoCourseControlView.h"
#include "ui/controls/LumoOptionLetters.h"
#include "ui/views/LumoKitStyle.h"
#include "ui/views/LumoProgressView.h"
#include "ui/views/UIImageViewClickAction.h"
#include "ui/views/UIImageViewUrlString.h"
#include "ui/views/UILabelResize.h"

#include "platform/graphics/Font.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/Screen.h"
#include "platform/kit/text/TextView.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr double kSurveyCardGrey = 238;

graphics::Color surveyCellGrey(double level) { return graphics::Color::rgb(level, level, level); }

// The card's running position is held in whole points.
double surveyWhole(double value) { return std::trunc(value); }

std::shared_ptr<kit::Label> surveyCountLabel(const kit::Rect& frame, const std::string& text)
{
    auto label = std::make_shared<kit::Label>(frame);
    label->setFont(graphics::Font::system(12));
    label->setTextColor(surveyCellGrey(128));
    label->setTextAlignment(kit::TextAlignment::Right);
    label->setText(text);
    return label;
}

// When webAddress yields nothing, the loader is not called and the placeholder is the picture;
// otherwise the placeholder is handed to the loader along with the address.
void surveyShowPicture(kit::ImageView& imageView, const foundation::Text& address)
{
    const auto placeholder = LumoBundleImage::named(UIImageViewUrlString::kPlaceholderImageName);
    if (const auto safe = ExamMediaAddress::webAddress(address))
        UIImageViewUrlString::setImageWithUrlString(imageView, foundation::Text(*safe), placeholder);
    else
        imageView.setImage(placeholder);
}

} // namespace

// Sets only the cell's own look. The card views stay null and cellHeight() stays 0 until buildCard
// runs, so cells should come from one of the factories.
SurveyResultCell::SurveyResultCell()
{
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    setBackgroundColor(surveyCellGrey(kSurveyCardGrey));
}

std::shared_ptr<SurveyResultCell> SurveyResultCell::initWithExamQuestionInfo(
    const std::shared_ptr<ExamQuestionInfo>& question)
{
    auto cell = std::make_shared<SurveyResultCell>();
    // A null question is built as a default record, so a cell is returned in that case too.
    cell->buildCard(question ? *question : ExamQuestionInfo());
    return cell;
}

std::shared_ptr<SurveyResultCell> SurveyResultCell::initWithCellTypeExamQuestionInfo(
    const std::shared_ptr<ExamQuestionInfo>& question)
{
    auto cell = initWithExamQuestionInfo(question);
    // Removal happens after the layout, so the parts below keep the positions they were given with
    // the text present. The pointer is reset as well, which is what makes label() return null.
    if (cell->label_) {
        cell->label_->removeFromSuperview();
        cell->label_.reset();
    }
    cell->setBackgroundColor(graphics::Color::clear());
    cell->contentView()->setBackgroundColor(graphics::Color::clear());
    cell->bgView_->setBackgroundColor(graphics::Color::clear());
    kit::Rect frame = cell->bgView_->frame();
    // Only the card moves, from 10 to 0. cellHeight_ is not recomputed, so the row keeps its
    // height and the 10 points now lie below the card.
    frame.origin.y = 0;
    cell->bgView_->setFrame(frame);
    return cell;
}

void SurveyResultCell::buildCard(const ExamQuestionInfo& question)
{
    const double screenWidth = kit::Screen::main().size().width;
    // Two widths are in use: the card takes the whole-point width, while the audio bar, the
    // written field and the share bars are sized from the unrounded screen width. On a whole-point
    // screen they are the same.
    const double cardWidth = surveyWhole(screenWidth);

    // The height is provisional; the frame is set again at the end, when the last row's position
    // is known.
    bgView_ = std::make_shared<kit::View>(kit::Rect{0, 10, cardWidth, 0});
    bgView_->setBackgroundColor(graphics::Color::white());
    bgView_->setClipsToBounds(true);
    contentView()->addSubview(bgView_);

    label_ = UILabelResize::initResizeLabelWithText(question.content.str(), cardWidth - 16, graphics::Font::system(17));
    label_->setTextColor(graphics::Color::black());
    label_->setTextAlignment(kit::TextAlignment::Left);
    label_->setFrame({{13, 10}, label_->frame().size});
    bgView_->addSubview(label_);
    // Adds 10 points above and 10 below the text, then cuts the fraction: a label 41.2 high puts
    // the next part at 61.
    double top = surveyWhole(label_->frame().height() + 20);

    if (question.examType == ExamQuestionInfo::kPictureMaterial) {
        pictureView_ = std::make_shared<kit::ImageView>(kit::Rect{20, top, cardWidth - 40, kPictureHeight});
        surveyShowPicture(*pictureView_, question.url);
        bgView_->addSubview(pictureView_);
        // From a top of 61 the picture ends at 196 and the next position is 206. The 10 points
        // added after this branch are given to every question, with or without material.
        top = surveyWhole(top + kPictureHeight + 10);
    } else if (question.examType == ExamQuestionInfo::kAudioMaterial) {
        const double barWidth = screenWidth - 20;
        controlView = LumoCourseControlView::initWithSize({barWidth, kAudioHeight});
        controlView->setFrame({(cardWidth - barWidth) / 2, top, barWidth, kAudioHeight});
        controlView->setBackgroundColor(graphics::Color::white());
        // The bar is for display only: its controls are disabled. The duration comes from the
        // question, so it is set even when there is no usable address and the media URL is left
        // unset.
        controlView->setIsControlEnable(false);
        controlView->setVideoDuration(question.audioTime.doubleValue());
        if (const auto address = ExamMediaAddress::webAddress(question.url))
            controlView->setMediaURLString(*address);
        bgView_->addSubview(controlView);
        top = surveyWhole(top + kAudioHeight + 10);
    }
    top = surveyWhole(top + 10);

    if (question.type == ExamQuestionInfo::kWritten) {
        const double fieldWidth = screenWidth - 20;
        writtenView_ = std::make_shared<kit::TextView>(kit::Rect{(cardWidth - fieldWidth) / 2, top, fieldWidth, kWrittenHeight});
        // Read-only, because it shows the stored answer rather than asking for one.
        writtenView_->setEditable(false);
        writtenView_->setFont(graphics::Font::system(15));
        writtenView_->setText(question.result.str());
        writtenView_->layer().setBorderWidth(0.5);
        writtenView_->layer().setBorderColor(surveyCellGrey(204));
        writtenView_->layer().setCornerRadius(5);
        bgView_->addSubview(writtenView_);
        top = surveyWhole(top + kWrittenHeight);
    }

    for (std::size_t i = 0; i < question.examQuestionOptionInfos.size(); ++i)
        top = addOptionRow(question, i, top, cardWidth);

    // With a final top of 300 the card is 310 high and the cell 320, the extra 10 being the strip
    // above the card.
    const double cardHeight = top + 10;
    bgView_->setFrame({0, 10, cardWidth, cardHeight});
    cellHeight_ = cardHeight + 10;
    setFrame({0, 0, cardWidth, cellHeight_});
}

// Builds one row at the given top, stores its parts in optionRows_ and returns the top for the
// next row. The caller must go through the options in order, since both the positions and the
// order of optionRows_ depend on it.
double SurveyResultCell::addOptionRow(const ExamQuestionInfo& question, std::size_t index, double top, double cardWidth)
{
    const double screenWidth = kit::Screen::main().size().width;
    // Stands in for a null entry, which therefore still gets a row and its letter. It is static so
    // that the reference below can bind to it without making a copy per row.
    static const ExamQuestionOptionInfo kNoOption;
    const auto& entry = question.examQuestionOptionInfos[index];
    const ExamQuestionOptionInfo& option = entry ? *entry : kNoOption;

    OptionRow row;
    row.view = std::make_shared<kit::View>(kit::Rect{8, top, cardWidth - 16, 0});
    row.view->setBackgroundColor(graphics::Color::clear());

    const graphics::Font optionFont = graphics::Font::system(13);
    row.letterLabel = UILabelResize::initResizeLabelWithText(
        LumoOptionLetters::letterAtIndex(static_cast<long>(index)), 60, optionFont, false);
    row.letterLabel->setFrame({{5, 5}, row.letterLabel->frame().size});
    row.view->addSubview(row.letterLabel);
    // The letter starts at 5 and the content follows 5 points after it: a letter 9 wide puts the
    // content at 19.
    const double x1 = row.letterLabel->frame().width() + 10;
    // The user's own choice reads in the theme colour, so a voter finds the option voted for.
    const bool chosen = option.isSelected;
    if (chosen)
        row.letterLabel->setTextColor(LumoKitStyle::themeColor());

    // The top of the line with the bar and the counts. Text 32 high moves it to 42 and a picture
    // moves it to 70; an option of another type has no content view and keeps 5.
    double f = 5;
    if (option.type == 0 || option.type == 1) {
        row.contentLabel = UILabelResize::initResizeLabelWithText(" " + option.content.str(), screenWidth - 79, optionFont);
        row.contentLabel->setTextColor(chosen ? LumoKitStyle::themeColor() : surveyCellGrey(51));
        row.contentLabel->setTextAlignment(kit::TextAlignment::Left);
        row.contentLabel->setFrame({{x1, 5}, row.contentLabel->frame().size});
        row.view->addSubview(row.contentLabel);
        f = row.contentLabel->frame().height() + 10;
    } else if (option.type == 2) {
        row.pictureView = std::make_shared<kit::ImageView>(kit::Rect{x1, 5, kOptionPictureSide, kOptionPictureSide});
        surveyShowPicture(*row.pictureView, option.remark);
        UIImageViewClickAction::clickToShow(*row.pictureView);
        row.view->addSubview(row.pictureView);
        f = kOptionPictureSide + 10;
    }

    // On a screen 375 wide the bar runs from 5 to 250, the votes from 255 to 300 and the
    // percentage from 300 to 345, inside a row 359 wide. The bar is 5 high and starts 5 below f,
    // which centres it on the labels, 15 high.
    const double barWidth = screenWidth - 130;
    row.progressView = std::make_shared<LumoProgressView>(kit::Rect{5, f + 5, barWidth, 5});
    row.progressView->setTrackImage(LumoBundleImage::named(kTrackImageName));
    row.progressView->setProgressImage(LumoBundleImage::named(kFilledImageName));
    row.progressView->setProgress(option.absPercent);
    row.progressView->layer().setCornerRadius(3);
    row.progressView->setClipsToBounds(true);
    row.view->addSubview(row.progressView);

    row.votesLabel = surveyCountLabel({barWidth + 10, f, 45, 15},
        LumoLocalizedString::localizedFormat("%@票", {option.answerCount.stringValue()}));
    row.view->addSubview(row.votesLabel);
    char percent[64];
    // absPercent is a fraction here: 0.256 fills about a quarter of the bar and reads "25.6%".
    std::snprintf(percent, sizeof percent, "%2.1f%%", option.absPercent * 100);
    row.percentLabel = surveyCountLabel({barWidth + 55, f, 45, 15}, percent);
    row.view->addSubview(row.percentLabel);

    // Covers the 15 points of the count labels and 5 below them. With f at 42 the row is 62 high,
    // so a row at 216 puts the next one at 216 + 62 + 5 = 283.
    const double rowHeight = f + 20;
    row.view->setFrame({8, top, cardWidth - 16, rowHeight});
    bgView_->addSubview(row.view);
    // The row is moved from, so it must not be used after this; the height needed for the return
    // value is already in a local.
    optionRows_.push_back(std::move(row));
    return surveyWhole(top + rowHeight + 5);
}
