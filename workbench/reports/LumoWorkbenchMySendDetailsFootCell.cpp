/*
 * Carries taps up and new counts down between a praise button, the foot view that owns it and the
 * table cell that owns the foot view. A tap runs from the button through the foot view's
 * didSelectedButton to the cell's delegate; a new count runs from the cell through the foot view
 * to the button. The upward links are weak, so the blocks keep neither view nor cell alive.
 */
#include "workbench/reports/LumoWorkbenchMySendDetailsFootCell.h"

#include "platform/kit/Screen.h"

// White; the praise button is added by showFootViewForPraisedNumber, once the view can be
// referred to weakly.
LumoWorkbenchReportFootView::LumoWorkbenchReportFootView(const kit::Rect& frame) : kit::View(frame)
{
    setBackgroundColor(graphics::Color::white());
}

std::shared_ptr<LumoWorkbenchReportFootView> LumoWorkbenchReportFootView::showFootViewForPraisedNumber(
    long number, bool isPraised, std::function<void(LumoCirclesPraiseButton&)> didSelectedButton)
{
    const double width = kit::Screen::main().size().width;
    auto view = std::make_shared<LumoWorkbenchReportFootView>(kit::Rect{0, 0, width, kHeight});
    std::weak_ptr<LumoWorkbenchReportFootView> weak = view;
    view->praiseButton_ = LumoCirclesPraiseButtonShow::showPraiseButtonTargetType(
        kTargetType, isPraised, number, kButtonTop, width, [weak](LumoCirclesPraiseButton& button) {
            auto foot = weak.lock();
            // Read at tap time, so the block may be set after the button is made, as happens
            // below.
            if (foot && foot->didSelectedButton)
                foot->didSelectedButton(button);
        });
    view->addSubview(view->praiseButton_);
    view->didSelectedButton = std::move(didSelectedButton);
    return view;
}

void LumoWorkbenchReportFootView::praiseSuccessUpdateByNumber(long number)
{
    // A view built by the constructor alone has no button yet.
    if (!praiseButton_)
        return;
    praiseButton_->setIsPraised(true);
    praiseButton_->setNumber(number);
}

LumoWorkbenchMySendDetailsFootCell::LumoWorkbenchMySendDetailsFootCell(std::string reuseIdentifier)
    : kit::TableViewCell(kit::TableViewCellStyle::Default, std::move(reuseIdentifier))
{
    setBackgroundColor(graphics::Color::white());
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);
}

void LumoWorkbenchMySendDetailsFootCell::addFootViewByFavour(long favour, bool isPraised)
{
    // Without this a second call would leave the old foot view lying under the new one.
    if (footView_)
        footView_->removeFromSuperview();
    // Needs a cell already owned by a shared_ptr, so this can't run from the constructor.
    std::weak_ptr<LumoWorkbenchMySendDetailsFootCell> weak
        = std::static_pointer_cast<LumoWorkbenchMySendDetailsFootCell>(shared_from_this());
    footView_ = LumoWorkbenchReportFootView::showFootViewForPraisedNumber(
        favour, isPraised, [weak](LumoCirclesPraiseButton&) {
            auto cell = weak.lock();
            if (!cell)
                return;
            if (auto delegate = cell->delegate())
                delegate->didSelectedSendObject(*cell);
        });
    contentView()->addSubview(footView_);
}

void LumoWorkbenchMySendDetailsFootCell::updateForNumber(long number)
{
    if (footView_)
        footView_->praiseSuccessUpdateByNumber(number);
}
