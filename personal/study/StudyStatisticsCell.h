#pragma once

// The summary card of the study statistics page, 136 high: the avatar, the real name with the
// level ("lv.7") beside it, the share of colleagues beaten, and a grey box with the days and
// minutes of study, ending in an 8-point band. Missing values read "lv.0", "0". Built once from
// a record; an empty card (no record) keeps only its height.
#include "personal/study/StudyStatisticsInfo.h"

#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/View.h"
#include "platform/kit/lists/TableViewCell.h"

#include <memory>
#include <string>

class StudyStatisticsCell : public kit::TableViewCell {
public:
    static constexpr double kHeight = 136;
    static constexpr graphics::Color kTextColor = graphics::Color::rgb(51, 51, 51);
    static constexpr graphics::Color kBoxColor = graphics::Color::rgb(246, 246, 246);
    static constexpr graphics::Color kBandColor = graphics::Color::rgb(239, 239, 239);

    // An empty card.
    StudyStatisticsCell();
    explicit StudyStatisticsCell(const StudyStatisticsInfo& info);
    static std::shared_ptr<StudyStatisticsCell> initWithStudyStatisticsInfo(const StudyStatisticsInfo& info)
    {
        return std::make_shared<StudyStatisticsCell>(info);
    }
    static double cellHeight() { return kHeight; }

    static std::string levelText(const StudyStatisticsInfo& info);
    static std::string beatenText(const StudyStatisticsInfo& info);
    static std::string studyTimeText(const StudyStatisticsInfo& info);

    const std::shared_ptr<kit::ImageView>& avatarView() const { return avatarView_; }
    const std::shared_ptr<kit::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<kit::Label>& levelLabel() const { return levelLabel_; }
    const std::shared_ptr<kit::Label>& beatenLabel() const { return beatenLabel_; }
    const std::shared_ptr<kit::View>& timeBox() const { return timeBox_; }
    const std::shared_ptr<kit::Label>& timeLabel() const { return timeLabel_; }

private:
    std::shared_ptr<kit::ImageView> avatarView_;
    std::shared_ptr<kit::Label> nameLabel_;
    std::shared_ptr<kit::Label> levelLabel_;
    std::shared_ptr<kit::Label> beatenLabel_;
    std::shared_ptr<kit::View> timeBox_;
    std::shared_ptr<kit::Label> timeLabel_;
};
