#pragma once

// "学习统计": the signed-in user's summary card and counts card, from three requests sent at
// once on the first load and on every pull-down (the statistics, the progress per competency
// module and the courses of recent days). The two chart cells are built from their answers and
// kept, but not shown: rows 1 and 2, where they would stand, are empty and zero high. "分享"
// shares the statistics page.
//
// What it guarantees:
// - Each answer is handled on its own and replaces what it feeds; a failed one keeps the cards
//   as they were and ends the loading state, so the first-load indicator stops whatever fails.
// - Sharing before the statistics arrived shares nothing and shows "无效的分享地址".
// - Requests still in flight are cancelled when the page goes.
#include "personal/study/StudyStatisticsBottomCell.h"
#include "personal/study/StudyStatisticsCell.h"
#include "personal/study/StudyStatisticsInfo.h"
#include "personal/study/RecentStudyCell.h"
#include "personal/study/competencyStudyCell.h"

#include "api/LumoTransferKeeper.h"
#include "ui/controls/LumoBarButtonItem.h"
#include "ui/lists/RefreshTableViewController.h"

#include <memory>

class StudyStatisticsViewController : public RefreshTableViewController, public LumoBarButtonItemDelegate {
    LUMO_OBJECT_WITH_BASE(StudyStatisticsViewController, "StudyStatisticsViewController", RefreshTableViewController)
public:
    static constexpr unsigned long kShareItemType = 26;
    static constexpr long kRows = 4;

    StudyStatisticsViewController();

    const foundation::Json& studyStatisticsInfo() const { return studyStatisticsInfo_; }
    const std::shared_ptr<StudyStatisticsInfo>& sutdyStaticsInfo() const { return sutdyStaticsInfo_; }
    const foundation::Json& competencyStudyInfos() const { return competencyStudyInfos_; }
    const foundation::Json& recentStudyInfos() const { return recentStudyInfos_; }
    const std::shared_ptr<StudyStatisticsCell>& studyStatisticsCell() const { return studyStatisticsCell_; }
    const std::shared_ptr<StudyStatisticsBottomCell>& studyStatisticsBottomCell() const
    {
        return studyStatisticsBottomCell_;
    }
    const std::shared_ptr<::competencyStudyCell>& competencyStudyCell() const { return competencyStudyCell_; }
    const std::shared_ptr<RecentStudyCell>& recentStudyCell() const { return recentStudyCell_; }

    void viewDidLoad() override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void clickBarButtonItem(kit::Button& item, unsigned long type) override;
    // Shares the statistics page (type 26).
    void share();

    long numberOfSections(kit::TableView& table) override;
    long numberOfRows(kit::TableView& table, long section) override;
    std::optional<double> heightForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    void didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) override;

private:
    enum class Answer { Statistics, Competency, Recent };
    // The success callback of one of the requests: keeps what it feeds, then the base's step.
    PageSuccess answered(Answer answer, bool isLoadMore);
    void take(Answer answer, const foundation::Json& json);

    foundation::Json studyStatisticsInfo_;
    std::shared_ptr<StudyStatisticsInfo> sutdyStaticsInfo_;
    foundation::Json competencyStudyInfos_ = foundation::Json::array();
    foundation::Json recentStudyInfos_ = foundation::Json::array();
    std::shared_ptr<StudyStatisticsCell> studyStatisticsCell_;
    std::shared_ptr<StudyStatisticsBottomCell> studyStatisticsBottomCell_;
    std::shared_ptr<::competencyStudyCell> competencyStudyCell_;
    std::shared_ptr<RecentStudyCell> recentStudyCell_;
    std::shared_ptr<LumoTransferKeeper> transfers_ = std::make_shared<LumoTransferKeeper>();
};
