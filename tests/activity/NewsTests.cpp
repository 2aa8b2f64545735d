// The company news against the fake service: the list's request, the rows with their pictures,
// tag and time, opening each type once, the text page in the user's font size and scrolling,
// the token kept to the service's own pages, and failed answers.
#include "tests/activity/ActivityTest.h"

#include "activity/InformationViewController.h"

#include "app/config/LumoConfig.h"
#include "app/local/LumoLocalCacheConfig.h"
#include "app/local/LumoLocalConfig.h"
#include "api/LumoTokenHeaderHook.h"
#include "app/session/LoginResultInfo.h"
#include "ui/screens/LumoWebViewController.h"

#include "platform/kit/Label.h"
#include "platform/kit/ScrollView.h"
#include "platform/kit/lists/TableView.h"

#include <gtest/gtest.h>

namespace {

using namespace activitytest;
namespace driver = kit::testing;

// The openings and the failure test below wait on this path, and it has to match the one the list
// requests or their waits run out.
constexpr const char* kNewsPath = "information/getNews";

// Makes one row of the list's answer. The type picks what a tap opens: 1 the service's own page
// for the id, 2 the text page, 3 the address held in content. The objType picks the tag, 1 for 新闻
// and 2 for 公告. The url holds the pictures parted by semicolons, so "a.png;b.png;c.png" gives
// three.
Json item(long long id, int type, int objType, const std::string& content, const std::string& url = "")
{
    return {{"id", id}, {"title", "标题" + std::to_string(id)}, {"content", content}, {"url", url}, {"type", type},
        {"objType", objType}, {"publishTime", 1767225600000LL}, {"commentCount", 2}};
}

class NewsTest : public ActivityTest {
protected:
    // Opens a new list on the given rows and returns it once they are loaded. The checks inside
    // are EXPECT because gtest's ASSERT macros return without a value and so can't be used in a
    // method that returns one.
    std::shared_ptr<InformationViewController> openNews(const Json& rows)
    {
        // Cleared first, so that the wait below is met by this list's request and not by one from
        // an earlier opening in the same test.
        service.clearLog();
        service.on("GET", kNewsPath, Reply::json(ok(rows)));
        auto list = std::make_shared<InformationViewController>();
        navigation = present(list);
        EXPECT_TRUE(service.waitForRequests(kNewsPath));
        // A logged request only shows that the list asked; the spinner stopping shows that the
        // answer was dealt with.
        EXPECT_TRUE(runUntil([&] { return !list->activityIndicatorView()->isAnimating(); }));
        driver::settle();
        return list;
    }

    // Set by openNews on each call, so a test that opens several lists sees the stack of the
    // latest one.
    std::shared_ptr<LumoBaseNavigationController> navigation;
};

TEST_F(NewsTest, ListAsksForTenOfTheCompanyAndRowsShowPicturesTagAndTime)
{
    auto list = openNews(Json::array({item(1, 2, 1, "正文", "a.png;b.png;c.png"), item(2, 3, 2, "https://x.example/n")}));
    const auto query = lastQuery(kNewsPath);
    EXPECT_EQ(query.at("companyId"), "9");
    EXPECT_EQ(query.at("pageSize"), "10");
    EXPECT_EQ(query.at("page"), "1");
    EXPECT_EQ(query.at("title"), "");
    ASSERT_EQ(list->Informations.size(), 2u);

    // The two rows differ in pictures and tag together: row 0 has the 88 points of the picture
    // strip, row 1 goes without it.
    struct Case {
        long row;
        std::size_t pictures;
        const char* tag;
    } cases[] = {{0, 3, "新闻"}, {1, 0, "公告"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        // Built straight from the record, so that its layout can be measured apart from the table
        // and then compared with the row height the table is given.
        auto cell = InfoCell::initWithEnterpriseInformation(list->Informations[std::size_t(c.row)]);
        ASSERT_EQ(cell->pictures().size(), c.pictures);
        // Pictures start 82 apart from a margin of 14, so the three stand at 14, 96 and 178.
        for (std::size_t i = 0; i < c.pictures; ++i)
            EXPECT_DOUBLE_EQ(cell->pictures()[i]->frame().x(), 14 + 82.0 * double(i));
        EXPECT_EQ(cell->tagLabel()->text(), c.tag);
        // The tag ends at 361 and the time ends 8 before the tag begins, so a wider tag pushes the
        // time to the left.
        EXPECT_DOUBLE_EQ(cell->tagLabel()->frame().maxX(), 375 - 14);
        EXPECT_DOUBLE_EQ(cell->timeLabel()->frame().maxX(), cell->tagLabel()->frame().x() - 8);
        // The sum is cut to whole points before the strip is added: a title 20.5 high gives 48, or
        // 136 with pictures, and a cell 26 higher than that.
        const double below = std::trunc(cell->titleLabel()->frame().height() + 28) + (c.pictures ? 88 : 0);
        EXPECT_DOUBLE_EQ(cell->tagLabel()->frame().y(), below);
        EXPECT_DOUBLE_EQ(cell->height(), below + 26);
        // The table must reserve exactly what the cell needs, or rows would overlap or leave gaps.
        EXPECT_DOUBLE_EQ(*list->heightForRow(*list->tableView(), {0, c.row}), cell->height());
    }
}

TEST_F(NewsTest, EachTypeOpensOnePageTitledByItsKindWithTheTabBarHidden)
{
    LoginResultInfo::sharedLoginResult()->orgId = 9;
    // Read from the configuration, so that the expected address follows whatever server the test
    // runs against.
    const std::string server = LumoConfig::sharedConfig().localConfig()->localServerConfig->serverAddress.str();
    struct Case {
        Json entry;
        const char* title;
        std::string address; // "" for the text page
        // Compared for web pages only; the text page's entry has no effect.
        bool token;
    } cases[] = {
        {item(7, 1, 1, "ignored"), "新闻", server + "information/news/show?newsId=7&userId=42&companyId=9", true},
        {item(8, 3, 2, "https://other.example/n/8"), "公告", "https://other.example/n/8", false},
        {item(9, 2, 1, "正文"), "新闻", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title + std::string(" ") + c.address);
        // A list with a single row for each case, so row 0 is the entry under test.
        auto list = openNews(Json::array({c.entry}));
        list->didSelectRow(*list->tableView(), {0, 0});
        driver::settle();
        // The list and one page: a tap that pushed twice would leave three.
        ASSERT_EQ(navigation->viewControllers().size(), 2u);
        auto* page = navigation->viewControllers().back().get();
        EXPECT_EQ(page->title(), c.title);
        EXPECT_TRUE(page->hidesBottomBarWhenPushed());
        if (c.address.empty()) {
            EXPECT_NE(dynamic_cast<infoDetailViewController*>(page), nullptr);
        } else {
            auto* web = dynamic_cast<LumoWebViewController*>(page);
            ASSERT_NE(web, nullptr);
            EXPECT_EQ(web->urlString(), c.address);
            EXPECT_EQ(web->isWithToken(), c.token);
        }
        driver::resetKit();
    }
}

TEST_F(NewsTest, PagesOfOtherHostsGetNeitherTokenNorLoginCookies)
{
    LoginResultInfo::sharedLoginResult()->accessToken = "secret-token";
    // Names the fake service as the one base address whose requests may carry the token.
    LumoTokenHeaderHook::install({service.baseUrl()});
    struct Case {
        std::string address;
        bool token;
    } cases[] = {
        {"https://other.example/n/8", false},
        {"http://adverts.example/spring", false},
        {service.url("information/news/show?newsId=7"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        // The service's own address goes with type 1 and the foreign ones with type 3, the same
        // pairing that decides the token flag when a row is opened.
        auto information = Information::initWithDictionary(item(8, c.token ? 1 : 3, 2, c.address));
        auto page = std::dynamic_pointer_cast<LumoWebViewController>(InformationViewController::pageForInformation(information));
        ASSERT_TRUE(page);
        // The request is made for the case's address itself, so the headers are judged by that
        // host even where the page would build another address from the id.
        const auto request = page->requestWithHeaders(kit::URLRequest(c.address));
        EXPECT_EQ(request.hasHeader("X-Access-Token"), c.token);
        if (!c.token)
            EXPECT_FALSE(request.hasHeader("Cookie"));
    }
    // The hook's list outlives the test, so it is emptied for those that follow.
    LumoTokenHeaderHook::install({});
}

TEST_F(NewsTest, TextPageFollowsTheFontSizeAndScrollsALongText)
{
    // Each step of the size type adds 3 points to both fonts: type 1 gives 17 and 12, type 2 gives
    // 20 and 15, and type 4, two steps on, 26 and 21.
    struct Case {
        unsigned long fontSizeType;
        double title;
        double text;
    } cases[] = {{1, 17, 12}, {2, 20, 15}, {4, 26, 21}};
    std::string longText;
    // 2400 characters in all, enough to pass the bottom of a 667 high window even in the smallest
    // font.
    for (int i = 0; i < 200; ++i)
        longText += "这是一段很长的公告正文。";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fontSizeType);
        auto cache = std::make_shared<LumoLocalCacheConfig>();
        cache->setFontSizeType(c.fontSizeType);
        // Put in place before the page is made, with a new cache for each case so that no size
        // carries over.
        LumoConfig::sharedConfig().localConfig()->localCacheConfig = cache;
        auto page = infoDetailViewController::initWithInformation(Information::initWithDictionary(item(9, 2, 2, longText)));
        show(page, {375, 667});
        EXPECT_DOUBLE_EQ(page->titleLabel()->font().pointSize(), c.title);
        EXPECT_DOUBLE_EQ(page->textLabel()->font().pointSize(), c.text);
        EXPECT_GT(page->textLabel()->frame().maxY(), 667);
        // The scrolled area has to reach the end of the text, or the last lines could not be
        // brought into view.
        EXPECT_GE(page->scrollView()->contentSize().height, page->textLabel()->frame().maxY());
    }
}

TEST_F(NewsTest, FailedAnswersEndLoadingAndKeepTheRows)
{
    for (const auto& failure : failures()) {
        SCOPED_TRACE(failure.name);
        // A good answer comes first, so there are two rows that the failed reload could lose.
        auto list = openNews(Json::array({item(1, 2, 1, "x"), item(2, 2, 1, "y")}));
        failure.arrange(service, "GET", kNewsPath);
        service.clearLog();
        list->reloadTableViewDataSourceIsLoadMore(false);
        EXPECT_TRUE(runUntil([&] { return !list->activityIndicatorView()->isAnimating(); }, 10));
        failureEnds(failure);
        EXPECT_EQ(list->Informations.size(), 2u);
        EXPECT_EQ(spinners(), 0u);
        // The timeout and the reachability are shared by the whole process, so both are put back
        // before the next failure is arranged.
        LumoNetworkRequest::networkManager().setTimeoutInterval(LumoNetworkRequest::kTimeoutInterval);
        net::Reachability::shared().useProbe();
        driver::resetKit();
    }
}

} // namespace
