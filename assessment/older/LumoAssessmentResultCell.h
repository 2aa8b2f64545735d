#pragma once

// The summary at the top of the older assessment report: the report name, a sentence to the
// user, the level strip, the total score on a bar coloured by its level with the score written
// on it, a marker with the participants' average and, with three dimensions or more, a sentence
// and the radar diagram of the dimensions. Built completely from the report when made; never
// refilled. Main thread only.
#include "assessment/records/LumoAssessmentResultInfo.h"

#include "platform/graphics/Color.h"
#include "platform/kit/lists/TableViewCell.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class LumoAssessmentResultReportDiagramView;
class LumoAssessmentResultReportLevelView;
class LumoProgressView;
namespace kit {
class ImageView;
class Label;
} // namespace kit

class LumoAssessmentResultCell : public kit::TableViewCell {
public:
    // The level colours, one per level of the scale.
    static constexpr std::array<std::uint32_t, 5> kLevelColors{0xFF7200, 0xFFA825, 0xFFD836, 0x61D03C, 0x23AE37};
    static constexpr double kBarHeight = 15;
    static constexpr kit::Size kAverageMarkerSize{80, 35};
    static constexpr double kDiagramHeight = 220;
    // The extra height of the dimension sentence and the radar diagram.
    static constexpr double kDiagramExtraHeight = 290;
    static constexpr std::size_t kDiagramMinimumDimensions = 3;

    LumoAssessmentResultCell(kit::TableViewCellStyle style, std::string reuseIdentifier,
        const std::shared_ptr<LumoAssessmentResultInfo>& info);
    static std::shared_ptr<LumoAssessmentResultCell> initWithStyle(kit::TableViewCellStyle style,
        std::string reuseIdentifier, const std::shared_ptr<LumoAssessmentResultInfo>& info);

    // The summary's height, from fixed template texts and the number of dimensions.
    static double getCellHeightWithInfo(const std::shared_ptr<LumoAssessmentResultInfo>& info);

    // The first level (list order) whose range holds the score, both bounds inclusive; the number
    // of levels when none does.
    static std::size_t levelIndexOf(long long score, const LumoAssessmentResultInfo& info);
    // The colour table's entry of a level index (the last entry past its end).
    static graphics::Color levelColorAt(std::size_t index);
    // score / totalScore, 0 when that is not a number or infinite (a total of 0).
    static double scoreProgress(long long score, long long totalScore);
    // How far right of the bar's left edge the average marker starts, for a bar w wide. A ratio
    // that is not a number (a total of 0) counts as above 0.75.
    static double averageMarkerOffset(long long avgScore, long long totalScore, double barWidth);

    // The texts of the two sentences.
    static std::string greetingText(const std::string& nickname, const std::string& reportName);
    static std::string dimensionText(std::size_t dimensions);

    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<kit::Label>& sentenceLabel() const { return sentenceLabel_; }
    const std::shared_ptr<LumoAssessmentResultReportLevelView>& levelView() const { return levelView_; }
    const std::shared_ptr<LumoProgressView>& progressView() const { return progressView_; }
    const std::shared_ptr<kit::Label>& scoreLabel() const { return scoreLabel_; }
    const std::shared_ptr<kit::ImageView>& averageImageView() const { return averageImageView_; }
    const std::shared_ptr<kit::Label>& averageLabel() const { return averageLabel_; }
    // Null below three dimensions.
    const std::shared_ptr<kit::ImageView>& dimensionBox() const { return dimensionBox_; }
    const std::shared_ptr<LumoAssessmentResultReportDiagramView>& diagramView() const { return diagramView_; }
    // The level the score was placed in and the bar's width as first framed.
    std::size_t levelIndex() const { return levelIndex_; }
    double barWidth() const { return barWidth_; }

private:
    void build(const LumoAssessmentResultInfo& info);

    std::shared_ptr<kit::Label> titleLabel_;
    std::shared_ptr<kit::Label> sentenceLabel_;
    std::shared_ptr<LumoAssessmentResultReportLevelView> levelView_;
    std::shared_ptr<LumoProgressView> progressView_;
    std::shared_ptr<kit::Label> scoreLabel_;
    std::shared_ptr<kit::ImageView> averageImageView_;
    std::shared_ptr<kit::Label> averageLabel_;
    std::shared_ptr<kit::ImageView> dimensionBox_;
    std::shared_ptr<LumoAssessmentResultReportDiagramView> diagramView_;
    std::size_t levelIndex_ = 0;
    double barWidth_ = 0;
};
