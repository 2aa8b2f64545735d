/*
 * Builds the sign-in list panel, shows it and reports the row chosen. A tap on a row's button goes
 * from the cell to didSelectForObject and on to the stored block, which fades the panel out before
 * it looks up the record and calls the caller. The close button uses the same fade but may end in
 * an ignore request. The row count, the cells and the selection all read datas_, which stays
 * unchanged once initWithDatas has filled it, so an index means the same record throughout.
 */
#include "training/beacon/LumoIBeaconCustomAlertView.h"

#include "training/beacon/LumoBeaconCommonMethod.h"

#include "app/helpers/LumoBundleImage.h"

#include "platform/graphics/Font.h"
#include "platform/kit/Application.h"
#include "platform/kit/Screen.h"
#include "platform/kit/Window.h"

#include <algorithm>

namespace {

constexpr double kNoPromptFontSize = 12;

} // namespace

// Searches the window's direct subviews by type, so there is no separate flag to keep in step. A
// panel counts as shown for as long as it is in the window, which includes its fade-out.
std::shared_ptr<LumoIBeaconCustomAlertView> LumoIBeaconCustomAlertView::shownAlertView()
{
    const auto window = kit::Application::shared().keyWindow();
    if (!window)
        return nullptr;
    for (const auto& view : window->subviews())
        if (auto alert = std::dynamic_pointer_cast<LumoIBeaconCustomAlertView>(view))
            return alert;
    return nullptr;
}

std::shared_ptr<LumoIBeaconCustomAlertView> LumoIBeaconCustomAlertView::showCustomAlertViewByDataSources(
    std::vector<std::shared_ptr<SignDefineVo>> dataSources, std::string uuid, SelectedRowBlock selectedRowBlock)
{
    if (shownAlertView())
        return nullptr;
    auto alert = initWithDatas(std::move(dataSources), std::move(uuid));
    alert->showAnimation();
    std::weak_ptr<LumoIBeaconCustomAlertView> weak = alert;
    // The alert stores this block itself, so a strong capture of the alert would be a cycle that
    // keeps it alive for good.
    alert->setDidSelectRow([weak, selectedRowBlock = std::move(selectedRowBlock)](LumoIBeaconCustomCell& cell) {
        const auto self = weak.lock();
        if (!self)
            return;
        std::weak_ptr<LumoIBeaconCustomCell> tapped
            = std::static_pointer_cast<LumoIBeaconCustomCell>(cell.shared_from_this());
        self->hideAnimationForComplected([weak, tapped, selectedRowBlock] {
            const auto shown = weak.lock();
            const auto tappedCell = tapped.lock();
            if (!shown || !tappedCell || !selectedRowBlock)
                return;
            // The row is worked out from the cell, since a reused cell can stand for different
            // rows over time. A missing path or an index outside datas_ ends the selection without
            // a call: with 3 records, item 2 passes and item 3 does not.
            const auto row = shown->collectionView_->indexPathForCell(*tappedCell);
            if (!row || row->item() < 0 || static_cast<std::size_t>(row->item()) >= shown->datas_.size())
                return;
            selectedRowBlock(shown->datas_[static_cast<std::size_t>(row->item())]);
        });
    });
    return alert;
}

std::shared_ptr<LumoIBeaconCustomAlertView> LumoIBeaconCustomAlertView::initWithDatas(
    std::vector<std::shared_ptr<SignDefineVo>> datas, std::string uuid)
{
    // The panel is built here and not in a constructor because setup() calls shared_from_this(),
    // which needs an object already owned by a shared_ptr.
    auto alert = std::make_shared<LumoIBeaconCustomAlertView>();
    std::erase(datas, nullptr);
    // The rows are in place before setup() makes the alert the collection view's data source, so
    // the first count it asks for is the right one.
    alert->datas_ = std::move(datas);
    alert->uuid_ = std::move(uuid);
    alert->isSelectedNoPrompt_ = false;
    alert->setup();
    return alert;
}

void LumoIBeaconCustomAlertView::setup()
{
    LumoBaseCustomAlertView::setup();
    const kit::Size screen = kit::Screen::main().size();
    const double panelWidth = kWidthRatio * screen.width;
    const double panelHeight = kHeightRatio * screen.height;
    // Centres the panel on the screen. On a 375 by 667 screen it is 300 wide and 433.55 high, with
    // its corner at 37.5, 116.725.
    createMaskViewByFrame({(screen.width - panelWidth) / 2, (screen.height - panelHeight) / 2, panelWidth, panelHeight},
        kPanelColor, 0, kCornerRadius);
    const auto& panel = windowView();

    std::weak_ptr<LumoIBeaconCustomAlertView> weak
        = std::static_pointer_cast<LumoIBeaconCustomAlertView>(shared_from_this());
    titleView_ = LumoTitleView::showTitleViewByTitle(kTitle, panelWidth, [weak](kit::Button&) {
        if (const auto self = weak.lock())
            self->close();
    });
    panel->addSubview(titleView_);

    // The box starts 33 above the panel's bottom edge and is 18 high, which leaves 15 below it.
    // The same height marks where the rows end.
    const double boxY = panelHeight - kBottomBar;
    noPromptButton_ = std::make_shared<kit::Button>(kit::Rect{kInset, boxY, kCheckBoxSize, kCheckBoxSize});
    const auto unticked = LumoBundleImage::named(kNoPromptImageName);
    const auto ticked = LumoBundleImage::named(kNoPromptSelectedImageName);
    noPromptButton_->setBackgroundImage(unticked, kit::ControlStates::Normal);
    noPromptButton_->setBackgroundImage(unticked, kit::ControlStates::Highlighted);
    noPromptButton_->setBackgroundImage(ticked, kit::ControlStates::Selected);
    // Selected with Highlighted is a state of its own and needs its own image, so that a ticked
    // box still looks ticked while it is pressed.
    noPromptButton_->setBackgroundImage(ticked, kit::ControlStates::Selected | kit::ControlStates::Highlighted);
    noPromptButton_->addAction(
        kit::ControlEvent::TouchUpInside,
        [weak](kit::Control&) {
            if (const auto self = weak.lock())
                self->clickNoPromptButton();
        },
        this);
    panel->addSubview(noPromptButton_);

    // The label starts at 8 + 18 + 8 = 34. In a panel 300 wide it gets 300 - 8 - 34 = 258, and the
    // lower bound of 0 keeps a very narrow panel from giving a negative width.
    const double labelX = kInset + kCheckBoxSize + kInset;
    noPromptLabel_ = std::make_shared<kit::Label>(
        kit::Rect{labelX, boxY, std::max(0.0, panelWidth - kInset - labelX), kCheckBoxSize});
    noPromptLabel_->setText(kNoPromptText);
    noPromptLabel_->setFont(graphics::Font::system(kNoPromptFontSize));
    noPromptLabel_->setTextColor(kNoPromptColor);
    noPromptLabel_->setTextAlignment(kit::TextAlignment::Left);
    noPromptLabel_->setBackgroundColor(graphics::Color::clear());
    panel->addSubview(noPromptLabel_);

    kit::CollectionViewFlowLayout layout;
    layout.scrollDirection = kit::CollectionViewFlowLayout::ScrollDirection::Vertical;
    // Each row fills its line, so every row sits in the middle of the panel: the kit centres a
    // lone item on a line except on the last one.
    const double side = kRowWidthInset / 2;
    // The side insets and the row width must add up to the panel width. With a panel of 300 each
    // side is 17 and a row is 266, and 17 + 266 + 17 = 300, so no second row fits beside the
    // first.
    layout.sectionInset = kit::EdgeInsets{kRowSpacing, side, kRowSpacing, side};
    layout.minimumLineSpacing = kRowSpacing;
    layout.minimumInteritemSpacing = 0;
    layout.itemSize = kit::Size{panelWidth - kRowWidthInset, kRowHeight};
    const double rowsTop = LumoTitleView::kHeight;
    // The rows fill the space between the title bar and the check box, or none if the panel is too
    // low for both.
    collectionView_ = std::make_shared<kit::CollectionView>(
        kit::Rect{0, rowsTop, panelWidth, std::max(0.0, boxY - rowsTop)}, layout);
    collectionView_->setBackgroundColor(kPanelColor);
    collectionView_->setScrollEnabled(true);
    collectionView_->setShowsVerticalScrollIndicator(false);
    collectionView_->setShowsHorizontalScrollIndicator(false);
    collectionView_->setBounces(true);
    collectionView_->setAlwaysBounceVertical(true);
    // Registered ahead of the data source, so the identifier is known by the time cellForItem
    // dequeues with it. The cast there relies on this being the class registered for it.
    collectionView_->registerClass<LumoIBeaconCustomCell>(LumoIBeaconCustomCell::kReuseIdentifier);
    collectionView_->setDataSource(std::static_pointer_cast<LumoIBeaconCustomAlertView>(shared_from_this()));
    panel->addSubview(collectionView_);
}

std::shared_ptr<kit::CollectionViewCell> LumoIBeaconCustomAlertView::cellForItem(
    kit::CollectionView& view, const kit::IndexPath& indexPath)
{
    auto cell = std::static_pointer_cast<LumoIBeaconCustomCell>(
        view.dequeueReusableCell(LumoIBeaconCustomCell::kReuseIdentifier, indexPath));
    if (!cell)
        return cell;
    if (indexPath.item() >= 0 && static_cast<std::size_t>(indexPath.item()) < datas_.size())
        cell->setDefineVo(datas_[static_cast<std::size_t>(indexPath.item())]);
    // Set on each dequeue because the cell may be new. The cell locks its delegate before use, so
    // it does not keep the panel alive.
    cell->setDelegate(std::static_pointer_cast<LumoIBeaconCustomAlertView>(shared_from_this()));
    return cell;
}

void LumoIBeaconCustomAlertView::didSelectForObject(LumoIBeaconCustomCell& cell)
{
    if (didSelectRow_)
        didSelectRow_(cell);
}

// The button's state is flipped first and then copied to the field that close() reads. Ticking
// alone sends nothing, and a second tap takes the tick back.
void LumoIBeaconCustomAlertView::clickNoPromptButton()
{
    noPromptButton_->setSelected(!noPromptButton_->isSelected());
    isSelectedNoPrompt_ = noPromptButton_->isSelected();
}

// Gives the base animation only the panel's final alpha; the weak reference keeps the block from
// prolonging the panel's life.
void LumoIBeaconCustomAlertView::showAnimation()
{
    std::weak_ptr<kit::View> panel = windowView();
    LumoBaseCustomAlertView::showAnimation(
        [panel] {
            if (const auto view = panel.lock())
                view->setAlpha(1);
        },
        nullptr);
}

// Shared by the close button and the row selection, which differ only in the completion they pass.
void LumoIBeaconCustomAlertView::hideAnimationForComplected(std::function<void()> completion)
{
    std::weak_ptr<kit::View> panel = windowView();
    LumoBaseCustomAlertView::hideAnimation(
        [panel] {
            if (const auto view = panel.lock())
                view->setAlpha(0);
        },
        std::move(completion));
}

// The tick is read after the fade. An empty UUID, the default of initWithDatas, names no beacon,
// so no request goes out. This is the one path that reads the tick: choosing a row with the box
// ticked does not ask to ignore the beacon.
void LumoIBeaconCustomAlertView::close()
{
    std::weak_ptr<LumoIBeaconCustomAlertView> weak
        = std::static_pointer_cast<LumoIBeaconCustomAlertView>(shared_from_this());
    hideAnimationForComplected([weak] {
        const auto self = weak.lock();
        if (self && self->isSelectedNoPrompt_ && !self->uuid_.empty())
            LumoBeaconCommonMethod::ignoreByDeviceUuid(self->uuid_);
    });
}
