#pragma once

// The base of every field row of a form: a light grey title band with the field's label, a small
// required mark, one grey separator line 0.3 points above the bottom, and for a report that a
// reviewer receives in the field workbench, the reviewer's score button.
//
// A row sizes itself: its init (and, where a subclass says so, a later setter) sets the cell's
// own frame size, so a screen reads a row's height by building the row. A row never writes into
// the form: it tells its delegates what the user did.
//
// Rows are made in two steps, as the rows of the other screens are: make_shared, then one init
// (the plain constructor has already run setup). The workbench reaches a row only through its
// hooks here: `taskType`, `isMyReceivedDetails`, `containerType`, the score button and
// `baseDelegate`. Main thread only.
#include "platform/graphics/Color.h"
#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/lists/TableViewCell.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class MixTaskContainersJSONModel;
class LumoFeedbackTaskJSONModel;

class LumoBaseMixTaskCellDelegate {
public:
    virtual ~LumoBaseMixTaskCellDelegate() = default;
    // The score button of `cell` was tapped; sent only when answered.
    virtual bool answersDidSelectedScoreButtonSendObject() const { return false; }
    virtual void didSelectedScoreButtonSendObject(kit::TableViewCell& /*cell*/) {}
};

class LumoBaseMixTaskCell : public kit::TableViewCell {
public:
    // The band colour, "f5f5f5".
    static constexpr graphics::Color kTitleBandColor = graphics::Color::rgb(245, 245, 245);
    // The separator: 0.3 points of grey 0.8.
    static constexpr double kLineWidth = 0.3;
    static constexpr graphics::Color kLineColor = graphics::Color::rgb(204, 204, 204);
    static constexpr const char* kRequiredImageName = "img_task_required";

    // The platform's plain cell, then setup.
    LumoBaseMixTaskCell();
    LumoBaseMixTaskCell(kit::TableViewCellStyle style, std::string reuseIdentifier);

    // A row of a form field: takes the field's read-only flag. A missing container or field
    // reads as not read-only.
    void initWithTaskContainersType(
        unsigned long containerType, const std::shared_ptr<MixTaskContainersJSONModel>& container);
    // A row of a feedback task; the arguments are the subclass's business.
    void initWithTaskContainersType(
        unsigned long containerType, const std::shared_ptr<LumoFeedbackTaskJSONModel>& feedbackTask);

    // What the band of addTitleLabelWithText ended as: its bottom edge and the title label.
    struct TitleBand {
        double bottom = 0;
        std::shared_ptr<kit::Label> label;
    };
    // The title band with the title in system font 14 at (15, 10), at most the cell's current
    // width - 30 wide; the band is screen wide and ends 10 points under the label.
    TitleBand addTitleLabelWithText(const std::string& title);

    // The 5 x 5 required mark at (5, 15), not yet added to a view.
    static std::shared_ptr<kit::ImageView> createRequiredImageView();
    bool isRequired() const { return isRequired_; }
    // YES adds the required mark to the content view; NO adds and removes nothing.
    void required(bool isRequired);

    // The reviewer's score button, 100 x 25, centred across the screen at `buttonY`: orange
    // "点评", or grey "已点评" once scored. A tap calls `didSelectedBlock` with the button on the
    // main thread. The cell grows to the button's bottom + 20.
    void addScoreButtonForButtonY(
        double buttonY, bool isScored, std::function<void(kit::Button&)> didSelectedBlock);
    // The button of addScoreButtonForButtonY, or null.
    const std::shared_ptr<kit::Button>& scoreButton() const { return scoreButton_; }
    // Tells `baseDelegate` about a score-button tap when it answers; otherwise nothing.
    void didSelectedScoreButton();

    // The workbench report type (the report's system form type); 0 for a task form. A non-zero
    // type hides the separator; for a photo field of a received report it also calls
    // updateUIConstraint, so set containerType and isMyReceivedDetails first.
    unsigned long taskType() const { return taskType_; }
    void setTaskType(unsigned long taskType);
    // Late parts of a subclass (the photo row's score button); nothing here.
    virtual void updateUIConstraint() {}

    bool isReadOnly() const { return isReadOnly_; }
    bool isHideLine() const { return isHideLine_; }
    void setIsHideLine(bool hide);
    bool isMyReceivedDetails() const { return isMyReceivedDetails_; }
    void setIsMyReceivedDetails(bool received) { isMyReceivedDetails_ = received; }
    unsigned long containerType() const { return containerType_; }
    void setContainerType(unsigned long type) { containerType_ = type; }
    std::shared_ptr<LumoBaseMixTaskCellDelegate> baseDelegate() const { return baseDelegate_.lock(); }
    void setBaseDelegate(const std::shared_ptr<LumoBaseMixTaskCellDelegate>& delegate) { baseDelegate_ = delegate; }
    // YES once the separator has been drawn.
    bool isDrawCompletion() const { return isDrawCompletion_; }

    const std::shared_ptr<kit::View>& titleBackground() const { return titleBackground_; }
    // The label of the last addTitleLabelWithText, or null.
    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }

    void drawRect(graphics::Context& context, const kit::Rect& rect) override;

    // The field types of the form definition that the rows tell apart.
    static constexpr unsigned long kTypeText = 1;
    static constexpr unsigned long kTypeTextArea = 2;
    static constexpr unsigned long kTypePhotos = 8;
    static constexpr unsigned long kTypeLocation = 11;
    static constexpr unsigned long kTypeDigits = 13;

protected:
    // No selection look, clear backgrounds, the separator not drawn and not hidden.
    void setup();
    static double screenWidth();
    // The band view at (0, 0) in the band colour, added to the content view and kept as
    // titleBackground.
    std::shared_ptr<kit::View> addTitleBackground();
    void setIsReadOnly(bool readOnly) { isReadOnly_ = readOnly; }

    std::shared_ptr<kit::Label> titleLabel_;

private:
    std::shared_ptr<kit::View> titleBackground_;
    std::shared_ptr<kit::Button> scoreButton_;
    std::weak_ptr<LumoBaseMixTaskCellDelegate> baseDelegate_;
    // Where the separator went when it was drawn: the screen keeps showing it there.
    std::optional<kit::Rect> drawnLine_;
    unsigned long taskType_ = 0;
    unsigned long containerType_ = 0;
    bool isRequired_ = false;
    bool isReadOnly_ = false;
    bool isHideLine_ = false;
    bool isMyReceivedDetails_ = false;
    bool isDrawCompletion_ = false;
};
