#pragma once

// One dimension card of the older assessment report: a title plate over the card's top edge,
// the dimension's text, the score and level lines, the level's description and a "课程推荐"
// button that hands the dimension's level definition to the delegate. The views are built once;
// setModel lays them out by constraints and fills them, so a reused card shows only the new
// dimension. Its height follows from the constraints (the table's template-cell calculator).
// Main thread only.
#include "assessment/older/LumoAssessmentResultDescView.h"
#include "assessment/records/LumoAssessmentResultDefineInfo.h"
#include "assessment/records/LumoAssessmentSuitResultInfo.h"

#include "platform/kit/lists/TableViewCell.h"

#include <memory>
#include <string>

namespace kit {
class Button;
class Control;
class ImageView;
class Label;
} // namespace kit

class LumoAssessmentResultDetailCellDelegate {
public:
    virtual ~LumoAssessmentResultDetailCellDelegate() = default;
    virtual void pushToRecommendCourseWithResultDefineInfo(
        const std::shared_ptr<LumoAssessmentResultDefineInfo>& /*resultDefineInfo*/)
    {
    }
    // Whether the delegate answers pushToRecommendCourseWithResultDefineInfo.
    virtual bool answersPushToRecommendCourse() const { return true; }
};

class LumoAssessmentResultDetailCell : public kit::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "LumoAssessmentResultDetailCell";
    static constexpr kit::Size kTitlePlateSize{113, 38};
    static constexpr kit::Size kRibbonSize{113, 37};
    static constexpr double kRecommendHeight = 45;

    explicit LumoAssessmentResultDetailCell(
        kit::TableViewCellStyle style = kit::TableViewCellStyle::Default, std::string reuseIdentifier = {});
    static std::shared_ptr<LumoAssessmentResultDetailCell> initWithStyle(
        kit::TableViewCellStyle style, std::string reuseIdentifier);

    const std::shared_ptr<LumoAssessmentSuitResultInfo>& model() const { return model_; }
    // Stores the dimension, applies the layout and fills the views.
    void setModel(std::shared_ptr<LumoAssessmentSuitResultInfo> model);

    std::shared_ptr<LumoAssessmentResultDetailCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<LumoAssessmentResultDetailCellDelegate>& delegate) { delegate_ = delegate; }

    // An estimate of a card's height (the report measures its cards through the constraints).
    static double getCellHeightWithModel(const std::shared_ptr<LumoAssessmentSuitResultInfo>& model);

    // The "课程推荐" button's action.
    void clickRecommendCourse(kit::Control& sender);

    const std::shared_ptr<kit::View>& bgView() const { return bgView_; }
    const std::shared_ptr<LumoAssessmentResultDescView>& descView() const { return descView_; }
    const std::shared_ptr<kit::Label>& suitDescLabel() const { return suitDescLabel_; }
    const std::shared_ptr<kit::Label>& scoreLabel() const { return scoreLabel_; }
    const std::shared_ptr<kit::Label>& levelLabel() const { return levelLabel_; }
    const std::shared_ptr<kit::View>& line() const { return line_; }
    const std::shared_ptr<kit::Label>& descriptionLabel() const { return descriptionLabel_; }
    const std::shared_ptr<kit::Button>& recommendBtn() const { return recommendBtn_; }

private:
    void recreateContentView();
    void ResetSubjectLayout();
    void setSubjectData(const LumoAssessmentSuitResultInfo& model);

    std::shared_ptr<kit::View> bgView_;
    std::shared_ptr<LumoAssessmentResultDescView> descView_;
    std::shared_ptr<kit::ImageView> ribbonView_;
    std::shared_ptr<kit::Label> suitDescLabel_;
    std::shared_ptr<kit::Label> scoreLabel_;
    std::shared_ptr<kit::Label> levelLabel_;
    std::shared_ptr<kit::View> line_;
    std::shared_ptr<kit::Label> descriptionLabel_;
    std::shared_ptr<kit::Button> recommendBtn_;
    std::shared_ptr<kit::Label> recommendTitle_;
    std::shared_ptr<kit::ImageView> recommendArrow_;
    std::shared_ptr<LumoAssessmentSuitResultInfo> model_;
    std::weak_ptr<LumoAssessmentResultDetailCellDelegate> delegate_;
};
