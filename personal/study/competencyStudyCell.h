#pragma once

// The competency chart of the study statistics page, 371.2 high: the title "能力模块已学情况"
// with the legend "总课程" and "已学课程", then one pair of bars per competency module (all its
// courses, the courses of it studied) on a scale of five equal steps, ending in an 8-point
// band. Built once from the answer's list; the page keeps it without showing it.
//
// Entries of the list that are not dictionaries are no module and are left out; a missing
// name is an empty title, a missing count 0.
#include "personal/study/LumoStudyBarChartView.h"

#include "platform/foundation/values/Json.h"
#include "platform/kit/Label.h"
#include "platform/kit/View.h"
#include "platform/kit/lists/TableViewCell.h"

#include <memory>
#include <vector>

class competencyStudyCell : public kit::TableViewCell {
public:
    static constexpr double kHeight = 371.2;

    explicit competencyStudyCell(const foundation::Json& infos);
    static std::shared_ptr<competencyStudyCell> initCompetencyStudyWithInfos(const foundation::Json& infos)
    {
        return std::make_shared<competencyStudyCell>(infos);
    }
    static double cellHeight() { return kHeight; }

    // The modules of a list of {competencyName, competencyCourseNum, studiedCourseNum}.
    static std::vector<LumoStudyBarChartView::Pair> modulesFrom(const foundation::Json& infos);

    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }
    // "总课程" and "已学课程".
    const std::shared_ptr<kit::Label>& totalLegendLabel() const { return totalLegendLabel_; }
    const std::shared_ptr<kit::Label>& studiedLegendLabel() const { return studiedLegendLabel_; }
    const std::shared_ptr<LumoStudyBarChartView>& chartView() const { return chartView_; }
    const std::shared_ptr<kit::View>& bandView() const { return bandView_; }

private:
    std::shared_ptr<kit::Label> titleLabel_;
    std::shared_ptr<kit::Label> totalLegendLabel_;
    std::shared_ptr<kit::Label> studiedLegendLabel_;
    std::shared_ptr<LumoStudyBarChartView> chartView_;
    std::shared_ptr<kit::View> bandView_;
};
