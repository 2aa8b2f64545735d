/*
 * Shows a panel for picking one of three grades and writing a remark, and hands both to a submit
 * block. The grades and the cell size must exist before setup, which builds the layout from them;
 * an earlier score and remark are applied after it, because they need the finished controls.
 * Selection is kept twice: flags in buttons_ decide the pictures, and cache_ holds whether a grade
 * is chosen and its value. The submit button is enabled from cache_, so each change of selection
 * must update both and then refresh the button.
 */
#include "workbench/reports/LumoWorkbenchScoreView.h"

#include "foundations/form/ElementsItemsRecordVo.h"

#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoLocalizedString.h"
#include "ui/controls/NSObjectCreateControls.h"
#include "ui/views/LumoKitStyle.h"

#include "platform/graphics/Font.h"
#include "platform/kit/Screen.h"

#include <algorithm>

namespace {

constexpr double kTextFontSize = 16;
constexpr double kCornerRadius = 3;
// The grade row's insets above and below, and its extra height (screen-height fractions of
// the 667-point screen the panel was drawn for).
constexpr double kGradeVerticalInset = 14000.0 / 667.0;
// Twice the inset, about 42 against 21, so it makes up for the space above and below the grades.
constexpr double kGradeExtraHeight = 28000.0 / 667.0;
// What lies below the grade row: text view, its gap, submit button and bottom margin.
constexpr double kBelowGrades = 157;
constexpr double kGradeTopGap = 20;
constexpr double kKeyboardMoveDuration = 0.3;
constexpr double kKeyboardMoveDelay = 0.1;

} // namespace

// --- Grade cell ----------------------------------------------------------------------------------

LumoWorkbenchScoreCell::LumoWorkbenchScoreCell(std::string reuseIdentifier)
    : kit::CollectionViewCell(std::move(reuseIdentifier))
{
    imageView_ = std::make_shared<kit::ImageView>(contentView()->bounds());
    imageView_->setClipsToBounds(true);
    imageView_->setContentMode(kit::ContentMode::ScaleToFill);
    imageView_->setAutoresizingMask(kit::Autoresizing::FlexibleWidth | kit::Autoresizing::FlexibleHeight);
    contentView()->addSubview(imageView_);
}

void LumoWorkbenchScoreCell::setImage(const std::string& name)
{
    image_ = name;
    if (!imageView_)
        return;
    // Set again here because the content view's size may differ from the one at construction.
    imageView_->setFrame(contentView()->bounds());
    imageView_->setImage(LumoBundleImage::named(name));
    // The same picture serves both states, so highlighting changes nothing; a selected grade is
    // shown by passing another name.
    imageView_->setHighlightedImage(LumoBundleImage::named(name));
}

// --- Panel ---------------------------------------------------------------------------------------

std::shared_ptr<LumoWorkbenchScoreView> LumoWorkbenchScoreView::self()
{
    return std::static_pointer_cast<LumoWorkbenchScoreView>(shared_from_this());
}

std::shared_ptr<LumoWorkbenchScoreView> LumoWorkbenchScoreView::initWithItem(
    const std::shared_ptr<ElementsItemsRecordVo>& item)
{
    auto view = std::make_shared<LumoWorkbenchScoreView>();
    // The order matters: checkOnItemByScore returns positions in this list, 0 for 3, 1 for 6 and 2
    // for 10.
    view->buttons_ = {{3, "work_icon_fail", "work_icon_failed", false},
        {6, "work_icon_common", "work_icon_commoned", false}, {10, "work_icon_good", "work_icon_gooded", false}};
    const double count = double(view->buttons_.size());
    // Three grades have two gaps between them, and 20 covers the section's side insets of 10 each.
    // The rest is split in three and each share is cut by 10, which leaves slack so the grades fit
    // in one row.
    const double width = (kit::Screen::main().size().width * kWidthRatio - ((count - 1) * kItemSpacing + 20)) / count - 10;
    const auto picture = LumoBundleImage::named("work_icon_failed");
    // One picture's proportions serve all grades. A picture without width gives a square instead
    // of a division by zero.
    const double ratio = picture.size().width > 0 ? picture.size().height / picture.size().width : 1;
    view->size_ = {width, width * ratio};
    view->setup();
    // comment_ is set along with the text view, so a remark submitted unedited is still passed on
    // without relying on textViewDidChange.
    if (item && !item->remark.str().empty()) {
        view->textView_->setText(item->remark.str());
        view->comment_ = item->remark.str();
    }
    // Comes after setup because it enables the submit button and reloads the grades.
    view->arrangeButtonsByScore(item ? item->score : foundation::Number());
    return view;
}

void LumoWorkbenchScoreView::setup()
{
    LumoBaseCustomAlertView::setup();
    const kit::Size screen = kit::Screen::main().size();
    const double panelWidth = screen.width * kWidthRatio;
    const double panelHeight = screen.height * kHeightRatio;
    // Half of the space left over on each axis goes before the panel, which centres it.
    createMaskViewByFrame({(screen.width - panelWidth) / 2, (screen.height - panelHeight) / 2, panelWidth, panelHeight},
        graphics::Color::white(), 0, kCornerRadius);
    const auto& panel = windowView();
    // self() needs a shared_ptr owner, which is why setup is called from initWithItem and not from
    // a constructor.
    std::weak_ptr<LumoWorkbenchScoreView> weak = self();

    titleView_ = LumoTitleView::showTitleViewByTitle(
        LumoLocalizedString::localized(kTitle), panelWidth, [weak](kit::Button&) {
            if (auto view = weak.lock())
                view->close();
        });
    titleView_->setIsDrawLine(true);
    panel->addSubview(titleView_);

    const auto fill = graphics::Image::filled(LumoKitStyle::themeColor());
    const std::string submitTitle = LumoLocalizedString::localized(kSubmitTitle);
    submitButton_ = NSObjectCreateControls::createButtonBGImage(fill, fill, submitTitle, submitTitle);
    // The lower controls are placed from the panel's bottom upwards: first this button, then the
    // text view kTextGap above it.
    submitButton_->setFrame({kMargin, panelHeight - kSubmitBottom - kSubmitHeight, panelWidth - 2 * kMargin, kSubmitHeight});
    submitButton_->layer().setCornerRadius(kCornerRadius);
    submitButton_->setClipsToBounds(true);
    panel->addSubview(submitButton_);

    const double textBottom = submitButton_->frame().y() - kTextGap;
    textView_ = std::make_shared<kit::TextView>(
        kit::Rect{kMargin, textBottom - kTextHeight, panelWidth - 2 * kMargin, kTextHeight});
    textView_->layer().setBorderWidth(1);
    textView_->layer().setBorderColor(kGrey);
    textView_->layer().setCornerRadius(kCornerRadius);
    textView_->setTextAlignment(kit::TextAlignment::Left);
    textView_->setFont(graphics::Font::system(kTextFontSize));
    textView_->setReturnKeyType(kit::ReturnKeyType::Done);
    textView_->setTextColor(kTextColor);
    textView_->setBackgroundColor(graphics::Color::clear());
    textView_->setPlaceholder(LumoLocalizedString::localized(kPlaceholder));
    textView_->setDelegate(self());
    panel->addSubview(textView_);

    kit::CollectionViewFlowLayout layout;
    layout.scrollDirection = kit::CollectionViewFlowLayout::ScrollDirection::Vertical;
    layout.sectionInset = kit::EdgeInsets{kGradeVerticalInset, 10, kGradeVerticalInset, 10};
    layout.minimumLineSpacing = 0;
    layout.minimumInteritemSpacing = kItemSpacing;
    layout.itemSize = size_;
    const double gradesTop = LumoTitleView::kHeight + kGradeTopGap;
    // If 150 remains after the title and the part below, the row is 150 * 2 / 3 * 0.78 + 42 = 120
    // high. On a very low panel the result can be negative, hence the clamp to 0 in the frame.
    const double gradesHeight
        = (panelHeight - LumoTitleView::kHeight - kBelowGrades) * 2 / 3 * 0.78 + kGradeExtraHeight;
    collectionView_ = std::make_shared<kit::CollectionView>(
        kit::Rect{0, gradesTop, panelWidth, std::max(0.0, gradesHeight)}, layout);
    // The row can't scroll, so the grades have to fit the computed height.
    collectionView_->setScrollEnabled(false);
    collectionView_->setShowsVerticalScrollIndicator(false);
    collectionView_->setShowsHorizontalScrollIndicator(false);
    collectionView_->setBackgroundColor(graphics::Color::clear());
    collectionView_->registerClass<LumoWorkbenchScoreCell>(kCellIdentifier);
    collectionView_->setDataSource(self());
    collectionView_->setDelegate(self());
    panel->addSubview(collectionView_);

    // A tap on the mask only ends editing.
    addTapGestureWithDidSelectedBlock([weak](kit::TapGestureRecognizer&) {
        if (auto view = weak.lock())
            view->endKeyboard();
    });
    // The subscription holds the panel weakly, so a keyboard change after its release does
    // nothing.
    signal_monitoringKeyboardDidChange().deliverOnMain().subscribe([weak](const kit::Rect& frame) {
        if (auto view = weak.lock())
            view->keyboardChanged(frame);
    });
    // cache_ is still empty here, so the button starts disabled.
    updateSubmitEnabled();
}

// Only exact grades match: 6 gives 1, while 7 or a missing score gives -1, meaning no grade to
// select.
long LumoWorkbenchScoreView::checkOnItemByScore(const foundation::Number& score)
{
    if (score.isNothing())
        return -1;
    switch (score.integerValue()) {
    case 10: return 2;
    case 6: return 1;
    case 3: return 0;
    default: return -1;
    }
}

void LumoWorkbenchScoreView::arrangeButtonsByScore(const foundation::Number& score)
{
    const long index = checkOnItemByScore(score);
    if (index < 0 || std::size_t(index) >= buttons_.size())
        return;
    auto& grade = buttons_[std::size_t(index)];
    // The other flags are not cleared, so this expects a list in which nothing is selected yet.
    grade.selected = true;
    cache_ = std::make_pair(true, grade.value);
    updateSubmitEnabled();
    if (collectionView_)
        collectionView_->reloadData();
}

void LumoWorkbenchScoreView::updateSubmitEnabled()
{
    // Disabled both when nothing was ever chosen (cache_ empty) and when the chosen grade was
    // tapped off (first is false).
    if (submitButton_)
        submitButton_->setEnabled(cache_ && cache_->first);
}

std::shared_ptr<kit::CollectionViewCell> LumoWorkbenchScoreView::cellForItem(
    kit::CollectionView& view, const kit::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<LumoWorkbenchScoreCell>(view.dequeueReusableCell(kCellIdentifier, indexPath));
    if (!cell)
        cell = std::make_shared<LumoWorkbenchScoreCell>(kCellIdentifier);
    const auto index = std::size_t(indexPath.item());
    // A negative item would turn into a huge index, so the sign is tested on the original value.
    if (indexPath.item() >= 0 && index < buttons_.size())
        cell->setImage(buttons_[index].selected ? buttons_[index].selectedImage : buttons_[index].image);
    return cell;
}

void LumoWorkbenchScoreView::didSelectItem(kit::CollectionView& view, const kit::IndexPath& indexPath)
{
    const auto index = std::size_t(indexPath.item());
    if (indexPath.item() < 0 || index >= buttons_.size())
        return;
    // A tap selects exclusively; a tap on the selected grade deselects it.
    const bool wasSelected = buttons_[index].selected;
    // The old state had to be read before this loop clears it. With 10 selected, a tap on 6 leaves
    // only 6 selected and cache_ at (true, 6); a second tap gives (false, 6) and disables
    // submitting.
    for (auto& grade : buttons_)
        grade.selected = false;
    buttons_[index].selected = !wasSelected;
    cache_ = std::make_pair(buttons_[index].selected, buttons_[index].value);
    updateSubmitEnabled();
    view.reloadData();
}

void LumoWorkbenchScoreView::textViewDidChange(kit::TextView& textView) { comment_ = textView.text(); }

void LumoWorkbenchScoreView::keyboardChanged(const kit::Rect& frame)
{
    const auto& panel = windowView();
    if (!panel)
        return;
    const double screenBottom = kit::Screen::main().size().height;
    // With the panel at y 100 and 467 high, its bottom is 567; a keyboard top at 409 gives 100 -
    // (567 - 409) = -58, which puts the bottom exactly at 409. Because the current frame is used,
    // a repeated event with the same keyboard leaves the panel in place. A keyboard top at or
    // below the screen's bottom counts as hidden and restores windowViewY().
    const double panelBottom = panel->frame().y() + panel->frame().height();
    // Shown: the panel's bottom moves above the keyboard's top.
    const double y = frame.y() < screenBottom ? panel->frame().y() - (panelBottom - frame.y()) : windowViewY();
    keyBoardAnaimationByMoveY(y);
}

void LumoWorkbenchScoreView::keyBoardAnaimationByMoveY(double y)
{
    std::weak_ptr<kit::View> panel = windowView();
    kit::View::animate(kKeyboardMoveDuration, kKeyboardMoveDelay, 0, [panel, y] {
        if (auto view = panel.lock()) {
            // Only y changes; x and the size are taken from the frame when the block runs.
            auto frame = view->frame();
            view->setFrame({frame.x(), y, frame.width(), frame.height()});
        }
    });
}

void LumoWorkbenchScoreView::showAnimation()
{
    std::weak_ptr<kit::View> panel = windowView();
    LumoBaseCustomAlertView::showAnimation(
        [panel] {
            if (auto view = panel.lock())
                view->setAlpha(1);
        },
        nullptr);
}

void LumoWorkbenchScoreView::hideAnimation()
{
    std::weak_ptr<kit::View> panel = windowView();
    LumoBaseCustomAlertView::hideAnimation(
        [panel] {
            if (auto view = panel.lock())
                view->setAlpha(0);
        },
        nullptr);
}

void LumoWorkbenchScoreView::close()
{
    endKeyboard();
    hideAnimation();
    // Empty for a view made by initWithItem alone; called last, after hiding has begun.
    if (didSelectedCancel)
        didSelectedCancel();
}

std::shared_ptr<LumoWorkbenchScoreView> LumoWorkbenchScoreView::showScoreViewForElementsItem(
    const std::shared_ptr<ElementsItemsRecordVo>& item, SubmitBlock submit, std::function<void()> cancel)
{
    auto view = initWithItem(item);
    view->showAnimation();
    // The view owns the button and the button its action, so a strong reference in the action
    // would keep the view alive.
    std::weak_ptr<LumoWorkbenchScoreView> weak = view;
    view->submitButton_->addAction(
        kit::ControlEvent::TouchUpInside,
        [weak, submit](kit::Control&) {
            auto shown = weak.lock();
            // A missing submit block or an empty cache_ leaves the panel open.
            if (!shown || !submit || !shown->cache_)
                return;
            shown->endKeyboard();
            shown->hideAnimation();
            // The clamp keeps a negative value from becoming a huge unsigned one; the grades 3, 6
            // and 10 pass unchanged.
            submit((unsigned long)std::max(0L, shown->cache_->second), shown->comment_);
        },
        view.get());
    // Wrapped so that callers may pass an empty cancel block.
    view->didSelectedCancel = [cancel] {
        if (cancel)
            cancel();
    };
    return view;
}
