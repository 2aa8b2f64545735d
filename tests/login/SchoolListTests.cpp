/*
 * Runs the school chooser in the school edition against the fake service, from the fixed row
 * through the search to the choice of a result. A case names the delegate operations Chooser will
 * answer, opens the screen, types into the search field and compares three sides: the requests the
 * service recorded, the rows in the results table and what the delegate heard. A reply has to be
 * registered before the step that asks for it, because the fixture's default search reply is an
 * empty list.
 */
#include "tests/support/fakeservice/AnswerGate.h"
#include "tests/login/SchoolTest.h"

#include "platform/kit/Button.h"
#include "platform/kit/text/SearchBar.h"
#include "platform/kit/text/TextField.h"

#include <gmock/gmock.h>

using namespace schooltest;
using kit::testing::settle;
using kit::testing::tap;
using kit::testing::tapText;
using kit::testing::type;
using Op = LumoChooseSchoolViewControllerDelegate::Operation;
using ::testing::ElementsAre;

namespace {

class SchoolListTest : public SchoolTest {
protected:
    std::shared_ptr<LumoChooseSchoolViewController> open(std::vector<Op> answered)
    {
        chooser = std::make_shared<Chooser>(std::move(answered));
        return push<LumoChooseSchoolViewController>(chooser);
    }

    void beginSearch(LumoChooseSchoolViewController& screen)
    {
        ASSERT_TRUE(tap(*screen.mySearchBar()->searchField()));
        settle();
    }

    kit::TableView& results(LumoChooseSchoolViewController& screen)
    {
        return *screen.mySearchDisplayController()->searchResultsTableView();
    }

    std::shared_ptr<Chooser> chooser;
};

TEST_F(SchoolListTest, TheFixedRowGoesByNameAndCodeAndThePagePops)
{
    auto screen = open({Op::SchoolNameAndCode});
    EXPECT_EQ(screen->title(), "选择学校");
    EXPECT_EQ(screen->tableView()->numberOfSections(), 2);
    EXPECT_EQ(screen->tableView()->numberOfRows(1), 0) << "the school edition lists nothing of its own";
    EXPECT_EQ(service.count(kSearchPath), 0u);
    // rowTexts joins a cell's labels from left to right with a bar, so this one row holds two
    // labels: the name and the hint after it.
    EXPECT_THAT(rowTexts(*screen->tableView(), 0), ElementsAre("禾野大学|(找不到我的大学可选择此大学)"));

    ASSERT_TRUE(tapText("禾野大学"));
    settle();
    EXPECT_THAT(chooser->byName, ElementsAre("禾野大学/lumokx"));
    EXPECT_TRUE(screen->firstLineInfo()->orgId.isAbsent());
    EXPECT_FALSE(onTop(*screen)) << "the screen pops after the choice";
}

TEST_F(SchoolListTest, EachTextIsSearchedAndOnlyTheLatestTextsReplyShows)
{
    auto first = std::make_shared<testsupport::AnswerGate>();
    service.on("GET", kSearchPath, [first](const testsupport::RecordedRequest& request) {
        // The text becomes the prefix of the reply's names, so 北 gives 北 1 to 北 3 and 北京 gives 北京
        // 1 to 北京 3. Both replies have three rows, which means a row count can't tell them apart
        // but the names can.
        const std::string text = request.param("nameLike");
        // The reply to the first text comes last.
        auto reply = testsupport::Reply::json(schoolsReply(text, 3));
        return text == "北" ? first->hold(std::move(reply))(request) : reply;
    });
    auto screen = open({Op::PassOrgInfo});
    beginSearch(*screen);
    ASSERT_TRUE(type("北"));
    ASSERT_TRUE(type("京"));
    waitFor(kSearchPath, 2);
    // The reply to 北 is still held, so these three rows can only come from 北京.
    ASSERT_TRUE(runUntil([&] { return results(*screen).numberOfRows(0) == 3; }));
    // Now the late reply to 北 arrives and is handled.
    first->open();
    settle();

    const auto requests = service.requests(kSearchPath);
    ASSERT_EQ(requests.size(), 2u);
    // The two go out at once, so the service may see them in either order.
    EXPECT_THAT((std::vector{requests[0].param("nameLike"), requests[1].param("nameLike")}),
        ::testing::UnorderedElementsAre("北", "北京"));
    for (const auto& request : requests) {
        EXPECT_EQ(request.param("svcCode"), "lumokx");
        EXPECT_EQ(request.param("orgType"), "002");
        EXPECT_EQ(request.param("page"), "1");
        EXPECT_EQ(request.param("pageSize"), "10000");
        EXPECT_EQ(request.param("provinceLike"), "");
    }
    EXPECT_EQ(screen->searchResultInfos().front()->orgName.str(), "北京 1") << "the stale reply was dropped";
    EXPECT_THAT(rowTexts(results(*screen), 0), ElementsAre("北京 1", "北京 2", "北京 3"));

    // Deleting two characters searches for 北 and then for the empty text, taking the count from 2
    // to 4. The order of arrival is open here too, hence the check on both positions.
    ASSERT_TRUE(kit::testing::deleteBackward(2));
    waitFor(kSearchPath, 4);
    const auto all = service.requests(kSearchPath);
    EXPECT_TRUE(all[2].param("nameLike").empty() || all[3].param("nameLike").empty()) << "a cleared text is searched too";
}

TEST_F(SchoolListTest, TwentyFiveMatchesShowTheFirstTen)
{
    service.on("GET", kSearchPath, testsupport::Reply::json(schoolsReply("大学", 25)));
    auto screen = open({Op::PassOrgInfo});
    beginSearch(*screen);
    ASSERT_TRUE(type("大"));
    waitFor(kSearchPath, 1);
    // The screen keeps the 25 matches; the limit of ten applies to the rows of the table, so the
    // two numbers are checked separately.
    ASSERT_TRUE(runUntil([&] { return screen->searchResultInfos().size() == 25; }));
    settle();
    const auto rows = rowTexts(results(*screen), 0);
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows.front(), "大学 1");
    EXPECT_EQ(rows.back(), "大学 10");
}

TEST_F(SchoolListTest, AChosenResultLoadsItsFirstPageBeforeTheDelegateHearsOfIt)
{
    service.on("GET", kSearchPath, testsupport::Reply::json(schoolsReply("大学", 2)));
    // The first load is made to fail; a later registration on the same path replaces this reply
    // for the second tap.
    service.on("GET", kFirstPagePath, testsupport::Reply::withStatus(500));
    auto screen = open({Op::PassOrgInfo, Op::SchoolNameAndCode});
    beginSearch(*screen);
    ASSERT_TRUE(type("大"));
    ASSERT_TRUE(runUntil([&] { return results(*screen).numberOfRows(0) == 2; }));
    settle();

    ASSERT_TRUE(tapText("大学 2"));
    waitFor(kFirstPagePath, 1);
    settle();
    // schoolsReply numbers codes like names, so 大学 2 carries c2, and the first page is asked for
    // with that code.
    EXPECT_EQ(service.last(kFirstPagePath).param("svcCode"), "c2");
    EXPECT_TRUE(chooser->records.empty()) << "a failed load tells nothing";
    EXPECT_TRUE(chooser->byName.empty()) << "a result never goes by name and code in the school edition";
    EXPECT_TRUE(onTop(*screen));
    // Compares with an empty text because the failure's message may still be on show; the loading
    // overlay is the one without text.
    EXPECT_THAT(kit::testing::overlayTexts(), ::testing::Not(::testing::Contains(""))) << "the loading overlay is gone";

    advance(5); // the network core's message goes away
    service.on("GET", kFirstPagePath, testsupport::Reply::json(kFirstPageReply));
    ASSERT_TRUE(tapText("大学 2"));
    ASSERT_TRUE(runUntil([&] { return !chooser->records.empty(); }));
    settle();
    EXPECT_EQ(chooser->records.front()->orgCode.str(), "c2");
    EXPECT_EQ(LumoConfig::sharedConfig().firstPageConfig()->serviceCode.str(), "S1") << "loaded before the delegate heard";
    EXPECT_FALSE(onTop(*screen));
}

TEST_F(SchoolListTest, ADelegateThatAnswersNothingLeavesTheScreenAsItIs)
{
    service.on("GET", kSearchPath, testsupport::Reply::json(schoolsReply("大学", 2)));
    // With an empty list Chooser::answers is false for whichever operation is asked about, so the
    // tap leads to no load and no pop.
    auto screen = open({});
    beginSearch(*screen);
    ASSERT_TRUE(type("大"));
    ASSERT_TRUE(runUntil([&] { return results(*screen).numberOfRows(0) == 2; }));
    settle();
    ASSERT_TRUE(tapText("大学 1"));
    settle();
    EXPECT_EQ(service.count(kFirstPagePath), 0u);
    EXPECT_TRUE(onTop(*screen));
}

} // namespace
