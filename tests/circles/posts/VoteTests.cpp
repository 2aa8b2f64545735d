// The vote section of the header: the stage table (form, latest result, overall result, badge
// only), choices with the limit, the submit chain and its failures at each step, and the result
// that is not counted yet.
#include "tests/circles/posts/DetailTest.h"

#include "circles/posts/LumoCirclesDiscussDetailHeadView.h"

#include "foundations/exam/questions/SurveyResultCell.h"
#include "ui/controls/RadioButtonView.h"

#include "platform/kit/Button.h"

#include <gmock/gmock.h>

namespace detailtest {
namespace {

// A paper entry with one question of the type and three options.
Json paper(int type, int limit = 0)
{
    // Options get the ids 900, 901 and 902, so an option's position i can be told from its id 900
    // + i in what is sent later. Counts run 3, 4, 5 of 10 with matching shares of 0.3, 0.4 and
    // 0.5.
    Json options = Json::array();
    for (int i = 0; i < 3; ++i)
        options.push_back({{"id", 900 + i}, {"probId", 80}, {"content", "选项" + std::to_string(i)},
            {"type", 1}, {"totalCount", 10}, {"answerCount", 3 + i}, {"percent", 0.3 + 0.1 * i}});
    Json question = {{"id", 80}, {"questionTypeId", type}, {"content", "去哪里团建"}, {"examQuestionOptionVos", options}};
    // Without a positive limit both limit keys are left out, so the default paper is one that
    // names no maximum.
    if (limit > 0) {
        question["limitSelect"] = 2;
        question["limitSelectCount"] = limit;
    }
    // The ids here differ from each other on purpose of the checks: 555, 66 and 80 each have to
    // turn up under their own key in the submitted answer.
    return Json{{"examResultId", 555}, {"groupId", 66}, {"probId", 80}, {"examQuestionVo", question}};
}

// The reply envelope of a successful call; the papers go in as an array under "result".
Json results(Json result) { return Json{{"flag", true}, {"result", std::move(result)}}; }

class VoteTest : public DetailTest {
protected:
    // The topic's fields have to be set before openLoaded, because the page picks its vote request
    // from them while loading. Replies must be registered earlier still, before this is called.
    // The type goes to the topic's objType and is separate from the question type inside the
    // paper.
    std::shared_ptr<LumoCirclesDiscussDetailViewController> openVote(int stage, int finished, int type = 1, bool withObject = true)
    {
        // Topic id 11 and objId 321 are two different keys: the finish call sends 11, while the
        // paper and result calls send 321.
        topic_ = topic(11, "VT03");
        topic_["objType"] = type;
        topic_["objStage"] = stage;
        topic_["finishFlag"] = finished;
        if (withObject)
            topic_["objId"] = 321;
        auto detail = openLoaded();
        letSettle();
        return detail;
    }
};

TEST_F(VoteTest, StageAndFinishFlagDecideFormOrResult)
{
    service.on("GET", kStartExamPath, testsupport::Reply::json(results(Json::array({paper(1)}))));
    service.on("GET", kLatestResultPath, testsupport::Reply::json(results(Json::array({paper(2), paper(1)}))));
    service.on("GET", kResultPath, testsupport::Reply::json(results(Json::array({paper(1)}))));
    struct Case {
        const char* name;
        int stage;
        int finished;
        bool withObject;
        const char* path;
        bool form;
        bool result;
    };
    // Stage 2 without a vote asks for the form, a finished vote at stage 2 or 3 for the latest
    // result, and stage 3 without a vote for the overall result. With no objId, or at stage 1, no
    // request is made and only the badge remains.
    const Case cases[] = {
        {"open, not voted", 2, 0, true, kStartExamPath, true, false},
        {"open, voted", 2, 1, true, kLatestResultPath, false, true},
        {"closed, voted", 3, 1, true, kLatestResultPath, false, true},
        {"closed, never voted", 3, 0, true, kResultPath, false, true},
        {"open without paper", 2, 0, false, nullptr, false, false},
        {"other stage", 1, 0, true, nullptr, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the counts of the previous case, so the expected 1 or 0 per path belongs to this
        // opening alone. The replies registered above the loop stay in use.
        service.clearLog();
        auto detail = openVote(c.stage, c.finished, 2, c.withObject);
        ASSERT_NE(detail, nullptr);
        auto header = detail->headerView();
        ASSERT_NE(header, nullptr);
        EXPECT_TRUE(header->buttonsView()->isHidden()) << "votes have no button row";
        EXPECT_FALSE(header->circlesTypeImageView()->image().isNull()) << "the badge";
        // All three paths are checked in every case, so a second request to a wrong path fails as
        // well as a missing one. The null test comes first because two cases have no path to build
        // a string from.
        for (const char* path : {kStartExamPath, kLatestResultPath, kResultPath})
            EXPECT_EQ(service.count(path), c.path && std::string(c.path) == path ? 1u : 0u) << path;
        if (c.path && std::string(c.path) == kResultPath) {
            // Somebody who never voted has no result id of their own, so -1 is sent and the vote
            // is found by activityId.
            EXPECT_EQ(service.lastRequest(kResultPath)->param("examResultId"), "-1");
            EXPECT_EQ(service.lastRequest(kResultPath)->param("activityId"), "321");
        }
        if (c.path && std::string(c.path) == kStartExamPath)
            EXPECT_EQ(service.lastRequest(kStartExamPath)->param("id"), "321");
        EXPECT_EQ(header->voteView() != nullptr, c.form);
        EXPECT_EQ(header->resultCell() != nullptr, c.result);
        const double measured = detail->measuredHeaderHeight();
        const double buttons = header->buttonsView()->frame().height();
        // The measured height still includes the button row, which votes hide, so its height is
        // taken off when the form is added. A result cell takes off 40 more.
        if (c.form)
            EXPECT_DOUBLE_EQ(header->frame().height(), measured + header->voteView()->frame().height() - buttons);
        if (c.result)
            EXPECT_DOUBLE_EQ(header->frame().height(), measured + header->resultCell()->frame().height() - buttons - 40);
    }
}

TEST_F(VoteTest, SubmitChainSendsTheChoicesThenFinishesThenShowsTheLatestResult)
{
    service.on("GET", kStartExamPath, testsupport::Reply::json(results(Json::array({paper(2, 2)}))));
    service.on("POST", kSubmitPath, testsupport::Reply::json(Json{{"flag", true}}));
    service.on("POST", kFinishPath, testsupport::Reply::json(Json{{"flag", true}}));
    service.on("GET", kLatestResultPath, testsupport::Reply::json(results(Json::array({paper(2, 2)}))));
    auto detail = openVote(2, 0, 2);
    auto header = detail->headerView();
    ASSERT_TRUE(header && header->voteView());

    // Nothing chosen: said so, nothing sent.
    header->subAction();
    EXPECT_THAT(messages(), ::testing::Contains("请选择投票项"));
    EXPECT_EQ(service.count(kSubmitPath), 0u);

    // Multiple choice up to two: a third is refused with the limit's toast.
    auto& radio = *header->radioButtonView();
    // Clicks go by position: 0 and 2 fill the limit of two, and 1 is then refused without
    // displacing either of them.
    for (long i : {0, 2, 1})
        radio.clickRadioButton(*radio.optionViews()[std::size_t(i)]);
    EXPECT_THAT(messages(), ::testing::Contains("最多不能超过2项"));
    EXPECT_EQ(radio.getCheckRadios(), (std::vector<long>{0, 2}));

    header->subAction();
    EXPECT_THAT(messages(), ::testing::Contains("投票中..."));
    // The result cell is the last link of the chain, so waiting for it means that submit, finish
    // and the latest result have all been answered before the requests are read.
    ASSERT_TRUE(runUntil([&] { return header->resultCell() != nullptr; }));
    letSettle();
    const auto submit = *service.lastRequest(kSubmitPath);
    EXPECT_EQ(submit.param("examResultId"), "555");
    EXPECT_EQ(submit.param("operType"), "1");
    const Json answer = submit.json()["examQuestionParams"][0];
    // Checked positions 0 and 2 become the option ids 900 and 902, in the paper's order; positions
    // themselves are not sent.
    EXPECT_EQ(answer["optionIds"], Json::array({900, 902}));
    EXPECT_EQ(answer["userAnswer"], Json::array({900, 902}));
    // The types differ as well as the values: probId goes out as text, while groupId stays a
    // number.
    EXPECT_EQ(answer["probId"], "80");
    EXPECT_EQ(answer["groupId"], 66);
    EXPECT_EQ(answer["questionTypeId"], 2);
    EXPECT_EQ(answer["usedTime"], 1);
    EXPECT_FALSE(answer.contains("isCorrect"));
    const auto finish = *service.lastRequest(kFinishPath);
    EXPECT_EQ(finish.param("objId"), "11");
    EXPECT_EQ(finish.param("objType"), "1");
    EXPECT_EQ(service.lastRequest(kLatestResultPath)->param("activityId"), "321");
    EXPECT_TRUE(header->voteView()->isHidden());
    ASSERT_NE(header->resultCell(), nullptr);
    EXPECT_EQ(spinners(), 0u);
}

TEST_F(VoteTest, AFailureAtEachStepOfTheChain)
{
    struct Case {
        const char* name;
        const char* failing;
        bool formStays;
    };
    // A refused submit leaves the form for another try; once the vote is in, the form goes and
    // the counting message shows instead.
    const Case cases[] = {
        {"submit", kSubmitPath, true},
        {"finish", kFinishPath, false},
        {"result", kLatestResultPath, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service.clearLog();
        service.on("GET", kStartExamPath, testsupport::Reply::json(results(Json::array({paper(1)}))));
        // Both paths are registered again in each pass, which replaces the replies of the case
        // before. Only the failing path answers with flag false; in the finish case, for example,
        // submit still succeeds and the chain gets as far as finish.
        for (const char* path : {kSubmitPath, kFinishPath})
            service.on("POST", path, testsupport::Reply::json(Json{{"flag", path != std::string(c.failing)}, {"msg", "失败"}}));
        // The paper is in the reply even when the flag is false, so a result cell would show that
        // the flag had been ignored.
        service.on("GET", kLatestResultPath,
            testsupport::Reply::json(Json{{"flag", std::string(kLatestResultPath) != c.failing}, {"msg", "失败"},
                {"result", Json::array({paper(1)})}}));
        auto detail = openVote(2, 0, 1);
        auto header = detail->headerView();
        ASSERT_TRUE(header && header->voteView());
        auto& radio = *header->radioButtonView();
        // Option 1 is clicked before option 0 to show that a single choice moves to the later
        // click: the checked list is {0}, not {0, 1}.
        radio.clickRadioButton(*radio.optionViews()[1]);
        radio.clickRadioButton(*radio.optionViews()[0]);
        EXPECT_EQ(radio.getCheckRadios(), (std::vector<long>{0})) << "single choice";
        header->subAction();
        // The request is counted as soon as it is made, so the spinner condition is needed to wait
        // for its refusal to be handled as well.
        ASSERT_TRUE(runUntil([&] { return service.count(c.failing) == 1 && spinners() == 0; }));
        letSettle();
        EXPECT_EQ(spinners(), 0u);
        EXPECT_EQ(header->voteView()->isHidden(), !c.formStays);
        // None of the three failures may produce a result cell, not even the one after a vote that
        // was accepted.
        EXPECT_EQ(header->resultCell(), nullptr);
        if (!c.formStays)
            EXPECT_THAT(messages(), ::testing::Contains(LumoCirclesDiscussDetailHeadView::kCountingText));
        else
            EXPECT_EQ(radio.getCheckRadios(), (std::vector<long>{0})) << "the selection stays";
    }
}

TEST_F(VoteTest, ANullResultSaysItIsBeingCounted)
{
    // The flag is true here, so the call itself succeeded; it is the null result that has to lead
    // to the counting message instead of a cell.
    service.on("GET", kLatestResultPath, testsupport::Reply::json(Json{{"flag", true}, {"result", nullptr}}));
    auto detail = openVote(3, 1);
    ASSERT_NE(detail->headerView(), nullptr);
    EXPECT_THAT(messages(), ::testing::Contains(LumoCirclesDiscussDetailHeadView::kCountingText));
    EXPECT_EQ(detail->headerView()->resultCell(), nullptr);
    // With no cell to add, the hidden button row is still taken off, but with 20 more rather than
    // the 40 that go with a result cell.
    EXPECT_DOUBLE_EQ(detail->headerView()->frame().height(),
        detail->measuredHeaderHeight() - detail->headerView()->buttonsView()->frame().height() - 20);
}

} // namespace
} // namespace detailtest
