/*
 * Shows one assessment's details and leads on to answering it. The opener's `model` feeds both the
 * details cell and the height calculation, from which the start row gets whatever space is left.
 * viewDidLoad makes the screen its own table's data source and delegate, and the button in the
 * start row calls clickBtnToBegin, which passes the record's ids to the answering screen. The
 * record has to be set before the view loads, as nothing here reloads the table afterwards.
 */
#include "assessment/home/LumoAssessmentIntroductionViewController.h"

#include "assessment/answering/LumoAssessmentDetailViewController.h"
#include "assessment/home/LumoAssessmentIntroductionCell.h"

#include "app/helpers/LumoLocalizedString.h"
#include "ui/views/LumoKitStyle.h"

#include "platform/kit/Button.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/Screen.h"

void LumoAssessmentIntroductionViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    setEdgesForExtendedLayout(kit::RectEdges::None);
    setTitle(LumoLocalizedString::localized("测评简介"));
    const kit::Size screen = kit::Screen::main().size();
    view()->setBackgroundColor(LumoAssessmentIntroductionCell::kBackground);

    // The bars' 64 points come off the screen height, so a screen 667 high gives a table 603 high;
    // heightForRow works from that height.
    tableView_ = std::make_shared<kit::TableView>(
        kit::Rect{0, 0, screen.width, screen.height - kBarsHeight}, kit::TableViewStyle::Plain);
    tableView_->setBackgroundColor(LumoAssessmentIntroductionCell::kBackground);
    tableView_->setSeparatorStyle(kit::TableViewSeparatorStyle::None);
    // shared_from_this needs the screen to be held by a shared_ptr already. The pointers below
    // share that ownership but point to the interface parts of this same object.
    auto self = std::static_pointer_cast<LumoAssessmentIntroductionViewController>(shared_from_this());
    tableView_->setDataSource(std::shared_ptr<kit::TableViewDataSource>(self, this));
    tableView_->setDelegate(std::shared_ptr<kit::TableViewDelegate>(self, this));
    view()->addSubview(tableView_);
    tableView_->reloadData();
}

long LumoAssessmentIntroductionViewController::numberOfRows(kit::TableView&, long) { return 2; }

std::optional<double> LumoAssessmentIntroductionViewController::heightForRow(
    kit::TableView& table, const kit::IndexPath& indexPath)
{
    const double details = LumoAssessmentIntroductionCell::getCellHeightWithModel(model);
    if (indexPath.row == 0)
        return details;
    const double visible = table.frame().height();
    // The start row fills the table unless that would make it lower than 74. In a table 603 high,
    // details of 400 give a start row of 203, so both rows fit exactly; details of 560 give 74 and
    // the table scrolls.
    return details > visible - kStartRowHeight ? kStartRowHeight : visible - details;
}

std::shared_ptr<kit::TableViewCell> LumoAssessmentIntroductionViewController::cellForRow(
    kit::TableView& table, const kit::IndexPath& indexPath)
{
    if (indexPath.row == 0) {
        // Both cells are built anew on each request, without the table's reuse queue.
        auto cell = LumoAssessmentIntroductionCell::initWithStyle(kit::TableViewCellStyle::Default, kDetailsCellIdentifier);
        cell->setModel(model);
        return cell;
    }
    // The start cell needs its height in advance, because the button is placed from the bottom
    // edge.
    return startCell(heightForRow(table, indexPath).value_or(kStartRowHeight));
}

std::shared_ptr<kit::TableViewCell> LumoAssessmentIntroductionViewController::startCell(double height)
{
    const double width = kit::Screen::main().size().width;
    auto cell = std::make_shared<kit::TableViewCell>(kit::TableViewCellStyle::Default, kStartCellIdentifier);
    cell->setFrame({0, 0, width, height});
    cell->setBackgroundColor(LumoAssessmentIntroductionCell::kBackground);
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);

    // The button ends 15 points above the cell's bottom. In a row of 74 it starts at 15, since 15
    // + 44 + 15 = 74; in a row of 203 it starts at 144.
    startButton_ = std::make_shared<kit::Button>(
        kit::Rect{kButtonInset, height - kButtonInset - kButtonHeight, width - 2 * kButtonInset, kButtonHeight});
    startButton_->setTitle(LumoLocalizedString::localized("开始测试"));
    startButton_->setBackgroundColor(LumoKitStyle::themeColor());
    startButton_->layer().setCornerRadius(kButtonCornerRadius);
    startButton_->setClipsToBounds(true);
    // The screen owns the button, so a strong reference in the button's action would keep both
    // alive for good. A tap after the screen is gone does nothing.
    std::weak_ptr<kit::ViewController> weak = weak_from_this();
    startButton_->addAction(kit::ControlEvent::TouchUpInside, [weak](kit::Control& control) {
        if (auto screen = std::static_pointer_cast<LumoAssessmentIntroductionViewController>(weak.lock()))
            screen->clickBtnToBegin(control);
    });
    cell->contentView()->addSubview(startButton_);
    return cell;
}

void LumoAssessmentIntroductionViewController::clickBtnToBegin(kit::Control&)
{
    kit::NavigationController* navigation = navigationController();
    if (!navigation || !model)
        return;
    // The ids are filled in before the push, so the answering screen has them whenever it loads.
    auto answering = std::make_shared<LumoAssessmentDetailViewController>();
    answering->pageId = model->Id;
    answering->examId = model->examId;
    navigation->pushViewController(answering, true);
}
