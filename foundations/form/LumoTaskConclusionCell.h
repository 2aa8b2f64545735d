#pragma once

// The text row of a form: a single-line field (types 1, text, and 13, digits) or a text area
// (type 2) under the title band; also the summary row of a feedback task ("总结", a text
// area). The row is built whole by its init and sized to the control + 15.
//
// A row that may no longer change (the form timed out, the field is read-only, the feedback is
// complete) shows its value in grey without placeholder and cannot be focused; a read-only text
// area grows to show its whole text. Editing events go to the optional delegate, which stores
// the value. Main thread only.
#include "foundations/form/LumoBaseMixTaskCell.h"
#include "foundations/form/LumoContainerScrollTextView.h"

#include "platform/kit/text/TextView.h"

#include <memory>
#include <string>

class LumoTaskConclusionCell;

class LumoTaskConclusionCellDelegate {
public:
    virtual ~LumoTaskConclusionCellDelegate() = default;
    // Single-line or digits editing has begun / ended (with the field's text).
    virtual void shouldBeginEditingTextFieldForObject(LumoTaskConclusionCell& /*cell*/) {}
    virtual void didEndEditingTextField(const std::string& /*text*/, LumoTaskConclusionCell& /*cell*/) {}
    // The return key in the single-line field; only an answering delegate ends editing there.
    virtual bool answersSelectReturnTextFieldForObject() const { return false; }
    virtual void selectReturnTextFieldForObject(LumoTaskConclusionCell& /*cell*/) {}
    // The text area is about to begin editing / has ended (with its text).
    virtual void shouldBeginEditingTextViewForObject(LumoTaskConclusionCell& /*cell*/) {}
    virtual void didEndEditingTextView(const std::string& /*text*/, LumoTaskConclusionCell& /*cell*/) {}
};

class LumoTaskConclusionCell : public LumoBaseMixTaskCell,
                               public LumoContainerScrollTextViewDelegate,
                               public kit::TextViewDelegate {
public:
    static constexpr graphics::Color kContentColor = graphics::Color::white(0.4);
    static constexpr double kTextAreaHeight = 100;

    using LumoBaseMixTaskCell::LumoBaseMixTaskCell;

    // A form field of type 1, 2 or 13: title = the field's label, content = its default value,
    // locked when the form timed out or the field is read-only; the required mark last.
    void initWithTaskContainersType(unsigned long containerType,
        const std::shared_ptr<MixTaskContainersJSONModel>& container, bool isTimeOut);
    // The summary of a feedback task (a LumoFeedbackTaskJSONModel): "总结" over the user's
    // remarks, locked once the feedback is complete (its completion rate is 100). The feedback
    // screen uses type 2. The record's fields are read by name where the call is made, as the
    // task records stand above this folder.
    template <class FeedbackTask>
    void initWithTaskContainersType(unsigned long containerType, const std::shared_ptr<FeedbackTask>& feedbackTask)
    {
        const auto* user = feedbackTask && feedbackTask->result ? feedbackTask->result->taskItemUserVo.get() : nullptr;
        initWithFeedbackRemarks(
            containerType, user ? user->remarks.str() : std::string(), user && user->isCompleted());
    }

    // Lays out with read-only = isCompleted, or with the given flag.
    void createLayoutForTitle(const std::string& title, const std::string& content, unsigned long containersType);
    void createLayoutForTitle(
        const std::string& title, const std::string& content, unsigned long containersType, bool isReadOnly);

    // The text's height at the view's width - 20, in the view's font, + 20.
    static double getContentHeightForTextView(kit::TextView& textView);

    bool isMixTask() const { return isMixTask_; }
    void setIsMixTask(bool isMixTask) { isMixTask_ = isMixTask; }
    bool isCompleted() const { return isCompleted_; }
    // The single-line control (types 1 and 13), or null.
    const std::shared_ptr<LumoContainerScrollTextView>& textField() const { return textField_; }
    // The text area (type 2), or null.
    const std::shared_ptr<kit::TextView>& textView() const { return textView_; }
    std::shared_ptr<LumoTaskConclusionCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<LumoTaskConclusionCellDelegate>& delegate) { delegate_ = delegate; }

    // The single-line control's events.
    void didBeginEditingTextField(kit::TextField& field, int tag) override;
    void didEndEditingTextField(kit::TextField& field, int tag) override;
    bool shouldReturnTextField(kit::TextField& field, int tag) override;
    // The text area's events.
    bool textViewShouldBeginEditing(kit::TextView& textView) override;
    void textViewDidEndEditing(kit::TextView& textView) override;

private:
    void initWithFeedbackRemarks(unsigned long containerType, const std::string& remarks, bool isCompleted);
    void addLayoutForTitle(
        const std::string& title, const std::string& content, unsigned long containersType, bool isReadOnly);

    std::shared_ptr<LumoContainerScrollTextView> textField_;
    std::shared_ptr<kit::TextView> textView_;
    std::weak_ptr<LumoTaskConclusionCellDelegate> delegate_;
    bool isMixTask_ = false;
    bool isCompleted_ = false;
};
