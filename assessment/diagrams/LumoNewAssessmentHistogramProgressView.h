#pragma once

// One bar of a report's histogram: its title above a track in the theme colour whose fill shows
// the score as a share of the full mark. Direction 0 (the left column) right-aligns the title and
// grows the fill from the track's right edge; direction 1 the opposite. The view is half the
// screen less 11 points wide and sets its own height. Main thread only.
#include "platform/kit/View.h"

#include <memory>
#include <string>

namespace kit {
class Label;
}

class LumoNewAssessmentHistogramProgressView : public kit::View {
public:
    static constexpr double kTrackHeight = 25;

    LumoNewAssessmentHistogramProgressView(double score, double maxScore, const std::string& title, long direction);
    static std::shared_ptr<LumoNewAssessmentHistogramProgressView> initWithScore(
        double score, double maxScore, const std::string& title, long direction);

    // The share of the track the fill covers, 0 to 1: score / maxScore, full for a score of 0 or
    // more against a full mark of 0, empty for a negative share or one that is not a number.
    static double fillRatio(double score, double maxScore);

    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<kit::View>& trackView() const { return trackView_; }
    const std::shared_ptr<kit::View>& fillView() const { return fillView_; }

private:
    std::shared_ptr<kit::Label> titleLabel_;
    std::shared_ptr<kit::View> trackView_;
    std::shared_ptr<kit::View> fillView_;
};
