/*
 * Shows the sign-in and the study statistics of one class as up to two table sections. Two
 * requests run side by side; each answer replaces its own list and is then handed to the base
 * class's successResultWithJson. parseResultWithJson derives sectionTypes_ from the two lists, and
 * the table methods ask sectionTypes_ what a section holds. A section's index therefore has no
 * fixed meaning and must go through sectionType first.
 */
#include "training/LumoManageClassStatisticsViewController.h"

#include "training/LumoManageClassSignStatisticsCell.h"
#include "training/LumoManageClassStatisticsHeaderView.h"
#include "training/LumoManageClassStudyStatisticsCell.h"

#include "api/LumoSharedRequestForManageClass.h"
#include "app/helpers/LumoLocalizedString.h"

#include "platform/foundation/loop/WeakBind.h"
#include "platform/foundation/values/JsonReader.h"

using foundation::Json;

namespace {

const bool lumoManageClassStatisticsRegistered =
    (foundation::registerClasses<LumoManageClassStatisticsViewController>(), true);

// Serves both kinds of record; Info needs a static initWithDictionary that returns a shared
// pointer. The answer's order is kept.
template <class Info>
std::vector<std::shared_ptr<Info>> recordsOf(const Json& answer)
{
    std::vector<std::shared_ptr<Info>> records;
    for (const Json& element : foundation::JsonReader(answer)["result"].arrayValue())
        records.push_back(Info::initWithDictionary(element));
    return records;
}

template <class Rows>
bool holds(const Rows& rows, long row)
{
    // The sign is tested before the cast, since a negative number would turn into a huge unsigned
    // one. sectionType uses the same test for section numbers.
    return row >= 0 && static_cast<std::size_t>(row) < rows.size();
}

} // namespace

std::shared_ptr<LumoManageClassStatisticsViewController> LumoManageClassStatisticsViewController::initWithClassId(
    const foundation::Number& classId)
{
    (void)lumoManageClassStatisticsRegistered;
    auto statistics = std::make_shared<LumoManageClassStatisticsViewController>();
    statistics->classId = classId;
    return statistics;
}

void LumoManageClassStatisticsViewController::viewDidLoad()
{
    // Only the pull to refresh is turned on, as neither request takes a page number.
    setShowsPullToRefresh(true);
    RefreshTableViewController::viewDidLoad();
    setTitle(LumoLocalizedString::localized("班级统计"));
    if (tableView())
        tableView()->setBackgroundColor(kBackgroundColor);
    selectStyleNone(true);
}

// --- Loading ------------------------------------------------------------------------------------

void LumoManageClassStatisticsViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    const foundation::Value theClass = classId.isNothing() ? foundation::Value() : foundation::Value(classId);
    // The callbacks are bound to this pointer weakly, so a request still under way does not by
    // itself keep the screen alive. The screen must already be owned by a shared pointer here.
    const auto self = std::static_pointer_cast<LumoManageClassStatisticsViewController>(shared_from_this());
    // Both at once; each answer is shown on its own when it comes.
    transfers_.keep(LumoSharedRequestForManageClass::GetManageClassSignStatisticsInfoWithClassId(theClass,
        foundation::bindWeak(self, [this, isLoadMore](const Json& answer) { signStatisticsAnswered(answer, isLoadMore); }),
        pageFailure(isLoadMore)));
    transfers_.keep(LumoSharedRequestForManageClass::GetManageClassStudyStatisticsInfoWithClassId(theClass,
        foundation::bindWeak(self, [this, isLoadMore](const Json& answer) { studyStatisticsAnswered(answer, isLoadMore); }),
        pageFailure(isLoadMore)));
}

void LumoManageClassStatisticsViewController::signStatisticsAnswered(const Json& answer, bool isLoadMore)
{
    // The list is stored before the base class takes over, because parseResultWithJson reads the
    // lists and not the answer. The other way round, the sections would be worked out from the
    // previous records.
    signStatisticsInfos_ = recordsOf<LumoManageClassSignStatisticsInfo>(answer);
    successResultWithJson(answer, isLoadMore);
}

void LumoManageClassStatisticsViewController::studyStatisticsAnswered(const Json& answer, bool isLoadMore)
{
    studyStatisticsInfos_ = recordsOf<LumoManageClassStudyStatisticsInfo>(answer);
    successResultWithJson(answer, isLoadMore);
}

// Ignores its arguments and looks at both lists, whichever answer has just come. Signs stay ahead
// of studies even when the study answer arrives first. With no sign-ins and four study records
// there is a single section, and section 0 is then the study one.
void LumoManageClassStatisticsViewController::parseResultWithJson(const Json&, bool)
{
    sectionTypes_.clear();
    if (!signStatisticsInfos_.empty())
        sectionTypes_.push_back(kSectionSign);
    if (!studyStatisticsInfos_.empty())
        sectionTypes_.push_back(kSectionStudy);
}

// --- Table --------------------------------------------------------------------------------------

long LumoManageClassStatisticsViewController::sectionType(long section) const
{
    // An unknown section gives -1. viewForHeader tests for a value below zero, so the section
    // constants must not be negative.
    return holds(sectionTypes_, section) ? sectionTypes_[static_cast<std::size_t>(section)] : -1;
}

std::shared_ptr<kit::TableViewCell> LumoManageClassStatisticsViewController::cellAtIndexPath(
    const kit::IndexPath& indexPath) const
{
    // The row is checked against the list of its own section type; a position that fits neither
    // list gets a blank cell instead of null.
    const long type = sectionType(indexPath.section);
    if (type == kSectionSign && holds(signStatisticsInfos_, indexPath.row))
        return LumoManageClassSignStatisticsCell::initWithSignStatisticsInfo(
            signStatisticsInfos_[static_cast<std::size_t>(indexPath.row)]);
    if (type == kSectionStudy && holds(studyStatisticsInfos_, indexPath.row))
        return LumoManageClassStudyStatisticsCell::initWithStudyStatisticsInfo(
            studyStatisticsInfos_[static_cast<std::size_t>(indexPath.row)]);
    return std::make_shared<kit::TableViewCell>();
}

long LumoManageClassStatisticsViewController::numberOfSections(kit::TableView&)
{
    return static_cast<long>(sectionTypes_.size());
}

long LumoManageClassStatisticsViewController::numberOfRows(kit::TableView&, long section)
{
    // The same lookup as in cellAtIndexPath, so row counts and cells come from the same list.
    switch (sectionType(section)) {
    case kSectionSign:
        return static_cast<long>(signStatisticsInfos_.size());
    case kSectionStudy:
        return static_cast<long>(studyStatisticsInfos_.size());
    default:
        return 0;
    }
}

std::shared_ptr<kit::TableViewCell> LumoManageClassStatisticsViewController::cellForRow(
    kit::TableView&, const kit::IndexPath& indexPath)
{
    return cellAtIndexPath(indexPath);
}

std::optional<double> LumoManageClassStatisticsViewController::heightForRow(
    kit::TableView&, const kit::IndexPath& indexPath)
{
    // Makes the complete cell just to read its height, so both cell classes must have their final
    // frame as soon as they are made. Any costly work added to them would run for measuring as
    // well as for showing.
    return cellAtIndexPath(indexPath)->frame().height();
}

std::optional<double> LumoManageClassStatisticsViewController::heightForHeader(kit::TableView&, long)
{
    return LumoManageClassStatisticsHeaderView::height();
}

std::shared_ptr<kit::View> LumoManageClassStatisticsViewController::viewForHeader(kit::TableView&, long section)
{
    const long type = sectionType(section);
    // No header view for a section that sectionTypes_ does not know.
    if (type < 0)
        return nullptr;
    // Past the check above, whatever is not the sign section gets the study title; a third section
    // type would need its own case here.
    return LumoManageClassStatisticsHeaderView::initWithTitle(
        LumoLocalizedString::localized(type == kSectionSign ? "全员签到统计" : "全员学习统计"));
}

std::optional<double> LumoManageClassStatisticsViewController::heightForFooter(kit::TableView&, long section)
{
    // The footer is the gap between sections: with two, section 0 gets kFooterHeight and section 1
    // gets 0. A lone section has no gap.
    return section + 1 < static_cast<long>(sectionTypes_.size()) ? kFooterHeight : 0.0;
}

void LumoManageClassStatisticsViewController::didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath)
{
    // Rows lead nowhere, so a tap only takes the selection away again.
    table.deselectRow(indexPath, true);
}
