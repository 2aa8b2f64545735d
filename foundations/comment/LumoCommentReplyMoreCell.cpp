/*
 * Builds the whole row in its constructor: a bordered box, a button that fills it and a thin line
 * at the bottom, with taps passed on to the delegate.
 */
#include "foundations/comment/LumoCommentReplyMoreCell.h"

#include "foundations/comment/internal/CommentRowParts.h"

#include "ui/views/LumoLineView.h"

#include "app/helpers/LumoLocalizedString.h"

#include "platform/kit/Label.h"

#include <string>

LumoCommentReplyMoreCell::LumoCommentReplyMoreCell(long moreNumber, double width)
    : kit::TableViewCell(kit::TableViewCellStyle::Default, {})
{
    setFrame({0, 0, width, height()});
    contentView()->setFrame(bounds());
    setBackgroundColor(graphics::Color::white());
    layer().setBorderWidth(0.5);
    layer().setBorderColor(comment::kBorderColor);

    moreButton_ = std::make_shared<kit::Button>(bounds());
    moreButton_->setTitle(
        LumoLocalizedString::localizedFormat("展开更多回复 (%ld)", {std::to_string(moreNumber)}), kit::ControlStates::Normal);
    moreButton_->setTitleColor(kTitleColor, kit::ControlStates::Normal);
    moreButton_->titleLabel()->setFont(graphics::Font::system(12));
    // The delegate is looked up at the moment of the tap, so one set after construction is still
    // reached, and a tap does nothing when it is unset or gone.
    moreButton_->addAction(
        kit::ControlEvent::TouchUpInside,
        [this](kit::Control& button) {
            if (auto delegate = delegate_.lock())
                delegate->clickCommentReplyMoreCommentsButton(static_cast<kit::Button&>(button));
        },
        this);
    contentView()->addSubview(moreButton_);

    auto line = LumoLineView::initWithSize({width, 0.5}, graphics::Color::rgb(238, 238, 238));
    // The top edge is 35 - 0.5 = 34.5, which keeps the line inside the row.
    line->setFrame({0, height() - 0.5, width, 0.5});
    contentView()->addSubview(line);
}
