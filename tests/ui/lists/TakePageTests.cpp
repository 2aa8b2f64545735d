// The list base's common page step, takePage, on a real list screen: which rows it keeps, what
// toast the answer's flag and message give, what reaches the page step (the no-content image,
// the "无更多内容" overlay and the page number) for each kind of answer.
#include "ui/lists/RefreshTableViewController.h"

#include "platform/foundation/values/Reflection.h"
#include "platform/kit/Application.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/Screen.h"
#include "platform/kit/Window.h"
#include "platform/kit/overlays/ProgressHUD.h"
#include "platform/kit/testing/KitTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace kit::testing;
using foundation::Json;

namespace {

// A list whose every query answers at once with `answer`; texts map to rows, anything else maps
// to nothing.
class TakingListScreen : public RefreshTableViewController {
    LUMO_OBJECT_WITH_BASE(TakingListScreen, "TakingListScreen", RefreshTableViewController)
public:
    TakingListScreen() { setShowsPushToRefresh(true); }

    // Answers a query on the spot: the block given to the base's queryPage calls success with the
    // current `answer`. A refused page is therefore modelled by the answer's own flag, and the
    // failure callback stays unused. Set `answer` before the reload that is to read it.
    void queryDataSourceIsLoadMore(bool isLoadMore) override
    {
        queryPage(isLoadMore, [this](std::int64_t, PageSuccess success, PageFailure) { success(answer); });
    }

    void parseResultWithJson(const Json& json, bool isLoadMore) override
    {
        // The result is kept because it tells two things: that parsing has happened, once it holds
        // a value, and whether takePage accepted the answer, from the value itself.
        taken = takePage(
            json, isLoadMore, rows,
            [](const Json& element) -> std::shared_ptr<std::string> {
                // Null tells takePage that the element gives no row. It still counts as an element
                // of the page, so {"丙", 5, "丁"} ends as two rows and {5} alone is not an empty
                // page.
                if (!element.is_string())
                    return nullptr;
                return std::make_shared<std::string>(element.get<std::string>());
            },
            rules);
    }

    long numberOfRows(kit::TableView&, long) override { return long(rows.size()); }

    std::vector<std::string> texts() const
    {
        std::vector<std::string> shown;
        for (const auto& row : rows)
            shown.push_back(*row);
        return shown;
    }

    Json answer;
    LumoPageRules rules;
    std::vector<std::shared_ptr<std::string>> rows;
    // Empty until an answer has been parsed, so the tests can wait on it.
    std::optional<bool> taken;
};

class TakePageTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        foundation::registerClasses<TakingListScreen>();
    }

    // A list showing page 1 ("甲", "乙", under both keys the cases read) in a key window.
    std::shared_ptr<TakingListScreen> loadedList(const LumoPageRules& rules)
    {
        kit::Screen::main().setSize({375, 667});
        auto list = std::make_shared<TakingListScreen>();
        list->rules = rules;
        const Json rows = Json::array({"甲", "乙"});
        // The flag is true so that rules which check it accept this first page as well.
        list->answer = Json{{"flag", true}, {"result", rows}, {"list", rows}};
        window_ = std::make_shared<kit::Window>();
        window_->setRootViewController(std::make_shared<kit::NavigationController>(list));
        window_->makeKeyAndVisible();
        // EXPECT and not ASSERT, since a fatal assertion can stand only in a function that returns
        // void.
        EXPECT_TRUE(runUntil([&] { return list->taken.has_value(); }));
        settle();
        return list;
    }

    // The texts of the toasts and overlays that show, and how many show.
    static std::vector<std::string> messages()
    {
        // Reads the overlay's own label first and then the labels inside its custom view, so a
        // message is found in either place. An overlay with no text adds nothing here, though
        // overlays() counts it.
        std::vector<std::string> texts;
        for (kit::ProgressHUD* hud : overlays()) {
            if (!hud->labelText().empty())
                texts.push_back(hud->labelText());
            if (hud->customView())
                for (kit::Label* label : findAllOf<kit::Label>(hud->customView().get(), false))
                    if (!label->text().empty())
                        texts.push_back(label->text());
        }
        return texts;
    }
};

TEST_F(TakePageTest, TakesRowsFlagsAndMessagesOfEachKindOfAnswer)
{
    const LumoPageRules unchecked;
    const LumoPageRules checked{.checksFlag = true};
    const LumoPageRules toastsEmpty{.checksFlag = true, .toastsEmptyMessage = true};
    const LumoPageRules clearsFirst{.checksFlag = true, .clearsBeforeFlag = true};
    const LumoPageRules failsFurther{.checksFlag = true, .failsFurtherPage = true};
    const LumoPageRules listKey{.key = "list"};
    using Texts = std::vector<std::string>;
    // `rules`, `isLoadMore` and `answer` go in; the rest is what the list must show afterwards.
    // Messages and overlays are separate columns because a toast can show without text: the
    // failure toasted anyway expects no message but one overlay.
    struct Case {
        const char* name;
        LumoPageRules rules;
        bool isLoadMore;
        Json answer;
        // False where a checked flag is false. An empty page still counts as taken.
        bool taken;
        Texts rows;
        Texts messages;
        std::size_t overlays;
        bool noContentImage;
        // Starts at 1 and reaches 2 when a further page brought elements. In the cases below a
        // failed or empty further page leaves it at 1, so the next load asks for page 2 again.
        std::int64_t pageNumber;
    };
    // Each case starts from a fresh list showing "甲" and "乙", so the expected rows tell replacing,
    // extending and keeping apart. With clearsFirst the refused page 1 leaves no rows, yet no
    // no-content image is expected, because that image belongs to an accepted empty page.
    const std::vector<Case> cases = {
        {"page 1 replaces the rows", checked, false,
            {{"flag", true}, {"result", Json::array({"丙", "丁", "戊"})}}, true, {"丙", "丁", "戊"}, {}, 0, false, 1},
        {"a further page extends them", checked, true, {{"flag", true}, {"result", Json::array({"丙"})}}, true,
            {"甲", "乙", "丙"}, {}, 0, false, 2},
        {"without the check a missing flag is no failure", unchecked, false, {{"result", Json::array({"丙"})}}, true,
            {"丙"}, {}, 0, false, 1},
        {"another key", listKey, false, {{"list", Json::array({"丙"})}, {"result", Json::array({"丁"})}}, true, {"丙"},
            {}, 0, false, 1},
        {"a failure shows its message and keeps the rows", checked, false,
            {{"flag", false}, {"msg", "班级不存在"}, {"result", Json::array({"丙"})}}, false, {"甲", "乙"},
            {"班级不存在"}, 1, false, 1},
        {"a failure without a message shows nothing", checked, false, {{"flag", false}}, false, {"甲", "乙"}, {}, 0,
            false, 1},
        {"a failure without a message, toasted anyway", toastsEmpty, false, {{"flag", false}}, false, {"甲", "乙"},
            {}, 1, false, 1},
        {"a failure after page 1's rows went", clearsFirst, false, {{"flag", false}, {"msg", "失败"}}, false, {},
            {"失败"}, 1, false, 1},
        {"a failed further page is asked for again", failsFurther, true, {{"flag", false}, {"msg", "失败"}}, false,
            {"甲", "乙"}, {"失败"}, 1, false, 1},
        {"an empty page 1 shows the no-content image", checked, false, {{"flag", true}, {"result", Json::array()}},
            true, {}, {}, 0, true, 1},
        {"a page 1 whose rows are no list is empty", checked, false, {{"flag", true}, {"result", {{"id", 1}}}}, true,
            {}, {}, 0, true, 1},
        {"an empty further page is asked for again", checked, true, {{"flag", true}, {"result", Json::array()}},
            true, {"甲", "乙"}, {"无更多内容"}, 1, false, 1},
        {"a row that fails to map is left out but counts", checked, false,
            {{"flag", true}, {"result", Json::array({"丙", 5, "丁"})}}, true, {"丙", "丁"}, {}, 0, false, 1},
        {"a further page of unmappable rows is no empty page", checked, true,
            {{"flag", true}, {"result", Json::array({5})}}, true, {"甲", "乙"}, {}, 0, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto list = loadedList(c.rules);
        ASSERT_EQ(list->texts(), (Texts{"甲", "乙"}));
        // An overlay left from loading would be counted with those of the case.
        ASSERT_TRUE(overlays().empty());
        // Without this the wait below would end at once on the value left by the first load.
        list->taken.reset();
        list->answer = c.answer;
        list->reloadTableViewDataSourceIsLoadMore(c.isLoadMore);
        ASSERT_TRUE(runUntil([&] { return list->taken.has_value(); }));
        settle();

        EXPECT_EQ(*list->taken, c.taken);
        EXPECT_EQ(list->texts(), c.rows);
        // The table is asked as well, since changed rows without a table reload would leave its
        // count behind.
        EXPECT_EQ(list->tableView()->numberOfRows(0), long(c.rows.size()));
        EXPECT_EQ(messages(), c.messages);
        EXPECT_EQ(overlays().size(), c.overlays);
        EXPECT_EQ(!list->noContentImageView()->isHidden(), c.noContentImage);
        EXPECT_EQ(list->pageNumber(), c.pageNumber);

        advance(5); // the toasts and overlays go
        window_.reset();
        settle();
    }
}

} // namespace
