#pragma once

// The step that opens a paper of one of the four kinds (exam, practice, survey, vote) for an
// item, shared by the item launcher and the activity openers. The exam activity is asked for
// first; a null id shows "数据出错". A paper not yet taken goes to `notTaken` with the exam
// activity. A taken one asks for the finished results and goes to `taken` with the exam
// activity and the last result; a reply without results shows "数据出错". A failed request
// shows nothing of its own: the network core has spoken.
//
// `done` runs once when the step ends, however it ends, before the screen opens or the message
// shows. The calling screen is held weakly: once it is gone an answer ends the step, opens
// nothing and shows nothing. Main thread only.
#include "api/LumoNetworkRequest.h"

#include "platform/foundation/values/Value.h"

#include <functional>
#include <memory>

namespace kit {
class ViewController;
} // namespace kit

class ExamActivityInfo;
class ExamResultInfo;

class LumoExamStep {
public:
    static constexpr const char* kDataErrorText = "数据出错";

    struct Steps {
        std::weak_ptr<kit::ViewController> from;
        // The exam activity's id.
        foundation::Value examId;
        bool taken = false;
        std::function<void(const std::shared_ptr<ExamActivityInfo>& exam)> notTaken;
        std::function<void(const std::shared_ptr<ExamActivityInfo>& exam, const std::shared_ptr<ExamResultInfo>& last)>
            onTaken;
        std::function<void()> done;
        // Told of each request as it starts, so that the caller can cancel the one running.
        std::function<void(const LumoNetworkRequest::Transfer&)> running;
    };

    // Starts the step; answers the first request.
    static LumoNetworkRequest::Transfer open(Steps steps);
};
