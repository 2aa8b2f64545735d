#pragma once

// The card of one model in the detail row: its head (a tab with the model name for kind 1, the
// name and score otherwise), the score line, the model description, the level description and
// the "推荐课程" strip, which asks the delegate for the courses of the model's level item.
#include "assessment/records/LumoNewAssessmentModelResultInfo.h"

#include "platform/foundation/values/Value.h"
#include "platform/kit/View.h"

#include <memory>

namespace kit {
class Label;
} // namespace kit

class LumoNewAssessmentResultDetailViewDelegate {
public:
    virtual ~LumoNewAssessmentResultDetailViewDelegate() = default;
    virtual void didClickRecommendCourseWtihLevelItemId(const foundation::Value& levelItemId) = 0;
};

class LumoNewAssessmentResultDetailView : public kit::View {
public:
    static constexpr double kStripHeight = 48;

    explicit LumoNewAssessmentResultDetailView(const kit::Rect& frame = {});
    static std::shared_ptr<LumoNewAssessmentResultDetailView> initResultInfo(
        const std::shared_ptr<LumoNewAssessmentModelResultInfo>& modelInfo, unsigned long dimensionType);

    std::shared_ptr<LumoNewAssessmentModelResultInfo> modelInfo;
    std::weak_ptr<LumoNewAssessmentResultDetailViewDelegate> delegate;

    // The strip's tap.
    void clickRecommendedCourse();

    const std::shared_ptr<kit::View>& headView() const { return headView_; }
    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<kit::View>& scoreView() const { return scoreView_; }
    const std::shared_ptr<kit::Label>& descLabel() const { return descLabel_; }
    const std::shared_ptr<kit::Label>& levelDescLabel() const { return levelDescLabel_; }
    const std::shared_ptr<kit::View>& recommendView() const { return recommendView_; }

private:
    void build(unsigned long dimensionType);

    std::shared_ptr<kit::View> headView_;
    std::shared_ptr<kit::Label> titleLabel_;
    std::shared_ptr<kit::View> scoreView_;
    std::shared_ptr<kit::Label> descLabel_;
    std::shared_ptr<kit::Label> levelDescLabel_;
    std::shared_ptr<kit::View> recommendView_;
};
