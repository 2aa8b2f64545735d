/*
 * Supplies what the level play tests share: builders for the service's JSON, a scripted set of
 * service answers, and helpers that work the screen as a user would. A test describes its level
 * with setLevel, which fills the Script that the handlers installed in SetUp read on each request,
 * and then calls open to push the screen and wait for its pages. Answers go in through choose,
 * type and fill, tapNext submits them, and waitForSaves runs the loop until the saves have
 * arrived. Replies can be changed between taps, because the handlers look them up anew each time.
 */
#pragma once

// The fixture of the level play screen tests: a signed-in user against the fake service, a home
// screen with the play screen pushed on it, levels made to order (start answer and contents),
// the service's answers switchable per test, and a small stand-in for the result page that
// keeps what it was opened with.
#include "tests/ui/ScreenTest.h"

#include "adventure/level/LumoAdvantureQuestionViewController.h"
#include "adventure/play/LumoAdvantureContentExamCell.h"
#include "adventure/summary/LumoAdvantureLevelOpener.h"
#include "adventure/summary/LumoAdvantureSummaryStartup.h"

#include "app/session/LoginResultInfo.h"

#include "platform/foundation/loop/Activity.h"
#include "platform/foundation/values/Json.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/testing/Driver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace levelplay {

using foundation::Json;
using testsupport::Reply;
using Level = LumoAdvantureLevelOpener::Level;
using Screen = LumoAdvantureQuestionViewController;

// These strings both register the handlers in SetUp and select the logged requests in sent(), so
// the two cannot drift apart.
inline constexpr const char* kStartPath = "game/startGame";
inline constexpr const char* kContentPath = "game/getQuestContentNew";
inline constexpr const char* kExamPath = "exam/submitExamWithQuestions";
inline constexpr const char* kSavePath = "game/saveQuestResult";

// The result page as the stand-in maker makes it.
class ResultStandIn : public kit::ViewController {
public:
    // Keeps the level it was made with, as a result page would, without drawing anything.
    explicit ResultStandIn(Level made) : level(std::move(made)) {}
    Level level;
};

// Question and content JSON as the service sends them.
inline Json option(long long id, const std::string& content, bool correct)
{
    // The flag goes out as the number 1 or 0, not as a JSON boolean.
    return {{"id", id}, {"content", content}, {"correct", correct ? 1 : 0}};
}

// Option ids follow from the question id: question 2 has the options 21, 22 and 23, at positions
// 0, 1 and 2. Tests rely on this when they choose by position and expect ids in the request.
inline Json question(long long id, int type, double score, Json extra = Json::object())
{
    static const std::map<int, std::string> stems{{1, "发现火情时，第一步应当怎么做？"},
        {2, "下列哪些属于个人防护用品？"}, {3, "灭火器应每月检查一次压力。"}, {4, "简述进入受限空间前的准备工作。"},
        {5, "谈谈你对安全文化的理解。"}, {6, "电气火灾应使用 $spaces$ 灭火器，并先 $spaces$。"}};
    // A type without a stem gets a placeholder text and no options, so a question of an unknown
    // type can be built as well.
    Json q{{"id", id}, {"questionTypeId", type}, {"score", score},
        {"content", stems.count(type) ? stems.at(type) : std::string("未知题型")}};
    if (type == 1)
        q["examQuestionOptionVos"] = Json::array({option(id * 10 + 1, "拨打119并报告位置", true),
            option(id * 10 + 2, "先收拾个人物品", false), option(id * 10 + 3, "乘电梯离开", false)});
    if (type == 2)
        q["examQuestionOptionVos"] = Json::array({option(id * 10 + 1, "安全帽", true), option(id * 10 + 2, "防护手套", true),
            option(id * 10 + 3, "手机", false)});
    if (type == 3)
        q["examQuestionOptionVos"] = Json::array({option(id * 10 + 1, "正确", true), option(id * 10 + 2, "错误", false)});
    // The key is spelled the way the tests send it. Its two parts, split by "@lu$mo@", match the
    // two $spaces$ marks in the stem of type 6.
    if (type == 6)
        q["refrence"] = "干粉@lu$mo@断电";
    // Merged last, so the caller's keys replace the defaults: passing "inOrder" adds a key,
    // passing "content" would overwrite the stem.
    q.update(extra);
    return q;
}

// A paper entry wrapping a question.
inline Json entry(const Json& questionJson, const std::string& examResultId = "er-1")
{
    // The examResultId sits on the entry, not on the question; entries of one section normally
    // share it. The fixed groupId 5 comes back in the submitted answers.
    return {{"examResultId", examResultId}, {"groupId", 5}, {"examQuestionVo", questionJson}};
}

inline Json course(long long courseId, int resourceType, const std::string& title)
{
    return {{"courseId", courseId}, {"title", title}, {"resTypeId", resourceType}, {"columnName", "必修"},
        {"contents", "阅读本课程内容，了解相关要点。"}};
}

inline Json questionContent(long long contentId, Json entries, double totalScore = 10, int kind = 2)
{
    // The instance id is always ten times the content id, so tests can tell the two apart in a
    // save. The total score is the scale of the saved score and need not equal the sum of the
    // questions' points.
    return {{"contentType", kind}, {"contentId", contentId}, {"questContentInstId", contentId * 10},
        {"examPaperQuestionsVos", std::move(entries)}, {"questExamInfo", {{"examName", "安全知识"}, {"totalScore", totalScore}}}};
}

inline Json courseContent(long long contentId, const Json& courseJson)
{
    return {{"contentType", 1}, {"contentId", contentId}, {"questContentInstId", contentId * 10}, {"course", courseJson}};
}

// Holds the screen, the fake service's script and the results of one test. The setters may be
// called while a screen is open and take effect from the next request.
class LevelPlayScreenTest : public uitest::ScreenTest {
protected:
    // The service's level: one start entry and one content answer per content, by questContentId.
    struct Script {
        // Guards the values that the test writes and the handlers read. The two counters at the
        // end are atomics, because the content handler updates them without holding it.
        std::mutex mutex;
        Json start = Json::object();
        std::map<std::string, Reply> contents;
        Reply startReply = Reply::json({});
        // Chooses between startReply and an answer built from start. setStartReply turns it on and
        // setLevel turns it off again.
        bool startSet = false;
        Reply exam = Reply::json({{"flag", true}, {"result", Json::object()}});
        Reply save = Reply::json({{"flag", true}, {"result", Json::object()}});
        double contentSeconds = 0;
        std::atomic<int> inFlight{0};
        std::atomic<int> mostInFlight{0};
    };

    void SetUp() override
    {
        ScreenTest::SetUp();
        // The user id that the saves must carry.
        LoginResultInfo::sharedLoginResult()->userId = 42;
        chooseOrganisation(9);
        ASSERT_TRUE(LumoAdvantureSummaryStartup::registered());
        // The maker is shared by the whole program and this one captures the fixture, so the
        // former maker is kept and put back in TearDown. Left in place, it would point to a
        // destroyed fixture.
        savedResult_ = LumoAdvantureLevelOpener::setResultScreenMaker([this](const Level& level) {
            results.push_back(level);
            return std::make_shared<ResultStandIn>(level);
        });
        // The handlers hold the Script by shared pointer instead of capturing the fixture, so a
        // request still being answered keeps its data alive.
        service.on("POST", kStartPath, [script = script_](const testsupport::RecordedRequest&) {
            std::lock_guard lock(script->mutex);
            return script->startSet ? script->startReply : Reply::json({{"flag", true}, {"result", script->start}});
        });
        service.on("GET", kContentPath, [script = script_](const testsupport::RecordedRequest& request) {
            const int now = ++script->inFlight;
            int most = script->mostInFlight.load();
            // Raises the maximum without a lock. A failed exchange loads the current value into
            // most, and the loop ends once the exchange succeeds or another request has stored a
            // value at least as high.
            while (now > most && !script->mostInFlight.compare_exchange_weak(most, now)) {
            }
            double pause = 0;
            // The answer for a questContentId that no content was set for.
            Reply reply = Reply::withStatus(404);
            {
                // The lock ends with this block, before the sleep. Held longer, it would make the
                // content requests wait for each other in the copy step and hold up the test's
                // setters.
                std::lock_guard lock(script->mutex);
                pause = script->contentSeconds;
                const auto found = script->contents.find(request.param("questContentId"));
                if (found != script->contents.end())
                    reply = found->second;
            }
            // The service takes its time with each content, so overlapping requests would show.
            {
                const auto held = foundation::Activity::begin(foundation::Activity::Kind::Held, request.path);
                std::this_thread::sleep_for(std::chrono::duration<double>(pause));
            }
            --script->inFlight;
            return reply;
        });
        service.on("POST", kExamPath, [script = script_](const testsupport::RecordedRequest&) {
            std::lock_guard lock(script->mutex);
            return script->exam;
        });
        service.on("POST", kSavePath, [script = script_](const testsupport::RecordedRequest&) {
            std::lock_guard lock(script->mutex);
            return script->save;
        });
        // Paths without a handler of their own get a plain success without a result.
        service.otherwise([](const testsupport::RecordedRequest&) { return Reply::json({{"flag", true}}); });
    }

    void TearDown() override
    {
        // Put back before the base class tears down, while the fixture captured by the maker is
        // still whole.
        LumoAdvantureLevelOpener::setResultScreenMaker(savedResult_);
        ScreenTest::TearDown();
    }

    // The level of these contents, in order; each content answers under questContentId 100 + i.
    void setLevel(const std::vector<Json>& contents)
    {
        // Also switches back to the built start answer and replaces the contents from index 0 on,
        // so setStartReply and setContentReply must come after it. Contents of an earlier, longer
        // level stay in the map but are no longer listed in the start answer.
        std::lock_guard lock(script_->mutex);
        Json list = Json::array();
        for (std::size_t i = 0; i < contents.size(); ++i) {
            const std::string id = std::to_string(100 + i);
            list.push_back({{"questContentId", 100 + long(i)}, {"contentType", contents[i]["contentType"]},
                {"contentId", contents[i]["contentId"]}});
            script_->contents[id] = Reply::json({{"flag", true}, {"result", contents[i]}});
        }
        script_->start = {{"gameInstId", 70}, {"questInstId", 700}, {"roundMinContentLs", list}};
        script_->startSet = false;
    }
    void setContentReply(std::size_t index, Reply reply)
    {
        std::lock_guard lock(script_->mutex);
        script_->contents[std::to_string(100 + index)] = std::move(reply);
    }
    void setStartReply(Reply reply)
    {
        std::lock_guard lock(script_->mutex);
        script_->startReply = std::move(reply);
        script_->startSet = true;
    }
    void setExamReply(Reply reply)
    {
        std::lock_guard lock(script_->mutex);
        script_->exam = std::move(reply);
    }
    void setSaveReply(Reply reply)
    {
        std::lock_guard lock(script_->mutex);
        script_->save = std::move(reply);
    }
    void setContentDelay(double seconds)
    {
        std::lock_guard lock(script_->mutex);
        script_->contentSeconds = seconds;
    }
    // The highest number since the fixture was made; neither setLevel nor a new screen resets it.
    int mostContentsInFlight() const { return script_->mostInFlight.load(); }

    // The play screen pushed on a home screen, not waited for.
    std::shared_ptr<Screen> push(
        kit::Size size = {320, 568}, std::shared_ptr<LumoActivityCompleteInfo> context = nullptr)
    {
        // The home screen gives the navigation something to return to when the play screen leaves.
        homeScreen = std::make_shared<kit::ViewController>();
        navigation = present(homeScreen, size);
        // The 30 is the questId that the golden save expects.
        auto screen = Screen::initWithAdvantureId(7, 30);
        screen->activityCompleteInfo = std::move(context);
        navigation->pushViewController(screen, false);
        kit::testing::settle();
        return screen;
    }
    // The play screen with its pages built.
    std::shared_ptr<Screen> open(kit::Size size = {320, 568})
    {
        auto screen = push(size);
        // Pages count as built once the screen has section infos. The wait gives up after 10
        // seconds and only records a failure, so the screen is returned even then.
        EXPECT_TRUE(runUntil([&] { return !screen->sectionInfos().empty(); }, 10)) << "the pages were not built";
        kit::testing::settle();
        return screen;
    }

    // The question cell of the row in the page's section.
    static std::shared_ptr<LumoAdvantureContentExamCell> cell(const Screen& screen, std::size_t row, std::size_t section = 0)
    {
        // A row or section out of range gives null instead of a failure. Tests that dereference
        // the result at once rely on the cell being there.
        const auto sections = screen.currentSectionInfos();
        if (section >= sections.size() || row >= sections[section]->examCells.size())
            return nullptr;
        return sections[section]->examCells[row];
    }
    static void choose(const LumoAdvantureContentExamCell& card, std::vector<long> positions)
    {
        // Positions are zero-based places in the option list, not option ids. Several positions
        // are selected one after another, as a multiple choice needs.
        for (const long position : positions)
            card.radioButtonView()->setRadioSelected(true, position);
    }
    static void type(const LumoAdvantureContentExamCell& card, const std::string& text) { card.TextView()->setText(text); }
    static void fill(const LumoAdvantureContentExamCell& card, const std::vector<std::string>& texts)
    {
        card.blankView()->enumerateTextFieldStorageUseBlock(
            [&texts](const std::vector<std::shared_ptr<LumoExamTextField>>& fields, const std::vector<std::string>&) {
                // Stops at the shorter of the two lists, so fields without a text keep what they
                // had. An empty text is written too, which lets a test leave the first blank empty
                // and fill the second.
                for (std::size_t i = 0; i < fields.size() && i < texts.size(); ++i)
                    fields[i]->setText(texts[i]);
            });
    }

    // Runs the loop until the service has `count` level-result saves and the submitting overlay
    // is gone; then lets its fade end. (The save follows the exam's answer on the main loop, so
    // the loop must run while waiting.)
    void waitForSaves(std::size_t count = 1, double timeout = 10)
    {
        // The count is a total since the last clearLog, not since this call: a second submission
        // in the same test needs waitForSaves(2). A timeout records a failure and lets the test go
        // on.
        EXPECT_TRUE(runUntil([&] { return sent(kSavePath) >= count && spinners() == 0; }, timeout))
            << "saves: " << sent(kSavePath);
        kit::testing::settle();
        advance(kit::ProgressHUD::kFadeDuration);
    }

    void tapNext(const Screen& screen) { kit::testing::tap(*screen.nextButton()); }
    void tapPrevious(const Screen& screen) { kit::testing::tap(*screen.preButton()); }

    // The number of requests to the path that the service logged so far.
    std::size_t sent(const std::string& path) const { return service.count(path); }

    std::shared_ptr<kit::ViewController> homeScreen;
    std::shared_ptr<LumoBaseNavigationController> navigation;
    // One entry for each time the opener asked for a result page, in order; empty means that the
    // level has not ended.
    std::vector<Level> results;

private:
    // Shared with the handlers installed in SetUp, which each keep a copy of the pointer.
    std::shared_ptr<Script> script_ = std::make_shared<Script>();
    LumoAdvantureLevelOpener::Maker savedResult_;
};

} // namespace levelplay
