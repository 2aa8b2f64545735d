#pragma once

// The card of both assessment lists: a white rounded panel on the list's grey with the cover
// (only when the assessment has one), the title with the participants at its right, and a summary
// of at most two lines made of the description's first two non-empty lines. setModel lays the card
// out for its record; getCellHeightWithModel gives the row height for a record without a cell.
#include "assessment/records/LumoAssessmentHomeListInfo.h"

#include "platform/kit/lists/TableViewCell.h"

#include <memory>
#include <string>

namespace kit {
class ImageView;
class Label;
class View;
} // namespace kit

class LumoAssessmentHomeViewCell : public kit::TableViewCell {
public:
    static constexpr double kPanelInsetX = 10;
    static constexpr double kPanelInsetY = 5;
    static constexpr double kPanelCornerRadius = 6;
    // Cover height over the panel's width.
    static constexpr double kCoverRatio = 0.44;
    static constexpr double kGap = 15;
    static constexpr double kTextInset = 10;
    static constexpr double kTitleFontSize = 16;
    static constexpr double kCountFontSize = 12;
    static constexpr double kSummaryFontSize = 15;

    LumoAssessmentHomeViewCell(kit::TableViewCellStyle style, std::string reuseIdentifier);
    static std::shared_ptr<LumoAssessmentHomeViewCell> initWithStyle(
        kit::TableViewCellStyle style, std::string reuseIdentifier);

    // Fills the card and lays it out for the record (nothing shows for none).
    void setModel(const std::shared_ptr<LumoAssessmentHomeListInfo>& model);
    const std::shared_ptr<LumoAssessmentHomeListInfo>& model() const { return model_; }

    // The row height of the record's card.
    static double getCellHeightWithModel(const std::shared_ptr<LumoAssessmentHomeListInfo>& model);

    const std::shared_ptr<kit::View>& panelView() const { return panelView_; }
    const std::shared_ptr<kit::ImageView>& coverView() const { return coverView_; }
    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<kit::Label>& countLabel() const { return countLabel_; }
    const std::shared_ptr<kit::Label>& summaryLabel() const { return summaryLabel_; }

private:
    void setSubViewLayout(const LumoAssessmentHomeListInfo& model);
    static double cardHeight(const LumoAssessmentHomeListInfo& model);

    std::shared_ptr<LumoAssessmentHomeListInfo> model_;
    std::shared_ptr<kit::View> panelView_;
    std::shared_ptr<kit::ImageView> coverView_;
    std::shared_ptr<kit::Label> titleLabel_;
    std::shared_ptr<kit::Label> countLabel_;
    std::shared_ptr<kit::Label> summaryLabel_;
};
