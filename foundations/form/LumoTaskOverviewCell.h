#pragma once

// The title row that opens a form task and a feedback task. Kind 0 shows the task's title alone
// in the 18-point font; kind 1 shows a short title (at most 100 points wide) with the task's
// description beside it; other kinds show nothing. The row is screen wide and sizes itself when
// made. Main thread only.
#include "foundations/form/LumoBaseMixTaskCell.h"

#include <memory>
#include <string>

class LumoMixTaskJSONModel;

class LumoTaskOverviewCell : public LumoBaseMixTaskCell {
public:
    static constexpr long kTitleType = 0;
    static constexpr long kOverviewType = 1;

    static constexpr double kInset = 15;
    static constexpr double kTitleTop = 20;
    static constexpr double kTitleFontSize = 18;
    static constexpr double kOverviewTitleWidth = 100;
    static constexpr double kOverviewTitleFontSize = 15;
    static constexpr double kOverviewContentFontSize = 14;
    // Between the overview's title and its description.
    static constexpr double kOverviewGap = 16;

    LumoTaskOverviewCell() = default;

    // A form's row: its name, and its remarks as the description.
    void initWithTaskOverviewType(long type, const std::shared_ptr<LumoMixTaskJSONModel>& mixTask);
    // A feedback task's row (LumoFeedbackTaskJSONModel): the item's objName, and its objContent
    // as the description. Empty when the envelope is absent. The feedback records live in task/,
    // which builds on this folder, so the envelope's type is the caller's.
    template <class FeedbackTask>
    void initWithTaskOverviewType(long type, const std::shared_ptr<FeedbackTask>& feedbackTask)
    {
        setupWithTaskOverviewType(type, feedbackTask);
    }

    void setupWithTaskOverviewType(long type, const std::shared_ptr<LumoMixTaskJSONModel>& mixTask);
    template <class FeedbackTask>
    void setupWithTaskOverviewType(long type, const std::shared_ptr<FeedbackTask>& feedbackTask)
    {
        if (!feedbackTask)
            return;
        const auto& item = feedbackTask->result;
        layout(type, item ? item->objName.str() : std::string(), item ? item->objContent.str() : std::string());
    }

    void createTitleTypeLayoutForTaskTitle(const std::string& title);
    void createOverviewLayoutForTaskTitle(const std::string& title, const std::string& content);

    // The labels laid out, or null.
    const std::shared_ptr<kit::Label>& taskTitleLabel() const { return taskTitleLabel_; }
    const std::shared_ptr<kit::Label>& contentLabel() const { return contentLabel_; }

private:
    void layout(long type, const std::string& title, const std::string& content);

    std::shared_ptr<kit::Label> taskTitleLabel_;
    std::shared_ptr<kit::Label> contentLabel_;
};
