/*
 * Registers the feedback record's class during static initialization and derives the completion
 * state, the completed test and the list of photo addresses from its fields.
 */
#include "task/FeedbackTaskItemUserVoJSONModel.h"

namespace {

// Made by name before any code of this file ran.
const bool feedbackTaskItemUserVoJSONModelRegistered = (foundation::registerClasses<FeedbackTaskItemUserVoJSONModel>(), true);

} // namespace

FeedbackTaskItemUserVoJSONModel::FeedbackTaskItemUserVoJSONModel() { (void)feedbackTaskItemUserVoJSONModelRegistered; }

long long FeedbackTaskItemUserVoJSONModel::getCompleteState() const { return state.integerValue(); }

bool FeedbackTaskItemUserVoJSONModel::isCompleted() const { return completionRate == foundation::Number(100); }

std::optional<std::vector<std::string>> FeedbackTaskItemUserVoJSONModel::getImageUrls() const
{
    const std::string& set = imageUrlSet.str();
    if (set.empty())
        return std::nullopt;
    std::vector<std::string> urls;
    std::size_t from = 0;
    // For ",a,,b" the empty parts at 0 and 3 are dropped, leaving "a" and "b"; from then becomes
    // 6, past the size of 5, and the loop ends. A lone "," gives an empty list, not nothing.
    while (from <= set.size()) {
        std::size_t comma = set.find(',', from);
        if (comma == std::string::npos)
            comma = set.size();
        if (comma > from)
            urls.push_back(set.substr(from, comma - from));
        from = comma + 1;
    }
    return urls;
}
