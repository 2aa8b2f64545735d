// The start-up walk's part on a topic's detail, from the community tab's topics page: a topic
// with pictures opened from the hottest topics (its header, pictures, attached course and
// praise strip, then its comments), praised, a comment written and sent; then a vote opened
// (its form), an option chosen and the vote sent (its counted result). The tab's stack is left at
// its root and the tab on its circles page.
#include "tools/demo/DemoService.h"
#include "tools/demo/DemoStartup.h"
#include "tools/demo/DemoSteps.h"

#include "shell/LumoTabBarController.h"

#include "circles/posts/LumoCirclesDiscussDetailHeadView.h"
#include "circles/posts/LumoCirclesDiscussDetailViewController.h"
#include "circles/groups/topics/LumoCirclesModuleViewController.h"
#include "circles/groups/topics/LumoCirclesSubjectViewController.h"
#include "ui/controls/RadioButtonView.h"
#include "ui/lists/RefreshTableViewController.h"

#include "platform/kit/NavigationController.h"
#include "platform/kit/TabBar.h"
#include "platform/kit/controls/ActivityIndicator.h"
#include "platform/kit/testing/Driver.h"
#include "platform/kit/lists/TableView.h"
#include "platform/kit/text/TextView.h"

#include <algorithm>

namespace {

constexpr const char* kDemoTopicTitle = "叉车倒车盲区怎么防？";
constexpr const char* kDemoVoteTitle = "本季度消防演练方式投票";
constexpr const char* kDemoComment = "我们又加装了倒车影像，盲区小了很多。";

// Above the part scrolled to.
constexpr double kTopicScrollMargin = 160;

// Scrolls the detail so that the header's part at `top` shows.
void scrollHeaderTo(LumoCirclesDiscussDetailViewController& detail, double top)
{
    detail.tableView()->setContentOffset({0, std::max(0.0, top)});
    kit::testing::settle();
}

bool topicDetailLoaded(const LumoCirclesDiscussDetailViewController& detail)
{
    return detail.headerView() && detail.isViewLoaded() && !detail.activityIndicatorView()->isAnimating()
        && !detail.commentInfos()->empty();
}

} // namespace

bool DemoStartup::topicDetail()
{
    constexpr const char* kDetailPath = "discussSubject/detail";
    constexpr const char* kPraisePath = "discussSubject/postAwesomeToSubjectV2";
    constexpr const char* kCommentPath = "discussSubject/postComment";
    constexpr const char* kPaperPath = "exam/startNewExam";
    constexpr const char* kResultPath = "exam/findLatestQuestionsByActivityId";

    auto* bar = tabBar();
    if (!bar)
        return step("topic-detail", "", false, "no tab bar");
    auto navigation = std::dynamic_pointer_cast<kit::NavigationController>(bar->selectedViewController());
    auto* root = navigation && !navigation->viewControllers().empty()
        ? dynamic_cast<LumoCirclesModuleViewController*>(navigation->viewControllers().front().get())
        : nullptr;
    if (!root || root->viewControllers().size() < 2)
        return step("topic-detail", "", false, "the community tab is not shown");
    root->gotoPageIndex(1);
    kit::testing::settle();
    auto* topics = dynamic_cast<LumoCirclesSubjectViewController*>(root->viewControllers()[1].get());
    if (topics)
        topics->gotoPageIndex(0);
    kit::testing::settle();

    // 1. A topic with pictures from the hottest topics.
    const std::size_t asked = service_->count(kDetailPath);
    // Found again when tapped: the list may lay its rows out again once the page is at rest.
    if (waitFor([&] { return kit::testing::findText(kDemoTopicTitle) != nullptr; }, 5))
        kit::testing::tapText(kDemoTopicTitle);
    LumoCirclesDiscussDetailViewController* detail = nullptr;
    const bool opened = waitForRequest(kDetailPath, asked + 1) && waitFor([&] {
        detail = dynamic_cast<LumoCirclesDiscussDetailViewController*>(navigation->topViewController().get());
        return detail && topicDetailLoaded(*detail);
    });
    kit::testing::settle();
    notes_ = std::string("Opened by tapping “") + kDemoTopicTitle + "” in the hottest topics of the “话题” page.";
    if (!step("topic-detail", "a topic's detail: circle, author, text with invitees, pictures, course and praise strip",
            opened))
        return false;

    // 2. Praised: the count and the strip take the user.
    auto header = detail->headerView();
    if (header)
        scrollHeaderTo(*detail, header->buttonsView()->frame().y() - kTopicScrollMargin);
    if (header && header->praiseBtn())
        kit::testing::tap(*header->praiseBtn());
    const bool praised = header && waitForRequest(kPraisePath)
        && waitFor([header] { return header->praiseBtn()->isPraised(); });
    kit::testing::settle();
    notes_ = "The header's praise button tapped: the count comes from the answer's size.";
    if (!step("topic-praised", "the topic praised: the button red with the new count", praised))
        return false;

    // 3. A comment written and sent: the newest comments reload.
    const std::size_t commented = service_->count(kCommentPath);
    kit::testing::tap(*detail->commentTextField());
    const auto& composer = detail->commentInputView();
    const bool typing = waitFor([&] { return !composer->isHidden() && composer->textView()->isFirstResponder(); }, 5);
    const bool sent = typing && kit::testing::type(kDemoComment) && kit::testing::tap(*composer->sendButton())
        && waitForRequest(kCommentPath, commented + 1)
        && waitFor([detail] { return detail->commentOrderType() == 1 && topicDetailLoaded(*detail); });
    // "提交成功" goes first: it would cover the comments.
    waitForClock([] { return kit::testing::overlays().empty(); }, 5);
    kit::testing::settle();
    notes_ = std::string("The comment bar tapped, “") + kDemoComment
        + "” typed and sent: the newest comments, the new one on top (the service keeps it).";
    if (!step("topic-commented", "the comment sent: the newest comments", sent))
        return false;
    if (!coursePageBack(*navigation, 1, "topic-detail"))
        return false;

    // 4. A vote: its form. Its row is scrolled up into view first.
    const std::size_t papers = service_->count(kPaperPath);
    auto* hot = topics && !topics->viewControllers().empty()
        ? dynamic_cast<RefreshTableViewController*>(topics->viewControllers()[0].get())
        : nullptr;
    kit::View* voteRow = hot ? kit::testing::findText(kDemoVoteTitle, hot->view().get()) : nullptr;
    // A row is made only once it nears the screen: the list goes down half a screen at a time
    // until the vote's row is there.
    for (auto* table = hot ? hot->tableView().get() : nullptr; table && !voteRow
         && table->contentOffset().y + table->bounds().height() < table->contentSize().height;) {
        table->setContentOffset({0, table->contentOffset().y + table->bounds().height() / 2});
        kit::testing::settle();
        voteRow = kit::testing::findText(kDemoVoteTitle, hot->view().get());
    }
    if (hot && voteRow) {
        const auto& table = *hot->tableView();
        const kit::Rect inTable = voteRow->convertRectTo(voteRow->bounds(), &table);
        hot->tableView()->setContentOffset({0, std::max(0.0, inTable.y() - kTopicScrollMargin)});
        kit::testing::settle();
        kit::testing::tap(*voteRow);
    }
    LumoCirclesDiscussDetailViewController* vote = nullptr;
    const bool form = waitForRequest(kPaperPath, papers + 1) && waitFor([&] {
        vote = dynamic_cast<LumoCirclesDiscussDetailViewController*>(navigation->topViewController().get());
        return vote && vote->headerView() && vote->headerView()->voteView() && vote->headerView()->radioButtonView();
    });
    kit::testing::settle();
    notes_ = std::string("Opened by tapping “") + kDemoVoteTitle + "” in the hottest topics.";
    if (!step("vote-detail", "a vote's detail: the single-choice form with \"提交\"", form))
        return false;

    // 5. An option chosen and the vote sent: the counted result.
    auto voteHeader = vote->headerView();
    scrollHeaderTo(*vote, voteHeader->voteView()->frame().y() - kTopicScrollMargin);
    const auto& options = voteHeader->radioButtonView()->optionViews();
    if (options.size() > 1)
        kit::testing::tap(*options[1]);
    const std::size_t results = service_->count(kResultPath);
    if (auto* submit = kit::testing::findText("提交", voteHeader.get()))
        kit::testing::tap(*submit);
    const bool voted = waitForRequest(kResultPath, results + 1)
        && waitFor([voteHeader] { return voteHeader->resultCell() != nullptr; });
    kit::testing::settle();
    notes_ = "The second option chosen and “提交” tapped: the answer, the circle's finish, then the latest result.";
    if (!step("vote-voted", "the vote sent: the counted result in place of the form", voted))
        return false;
    if (!coursePageBack(*navigation, 1, "vote-detail"))
        return false;
    if (hot)
        hot->tableView()->setContentOffset({0, 0});
    root->gotoPageIndex(0);
    kit::testing::settle();
    return true;
}
