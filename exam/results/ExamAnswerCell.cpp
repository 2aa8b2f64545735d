/*
 * Builds a cell with fixed frames in its constructor: a header strip 65 high and an answer area
 * 230 high that starts where the header ends. It sets no text; the owner fills the label and the
 * answer area through the accessors.
 */
#include "exam/results/ExamAnswerCell.h"

#include "app/helpers/LumoBundleImage.h"

#include "platform/graphics/Font.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/Screen.h"

#include <cmath>
#include <utility>

ExamAnswerCell::ExamAnswerCell(std::string reuseIdentifier)
    : kit::TableViewCell(kit::TableViewCellStyle::Default, std::move(reuseIdentifier))
{
    // Read once, so the frames keep this width if the screen's width changes later.
    const double width = kit::Screen::main().size().width;
    questionView_ = std::make_shared<kit::View>(kit::Rect{0, 0, width, kHeaderHeight});
    questionView_->setBackgroundColor(graphics::Color::rgb(246, 246, 246));
    contentView()->addSubview(questionView_);

    // Leaves 15 at both sides: a 375 wide screen gives a label 345 wide.
    questionLabel_ = std::make_shared<kit::Label>(kit::Rect{15, 24, std::floor(width - 30), 21});
    questionLabel_->setFont(graphics::Font::system(17));
    questionLabel_->setTextColor(graphics::Color::rgb(255, 0, 0));
    questionView_->addSubview(questionLabel_);

    auto line = std::make_shared<kit::ImageView>(kit::Rect{15, kHeaderHeight + 1, width - 30, 1});
    line->setImage(LumoBundleImage::named(kLineImageName));
    contentView()->addSubview(line);

    answerView_ = std::make_shared<kit::View>(kit::Rect{0, kHeaderHeight, width, kAnswerHeight});
    answerView_->setBackgroundColor(graphics::Color::white());
    contentView()->addSubview(answerView_);
}
