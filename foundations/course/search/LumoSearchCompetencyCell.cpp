/*
 * Builds the whole cell in the constructor from one competency, working out the height while the
 * buttons are placed. Nothing is laid out again later, so a changed competency or screen width
 * needs a new cell. Title and child buttons all end in clickButton, which passes the tapped button
 * on with the competency, and the receiver tells them apart by tag. LumoSearchViewController also
 * builds such a cell just to read cellHeight.
 */
#include "foundations/course/search/LumoSearchCompetencyCell.h"

#include "app/helpers/LumoBundleImage.h"

#include "platform/graphics/Image.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/Screen.h"
#include "ui/views/UILabelResize.h"

#include <utility>

namespace {

constexpr double kCompetencyCellNameX = 8;
constexpr double kCompetencyCellArrowSize = 11;
constexpr double kCompetencyCellArrowGap = 10;
constexpr long kCompetencyCellColumns = 3;

} // namespace

LumoSearchCompetencyCell::LumoSearchCompetencyCell(std::shared_ptr<LumoSearchCompetencyInfo> info)
    : kit::TableViewCell(kit::TableViewCellStyle::Default, {})
    , competencyInfo_(std::move(info))
{
    const double width = kit::Screen::main().size().width;
    // Starts at the height without children, 47 = 15 + 32 (title offset plus title height); the
    // end of the constructor sets the final one.
    setFrame(kit::Rect(0, 0, width, kHeightWithoutChildren));
    setBackgroundColor(graphics::Color::white());
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);

    titleButton_ = std::make_shared<kit::Button>(kit::Rect(0, kTitleY, width, kTitleHeight));
    titleButton_->setTag(kTitleTag);
    const graphics::Font nameFont = graphics::Font::system(14);
    const std::string name = competencyInfo_ ? competencyInfo_->competencyName.str() : std::string();
    // The label is made first because its resulting width places the arrow: a name 60 wide puts
    // the arrow at 8 + 60 + 10 = 78.
    const auto nameLabel = UILabelResize::initResizeLabelWithText(name, width, nameFont, false);
    nameLabel->setTextColor(graphics::Color::rgb(86, 86, 86));
    const double nameWidth = nameLabel->frame().width();
    nameLabel->setFrame(kit::Rect(kCompetencyCellNameX, 0, nameWidth, kTitleHeight));
    titleButton_->addSubview(nameLabel);
    auto arrow = std::make_shared<kit::ImageView>(kit::Rect(kCompetencyCellNameX + nameWidth + kCompetencyCellArrowGap,
        (kTitleHeight - kCompetencyCellArrowSize) / 2, kCompetencyCellArrowSize, kCompetencyCellArrowSize));
    arrow->setImage(LumoBundleImage::named("search_arrow"));
    titleButton_->addSubview(arrow);
    titleButton_->addAction(kit::ControlEvent::TouchUpInside, [this](kit::Control& sender) { clickButton(sender); },
        this);
    contentView()->addSubview(titleButton_);

    // The 32 covers two side margins and two gaps of 8 each. On a width of 320 a button is 96
    // wide, the columns start at 8, 112 and 216, and the last one ends at 312.
    const double childWidth = (width - 32) / 3;
    const auto background = graphics::Image::filled(graphics::Color::rgb(241, 241, 241));
    long index = 0;
    // -1 means no child has been placed; a real row starts at 55 or more.
    double lastRowY = -1;
    if (competencyInfo_) {
        for (const auto& child : competencyInfo_->subCompetencyInfos) {
            // Index 4, the fifth child, gives column 1 and row 1, so its y is 55 + 44 = 99.
            const long column = index % kCompetencyCellColumns;
            const long row = index / kCompetencyCellColumns;
            const double x = kCompetencyCellNameX + static_cast<double>(column) * (childWidth + kChildGap);
            const double y = kChildrenY + static_cast<double>(row) * kChildRowStep;
            auto button = std::make_shared<kit::Button>(kit::Rect(x, y, childWidth, kChildHeight));
            // The tag is the child's place in subCompetencyInfos. A null child still gets a
            // button, with an empty title, so later tags stay in step with the list.
            button->setTag(static_cast<int>(index));
            button->setBackgroundImage(background);
            button->titleLabel()->setFont(graphics::Font::system(15));
            button->setTitleColor(graphics::Color::rgb(102, 102, 102));
            button->setTitle(child ? child->competencyName.str() : std::string());
            button->addAction(kit::ControlEvent::TouchUpInside, [this](kit::Control& sender) { clickButton(sender); },
                this);
            contentView()->addSubview(button);
            childButtons_.push_back(std::move(button));
            lastRowY = y;
            ++index;
        }
    }
    // Five children end at 99 + 36 = 135; without children the initial 47 stays.
    if (lastRowY >= 0)
        cellHeight_ = lastRowY + kChildHeight;
    setFrame(kit::Rect(0, 0, width, cellHeight_));
}

std::shared_ptr<LumoSearchCompetencyCell> LumoSearchCompetencyCell::initWithCompetencyInfo(
    const std::shared_ptr<LumoSearchCompetencyInfo>& info)
{
    return std::make_shared<LumoSearchCompetencyCell>(info);
}

void LumoSearchCompetencyCell::clickButton(kit::Control& sender)
{
    auto* button = dynamic_cast<kit::Button*>(&sender);
    // The locked pointer keeps the delegate alive during the call; a tap after it is gone does
    // nothing.
    if (auto target = delegate(); target && button)
        target->didClickSearchCompetencyCellButton(*button, competencyInfo_);
}
