#pragma once

// How the answering screen opens the result of a submitted paper. The result screen's own file
// installs its maker at start-up; until one is installed the empty screen stands in.
#include <functional>
#include <memory>

namespace kit {
class ViewController;
} // namespace kit

class ExamInfo;
class ExamResultInfo;
class LumoActivityCompleteInfo;
class LumoActivityManagerItemInfo;

// What the result screen is opened with.
struct ExamResultContext {
    std::shared_ptr<ExamInfo> examInfo;
    std::shared_ptr<ExamResultInfo> examResultInfo;
    unsigned long lumoExamBackTypeTag = 0;
    std::shared_ptr<LumoActivityCompleteInfo> activityCompleteInfo;
    std::shared_ptr<LumoActivityManagerItemInfo> activityManaInfo;
};

class ExamResultScreens {
public:
    using Maker = std::function<std::shared_ptr<kit::ViewController>(const ExamResultContext&)>;

    static void setMaker(Maker maker);
    // The result screen of the context; the empty screen while no maker is installed.
    static std::shared_ptr<kit::ViewController> resultScreen(const ExamResultContext& context);
};
