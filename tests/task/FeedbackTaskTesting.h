#pragma once

// What the feedback task and form screen tests share: a feedback item as the service sends it,
// and the photo upload route of the fake service, whose answers are chosen per picture width
// (a delay, a failure, an answer without an address) and whose addresses name the width and
// the request's number ("https://files.example/40-1.jpg").
#include "tests/support/fakeservice/FakeService.h"

#include "platform/foundation/loop/Activity.h"
#include "platform/foundation/values/Json.h"
#include "platform/graphics/Image.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace formscreentest {

constexpr const char* kLoadPath = "task/getTaskItemById";
constexpr const char* kSubmitPath = "task/postTaskItem";
constexpr const char* kUploadPath = "sys/uploadFile";

// A feedback item in task state 1 with the user's feedback at 80 percent and two stored photos.
inline foundation::Json feedbackItem()
{
    return {{"id", 3012}, {"taskId", 301}, {"objType", 12}, {"objTypeName", "反馈"}, {"objId", 55},
        {"objName", "门店拍照"}, {"requireLevel", 1}, {"sort", 2}, {"url", ""}, {"state", 1}, {"itemState", 1},
        {"percent", 50}, {"objContent", "拍三张门店照片，写明陈列情况。"},
        {"taskItemUserVo",
            {{"id", 9001}, {"usertaskId", 8001}, {"itemId", 3012}, {"startTime", 1700000000000LL},
                {"finishTime", 1700003600000LL}, {"state", 1}, {"completionRate", 80}, {"remarks", "已完成大部分"},
                {"imageUrlSet", ",http://img/a.jpg,http://img/b.jpg"}, {"address", "上海市 浦东"}}}};
}

inline foundation::Json envelope(const foundation::Json& item)
{
    return {{"flag", true}, {"code", 0}, {"msg", "成功"}, {"result", item}};
}

// A picture `width` points wide, 10 high.
inline graphics::Image picture(int width)
{
    return graphics::Image::filled(graphics::Color::rgb(40, 120, 200), {double(width), 10});
}

enum class UploadReply { Address, Failure, NoAddress };

// The upload route: by the uploaded picture's pixel width, an answer after a delay (seconds).
class Uploads {
public:
    struct Rule {
        UploadReply reply = UploadReply::Address;
        double delay = 0;
    };

    explicit Uploads(testsupport::FakeService& service)
    {
        service.on("POST", kUploadPath, [state = state_](const testsupport::RecordedRequest& request) {
            const auto* file = request.part("file");
            const int width = file ? graphics::Image::decode(file->data).pixelWidth() : 0;
            const int number = ++state->served;
            Rule rule;
            {
                std::lock_guard lock(state->mutex);
                if (const auto found = state->rules.find(width); found != state->rules.end())
                    rule = found->second;
            }
            if (rule.delay > 0) {
                const auto held = foundation::Activity::begin(foundation::Activity::Kind::Held, request.path);
                std::this_thread::sleep_for(std::chrono::duration<double>(rule.delay));
            }
            // Counted once its hold is over: a client still waiting for it is then busy again.
            const struct Counted {
                State& state;
                ~Counted()
                {
                    const std::lock_guard lock(state.mutex);
                    ++state.answered;
                    state.answeredChanged.notify_all();
                }
            } answered{*state};
            switch (rule.reply) {
            case UploadReply::Failure:
                return testsupport::Reply::withStatus(500);
            case UploadReply::NoAddress:
                return testsupport::Reply::json({{"flag", true}});
            case UploadReply::Address:
                break;
            }
            return testsupport::Reply::json({{"flag", true},
                {"result", "https://files.example/" + std::to_string(width) + "-" + std::to_string(number) + ".jpg"}});
        });
    }

    void set(int width, Rule rule)
    {
        std::lock_guard lock(state_->mutex);
        state_->rules[width] = rule;
    }

    // Blocks until `count` answers have left their delay (the service answers on its own
    // threads); false after the time-out.
    bool waitForAnswered(int count, double timeout = 10)
    {
        std::unique_lock lock(state_->mutex);
        return state_->answeredChanged.wait_for(
            lock, std::chrono::duration<double>(timeout), [&] { return state_->answered >= count; });
    }

private:
    struct State {
        std::mutex mutex;
        std::map<int, Rule> rules;
        std::atomic<int> served{0};
        int answered = 0;
        std::condition_variable answeredChanged;
    };
    // Shared with the route, which may answer while the fixture goes.
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

} // namespace formscreentest
