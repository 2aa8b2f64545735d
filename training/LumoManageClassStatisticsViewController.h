#pragma once

// "班级统计": how the members of one training class are doing, in up to two sections: the
// sign-in statistics (全员签到统计: signed, unsigned and late counts per sign-in) and the study
// statistics (全员学习统计: elective and compulsory completion rings per stage). Pull-to-refresh
// sends both requests again; there are no further pages.
//
// What it guarantees:
// - the two answers come in any order and each is shown when it arrives: it replaces its own
//   list and the table reloads; a failure leaves that list as it was;
// - a section is shown only while its list has rows, the sign-in section first; with both
//   empty the table is empty, without the empty-content image;
// - cells are built anew for every height query and display;
// - requests end with the screen.
// Main thread only, but for the first request, which the list base starts on its own queue.
#include "training/LumoManageClassSignStatisticsInfo.h"
#include "training/LumoManageClassStudyStatisticsInfo.h"
#include "ui/lists/RefreshTableViewController.h"

#include "api/LumoTransferKeeper.h"

#include "platform/foundation/values/Number.h"

#include <memory>
#include <vector>

class LumoManageClassStatisticsViewController : public RefreshTableViewController {
    LUMO_OBJECT_WITH_BASE(LumoManageClassStatisticsViewController, "LumoManageClassStatisticsViewController",
        RefreshTableViewController)
public:
    static constexpr long kSectionSign = 0;
    static constexpr long kSectionStudy = 1;
    static constexpr double kFooterHeight = 15;
    static constexpr graphics::Color kBackgroundColor = graphics::Color::rgb(239, 239, 239);

    LumoManageClassStatisticsViewController() = default;
    static std::shared_ptr<LumoManageClassStatisticsViewController> initWithClassId(const foundation::Number& classId);

    // The class whose statistics are shown.
    foundation::Number classId;
    // The section types shown, in order: 0 sign-in statistics, 1 study statistics.
    const std::vector<long>& sectionTypes() const { return sectionTypes_; }
    const std::vector<std::shared_ptr<LumoManageClassSignStatisticsInfo>>& signStatisticsInfos() const
    {
        return signStatisticsInfos_;
    }
    const std::vector<std::shared_ptr<LumoManageClassStudyStatisticsInfo>>& studyStatisticsInfos() const
    {
        return studyStatisticsInfos_;
    }

    void viewDidLoad() override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    // Rebuilds the sections from the two lists; the answer itself is not read.
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;

    // A new cell for the row: a sign-in cell in the sign-in section, a stage cell in the study
    // section (a plain empty cell for a row that is not there).
    std::shared_ptr<kit::TableViewCell> cellAtIndexPath(const kit::IndexPath& indexPath) const;

    long numberOfSections(kit::TableView& table) override;
    long numberOfRows(kit::TableView& table, long section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForHeader(kit::TableView& table, long section) override;
    std::shared_ptr<kit::View> viewForHeader(kit::TableView& table, long section) override;
    std::optional<double> heightForFooter(kit::TableView& table, long section) override;
    void didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) override;

private:
    void signStatisticsAnswered(const foundation::Json& answer, bool isLoadMore);
    void studyStatisticsAnswered(const foundation::Json& answer, bool isLoadMore);
    // The type of a section shown, or -1.
    long sectionType(long section) const;

    std::vector<long> sectionTypes_;
    std::vector<std::shared_ptr<LumoManageClassSignStatisticsInfo>> signStatisticsInfos_;
    std::vector<std::shared_ptr<LumoManageClassStudyStatisticsInfo>> studyStatisticsInfos_;
    LumoTransferKeeper transfers_;
};
BOOST_DESCRIBE_STRUCT(LumoManageClassStatisticsViewController, (), (classId))
