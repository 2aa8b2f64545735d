/*
 * Loads the statistics page with three independent requests and serves their results to a table of
 * four fixed rows. Each success callback made by answered() passes the JSON to take(), which
 * replaces the stored data and the cell built from it, and then runs the base class's step. The
 * table methods read those stored cells and fall back to empty cards while there are none. Sharing
 * uses the same record as the cards.
 */
#include "personal/study/StudyStatisticsViewController.h"

#include "api/LumoSharedRequestForPersonal.h"
#include "app/common/LumoCommonMethod.h"
#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoLocalizedString.h"
#include "media/sharing/LumoShareCustom.h"

#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/NavigationItem.h"

namespace {

const bool studyStatisticsViewControllerRegistered = (foundation::registerClasses<StudyStatisticsViewController>(), true);

} // namespace

StudyStatisticsViewController::StudyStatisticsViewController()
{
    (void)studyStatisticsViewControllerRegistered;
    setShowsPullToRefresh(true);
}

void StudyStatisticsViewController::viewDidLoad()
{
    RefreshTableViewController::viewDidLoad();
    // A title set before loading is kept; the default fills in only when there is none.
    if (title().empty())
        setTitle(LumoLocalizedString::localized("学习统计"));
    // shared_from_this() needs an object already owned by a shared_ptr, so this can't move into
    // the constructor. The button gets the controller as its delegate, and taps come back through
    // clickBarButtonItem.
    const auto self = std::static_pointer_cast<StudyStatisticsViewController>(shared_from_this());
    navigationItem().setRightBarButtonItems(
        LumoBarButtonItem::barButtonItemsWithTypes({static_cast<long>(kShareItemType)}, self));
    selectStyleNone(true);
}

RefreshTableViewController::PageSuccess StudyStatisticsViewController::answered(Answer answer, bool isLoadMore)
{
    // The callback holds the controller weakly, so a request in flight doesn't keep the page
    // alive.
    std::weak_ptr<StudyStatisticsViewController> weak =
        std::static_pointer_cast<StudyStatisticsViewController>(shared_from_this());
    // The base's step is created now, with this load's isLoadMore, and stored in the callback. It
    // runs after take(), so the new cell is in place by then. If the controller is gone, take() is
    // skipped and the base's step still runs.
    return [weak, answer, base = pageSuccess(isLoadMore)](const foundation::Json& json) {
        if (auto self = weak.lock())
            self->take(answer, json);
        base(json);
    };
}

void StudyStatisticsViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    // Loading more on page 1 asks for page 2, and any other load starts again at 1. Only the
    // statistics request carries the number; the other two are sent the same way each time.
    setPageNumber(isLoadMore ? pageNumber() + 1 : 1);
    const auto page = pageNumber();
    transfers_->keep(LumoSharedRequestForPersonal::GetMyStudyStatisticsWithPage(
        page, answered(Answer::Statistics, isLoadMore), pageFailure(isLoadMore)));
    transfers_->keep(LumoSharedRequestForPersonal::GetMyCompetencyStudyInfoWithSuccess(
        answered(Answer::Competency, isLoadMore), pageFailure(isLoadMore)));
    transfers_->keep(LumoSharedRequestForPersonal::GetMyRecentStudyInfoWithSuccess(
        answered(Answer::Recent, isLoadMore), pageFailure(isLoadMore)));
}

void StudyStatisticsViewController::take(Answer answer, const foundation::Json& json)
{
    // The payload of all three answers sits under "result": a dictionary for the statistics, a
    // list for the other two.
    const auto& result = foundation::JsonReader(json)["result"];
    switch (answer) {
    case Answer::Statistics:
        studyStatisticsInfo_ = result.dictionaryValue();
        // The record is built first because both cards are made from it. Cells are replaced, not
        // updated, as they lay themselves out only in their constructors.
        sutdyStaticsInfo_ = std::make_shared<StudyStatisticsInfo>(studyStatisticsInfo_);
        studyStatisticsCell_ = StudyStatisticsCell::initWithStudyStatisticsInfo(*sutdyStaticsInfo_);
        studyStatisticsBottomCell_ = StudyStatisticsBottomCell::initWithStudyStatisticsInfo(*sutdyStaticsInfo_);
        break;
    case Answer::Competency:
        // The charts are built but not placed in the table.
        competencyStudyInfos_ = result.arrayValue();
        competencyStudyCell_ = ::competencyStudyCell::initCompetencyStudyWithInfos(competencyStudyInfos_);
        break;
    case Answer::Recent:
        recentStudyInfos_ = result.arrayValue();
        recentStudyCell_ = RecentStudyCell::initRecentStudyWithInfos(recentStudyInfos_);
        break;
    }
}

void StudyStatisticsViewController::clickBarButtonItem(kit::Button&, unsigned long type)
{
    if (type == kShareItemType)
        share();
}

void StudyStatisticsViewController::share()
{
    // Covers both a page whose statistics haven't arrived and a record that came without an
    // address.
    if (!sutdyStaticsInfo_ || sutdyStaticsInfo_->shareUrl.empty()) {
        LumoCommonMethod::alertDisappearMessage(LumoLocalizedString::localized("无效的分享地址"));
        return;
    }
    auto object = std::make_shared<LumoShareObject>();
    object->shareUrl = sutdyStaticsInfo_->shareUrl.str();
    object->image = LumoBundleImage::named("Icon");
    object->title = LumoLocalizedString::localized("我的帆书学习统计");
    object->desc = LumoLocalizedString::localized("这是我在云帆书苑的学习成绩，敢不敢一起来挑战？");
    LumoShareCustom::shareWithShareObject(object);
}

long StudyStatisticsViewController::numberOfSections(kit::TableView&) { return 1; }

long StudyStatisticsViewController::numberOfRows(kit::TableView&, long) { return kRows; }

// Rows 0 and 3 give 136 and 324, rows 1 and 2 give 0. The row numbers must match those in
// cellForRow.
std::optional<double> StudyStatisticsViewController::heightForRow(kit::TableView&, const kit::IndexPath& indexPath)
{
    switch (indexPath.row) {
    case 0:
        return StudyStatisticsCell::cellHeight();
    case 3:
        return StudyStatisticsBottomCell::cellHeight();
    default:
        return 0.0;
    }
}

// Returns the stored cell itself instead of a recycled one, so a card keeps its content when it
// scrolls out and back. The empty cards have the same heights as the filled ones, so rows don't
// move when the answer arrives.
std::shared_ptr<kit::TableViewCell> StudyStatisticsViewController::cellForRow(
    kit::TableView&, const kit::IndexPath& indexPath)
{
    switch (indexPath.row) {
    case 0:
        if (studyStatisticsCell_)
            return studyStatisticsCell_;
        return std::make_shared<StudyStatisticsCell>();
    case 3:
        if (studyStatisticsBottomCell_)
            return studyStatisticsBottomCell_;
        return std::make_shared<StudyStatisticsBottomCell>();
    default:
        return std::make_shared<kit::TableViewCell>();
    }
}

void StudyStatisticsViewController::didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath)
{
    // Clears the selection at once; a tap on a row does nothing else.
    table.deselectRow(indexPath, true);
}
