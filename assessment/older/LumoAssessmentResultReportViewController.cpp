/*
 * Loads one assessment report and shows it as a table of three sections: summary, dimension cards
 * and retest button. A query picks its request by viewType, the answer is parsed into dataSources,
 * and the table methods read the report back through resultInfo(), which looks only at the front
 * entry. Until a report is there, the table has no sections. In the detail section row 0 is the
 * title, so dimensionAt() shifts rows by one for both drawing and measuring. The cards call back
 * through the delegate to open recommended courses, and the transfer handle is kept under a mutex
 * so the destructor can cancel it.
 */
#include "assessment/older/LumoAssessmentResultReportViewController.h"

#include "assessment/answering/LumoAssessmentDetailViewController.h"
#include "assessment/home/LumoAssessmentHomeListViewController.h"
#include "assessment/older/LumoAssessmentResultCell.h"

#include "api/LumoAssessmentRequestManager.h"
#include "app/common/LumoScreenMakers.h"
#include "app/config/LumoThemeConfig.h"
#include "app/helpers/LumoLocalizedString.h"
#include "ui/views/LumoVerticalLineView.h"

#include "platform/foundation/loop/WeakBind.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/kit/Layer.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/Screen.h"

#include <utility>

namespace {

constexpr graphics::Color kOlderReportRowBackground = graphics::Color::rgb(251, 251, 251);
constexpr graphics::Color kOlderReportDarkText = graphics::Color::rgb(51, 51, 51);
constexpr graphics::Color kOlderReportTableBackground = graphics::Color::rgb(238, 238, 238);

// The values are the table's section indexes and must stay in step with the 3 that
// numberOfSections returns. The enum is unscoped so that they compare directly with the table's
// long section numbers.
enum OlderReportSection : long { kOlderReportSummary = 0, kOlderReportDetail = 1, kOlderReportRetest = 2 };

} // namespace

LumoAssessmentResultReportViewController::~LumoAssessmentResultReportViewController()
{
    std::shared_ptr<LumoTransfer> transfer;
    {
        // The handle is moved out under the lock and cancelled after it is released, so cancel()
        // does not run while transferMutex_ is held.
        std::lock_guard lock(transferMutex_);
        transfer = std::move(transfer_);
    }
    if (transfer)
        transfer->cancel();
}

std::shared_ptr<LumoAssessmentResultInfo> LumoAssessmentResultReportViewController::resultInfo() const
{
    // An entry of another type also gives null here, which the table methods treat just like a
    // report that has not arrived.
    return dataSources.empty() ? nullptr : std::dynamic_pointer_cast<LumoAssessmentResultInfo>(dataSources.front());
}

void LumoAssessmentResultReportViewController::viewDidLoad()
{
    RefreshTableViewController::viewDidLoad();
    selectStyleNone(true);
    tableView()->setBackgroundColor(kOlderReportTableBackground);
    setTitle(LumoLocalizedString::localized("测评结果"));
    tableView()->registerClass<LumoAssessmentResultDetailCell>(kDetailCellIdentifier);
}

void LumoAssessmentResultReportViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    setPageNumber(isLoadMore ? pageNumber() + 1 : 1);
    // Neither request can be built without the id: nothing is sent and the screen stays empty.
    if (examResultId.isEmptyValue() || examResultId.stringValue().empty()) {
        // Ends the query through the same failure path as a failed request, so the list base is
        // told the load is over.
        failureResultIsLoadMore(isLoadMore);
        return;
    }
    // The callbacks hold the screen weakly, so a pending request does not keep it alive; each
    // locks it again for the length of its call. shared_from_this() needs the screen to be owned
    // by a shared_ptr already, so no query may run from a constructor.
    const std::weak_ptr<LumoAssessmentResultReportViewController> weak =
        std::static_pointer_cast<LumoAssessmentResultReportViewController>(shared_from_this());
    auto success = foundation::bindWeak(weak, [weak, isLoadMore](const foundation::Json& answer) {
        if (const auto screen = weak.lock())
            screen->successResultWithJson(answer, isLoadMore);
    });
    auto failure = foundation::bindWeak(weak, [weak, isLoadMore](const net::Error&, bool) {
        if (const auto screen = weak.lock())
            screen->failureResultIsLoadMore(isLoadMore);
    });
    auto transfer = viewType == 1
        ? LumoAssessmentRequestManager::getExamTestProviceResult(examResultId, std::move(success), std::move(failure))
        : LumoAssessmentRequestManager::getTheLastExamResult(examResultId, std::move(success), std::move(failure));
    // The first query may run off the main thread, so the handle is stored under the same mutex
    // the destructor takes.
    std::lock_guard lock(transferMutex_);
    transfer_ = std::move(transfer);
}

void LumoAssessmentResultReportViewController::parseResultWithJson(const foundation::Json& json, bool isLoadMore)
{
    // A fresh load empties the list first, so the record pushed below becomes the front one that
    // resultInfo() reads.
    if (!isLoadMore)
        dataSources.clear();
    // An answer that is no object, or has no "result", turns into a null value and fails the next
    // test. An empty object is skipped too, so a fresh load without a report leaves no sections.
    const foundation::Json result = json.is_object() && json.contains("result") ? json["result"] : foundation::Json();
    if (result.is_object() && !result.empty())
        dataSources.push_back(LumoAssessmentResultInfo::resultInfoWithDictionary(result));
    setShowsPushToRefresh(false);
    dealWithDataSource(dataSources, isLoadMore);
}

std::shared_ptr<LumoAssessmentSuitResultInfo> LumoAssessmentResultReportViewController::dimensionAt(long row) const
{
    const auto info = resultInfo();
    // With 3 dimensions, rows 1 to 3 map to indexes 0 to 2, while rows 0 and 4 give null. The row
    // < 1 test is needed because row 0 would pass the size test and then index with -1.
    if (!info || row < 1 || static_cast<std::size_t>(row) > info->suitResultInfo.size())
        return nullptr;
    return info->suitResultInfo[static_cast<std::size_t>(row - 1)];
}

long LumoAssessmentResultReportViewController::numberOfSections(kit::TableView&)
{
    return resultInfo() ? 3 : 0;
}

long LumoAssessmentResultReportViewController::numberOfRows(kit::TableView&, long section)
{
    const auto info = resultInfo();
    if (!info)
        return 0;
    switch (section) {
    case kOlderReportSummary:
        return static_cast<long>(dataSources.size());
    case kOlderReportDetail:
        // The extra row is the title: 4 dimensions make 5 rows. Without dimensions the count is 0,
        // so the title does not stand alone.
        return info->suitResultInfo.empty() ? 0 : static_cast<long>(info->suitResultInfo.size()) + 1;
    case kOlderReportRetest:
        return 1;
    default:
        return 0;
    }
}

std::shared_ptr<kit::TableViewCell> LumoAssessmentResultReportViewController::cellForRow(
    kit::TableView& table, const kit::IndexPath& indexPath)
{
    if (indexPath.section == kOlderReportSummary) {
        // The summary is built anew on every call, with an empty reuse identifier, and receives
        // its report at construction instead of through a setter.
        auto summary = LumoAssessmentResultCell::initWithStyle(kit::TableViewCellStyle::Default, {}, resultInfo());
        summary->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
        return summary;
    }
    // This test must precede the row 0 test, because the retest section's only row is also row 0
    // and would otherwise become a title.
    if (indexPath.section == kOlderReportRetest)
        return makeRetestCell(table);
    if (indexPath.row == 0)
        return makeTitleCell(table);
    auto card = std::dynamic_pointer_cast<LumoAssessmentResultDetailCell>(
        table.dequeueReusableCell(kDetailCellIdentifier, indexPath));
    if (!card)
        card = LumoAssessmentResultDetailCell::initWithStyle(kit::TableViewCellStyle::Default, kDetailCellIdentifier);
    card->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    // The pointer shares ownership with the screen but points at its delegate base. The card
    // stores it weakly, so the screen and its cards do not keep each other alive.
    card->setDelegate(std::shared_ptr<LumoAssessmentResultDetailCellDelegate>(
        std::static_pointer_cast<LumoAssessmentResultReportViewController>(shared_from_this()),
        static_cast<LumoAssessmentResultDetailCellDelegate*>(this)));
    card->setModel(dimensionAt(indexPath.row));
    return card;
}

std::shared_ptr<kit::TableViewCell> LumoAssessmentResultReportViewController::makeTitleCell(kit::TableView& table)
{
    // The title's content is fixed, so a reused cell is returned as it is; adding the views again
    // would stack duplicates.
    if (auto reused = table.dequeueReusableCell(kTitleCellIdentifier))
        return reused;
    auto cell = std::make_shared<kit::TableViewCell>(kit::TableViewCellStyle::Default, kTitleCellIdentifier);
    cell->setBackgroundColor(kOlderReportRowBackground);
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    auto accent = std::make_shared<LumoVerticalLineView>();
    // Moves the accent to its place but keeps the size it gave itself; the title then starts 6
    // points past its right edge.
    accent->setFrame({{10, 15}, accent->frame().size});
    cell->contentView()->addSubview(accent);
    auto title = std::make_shared<kit::Label>(
        kit::Rect{accent->frame().maxX() + 6, 6, kit::Screen::main().size().width - 20, 30});
    title->setFont(graphics::Font::system(15));
    title->setTextColor(kOlderReportDarkText);
    title->setText(LumoLocalizedString::localized("详细分析"));
    cell->contentView()->addSubview(title);
    return cell;
}

std::shared_ptr<kit::TableViewCell> LumoAssessmentResultReportViewController::makeRetestCell(kit::TableView& table)
{
    if (auto reused = table.dequeueReusableCell(kRetestCellIdentifier))
        return reused;
    auto cell = std::make_shared<kit::TableViewCell>(kit::TableViewCellStyle::Default, kRetestCellIdentifier);
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    // The 8-point top offset and 44-point height leave 8 points below in the 60-point row, so
    // kRetestRowHeight must change along with them.
    auto button = std::make_shared<kit::Button>(
        kit::Rect{15, 8, kit::Screen::main().size().width - 30, 44}, kit::Button::Type::Custom);
    button->layer().setCornerRadius(6);
    button->setClipsToBounds(true);
    button->setBackgroundColor(LumoThemeConfig::currentThemeColor());
    button->setTitle(LumoLocalizedString::localized("重新测试"), kit::ControlStates::Normal);
    button->setTag(kRetestButtonTag);
    button->addTarget(std::static_pointer_cast<LumoAssessmentResultReportViewController>(shared_from_this()),
        &LumoAssessmentResultReportViewController::restareTheExam, kit::ControlEvent::TouchUpInside);
    cell->contentView()->addSubview(button);
    return cell;
}

std::optional<double> LumoAssessmentResultReportViewController::heightForRow(
    kit::TableView& table, const kit::IndexPath& indexPath)
{
    switch (indexPath.section) {
    case kOlderReportSummary:
        return LumoAssessmentResultCell::getCellHeightWithInfo(resultInfo());
    case kOlderReportRetest:
        return kRetestRowHeight;
    default:
        break;
    }
    // Only the detail section gets this far. The title row is the text's height plus 25 points, so
    // a text 18 high gives 43.
    if (indexPath.row == 0)
        return graphics::TextMeasurer::boundingSize("详细", graphics::Font::system(15), {0, 0}).height + 15 + 10;
    const auto model = dimensionAt(indexPath.row);
    // The callback captures locals by reference, so it is valid only during this call. It fills
    // the template cell with the dimension cellForRow shows at this row, which keeps the measured
    // and drawn heights in agreement.
    return table.heightForCellWithIdentifier(kDetailCellIdentifier, indexPath,
        [this, &indexPath, &model](kit::TableViewCell& cell) { configureCell(cell, indexPath, model); });
}

void LumoAssessmentResultReportViewController::configureCell(kit::TableViewCell& cell, const kit::IndexPath&,
    const std::shared_ptr<LumoAssessmentSuitResultInfo>& modelForData)
{
    if (auto* card = dynamic_cast<LumoAssessmentResultDetailCell*>(&cell))
        card->setModel(modelForData);
}

std::optional<double> LumoAssessmentResultReportViewController::heightForHeader(kit::TableView&, long section)
{
    // The gap depends on the section alone, so it stays even when the detail section has no rows.
    return section == kOlderReportDetail ? kSectionGap : 0;
}

std::optional<double> LumoAssessmentResultReportViewController::heightForFooter(kit::TableView&, long)
{
    return 0;
}

void LumoAssessmentResultReportViewController::pushToRecommendCourseWithResultDefineInfo(
    const std::shared_ptr<LumoAssessmentResultDefineInfo>& resultDefineInfo)
{
    auto* navigation = navigationController();
    if (!navigation)
        return;
    // A missing definition does not stop the push: the courses screen is then made with an empty
    // Value's JSON under the id key.
    const foundation::Value defineId = resultDefineInfo ? resultDefineInfo->id : foundation::Value();
    // Made by name: the report folder's screens use this folder's views, so it is not included here.
    auto courses = LumoScreenMakers::makeScreen(
        kRecommendCourseClassName, foundation::Json{{kRecommendCourseIdKey, defineId.toJson()}});
    if (courses)
        navigation->pushViewController(courses, true);
}

void LumoAssessmentResultReportViewController::restareTheExam(kit::Control&)
{
    auto* navigation = navigationController();
    if (!navigation)
        return;
    auto answering = std::make_shared<LumoAssessmentDetailViewController>();
    answering->pageId = pageId;
    navigation->pushViewController(answering, true);
}

void LumoAssessmentResultReportViewController::clickBackBarButtonItem(kit::Button&)
{
    auto* navigation = navigationController();
    if (!navigation)
        return;
    // The walk starts at the front of the stack, so the earliest matching screen wins when there
    // are several. It returns right after popping, since the stack it was walking may have
    // changed.
    for (const auto& screen : navigation->viewControllers()) {
        if (dynamic_cast<LumoAssessmentHomeListViewController*>(screen.get())) {
            navigation->popToViewController(screen.get(), true);
            return;
        }
    }
    // No assessment home below: an ordinary pop, so the user is never stuck here.
    navigation->popViewController(true);
}
