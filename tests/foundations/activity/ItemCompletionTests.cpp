// The one rule of what a finished item reports, over every kind of finished item, every opener's
// context and both readings of "the course is an activity's item".
#include "foundations/activity/LumoActivityCompleteInfo.h"
#include "foundations/activity/LumoItemCompletion.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Finished = LumoItemCompletion::Finished;

// A context of the origin, the task item's state and the class item's learned flag.
std::shared_ptr<LumoActivityCompleteInfo> flow(unsigned long long origin, unsigned long long state = 0, bool learned = false)
{
    auto context = std::make_shared<LumoActivityCompleteInfo>();
    context->interfaceTargetype = origin;
    context->taskDetailStateType = state;
    context->manageClassDetailIsLearned = learned;
    return context;
}

// The reports as letters: T the task item done, C the class history, A the activity finished;
// "-" for none.
std::string lettersOf(const LumoItemCompletion::Reports& reports)
{
    std::string letters;
    if (reports.taskItemDone)
        letters += 'T';
    if (reports.classHistory)
        letters += 'C';
    if (reports.activityFinished)
        letters += 'A';
    return letters.empty() ? "-" : letters;
}

TEST(ItemCompletionTest, WhatEachFinishedItemReportsInEachContext)
{
    // Per context, the reports of each finished item, first as no activity's item, then as one.
    struct Expected {
        const char* plain;
        const char* activityItem;
    };
    struct Case {
        const char* context;
        std::shared_ptr<LumoActivityCompleteInfo> info;
        Expected courseLearned;
        Expected courseShownRead;
        Expected levelResult;
        Expected paperSubmitted;
    } cases[] = {
        // An absent context reads as an activity flow.
        {"none", nullptr, {"-", "A"}, {"-", "A"}, {"-", "-"}, {"A", "A"}},
        {"activity (list row, course item, advert)", flow(0), {"-", "A"}, {"-", "A"}, {"-", "-"}, {"A", "A"}},
        {"origin 3", flow(3), {"-", "A"}, {"-", "A"}, {"-", "-"}, {"A", "A"}},
        {"banner", flow(4), {"-", "A"}, {"-", "A"}, {"-", "-"}, {"A", "A"}},
        {"task item not started", flow(1, 0), {"T", "TA"}, {"T", "TA"}, {"T", "T"}, {"T", "T"}},
        {"task item begun", flow(1, 1), {"T", "TA"}, {"T", "TA"}, {"T", "T"}, {"T", "T"}},
        // A paper reports its task item whatever the item's state.
        {"task item done", flow(1, 2), {"-", "A"}, {"-", "A"}, {"-", "-"}, {"T", "T"}},
        {"task item done late", flow(1, 3), {"-", "A"}, {"-", "A"}, {"-", "-"}, {"T", "T"}},
        {"class item to learn", flow(2, 0, false), {"C", "CA"}, {"C", "CA"}, {"C", "C"}, {"C", "C"}},
        // A course shown as read and a paper write the history whatever the learned flag.
        {"class item learned", flow(2, 0, true), {"-", "A"}, {"C", "CA"}, {"-", "-"}, {"C", "C"}},
        // The task state and learned flag count only for their own origins.
        {"class item with a task state", flow(2, 1, true), {"-", "A"}, {"C", "CA"}, {"-", "-"}, {"C", "C"}},
        {"activity with a task state", flow(0, 1), {"-", "A"}, {"-", "A"}, {"-", "-"}, {"A", "A"}},
        // An origin no opener makes reports nothing but a course's activity.
        {"unknown origin 5", flow(5), {"-", "A"}, {"-", "A"}, {"-", "-"}, {"-", "-"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.context);
        const std::pair<Finished, Expected> rows[] = {{Finished::CourseLearned, c.courseLearned},
            {Finished::CourseShownRead, c.courseShownRead}, {Finished::LevelResult, c.levelResult},
            {Finished::PaperSubmitted, c.paperSubmitted}};
        for (const auto& [finished, expected] : rows) {
            SCOPED_TRACE("finished item " + std::to_string(static_cast<int>(finished)));
            EXPECT_EQ(lettersOf(LumoItemCompletion::reportsFor(finished, c.info.get(), false)), expected.plain);
            EXPECT_EQ(lettersOf(LumoItemCompletion::reportsFor(finished, c.info.get(), true)), expected.activityItem)
                << "as an activity's item";
        }
    }
}

} // namespace
