// The start-up walk's part on posting in the circles: on the community tab's topics page the post
// button, "话题" in its pop-up, the topic editor with a circle chosen in its strip, a picture from the
// demo photo library, title and text typed and sent; then the post button again, "投票", the vote
// editor with three options filled and sent.
#include "tools/demo/DemoService.h"
#include "tools/demo/DemoStartup.h"
#include "tools/demo/DemoSteps.h"

#include "shell/LumoTabBarController.h"

#include "circles/groups/topics/LumoCirclesModuleViewController.h"
#include "circles/groups/topics/LumoCirclesSubjectViewController.h"
#include "circles/posts/LumoCirclesPostSubjectViewController.h"
#include "circles/posts/LumoCirclesVoteItemCell.h"
#include "circles/posts/LumoCirclesVoteTableViewController.h"
#include "foundations/circles/LumoPostSubjectView.h"
#include "media/pickers/LumoAssetsViewCell.h"
#include "media/pickers/LumoImagePickerController.h"

#include "platform/devices/photos/PhotoLibrary.h"
#include "platform/foundation/process/AppFolders.h"
#include "platform/kit/Button.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/TabBar.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/lists/TableView.h"
#include "platform/kit/testing/Driver.h"

namespace {

// Sends one topic and one vote through their editors and confirms each by a further request at the
// demo service and the success message on screen. The community tab must already be selected, as
// postingSteps() takes the tab on show and fails if its root is another screen. Both rounds start
// from the same post button on the topics page, so the topic editor has to close before the vote
// can begin. The editors are held by plain pointers that are good only while their screens live;
// root is the screen whose return to the top shows that an editor has closed.
constexpr const char* kPostingTitle = "叉车作业前的五项检查";
constexpr const char* kPostingContent = "每班开工前请检查刹车、喇叭、货叉、轮胎和灯光，发现问题立即报修，不带病作业。";
constexpr const char* kPostingVoteTitle = "下次安全培训选哪个主题";
// The number of options is tied to the loop that types them and to the count of 3 tested after it;
// a change here has to be made there too.
const char* const kPostingVoteOptions[] = {"叉车安全", "消防演练", "高处作业"};

// Taps the button of the post-type pop-up with the tag (1 topic, 2 vote).
bool postingChooseType(int tag)
{
    auto* popup = kit::testing::findOf<LumoPostSubjectView>();
    // The search stays inside the pop-up, as a view elsewhere could carry the same small tag.
    // Without the pop-up or the button the result is false and nothing is tapped.
    auto* button = popup ? kit::testing::findTag(tag, popup) : nullptr;
    return button && kit::testing::tap(*button);
}

} // namespace

bool DemoStartup::postingSteps()
{
    constexpr const char* kCirclesPath = "community/myAllGroups";
    constexpr const char* kUploadPath = "sys/uploadFile";
    constexpr const char* kTopicPath = "discussGroup/postSubject";
    constexpr const char* kVotePath = "discussGroup/postVoteSubject";

    auto* bar = tabBar();
    auto navigation = bar ? std::dynamic_pointer_cast<kit::NavigationController>(bar->selectedViewController()) : nullptr;
    auto* root = navigation && !navigation->viewControllers().empty()
        ? dynamic_cast<LumoCirclesModuleViewController*>(navigation->viewControllers().front().get())
        : nullptr;
    // At least two pages are required, which makes page 1, the topics, valid to open and to index
    // below.
    if (!root || root->viewControllers().size() < 2)
        return step("posting-type-popup", "", false, "the community tab is not shown");
    root->gotoPageIndex(1);
    kit::testing::settle();
    // Kept for both rounds: the page belongs to root, which stays at the bottom of the stack while
    // the editors come and go.
    auto* topics = dynamic_cast<LumoCirclesSubjectViewController*>(root->viewControllers()[1].get());
    if (!topics || !topics->postButton())
        return step("posting-type-popup", "", false, "the topics page has no post button");

    // 1. The post button: the pop-up with "话题" and "投票".
    kit::testing::tap(*topics->postButton());
    const bool popped = waitFor([] { return kit::testing::findOf<LumoPostSubjectView>() != nullptr; });
    notes_ = "The topics page's floating post button tapped.";
    if (!step("posting-type-popup", "the post-type pop-up: topic and vote", popped))
        return false;

    // 2. "话题": the topic editor; the circle strip loads the user's circles and one is chosen.
    const std::size_t circlesAsked = service_->count(kCirclesPath);
    // The count above was taken before this tap because the editor asks for the circles when it
    // opens: after 1 earlier request, the second is waited for.
    postingChooseType(1);
    LumoCirclesPostSubjectViewController* editor = nullptr;
    const bool opened = waitFor([&] {
        editor = dynamic_cast<LumoCirclesPostSubjectViewController*>(navigation->topViewController().get());
        return editor != nullptr;
    }) && waitForRequest(kCirclesPath, circlesAsked + 1)
        && waitFor([&] { return !editor->selectGroupView()->dataSources().empty(); });
    // A circle the editor already has is left alone; otherwise the first in the strip is chosen by
    // calling its selection handler directly. `opened` is tested first, since editor may be null
    // without it.
    if (opened && editor->groupId.isNothing()) {
        auto& strip = *editor->selectGroupView();
        strip.didSelectItem(*strip.collectionView(), kit::IndexPath::forItem(0, 0));
    }
    kit::testing::settle();
    notes_ = "“话题” chosen in the pop-up: the editor of a new topic, the user's circles in the strip above the tools.";
    if (!step("posting-topic-editor", "the topic editor with the circle strip, a circle ticked", opened && editor->groupId.hasValue()))
        return false;

    // 3. A picture from the demo photo library, then the title and the text typed.
    auto& library = devices::PhotoLibrary::shared();
    if (library.loadFixtures(foundation::AppFolders::resources() / "demo" / "photo-library") > 0)
        library.setAuthorizationStatus(devices::AuthorizationStatus::Authorized);
    kit::testing::tap(*editor->postView()->imageButton());
    const auto picker = editor->imagePickerController();
    // The picker's grid may not exist yet right after the button is tapped, so it is waited for
    // before any cell is looked up.
    bool picked = picker && waitFor([&] { return picker->collectionView() != nullptr; }, 5);
    if (picked) {
        // Layout is forced so that the grid has made its cells; without one for the item below,
        // picked turns false.
        picker->view()->layoutIfNeeded();
        // Items count from 0, so this is the third picture of the first section.
        auto cell = std::dynamic_pointer_cast<LumoAssetsViewCell>(
            picker->collectionView()->cellForItem(kit::IndexPath::forItem(2, 0)));
        // The order matters: the tick must show up as one selected asset before the finish button
        // is tapped, or there might be nothing to hand over. The picture in the editor's
        // imagesUpload is the proof that it arrived.
        picked = cell && kit::testing::tap(*cell->checkButton())
            && waitFor([&] { return picker->selectedAssetArray().size() == 1; }, 5)
            && kit::testing::tap(*picker->finishButton()) && waitFor([&] { return editor->imagesUpload.size() == 1; }, 5);
    }
    // Nothing is typed without the picture, so this one value stands for picture, title and text
    // together.
    const bool typed = picked && kit::testing::typeInto(*editor->titleTextField(), kPostingTitle)
        && kit::testing::typeInto(*editor->contentTextView(), kPostingContent);
    editor->returnKeyB();
    kit::testing::settle();
    notes_ = "A photo picked from the demo library, then the title and the text typed.";
    if (!step("posting-topic-filled", "the topic filled: title, text, the picked picture in its stack", typed))
        return false;

    // 4. "发送": the picture uploaded, the topic posted, the editor gone after its message.
    const std::size_t uploads = service_->count(kUploadPath);
    // Both counts are read just before sending, so uploads and posts from earlier do not count as
    // this one.
    const std::size_t posts = service_->count(kTopicPath);
    kit::testing::tapText("发送");
    // The waits follow the course of the sending: first the upload, then the topic, then the
    // message. A message that never comes fails the step even if both requests were made.
    const bool sent = waitForRequest(kUploadPath, uploads + 1) && waitForRequest(kTopicPath, posts + 1)
        && waitFor([] {
               for (const auto& text : kit::testing::overlayTexts())
                   if (text.find("发布成功，正在返回") != std::string::npos)
                       return true;
               return false;
           });
    // The difference is what this sending uploaded: a count going from 3 to 4 is written as 1.
    notes_ = "“发送” tapped: " + std::to_string(service_->count(kUploadPath) - uploads) + " picture uploaded, then the topic posted.";
    if (!step("posting-topic-sent", "the topic sent: “发布成功，正在返回”", sent))
        return false;
    // The topics page must be on top again before its post button is tapped. A failure is filed
    // under the vote editor, the step that could not begin.
    if (!waitFor([&] { return navigation->topViewController().get() == root; }, 5))
        return step("posting-vote-editor", "", false, "the topic editor did not close");

    // 5. The post button again, "投票": the vote editor; three options filled.
    kit::testing::tap(*topics->postButton());
    waitFor([] { return kit::testing::findOf<LumoPostSubjectView>() != nullptr; });
    postingChooseType(2);
    LumoCirclesVoteTableViewController* vote = nullptr;
    bool filled = waitFor([&] {
        vote = dynamic_cast<LumoCirclesVoteTableViewController*>(navigation->topViewController().get());
        return vote != nullptr;
    });
    if (filled) {
        waitFor([&] { return vote->groupView() && !vote->groupView()->dataSources().empty(); }, 5);
        // Asked again because the wait above may have run out with the strip missing or still
        // empty; there is then no first circle to choose.
        if (vote->disGrpId.isNothing() && vote->groupView() && !vote->groupView()->dataSources().empty()) {
            auto& strip = *vote->groupView();
            strip.didSelectItem(*strip.collectionView(), kit::IndexPath::forItem(0, 0));
        }
        filled = kit::testing::typeInto(*vote->titleField(), kPostingVoteTitle);
        // Row 2 of the options section is selected before the typing, so that rows 0 to 2 can each
        // give the loop an option cell to fill.
        vote->didSelectRow(*vote->tableView(), kit::IndexPath{1, 2});
        kit::testing::settle();
        // Stops at the first row without an option cell or whose text could not be typed, and does
        // not start if the title failed.
        for (long row = 0; filled && row < 3; ++row) {
            auto cell = std::dynamic_pointer_cast<LumoCirclesVoteItemCell>(vote->tableView()->cellForRow(kit::IndexPath{1, row}));
            filled = cell && kit::testing::typeInto(*cell->textField(), kPostingVoteOptions[row]);
        }
        vote->view()->endEditing(true);
        kit::testing::settle();
        // Typing alone does not pass: the editor itself must hold a circle and count three
        // options.
        filled = filled && vote->disGrpId.hasValue() && vote->optionCount() == 3;
    }
    kit::testing::settle();
    notes_ = "“投票” chosen in the pop-up; the title and three options typed, a circle ticked.";
    if (!step("posting-vote-filled", "the vote editor: title, three options, single choice, tomorrow as end", filled))
        return false;

    // 6. "发送": the vote started.
    const std::size_t votes = service_->count(kVotePath);
    kit::testing::tapText("发送");
    // As with the topic, a request and the message are both needed; here there is no picture to
    // wait for first.
    const bool started = waitForRequest(kVotePath, votes + 1) && waitFor([] {
        for (const auto& text : kit::testing::overlayTexts())
            if (text.find("发布成功，正在返回") != std::string::npos)
                return true;
        return false;
    });
    notes_ = "“发送” tapped: the vote posted with its three options.";
    if (!step("posting-vote-sent", "the vote sent: “发布成功，正在返回”", started))
        return false;
    // The vote is already confirmed by the step above; this wait just gives the editor time to
    // close before the page is changed.
    waitFor([&] { return navigation->topViewController().get() == root; }, 5);
    // Puts the module back on its first page, so that the topics page is not left on show for what
    // follows.
    root->gotoPageIndex(0);
    kit::testing::settle();
    return true;
}
