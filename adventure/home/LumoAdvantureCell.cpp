/*
 * Builds one row of the level grid with explicitly computed frames. The row's index path selects a
 * slice of the level list; each level in it gets a drawn button and a tap button laid over it, and
 * the row height follows from what was placed. A tap runs through clickAdvantureButton, which
 * combines the stored section with the button's tag and reports to the delegate. The delegate is
 * not set during construction, so the owner has to assign it before taps have an effect.
 */
#include "adventure/home/LumoAdvantureCell.h"

#include "adventure/records/LumoAdvantureStageInfo.h"

#include "app/config/LumoConfig.h"
#include "app/local/LumoLocalConfig.h"
#include "app/local/LumoLocalSettingConfig.h"
#include "app/helpers/LumoBundleImage.h"
#include "ui/views/UIImageViewUrlString.h"
#include "ui/views/UIViewFrame.h"

#include "platform/graphics/Font.h"
#include "platform/kit/Screen.h"

#include <algorithm>

namespace {

// The shares are fractions of the disc width and so grow with the screen, while the name's gap,
// height and font size stay fixed. On a 320 wide screen the disc is 54, the picture 32.4 and the
// tap button 81 wide.
constexpr double kAdvantureCellPictureShare = 0.6;
constexpr double kAdvantureCellStarsShare = 0.65;
constexpr double kAdvantureCellStarsAspect = 0.355;
constexpr double kAdvantureCellNameGap = 12;
constexpr double kAdvantureCellNameHeight = 13;
constexpr double kAdvantureCellTapShare = 1.5;
constexpr graphics::Color kAdvantureCellNameColor = graphics::Color::rgb(102, 102, 102);

double advantureCellScale()
{
    return kit::Screen::main().size().width / 320;
}

bool advantureCellIsKestrum()
{
    // Either link of the configuration may be null; a missing one counts as not Kestrum, which
    // leads to kPassedColor.
    const auto local = LumoConfig::sharedConfig().localConfig();
    return local && local->localSettingConfig && local->localSettingConfig->isKestrum;
}

} // namespace

std::string LumoAdvantureCell::starImageNameByStarCount(long long count)
{
    switch (count) {
    case 0:
        return "pt_round";
    case 1:
        return "pt_round1";
    case 2:
        return "pt_round2";
    case 3:
        return "pt_round3";
    default:
        return "";
    }
}

std::shared_ptr<kit::View> LumoAdvantureCell::stageButtonWithAdvantureStageInfo(const LumoAdvantureStageInfo& info)
{
    const double w = kButtonWidth * advantureCellScale();
    // As wide as the disc; the name below it reaches out to both sides.
    auto button = UIViewFrame::initWithSize({w, w});

    auto disc = UIViewFrame::initWithSize({w, w});
    disc->setBackgroundColor(
        info.isPassed ? (advantureCellIsKestrum() ? kKestrumPassedColor : kPassedColor) : kOpenColor);
    // A radius of half the width makes the square a circle, and clipping holds the picture inside
    // it.
    disc->layer().setCornerRadius(w / 2);
    disc->setClipsToBounds(true);
    button->addSubview(disc);

    auto picture = UIViewFrame::initWithSize<kit::ImageView>({kAdvantureCellPictureShare * w, kAdvantureCellPictureShare * w});
    UIViewFrame::setPosition(*picture, {w / 2, w / 2}, {0.5, 0.5});
    UIImageViewUrlString::setImageWithUrlString(*picture, info.imageUrl.str());
    disc->addSubview(picture);

    const double starsWidth = kAdvantureCellStarsShare * w;
    auto stars = UIViewFrame::initWithSize<kit::ImageView>({starsWidth, starsWidth * kAdvantureCellStarsAspect});
    // The stars are centred on the disc's lower edge. They belong to the button because the
    // clipping disc would cut off their lower half.
    UIViewFrame::setPosition(*stars, {UIViewFrame::width(*button) / 2, UIViewFrame::bottom(*disc)}, {0.5, 0.5});
    const std::string starName = starImageNameByStarCount(info.bestStarNumber.integerValue());
    // A count outside 0 to 3 leaves the image unset, but the view is still added and still fixes
    // where the name goes.
    if (!starName.empty())
        stars->setImage(LumoBundleImage::named(starName));
    button->addSubview(stars);

    // Wider than the button by a quarter of w on each side: with w = 54 it runs from -13.5 to
    // 67.5.
    auto name = UIViewFrame::initWithSize<kit::Label>({kAdvantureCellTapShare * w, kAdvantureCellNameHeight});
    UIViewFrame::setPosition(
        *name, {UIViewFrame::width(*button) / 2, UIViewFrame::bottom(*stars) + kAdvantureCellNameGap}, {0.5, 0});
    name->setText(info.stageName.str());
    name->setNumberOfLines(1);
    name->setFont(graphics::Font::system(13));
    name->setTextColor(kAdvantureCellNameColor);
    name->setTextAlignment(graphics::TextAlignment::Center);
    button->addSubview(name);

    UIViewFrame::setHeight(*button, UIViewFrame::bottom(*name));
    return button;
}

std::shared_ptr<LumoAdvantureCell> LumoAdvantureCell::initWithAdvantureStageInfos(
    const std::vector<std::shared_ptr<LumoAdvantureStageInfo>>& stageInfos, const kit::IndexPath& indexPath)
{
    const double k = advantureCellScale();
    const double width = kit::Screen::main().size().width;
    auto cell = std::make_shared<LumoAdvantureCell>(kit::TableViewCellStyle::Default, "");
    cell->setFrame({0, 0, width, height()});
    cell->setBackgroundColor(graphics::Color::white());
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    cell->indexPath = indexPath;

    const double w = kButtonWidth * k;
    double x = kFirstButtonX * k;
    double bottom = 0;
    // A negative row is treated as row 0. Row 2 starts at index 6, and with seven levels the loop
    // then places just that one.
    const std::size_t first = static_cast<std::size_t>(std::max<long>(0, indexPath.row)) * 3;
    for (std::size_t index = first; index < first + 3 && index < stageInfos.size(); ++index) {
        const auto& info = stageInfos[index];
        // A null entry is skipped before x moves on, so the next level takes its place and no gap
        // appears.
        if (!info)
            continue;
        auto level = stageButtonWithAdvantureStageInfo(*info);
        UIViewFrame::setOrigin(*level, {x, kVerticalMargin * k});
        cell->contentView()->addSubview(level);

        // Added after the level view, so it lies on top and receives the touch. Neighbours do not
        // overlap: at scale 1 levels start 99 apart and tap buttons are 81 wide.
        auto tap = UIViewFrame::initWithSize<kit::Button>({kAdvantureCellTapShare * w, UIViewFrame::height(*level)});
        UIViewFrame::setPosition(*tap, {x + w / 2, kVerticalMargin * k}, {0.5, 0});
        // The tag is the index in the whole list, not the column; the first button of row 1 has
        // tag 3 when no entry is null.
        tap->setTag(static_cast<int>(index));
        tap->addTarget(cell, &LumoAdvantureCell::clickAdvantureButton, kit::ControlEvent::TouchUpInside);
        cell->contentView()->addSubview(tap);
        bottom = UIViewFrame::bottom(*tap);

        cell->stageButtons_.push_back(std::move(level));
        cell->tapButtons_.push_back(std::move(tap));
        x += w + kButtonGap * k;
    }
    // Replaces the provisional height. A row without levels keeps bottom at 0 and ends up 28k
    // high.
    UIViewFrame::setHeight(*cell, bottom + kVerticalMargin * k);
    return cell;
}

void LumoAdvantureCell::clickAdvantureButton(kit::Control& sender)
{
    // Locking keeps the delegate alive during the call; if it is already gone, the tap is dropped.
    auto owner = delegate.lock();
    auto* button = dynamic_cast<kit::Button*>(&sender);
    if (!owner || !button)
        return;
    owner->didClickAdvantureCellButton(*button, kit::IndexPath{indexPath.section, button->tag()});
}
