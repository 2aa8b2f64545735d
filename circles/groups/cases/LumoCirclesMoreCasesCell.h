#pragma once

// The card of one discussion case in the case lists: the case's picture over a 26-point strip
// with its issue line ("第12期 >") on the left and the winners' line on the right. Every view is
// placed by constraints on the content view, so the card fits any row height; the lists use
// 116 points, which leaves the picture 82. Each setCaseInfo sets every view from the case given,
// so a reused cell keeps nothing of the case before. Main thread only.
#include "foundations/circles/LumoDiscussCaseInfo.h"

#include "platform/graphics/Color.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/lists/TableViewCell.h"

#include <memory>
#include <string>

class LumoCirclesMoreCasesCell : public kit::TableViewCell {
public:
    static constexpr double kInset = 8;
    static constexpr double kStripHeight = 26;
    static constexpr double kTermFontSize = 12;
    static constexpr double kAwardsFontSize = 10;
    static constexpr graphics::Color kAwardsColor = graphics::Color::rgb(153, 153, 153);
    static constexpr const char* kPlaceholderImageName = "image_placeholder";
    static constexpr const char* kTermFormat = "第%ld期 >";

    LumoCirclesMoreCasesCell(kit::TableViewCellStyle style, std::string reuseIdentifier);

    const std::shared_ptr<LumoDiscussCaseInfo>& caseInfo() const { return caseInfo_; }
    // Stores the case, then lays the card out and fills it.
    void setCaseInfo(std::shared_ptr<LumoDiscussCaseInfo> caseInfo);
    void setCellFrameWithCaseInfo(const LumoDiscussCaseInfo& caseInfo);
    void setDataWithCaseInfo(const LumoDiscussCaseInfo& caseInfo);

    // The issue line of a case number.
    static std::string termText(long long caseNo);

    const std::shared_ptr<kit::ImageView>& image() const { return image_; }
    const std::shared_ptr<kit::Label>& termLabel() const { return termLabel_; }
    const std::shared_ptr<kit::Label>& awardsLabel() const { return awardsLabel_; }

private:
    std::shared_ptr<LumoDiscussCaseInfo> caseInfo_;
    std::shared_ptr<kit::ImageView> image_;
    std::shared_ptr<kit::Label> termLabel_;
    std::shared_ptr<kit::Label> awardsLabel_;
};
