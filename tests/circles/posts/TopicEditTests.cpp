/*
 * Checks the screen that edits a posted topic: how it fills its form, what its update request
 * carries and how it returns. Each test builds a topic as JSON, opens the editor on it by name
 * through the shared fixture, and then reads the form or sends it and looks at the request the
 * fake service logged. The form must be filled from the topic before invitees are changed, since
 * kept and removed members are taken from the list the editor built.
 */
#include "tests/circles/posts/PostingTest.h"

#include "circles/posts/LumoCirclesTopicEditViewController.h"

#include "foundations/circles/LumoCirclesFriendViewController.h"

#include "media/pickers/LumoPhotoCountButton.h"

#include "platform/kit/BarButtonItem.h"
#include "platform/kit/Button.h"
#include "platform/kit/NavigationItem.h"
#include "platform/net/ImageLoader.h"

#include <gtest/gtest.h>

namespace postingtest {
namespace {

class TopicEditTest : public PostingTest {
protected:
    // The id 5 and subjectId 1005 differ on purpose for the checks: the update must carry 1005, so
    // a mix-up of the two would show. Circle 9 is not among the fixture's circles 7 and 8, so it
    // can only come from the topic.
    Json topic(Json pictures = Json::array())
    {
        return {{"id", 5}, {"subjectId", 1005}, {"groupId", 9}, {"publishType", "OPB01"}, {"title", "原来的标题"},
            {"content", "原来的内容，见 http://example.com/a 和更多文字"}, {"anonymousFlag", 1}, {"imgURLs", std::move(pictures)},
            {"inviteeUsers", Json::array({{{"userId", 21}, {"nickName", "小王"}}, {{"userId", 22}, {"nickName", "小张"}}})},
            {"attachCourses", Json::array({{{"courseId", 3}, {"title", "课程3"}, {"smallIcon", "s3.png"}}})}};
    }

    // Returns null when the name makes some other class, so callers check the result before they
    // use it.
    std::shared_ptr<LumoCirclesTopicEditViewController> openEdit(const Json& subject)
    {
        auto editor = openEditor({{"enterType", 2}, {"subjectInfo", subject}}, "LumoCirclesTopicEditViewController");
        return std::dynamic_pointer_cast<LumoCirclesTopicEditViewController>(editor);
    }
};

TEST_F(TopicEditTest, TheFormIsFilledFromTheTopicAndKeepsItsCircle)
{
    // A circle remembered from before does not replace the topic's own.
    LumoUserDefaults::setDictionary({{"id", foundation::Value(7)}, {"publishType", foundation::Value(1)}},
        LumoUserDefaults::kCirclePostGroup);
    auto editor = openEdit(topic());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->title(), "编辑话题");
    EXPECT_EQ(editor->titleTextField()->text(), "原来的标题");
    EXPECT_TRUE(editor->isAnonymous);
    EXPECT_TRUE(editor->anonymousViewButton()->isSelected());
    ASSERT_TRUE(editor->contentTextView()->attributedText().has_value());
    EXPECT_EQ(editor->invittesCountButton()->label()->text(), "2");
    EXPECT_EQ(editor->memberAddedinfos->size(), 2u);
    EXPECT_EQ(editor->courselinkCountButton()->label()->text(), "1");
    EXPECT_TRUE(editor->selectGroupView()->isHidden());
    // The circle list arrives after the form is shown, and that is the moment when the remembered
    // circle 7 could be ticked and taken over. Checking groupId before the list is in would prove
    // nothing.
    ASSERT_TRUE(waitUntil([&] { return !editor->selectGroupView()->dataSources().empty(); }));
    letSettle();
    EXPECT_EQ(editor->groupId.integerValue(), 9);
    // Opening the edit screen must not overwrite the remembered circle with the topic's 9 either.
    EXPECT_EQ(foundation::Value(LumoUserDefaults::dictionaryForKey(LumoUserDefaults::kCirclePostGroup))["id"].integerValue(), 7);
}

TEST_F(TopicEditTest, TheUpdateCarriesTheInviteeChangesAndReturns)
{
    auto editor = openEdit(topic());
    bool called = false;
    editor->callBack = [&] { called = true; };
    // One of the two invitees taken away in the member picker.
    auto kept = std::make_shared<LumoCirclesPostSubjectViewController::Members>();
    kept->push_back((*editor->memberAddedinfos)[0]);
    auto removed = std::make_shared<LumoCirclesPostSubjectViewController::Members>();
    removed->push_back((*editor->memberAddedinfos)[1]);
    editor->circlesFriend(*std::make_shared<LumoCirclesFriendViewController>(), kept, removed);
    // With the title emptied the update still goes out, because the text taken from the topic is
    // long enough by itself.
    editor->titleTextField()->setText("");
    // "完成" in the navigation bar in place of "发送".
    kit::testing::Query query;
    query.text = "完成";
    // Limits the match to buttons, so that another view showing the same text is not tapped
    // instead.
    query.predicate = [](const kit::View& view) { return dynamic_cast<const kit::Button*>(&view) != nullptr; };
    auto* done = kit::testing::find(query, navigation->view().get());
    ASSERT_NE(done, nullptr) << kit::testing::dumpScreen();
    EXPECT_EQ(kit::testing::findText("发送", navigation->view().get()), nullptr);
    kit::testing::tap(*done);
    ASSERT_TRUE(waitForCount("discussGroup/updateSubject"));
    ASSERT_TRUE(waitUntil([&] { return showsMessage("发布成功，正在返回"); }));
    EXPECT_FALSE(spinnerTurns());
    const auto sent = service.last("discussGroup/updateSubject");
    EXPECT_EQ(sent.param("subjectId"), "1005");
    const Json body = sent.json();
    // Member 21 was kept and 22 taken away, so the two ids travel in separate lists: the remaining
    // invitees and the removals.
    EXPECT_EQ(body["inviteeUserIds"], Json::array({21}));
    EXPECT_EQ(body["removeInvitee"], Json::array({22}));
    EXPECT_EQ(body["anonymousFlag"], 1);
    EXPECT_EQ(body["attachCourses"], Json::array({{{"courseId", 3}, {"title", "课程3"}, {"smallIcon", "s3.png"}}}));
    // The topic had no pictures, and the key is then left out of the body instead of being sent as
    // an empty list.
    EXPECT_FALSE(body.contains("imgURLs"));
    // The screen stays up with its success message for kSuccessPopDelay. Half a second beyond
    // that, the callback has run and the root screen is on top again.
    advance(LumoCirclesPostSubjectViewController::kSuccessPopDelay + 0.5);
    kit::testing::settle();
    EXPECT_TRUE(called);
    EXPECT_EQ(kit::testing::topViewController(), root.get());
}

TEST_F(TopicEditTest, PostedPicturesAreLoadedBeforeTheyAreUploadedAgain)
{
    // Two pictures of the topic, one over https; neither is in the image cache.
    const std::string png = [] {
        const auto bytes = graphics::Image::filled(graphics::Color::rgb(30, 120, 200), {30, 30}).pngData();
        return std::string(bytes.begin(), bytes.end());
    }();
    // The first picture answers 0.2 seconds late, so it is still on its way when the second one
    // has arrived. Clearing the image cache afterwards makes sure both really have to be fetched.
    service.on("GET", "pictures/a.png", Reply::bytes(png, "image/png").after(0.2));
    service.on("GET", "pictures/b.png", Reply::bytes(png, "image/png"));
    net::ImageLoader::shared().clear();
    auto editor = openEdit(topic(Json::array({service.url("pictures/a.png"), service.url("pictures/b.png")})));
    // Each address of the topic takes a place in imagesUpload, as a newly picked photo would.
    ASSERT_EQ(editor->imagesUpload.size(), 2u);
    editor->doneEditWithItem();
    ASSERT_TRUE(waitForCount("discussGroup/updateSubject"));
    const auto uploads = service.requests("sys/uploadFile");
    ASSERT_EQ(uploads.size(), 2u);
    // A file part with bytes in it shows that the upload waited for the loaded picture. Sending
    // straight after opening, without that wait, would give a missing or empty part.
    for (const auto& upload : uploads) {
        ASSERT_NE(upload.part("file"), nullptr);
        EXPECT_FALSE(upload.part("file")->data.empty());
    }
    EXPECT_EQ(service.last("discussGroup/updateSubject").json()["imgURLs"].size(), 2u);
}

} // namespace
} // namespace postingtest
