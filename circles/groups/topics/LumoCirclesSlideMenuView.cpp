/*
 * Builds a column of tappable rows once, in the constructor, and afterwards changes only which
 * tick is highlighted. A tap goes from the row's button to didselectMentWithButton, which works
 * out the index from the button's tag, moves the tick and then tells the delegate. Tags and
 * imageViewArray_ follow the order of the titles, so the index means the same thing in all three.
 */
#include "circles/groups/topics/LumoCirclesSlideMenuView.h"

#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoLocalizedString.h"
#include "ui/views/LumoLineView.h"

#include "platform/graphics/Font.h"
#include "platform/kit/Label.h"

LumoCirclesSlideMenuView::LumoCirclesSlideMenuView(
    kit::Size size, std::vector<std::string> titles, bool isShowAllText, long selectedItemIndex)
    : kit::View(kit::Rect{0, 0, size.width, size.height})
    , titles_(std::move(titles))
{
    const double count = titles_.empty() ? 1 : double(titles_.size());
    const graphics::Image tick = LumoBundleImage::named(kTickImageName);
    const graphics::Image ticked = LumoBundleImage::named(kTickHighlightedImageName);
    for (std::size_t i = 0; i < titles_.size(); ++i) {
        const long index = long(i);
        auto row = std::make_shared<kit::Button>();
        // Rows share the height evenly but stay 44 high: three titles in 132 points start at 0, 44
        // and 88, in 176 points at about 0, 58.7 and 117.3.
        row->setFrame({0, size.height / count * double(i), size.width, kRowHeight});
        row->setTag(kRowTagBase + int(i));
        row->addAction(
            kit::ControlEvent::TouchUpInside, [this](kit::Control& control) {
                didselectMentWithButton(static_cast<kit::Button&>(control));
            },
            this);
        addSubview(row);

        auto label = std::make_shared<kit::Label>(kit::Rect{kTitleLeft, 0, size.width - kTitleLeft, kRowHeight});
        label->setFont(graphics::Font::system(16));
        label->setTextColor(kTitleColor);
        label->setText(i == 0 && isShowAllText ? LumoLocalizedString::fill("%@%@", {titles_[i], kAllSuffix}) : titles_[i]);
        row->addSubview(label);

        auto icon = std::make_shared<kit::ImageView>();
        icon->setImage(tick);
        icon->setHighlightedImage(ticked);
        // Without a tick image a 16-point square keeps the place, so the icon's top is (44 - 16) /
        // 2 = 14.
        const kit::Size side = tick.isNull() ? kit::Size{16, 16} : tick.size();
        icon->setFrame({size.width - kTickRight - side.width, (kRowHeight - side.height) / 2, side.width, side.height});
        icon->setTag(int(i) + 1);
        // With isShowAllText the first row starts ticked whatever selectedItemIndex is; otherwise
        // an index outside the list, such as -1, ticks no row.
        icon->setHighlighted(isShowAllText ? i == 0 : index == selectedItemIndex);
        row->addSubview(icon);
        imageViewArray_.push_back(icon);
        rows_.push_back(row);

        if (i + 1 < titles_.size()) {
            auto line = LumoLineView::initWithSize({size.width, kLineHeight}, kLineColor);
            line->setFrame({0, kRowHeight - kLineHeight, size.width, kLineHeight});
            row->addSubview(line);
        }
    }
}

void LumoCirclesSlideMenuView::didselectMentWithButton(kit::Button& button)
{
    // Clearing the ticks first leaves at most one row highlighted afterwards.
    for (const auto& icon : imageViewArray_)
        icon->setHighlighted(false);
    // Undoes the constructor's tag offset: tag 10002 gives index 2.
    selectedIndex_ = button.tag() - kRowTagBase;
    if (selectedIndex_ >= 0 && std::size_t(selectedIndex_) < imageViewArray_.size())
        imageViewArray_[std::size_t(selectedIndex_)]->setHighlighted(true);
    auto listener = delegate();
    if (listener && listener->answersSelectViewWithIndex())
        listener->selectViewWithIndex(selectedIndex_);
}
