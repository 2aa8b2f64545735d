/*
 * Fetches a teacher's record and shows its description as the single row of a table.
 * queryDataSourceIsLoadMore hands the request the base class's page handlers, parseResultWithJson
 * turns the answer into teacherInfo, and the table methods read only that field. The pending
 * transfer is shared between the thread that loads and the one that destroys the screen, so a
 * mutex guards it.
 */
#include "themes/LumoFamousTeacherIntroViewController.h"

#include "api/LumoSharedRequestForFamousTeacher.h"
#include "app/helpers/LumoLocalizedString.h"
#include "ui/lists/LumoSectionHeaderView.h"
#include "ui/views/LumoLineView.h"
#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "platform/foundation/values/Class.h"
#include "platform/kit/Screen.h"
#include "platform/kit/lists/TableView.h"

#include <mutex>

namespace {

const bool lumoTeacherIntroRegistered = (foundation::registerClasses<LumoFamousTeacherIntroViewController>(), true);

} // namespace

std::shared_ptr<LumoFamousTeacherIntroCell> LumoFamousTeacherIntroCell::initWithDesc(std::string_view desc)
{
    auto cell = std::make_shared<LumoFamousTeacherIntroCell>();
    const double width = kit::Screen::main().size().width;
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    // The 30 points are the two side margins of 15; the label's height follows from the text
    // wrapped at this width.
    cell->descLabel_ = UILabelResize::initResizeLabelWithText(desc, width - 30, graphics::Font::system(16));
    cell->descLabel_->setTextColor(kTextColor);
    UIViewFrame::setOrigin(*cell->descLabel_, {15, 5});
    cell->contentView()->addSubview(cell->descLabel_);
    // The label starts 5 points down and the cell is 20 higher than it, which leaves 15 below:
    // text 40 high gives a cell of 60.
    cell->setFrame({0, 0, width, UIViewFrame::height(*cell->descLabel_) + 20});
    return cell;
}

LumoFamousTeacherIntroViewController::~LumoFamousTeacherIntroViewController()
{
    // The lock keeps this from meeting a queryDataSourceIsLoadMore call that is just exchanging
    // the transfer.
    std::lock_guard lock(transferMutex_);
    if (transfer_)
        transfer_->cancel();
}

void LumoFamousTeacherIntroViewController::viewDidLoad()
{
    RefreshTableViewController::viewDidLoad();
    const double width = kit::Screen::main().size().width;
    // Only the space above the row depends on the flag; the row itself is the same on both pages.
    if (isColumnTeacher) {
        tableView()->setTableHeaderView(std::make_shared<kit::View>(kit::Rect{0, 0, width, 20}));
    } else {
        auto header = LumoSectionHeaderView::initCourseSectionHeaderViewWithTitle(
            LumoLocalizedString::localized("名师介绍"), false);
        if (header->bottomLineView())
            header->bottomLineView()->setHidden(true);
        tableView()->setTableHeaderView(header);
    }
    tableView()->setTableFooterView(std::make_shared<kit::View>(kit::Rect{0, 0, 0, 0}));
    selectStyleNone(true);
}

void LumoFamousTeacherIntroViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    const foundation::Value teacher = teacherId.isNothing() ? foundation::Value() : foundation::Value(teacherId);
    // The first load may start on its own queue.
    auto transfer = LumoSharedRequestForFamousTeacher::GetFamousTeacherDetailsWithTeacherId(
        teacher, pageSuccess(isLoadMore), pageFailure(isLoadMore));
    // The lock covers only the exchange, not the making of the request. The previous transfer is
    // cancelled before its handle is overwritten, as it couldn't be reached afterwards.
    std::lock_guard lock(transferMutex_);
    if (transfer_)
        transfer_->cancel();
    transfer_ = std::move(transfer);
}

void LumoFamousTeacherIntroViewController::parseResultWithJson(const foundation::Json& json, bool)
{
    // An answer without "result" is parsed as a null Json, so the lookup never touches a missing
    // key.
    const foundation::Json& result = json.is_object() && json.contains("result") ? json["result"] : foundation::Json();
    teacherInfo = LumoFamousTeacherInfo::initWithDictionary(result);
}

// No record means no row, so the table stays empty until an answer has been parsed.
long LumoFamousTeacherIntroViewController::numberOfRows(kit::TableView&, long) { return teacherInfo ? 1 : 0; }

std::optional<double> LumoFamousTeacherIntroViewController::heightForRow(kit::TableView&, const kit::IndexPath&)
{
    // Builds a whole cell just to measure it. As cellForRow uses the same builder and text, the
    // height always fits the row shown, at the price of laying out the text twice.
    return teacherInfo ? UIViewFrame::height(*LumoFamousTeacherIntroCell::initWithDesc(teacherInfo->desc.str())) : 0.0;
}

std::shared_ptr<kit::TableViewCell> LumoFamousTeacherIntroViewController::cellForRow(
    kit::TableView&, const kit::IndexPath&)
{
    return LumoFamousTeacherIntroCell::initWithDesc(teacherInfo ? teacherInfo->desc.str() : std::string());
}
