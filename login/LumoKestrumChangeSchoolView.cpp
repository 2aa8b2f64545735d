/*
 * Shows a province picker as a dimmed layer and a centred panel over the key window, and reports
 * the chosen row through a callback. create prepares the rows and views, showChangeSchoolView puts
 * the picker on the window and fades it in, and a tap on the dimmed layer or a handled row choice
 * fades it out and removes it. The same picker can be shown again, since hiding it leaves its
 * views and rows intact.
 */
#include "login/LumoKestrumChangeSchoolView.h"

#include "login/LumoKestrumLineView.h"

#include "app/helpers/LumoLocalizedString.h"
#include "ui/views/UIImageFillColor.h"

#include "platform/kit/Animation.h"
#include "platform/kit/Application.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/Screen.h"
#include "platform/kit/TapGestureRecognizer.h"
#include "platform/kit/Window.h"

namespace {

// These names are lookup keys for localisation, and their order here is the order of the rows.
constexpr const char* kProvinces[] = {"北京市", "天津市", "河北省", "山西省", "内蒙古自治区", "辽宁省", "吉林省",
    "黑龙江省", "上海市", "江苏省", "浙江省", "安徽省", "福建省", "江西省", "山东省", "河南省", "湖北省", "湖南省",
    "广东省", "广西壮族自治区", "海南省", "重庆市", "四川省", "贵州省", "云南省", "西藏自治区", "陕西省", "甘肃省",
    "青海省", "宁夏回族自治区", "新疆维吾尔自治区", "香港特别行政区", "澳门特别行政区", "台湾省"};

void fillWithLine(kit::View& parent)
{
    auto line = std::make_shared<LumoKestrumLineView>(parent.bounds());
    parent.addSubview(line);
    // The line has to be a subview before it can be constrained to its parent. Pinning the edges
    // keeps it fitted when a cell gets its final size after creation.
    line->makeConstraints([&](kit::ConstraintMaker& make) { make.edges().equalTo(parent); });
}

} // namespace

// Construction takes two steps because setup needs shared_from_this, which does not work inside a
// constructor. Callers should use this instead of make_shared, which would give a picker without
// rows or views.
std::shared_ptr<LumoKestrumChangeSchoolView> LumoKestrumChangeSchoolView::create(const kit::Rect& frame)
{
    auto picker = std::make_shared<LumoKestrumChangeSchoolView>(frame);
    picker->initDataSource();
    picker->setup();
    return picker;
}

LumoKestrumChangeSchoolView::LumoKestrumChangeSchoolView(const kit::Rect& frame) : kit::View(frame) {}

void LumoKestrumChangeSchoolView::initDataSource()
{
    // Clearing first keeps a repeated call from doubling the rows.
    provinces_.clear();
    for (const char* name : kProvinces)
        provinces_.push_back(LumoLocalizedString::localized(name));
}

void LumoKestrumChangeSchoolView::setup()
{
    auto window = kit::Application::shared().keyWindow();
    // Held weakly: the window takes the picker as a subview when it is shown, so a strong pointer
    // back could keep both alive.
    window_ = window;
    // With a key window the frame given to create is replaced, so the dimmed layer covers the
    // whole window.
    if (window)
        setFrame(window->frame());
    setBackgroundColor(graphics::Color::clear());
    setClipsToBounds(true);

    // The dimmed layer and the panel both start at alpha 0 and are siblings, so each can fade to
    // its own level. The panel is added later and lies on top, so a tap on it does not reach the
    // layer's recogniser and does not close the picker.
    alpView_ = std::make_shared<kit::View>(bounds());
    alpView_->setBackgroundColor(graphics::Color::black());
    alpView_->setAlpha(0);
    addSubview(alpView_);
    std::weak_ptr<LumoKestrumChangeSchoolView> weak = std::static_pointer_cast<LumoKestrumChangeSchoolView>(shared_from_this());
    auto tap = std::make_shared<kit::TapGestureRecognizer>([weak](kit::GestureRecognizer& recognizer) {
        if (recognizer.state() != kit::GestureRecognizer::Recognized)
            return;
        if (auto self = weak.lock())
            self->selectMask();
    });
    tap->setNumberOfTapsRequired(1);
    tap->setNumberOfTouchesRequired(1);
    alpView_->addGestureRecognizer(tap);

    const double width = kPanelWidthRatio * kit::Screen::main().size().width;
    backgroundView_ = std::make_shared<kit::View>(kit::Rect{0, 0, width, kPanelHeight});
    backgroundView_->setCenter({bounds().midX(), bounds().midY()});
    backgroundView_->setBackgroundColor(graphics::Color::white());
    backgroundView_->setAlpha(0);
    backgroundView_->setClipsToBounds(true);
    backgroundView_->layer().setCornerRadius(4);
    addSubview(backgroundView_);

    // Kept fully transparent at the back of the panel.
    const auto green = UIImageFillColor::imageWithFillColor(graphics::Color::rgb(48, 201, 88));
    backgroundImage_ = std::make_shared<kit::ImageView>(backgroundView_->bounds());
    backgroundImage_->setAlpha(0);
    backgroundImage_->setImage(green);
    backgroundImage_->setHighlightedImage(green);
    backgroundImage_->setBackgroundColor(graphics::Color::clear());
    backgroundImage_->setClipsToBounds(true);
    backgroundView_->addSubview(backgroundImage_);
    // Clearing before building means running these two calls again would replace the table rather
    // than stack a second one.
    destroyView();
    createTableView();
}

// Removes every subview of the panel but the background image.
void LumoKestrumChangeSchoolView::destroyView()
{
    // Works on a copy of the list, because removing a view changes the panel's own list during the
    // loop.
    const auto subviews = backgroundView_->subviews();
    for (const auto& view : subviews)
        if (view != backgroundImage_)
            view->removeFromSuperview();
}

void LumoKestrumChangeSchoolView::createTableView()
{
    tableView_ = std::make_shared<kit::TableView>(backgroundView_->bounds(), kit::TableViewStyle::Plain);
    tableView_->setBackgroundColor(graphics::Color::clear());
    const auto self = std::static_pointer_cast<LumoKestrumChangeSchoolView>(shared_from_this());
    tableView_->setDataSource(self);
    tableView_->setDelegate(self);
    tableView_->setClipsToBounds(true);
    tableView_->setTableFooterView(std::make_shared<kit::View>());
    tableView_->setSeparatorStyle(kit::TableViewSeparatorStyle::None);
    tableView_->setShowsVerticalScrollIndicator(false);
    // The line is added when a cell is created, not when it is filled, so a reused cell does not
    // gather further lines.
    tableView_->registerCell(kCellIdentifier, [](const std::string& identifier) {
        auto cell = std::make_shared<kit::TableViewCell>(kit::TableViewCellStyle::Default, identifier);
        fillWithLine(*cell->contentView());
        return cell;
    });
    backgroundView_->addSubview(tableView_);
    addHeaderView();
}

void LumoKestrumChangeSchoolView::addHeaderView()
{
    auto header = std::make_shared<kit::View>(kit::Rect{0, 0, tableView_->bounds().width(), kHeaderHeight});
    header->setBackgroundColor(graphics::Color::white());
    fillWithLine(*header);
    auto title = std::make_shared<kit::Label>(header->bounds());
    title->setText(LumoLocalizedString::localized("选择省份"));
    title->setFont(graphics::Font::system(14));
    title->setTextColor(graphics::Color::rgb(153, 153, 153));
    title->setBackgroundColor(graphics::Color::clear());
    title->setTextAlignment(kit::TextAlignment::Center);
    header->addSubview(title);
    // The title is the table's header view rather than a row, so row numbers match positions in
    // provinces_ without an offset.
    tableView_->setTableHeaderView(header);
}

std::shared_ptr<LumoKestrumChangeSchoolView> LumoKestrumChangeSchoolView::showChangeSchoolView()
{
    showAlert();
    tableView_->reloadData();
    return std::static_pointer_cast<LumoKestrumChangeSchoolView>(shared_from_this());
}

void LumoKestrumChangeSchoolView::showAlert()
{
    // Taking the picker out first puts it back on top of the window's other views and makes a
    // second call while it is showing harmless. If the window no longer exists, the picker is not
    // attached to anything.
    removeFromSuperview();
    if (auto window = window_.lock())
        window->addSubview(shared_from_this());
    // The flag says what alertViewAnimation does next, not whether the picker is visible. It is
    // true here, so the picker fades in; fadeIn's completion sets it to false, which would make
    // the next call fade out, and fadeOut's completion sets it back to true.
    isDisplay_ = true;
    alertViewAnimation();
}

void LumoKestrumChangeSchoolView::alertViewAnimation()
{
    if (isDisplay_)
        fadeIn();
    else
        fadeOut();
}

void LumoKestrumChangeSchoolView::fadeIn()
{
    std::weak_ptr<LumoKestrumChangeSchoolView> weak = std::static_pointer_cast<LumoKestrumChangeSchoolView>(shared_from_this());
    kit::Animator::animate(duration, delay, kit::AnimationOption::CurveEaseIn,
        [weak] {
            if (auto self = weak.lock()) {
                self->backgroundView_->setAlpha(1);
                // Stops short of the panel's full alpha, as the layer has its own target value,
                // kDimmedAlpha.
                self->alpView_->setAlpha(kDimmedAlpha);
            }
        },
        [weak](bool) {
            if (auto self = weak.lock())
                self->isDisplay_ = false;
        });
}

void LumoKestrumChangeSchoolView::fadeOut()
{
    std::weak_ptr<LumoKestrumChangeSchoolView> weak = std::static_pointer_cast<LumoKestrumChangeSchoolView>(shared_from_this());
    kit::Animator::animate(duration, delay, kit::AnimationOption::CurveEaseInOut,
        [weak] {
            if (auto self = weak.lock()) {
                self->backgroundView_->setAlpha(0);
                self->alpView_->setAlpha(0);
            }
        },
        [weak](bool) {
            if (auto self = weak.lock()) {
                self->isDisplay_ = true;
                // Removal waits for the completion block; done earlier, the picker would vanish
                // without a visible fade.
                self->removeFromSuperview();
            }
        });
}

// Calls fadeOut directly instead of going through the flag, so a tap closes the picker even before
// fadeIn has completed.
void LumoKestrumChangeSchoolView::selectMask() { fadeOut(); }

// The section number is ignored, and the 34 names make 34 rows.
long LumoKestrumChangeSchoolView::numberOfRows(kit::TableView&, long) { return long(provinces_.size()); }

std::shared_ptr<kit::TableViewCell> LumoKestrumChangeSchoolView::cellForRow(kit::TableView& table, const kit::IndexPath& indexPath)
{
    auto cell = table.dequeueReusableCell(kCellIdentifier, indexPath);
    // Sets the text on each call, since a reused cell still holds the name of its former row. at()
    // throws if the row lies outside the list.
    cell->textLabel()->setText(provinces_.at(std::size_t(indexPath.row)));
    return cell;
}

std::optional<double> LumoKestrumChangeSchoolView::heightForRow(kit::TableView&, const kit::IndexPath&) { return kRowHeight; }

void LumoKestrumChangeSchoolView::didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath)
{
    table.deselectRow(indexPath, true);
    // Without a handler the row is just deselected and the picker stays open.
    if (!didSelectRow_)
        return;
    // The handler gets the localised name, not the lookup key, and runs before the fade begins.
    didSelectRow_(provinces_.at(std::size_t(indexPath.row)), indexPath);
    fadeOut();
}
