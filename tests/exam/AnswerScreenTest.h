#pragma once

// The fixture of the answering screen's tests: a signed-in user of an organisation, papers as
// the service starts them (one question of each type, or any list of entries), the screen
// pushed above a plain root as the introduction would push it, and the driver's ways to answer
// a page (tap an option, type a text, fill the blanks) and move on. The result screen is a
// named stand-in that keeps what it was opened with.
#include "exam/answering/ExamAnswerViewController.h"
#include "foundations/activity/ExamResultScreens.h"
#include "foundations/exam/questions/ExamQuestionView.h"
#include "foundations/exam/questions/LumoExamQuestionBlankView.h"
#include "foundations/exam/questions/LumoExamTextField.h"
#include "foundations/exam/records/ExamInfo.h"
#include "foundations/exam/records/ExamResultInfo.h"
#include "foundations/exam/records/LumoExamContentAnswerInfo.h"

#include "app/session/LoginResultInfo.h"
#include "storage/Database.h"
#include "storage/LumoCurrentUser.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/overlays/AlertController.h"
#include "platform/kit/text/TextView.h"
#include "tests/ui/ScreenTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace answertest {

using foundation::Json;

inline constexpr long long kPaperId = 880;
inline constexpr long long kResultId = 5501;
inline constexpr long long kUserId = 7;
inline constexpr const char* kStartPath = "/exam/startNewExam";
inline constexpr const char* kSubmitPath = "/exam/submitExamWithQuestions";

inline Json option(long long id, bool correct = false)
{
    return Json{{"id", id}, {"content", "选项" + std::to_string(id)}, {"correct", correct ? 1 : 0}};
}

// One question; `extra` adds or replaces keys.
inline Json question(long long id, int type, double score, Json options = Json::array(), Json extra = Json::object())
{
    Json q{{"id", id}, {"questionTypeId", type}, {"content", "题目" + std::to_string(id)}, {"score", score},
        {"typeName", "题"}, {"examQuestionOptionVos", std::move(options)}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        q[it.key()] = it.value();
    return q;
}

// One paper entry holding the question; the entry's `probId` is the question's id.
inline Json entry(const Json& q, long long groupId = 900)
{
    return Json{{"id", q["id"].get<long long>() + 1000}, {"probId", q["id"]}, {"groupId", groupId},
        {"examResultId", kResultId}, {"examQuestionVo", q}};
}

// A single choice (101: options 11 right, 12), a multiple choice (102: 21 and 23 right of 21 to
// 23), a judgement (103: 31 right, 32), a written answer (104), a subjective question (105) and
// a fill-in of two blanks in order (106: "ab", "c").
inline Json paperOfEachType()
{
    return Json::array({
        entry(question(101, 1, 2, Json::array({option(11, true), option(12)}))),
        entry(question(102, 2, 3, Json::array({option(21, true), option(22), option(23, true)}))),
        entry(question(103, 3, 1, Json::array({option(31, true), option(32)}))),
        entry(question(104, 4, 2)),
        entry(question(105, 5, 1)),
        entry(question(106, 6, 1, Json::array(),
            Json{{"content", "填$spaces$和$spaces$"}, {"refrence", "ab@lu$mo@c"}, {"inOrder", 2}})),
    });
}

// Single choices, each with the right option 1 and the wrong option 2 (ids 10 x n + 1, + 2).
inline Json paperOfChoices(int count, double score = 1)
{
    Json list = Json::array();
    for (int i = 1; i <= count; ++i)
        list.push_back(entry(question(200 + i, 1, score, Json::array({option(10 * i + 1, true), option(10 * i + 2)}))));
    return list;
}

// The result screen while a test runs: it keeps its context.
class AnswerResultStandIn : public kit::ViewController {
public:
    explicit AnswerResultStandIn(ExamResultContext context) : context(std::move(context)) {}
    ExamResultContext context;
};

class AnswerScreenTest : public uitest::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        signIn(kUserId);
        chooseOrganisation(3);
        ExamResultScreens::setMaker([](const ExamResultContext& context) {
            return std::make_shared<AnswerResultStandIn>(context);
        });
    }

    void TearDown() override
    {
        ExamResultScreens::setMaker({});
        kit::AlertController::dismissAll();
        screen_.reset();
        navigation_.reset();
        storage::Database::closeIdleConnections();
        ScreenTest::TearDown();
    }

    static void signIn(long long userId)
    {
        LoginResultInfo::sharedLoginResult()->userId = foundation::Number(userId);
        LumoCurrentUser::setProvider([]() -> std::optional<std::int64_t> {
            return LoginResultInfo::sharedLoginResult()->userId.integerValue();
        });
    }

    static std::shared_ptr<ExamInfo> paper(unsigned long type, long long totalTime = 0, long long paperId = kPaperId)
    {
        auto info = std::make_shared<ExamInfo>();
        info->id = foundation::Value(paperId);
        info->type = type;
        info->typeName = ExamInfo::typeNameOf(type);
        info->totalTime = foundation::Value(totalTime);
        info->totalScore = foundation::Value(100);
        info->passScore = foundation::Value(60);
        return info;
    }

    void serve(const Json& entries)
    {
        service.on("*", kStartPath, testsupport::Reply::json(Json{{"flag", true}, {"result", entries}}));
    }

    void acceptSubmissions(const Json& reply = Json{{"flag", true}, {"result", Json::object()}})
    {
        service.on("*", kSubmitPath, testsupport::Reply::json(reply));
    }

    // The screen for the paper pushed above a plain root; waits for the start answer's pages.
    std::shared_ptr<ExamAnswerViewController> open(const std::shared_ptr<ExamInfo>& info, unsigned long backTag = 0,
        bool waitForPages = true)
    {
        if (!navigation_)
            navigation_ = present(std::make_shared<kit::ViewController>());
        auto screen = std::make_shared<ExamAnswerViewController>();
        screen->isAnswerVC = true;
        screen->examInfo = info;
        screen->lumoExamBackTypeTag = backTag;
        configure(*screen);
        navigation_->pushViewController(screen, false);
        kit::testing::settle();
        if (waitForPages) {
            EXPECT_TRUE(runUntil([&] { return !screen->questionViews().empty(); }, 10)) << "no pages";
        }
        kit::testing::settle();
        screen_ = screen;
        return screen;
    }

    // Sets the flow context before the push.
    virtual void configure(ExamAnswerViewController&) {}

    ExamAnswerViewController& screen() { return *screen_; }
    ExamQuestionView& page() { return *screen_->questionViews().at(static_cast<std::size_t>(screen_->pageIndex())); }

    // Taps the option at the position on the page on show.
    void choose(long position)
    {
        auto& rows = page().radioButtonView()->optionViews();
        ASSERT_LT(static_cast<std::size_t>(position), rows.size());
        kit::testing::tap(*rows[static_cast<std::size_t>(position)]);
        kit::testing::settle();
    }

    void write(const std::string& text)
    {
        ASSERT_TRUE(page().TextView());
        kit::testing::typeInto(*page().TextView(), text);
        page().TextView()->endEditing(true);
        kit::testing::settle();
    }

    std::vector<std::shared_ptr<LumoExamTextField>> blanks()
    {
        std::vector<std::shared_ptr<LumoExamTextField>> fields;
        if (const auto& body = page().blankView())
            body->enumerateTextFieldStorageUseBlock(
                [&fields](const std::vector<std::shared_ptr<LumoExamTextField>>& all, const std::vector<std::string>&) {
                    fields = all;
                });
        return fields;
    }

    void fill(const std::vector<std::string>& texts)
    {
        const auto fields = blanks();
        ASSERT_EQ(fields.size(), texts.size());
        for (std::size_t i = 0; i < texts.size(); ++i) {
            if (texts[i].empty())
                continue;
            kit::testing::typeInto(*fields[i], texts[i]);
            fields[i]->endEditing(true);
        }
        kit::testing::settle();
    }

    void next()
    {
        kit::testing::tap(*screen_->nextButton());
        kit::testing::settle();
    }

    void previous()
    {
        kit::testing::tap(*screen_->preButton());
        kit::testing::settle();
    }

    // Answers the page on show by its type so that it passes the checks (right answers).
    void answerRight()
    {
        switch (page().questionInfoType()) {
        case 1:
        case 3:
            choose(0);
            break;
        case 2:
            choose(0);
            choose(2);
            break;
        case 4:
            write("我的回答");
            break;
        case 6:
            fill({"ab", "c"});
            break;
        default:
            break;
        }
    }

    // Answers every page and presses "提交" on the last.
    void answerAllAndSubmit()
    {
        const std::size_t count = screen_->questionViews().size();
        for (std::size_t i = 0; i < count; ++i) {
            answerRight();
            next();
        }
    }

    // Runs until the submission's answer is handled.
    void waitForSubmission(std::size_t count = 1)
    {
        EXPECT_TRUE(service.waitForRequests(kSubmitPath, count, 10));
        EXPECT_TRUE(runUntil([&] { return !screen_->isSubmitting(); }, 15)) << "the submission stays";
        kit::testing::settle();
        advance(kit::ProgressHUD::kFadeDuration);
    }

    std::vector<Json> submissionBodies() const
    {
        std::vector<Json> bodies;
        for (const auto& request : service.requests(kSubmitPath))
            bodies.push_back(request.json());
        return bodies;
    }

    AnswerResultStandIn* resultScreen() const
    {
        return navigation_ ? dynamic_cast<AnswerResultStandIn*>(navigation_->viewControllers().back().get()) : nullptr;
    }

    static bool hasStoredAnswer(long long questionId, long long paperId = kPaperId)
    {
        return LumoExamContentAnswerInfo::clickAnswerParaNumber(foundation::Value(questionId), foundation::Value(paperId))
            .has_value();
    }

    std::shared_ptr<LumoBaseNavigationController> navigation_;
    std::shared_ptr<ExamAnswerViewController> screen_;
};

} // namespace answertest
