/*
 * Lays out a discussion header once, in its constructor: a running y places the title, then the
 * description, then an unfold button if the text is cut, and ends as the cell's height. The
 * factory connects that button to clickExpandButton, which passes the new state to the delegate.
 * The cell itself is not laid out again, so unfolding takes a new cell.
 */
#include "adventure/summary/LumoAdvantureDiscussCell.h"

#include "app/helpers/LumoBundleImage.h"
#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "platform/graphics/Font.h"
#include "platform/kit/Screen.h"

LumoAdvantureDiscussCell::LumoAdvantureDiscussCell(const LumoAdvantureSummaryInfo* summaryInfo, bool expand)
    : isExpand(expand)
{
    const double width = kit::Screen::main().size().width;
    const double textWidth = width - 2 * kInset;
    const std::string& title = summaryInfo ? summaryInfo->title.str() : std::string();
    const std::string& intro = summaryInfo ? summaryInfo->stageIntro.str() : std::string();
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    setFrame({0, 0, width, 0});

    titleLabel_ = UILabelResize::initResizeLabelWithText(title, textWidth, graphics::Font::system(kTitleFontSize));
    titleLabel_->setTextColor(kTextColor);
    UIViewFrame::setOrigin(*titleLabel_, {kInset, kTop});
    contentView()->addSubview(titleLabel_);
    // An empty title leaves no gap, so the description starts at 15; a title 26 high puts it at 26
    // + 24 + 15 = 65.
    double y = title.empty() ? kTop : UIViewFrame::height(*titleLabel_) + kTitleGap + kTop;

    const graphics::Font textFont = graphics::Font::system(kTextFontSize);
    descriptionLabel_ = UILabelResize::initResizeLabelWithText(intro, textWidth + 2, textFont);
    descriptionLabel_->setTextColor(kTextColor);
    UIViewFrame::setOrigin(*descriptionLabel_, {kInset, y});
    contentView()->addSubview(descriptionLabel_);

    const double foldedHeight = UIViewFrame::height(*UILabelResize::initResizeLabelWithLines(kFoldedLines, textWidth, textFont));
    // Exactly five lines still show whole, since only a greater height is cut. With y at 65 and a
    // folded height of 100, the button sits at 175 and the cell ends at 217.
    if (!isExpand && UIViewFrame::height(*descriptionLabel_) > foldedHeight) {
        UIViewFrame::setHeight(*descriptionLabel_, foldedHeight);
        y += foldedHeight + kButtonGap;
        expandButton_ = UIViewFrame::initWithSize<kit::Button>(kExpandButtonSize);
        expandButton_->setImage(LumoBundleImage::named(kExpandImageName), kit::ControlStates::Normal);
        UIViewFrame::setPosition(*expandButton_, {width - kInset, y}, {1, 0});
        contentView()->addSubview(expandButton_);
        y += kExpandButtonSize.height + kButtonGap;
    } else {
        y += UIViewFrame::height(*descriptionLabel_) + kTop;
    }
    setFrame({0, 0, width, y});
}

std::shared_ptr<LumoAdvantureDiscussCell> LumoAdvantureDiscussCell::initWithSummaryInfo(
    const std::shared_ptr<LumoAdvantureSummaryInfo>& summaryInfo, bool isExpand)
{
    auto cell = std::make_shared<LumoAdvantureDiscussCell>(summaryInfo.get(), isExpand);
    if (const auto& button = cell->expandButton_) {
        // The cell is held while its delegate replaces it.
        std::weak_ptr<LumoAdvantureDiscussCell> weak = cell;
        // The cell owns the button, so a strong capture would form a cycle and keep both alive.
        button->addAction(kit::ControlEvent::TouchUpInside, [weak](kit::Control& control) {
            if (auto held = weak.lock())
                held->clickExpandButton(static_cast<kit::Button&>(control));
        });
    }
    return cell;
}

void LumoAdvantureDiscussCell::clickExpandButton(kit::Button& button)
{
    // The button exists only on a cell built folded, so its first press reports true.
    isExpand = !isExpand;
    if (auto listener = delegate.lock())
        listener->clickLumoAdvantureDiscussCellExpandButton(&button, isExpand);
}
