#include "foundations/course/search/LumoNewSearchCompetencyCell.h"

#include "app/common/LumoCommonMethod.h"
#include "app/config/LumoThemeConfig.h"
#include "app/helpers/LumoBundleImage.h"
#include "ui/views/UILabelResize.h"

#include "platform/graphics/Image.h"
#include "platform/kit/Screen.h"
#include "platform/net/ImageLoader.h"

#include <cmath>
#include <utility>

namespace {

constexpr double kNewSearchFontSize = 15;
constexpr double kNewSearchBarLeft = 8;
constexpr double kNewSearchBarWidth = 2;
constexpr double kNewSearchBarHeight = 14;
constexpr double kNewSearchArrowRight = 23;
constexpr double kNewSearchTitleGap = 8;
constexpr double kNewSearchTitleInset = 5;
constexpr double kNewSearchLineHeight = 0.3;
constexpr double kNewSearchLineInset = 8;
// Room on the screen that two title columns do not get.
constexpr double kNewSearchReservedWidth = 150;

} // namespace

double LumoNewSearchCompetencyCell::Calculation::checkRowHeightWithInfos(const LumoSearchCompetencyInfo::List& infos)
{
    const auto count = static_cast<long>(infos.size());
    if (count == 0)
        return 0;
    const long pairs = count / 2;
    double height = static_cast<double>(pairs) * 23 + 28 + static_cast<double>(pairs - 1) * 28;
    if (count % 2 == 1)
        height += kRowHeight;
    return std::trunc(height + kMargin);
}

LumoNewSearchCompetencyCell::LumoNewSearchCompetencyCell(
    kit::TableViewCellStyle style, std::string reuseIdentifier, std::optional<kit::IndexPath> indexPath)
    : kit::TableViewCell(style, std::move(reuseIdentifier))
    , indexPath_(indexPath)
{
}

void LumoNewSearchCompetencyCell::setupWithInfo(const std::shared_ptr<LumoSearchCompetencyInfo>&) {}

// --- Title row ---------------------------------------------------------------------------------

void LumoNewSearchCompetencyTitleCell::setupWithInfo(const std::shared_ptr<LumoSearchCompetencyInfo>& info)
{
    competencyInfo_ = info;
    const auto theme = graphics::Image::filled(LumoThemeConfig::currentThemeColor());
    themeBar_ = std::make_shared<kit::ImageView>();
    themeBar_->setImage(theme);
    themeBar_->setHighlightedImage(theme);
    contentView()->addSubview(themeBar_);

    arrowView_ = std::make_shared<kit::ImageView>();
    const auto arrow = LumoBundleImage::named("search_enter");
    arrowView_->setImage(arrow);
    arrowView_->setHighlightedImage(arrow);
    contentView()->addSubview(arrowView_);

    titleLabel_ = std::make_shared<kit::Label>();
    titleLabel_->setText(info ? info->competencyName.str() : std::string());
    titleLabel_->setFont(graphics::Font::system(kNewSearchFontSize));
    titleLabel_->setTextColor(graphics::Color::rgb(51, 51, 51));
    titleLabel_->setBackgroundColor(graphics::Color::clear());
    titleLabel_->setTextAlignment(graphics::TextAlignment::Left);
    contentView()->addSubview(titleLabel_);

    bottomLine_ = std::make_shared<kit::ImageView>();
    bottomLine_->setImage(graphics::Image::filled(graphics::Color::rgb(229, 229, 229)));
    bottomLine_->setHighlightedImage(graphics::Image::filled(graphics::Color::clear()));
    contentView()->addSubview(bottomLine_);
    setNeedsLayout();
}

void LumoNewSearchCompetencyTitleCell::layoutSubviews()
{
    LumoNewSearchCompetencyCell::layoutSubviews();
    if (!titleLabel_)
        return;
    const kit::Rect content = contentView()->bounds();
    const double midY = content.height() / 2;
    themeBar_->setFrame(kit::Rect(kNewSearchBarLeft, midY - kNewSearchBarHeight / 2, kNewSearchBarWidth,
        kNewSearchBarHeight));
    const kit::Size arrowSize = arrowView_->image().size();
    const double arrowX = content.width() - kNewSearchArrowRight - arrowSize.width;
    arrowView_->setFrame(kit::Rect(arrowX, midY - arrowSize.height / 2, arrowSize.width, arrowSize.height));
    const double titleX = kNewSearchBarLeft + kNewSearchBarWidth + kNewSearchTitleGap;
    titleLabel_->setFrame(kit::Rect(titleX, kNewSearchTitleInset, arrowX - kNewSearchArrowRight - titleX,
        content.height() - 2 * kNewSearchTitleInset));
    bottomLine_->setFrame(kit::Rect(kNewSearchLineInset, content.height() - kNewSearchLineHeight,
        content.width() - 2 * kNewSearchLineInset, kNewSearchLineHeight));
}

// --- Body row ----------------------------------------------------------------------------------

void LumoNewSearchCompetencyBodyCell::setupWithInfo(const std::shared_ptr<LumoSearchCompetencyInfo>& info)
{
    if (!info)
        return;
    const double screenWidth = kit::Screen::main().size().width;
    const graphics::Font font = graphics::Font::system(kNewSearchFontSize);
    const graphics::Color titleColor = graphics::Color::rgb(102, 102, 102);
    const auto placeholder = LumoBundleImage::named("image_placeholder");
    const auto self = std::static_pointer_cast<LumoNewSearchCompetencyBodyCell>(shared_from_this());
    long index = 0;
    for (const auto& child : info->subCompetencyInfos) {
        const std::string name = child ? child->competencyName.str() : std::string();
        const auto measured = UILabelResize::initResizeLabelWithText(
            name, (screenWidth - kNewSearchReservedWidth) / 2, font, false);
        const double width = measured->frame().width();
        auto button = LumoSearchCompetencyInfoButton::buttonWithType(
            kit::Button::Type::Custom, kit::Size{width + kButtonExtraWidth, kButtonHeight}, child);
        button->setTag(static_cast<int>(index));
        button->titleLabel()->setFont(font);
        for (const kit::ControlState state : {kit::ControlStates::Normal, kit::ControlStates::Highlighted}) {
            button->setTitleColor(titleColor, state);
            button->setTitle(name, state);
        }
        button->setTitleWidth(width);
        button->setBackgroundImage(graphics::Image::filled(graphics::Color::rgb(243, 243, 243)),
            kit::ControlStates::Highlighted);
        button->setBackgroundColor(graphics::Color::clear());
        button->setImage(placeholder, kit::ControlStates::Normal);
        button->setImage(placeholder, kit::ControlStates::Highlighted);
        if (child && !child->smallIcon.empty()) {
            std::weak_ptr<LumoSearchCompetencyInfoButton> weakButton = button;
            net::ImageLoader::shared().loadInto(LumoCommonMethod::sourceUrlWithString(foundation::Value(child->smallIcon.str())),
                placeholder,
                [weakButton](const graphics::Image& image) {
                    if (auto target = weakButton.lock()) {
                        target->setImage(image, kit::ControlStates::Normal);
                        target->setImage(image, kit::ControlStates::Highlighted);
                    }
                },
                net::ImageLoader::Options{});
        }
        const long row = index / 2;
        const double x = index % 2 == 0 ? kColumnX : screenWidth / 2 + kColumnX;
        button->setFrame(kit::Rect({x, kFirstRowY + static_cast<double>(row) * Calculation::kRowHeight},
            button->frame().size));
        std::weak_ptr<LumoNewSearchCompetencyBodyCell> weakCell = self;
        button->addAction(kit::ControlEvent::TouchUpInside, [weakCell](kit::Control& control) {
            auto cell = weakCell.lock();
            auto* tapped = dynamic_cast<LumoSearchCompetencyInfoButton*>(&control);
            if (cell && tapped)
                cell->clickButtonDelegateWithBtn(*tapped);
        });
        contentView()->addSubview(button);
        ++index;
    }
}

std::vector<std::shared_ptr<LumoSearchCompetencyInfoButton>> LumoNewSearchCompetencyBodyCell::childButtons() const
{
    std::vector<std::shared_ptr<LumoSearchCompetencyInfoButton>> buttons;
    for (const auto& view : contentView()->subviews())
        if (auto button = std::dynamic_pointer_cast<LumoSearchCompetencyInfoButton>(view))
            buttons.push_back(std::move(button));
    return buttons;
}

void LumoNewSearchCompetencyBodyCell::clickButtonDelegateWithBtn(LumoSearchCompetencyInfoButton& button)
{
    const auto target = delegate();
    if (!target)
        return;
    const long index = button.tag();
    if (target->answersCompetencyInfoIndex())
        target->delegateWithCompetencyInfo(button.comptencyInfo(), index);
    else if (target->answersIndexPathIndex())
        target->delegateWithIndexPath(indexPath().value_or(kit::IndexPath{}), index);
    else if (target->answersCompetencyInfoIndexObject())
        target->delegateWithCompetencyInfo(button.comptencyInfo(), index, *this);
}
