#pragma once

// The header of a level's discussion: the level's cover title (system 22) and its description
// (system 16). Folded, a description longer than five lines is cut to five and an unfold
// button ("discussion_open") follows it; unfolded, or when it is short enough, the description
// shows whole and there is no button. The cell's height is that of its content. The button
// flips `isExpand` and tells the delegate, which builds the header anew. Main thread only.
#include "adventure/records/LumoAdvantureSummaryInfo.h"

#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/kit/lists/TableViewCell.h"

#include <memory>

class LumoAdvantureDiscussCellDelegate {
public:
    virtual ~LumoAdvantureDiscussCellDelegate() = default;
    // The unfold button (none when called by the screen itself) and the new state.
    virtual void clickLumoAdvantureDiscussCellExpandButton(kit::Button* /*button*/, bool /*isExpand*/) {}
};

class LumoAdvantureDiscussCell : public kit::TableViewCell {
public:
    static constexpr double kInset = 16;
    static constexpr double kTop = 15;
    static constexpr double kTitleGap = 24;
    static constexpr double kTitleFontSize = 22;
    static constexpr double kTextFontSize = 16;
    static constexpr int kFoldedLines = 5;
    static constexpr kit::Size kExpandButtonSize{52, 32};
    static constexpr double kButtonGap = 10;
    static constexpr graphics::Color kTextColor = graphics::Color::rgb(51, 51, 51);
    static constexpr const char* kExpandImageName = "discussion_open";

    // A missing summary shows empty texts. Made through initWithSummaryInfo, which also binds
    // the unfold button.
    LumoAdvantureDiscussCell(const LumoAdvantureSummaryInfo* summaryInfo, bool isExpand);
    static std::shared_ptr<LumoAdvantureDiscussCell> initWithSummaryInfo(
        const std::shared_ptr<LumoAdvantureSummaryInfo>& summaryInfo, bool isExpand);

    bool isExpand = false;
    std::weak_ptr<LumoAdvantureDiscussCellDelegate> delegate;

    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<kit::Label>& descriptionLabel() const { return descriptionLabel_; }
    // Null when the description shows whole.
    const std::shared_ptr<kit::Button>& expandButton() const { return expandButton_; }

    void clickExpandButton(kit::Button& button);

private:
    std::shared_ptr<kit::Label> titleLabel_;
    std::shared_ptr<kit::Label> descriptionLabel_;
    std::shared_ptr<kit::Button> expandButton_;
};
