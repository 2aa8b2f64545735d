#pragma once

// The counts card of the study statistics page, 324 high: three groups (courses, levels,
// topics), each a heading ("学习课程3个") over a grey box with a left and a right count, each
// count an icon, a caption, the number and its unit (" 个", " 次" or "分"). A missing count
// reads "0". Built once from a record; an empty card keeps only its height.
#include "personal/study/StudyStatisticsInfo.h"

#include "platform/kit/Label.h"
#include "platform/kit/View.h"
#include "platform/kit/lists/TableViewCell.h"

#include <array>
#include <memory>
#include <string>

class StudyStatisticsBottomCell : public kit::TableViewCell {
public:
    static constexpr double kHeight = 324;
    static constexpr int kGroups = 3;

    // What one half of a box shows.
    struct Count {
        std::shared_ptr<kit::Label> caption;
        std::shared_ptr<kit::Label> value;
        std::shared_ptr<kit::Label> unit;
    };
    struct Group {
        std::shared_ptr<kit::Label> heading;
        std::shared_ptr<kit::View> box;
        Count left;
        Count right;
    };

    StudyStatisticsBottomCell();
    explicit StudyStatisticsBottomCell(const StudyStatisticsInfo& info);
    static std::shared_ptr<StudyStatisticsBottomCell> initWithStudyStatisticsInfo(const StudyStatisticsInfo& info)
    {
        return std::make_shared<StudyStatisticsBottomCell>(info);
    }
    static double cellHeight() { return kHeight; }

    // Empty groups in an empty card.
    const std::array<Group, kGroups>& groups() const { return groups_; }

private:
    std::array<Group, kGroups> groups_;
};
