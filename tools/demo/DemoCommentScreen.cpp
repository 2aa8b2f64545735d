/*
 * Ties the shared comment controller to one fixed course. The base class does the paging,
 * publishing and reply work; the overrides here hand it the course id, as text for the input views
 * and as a value for requests. Loading adds a section built from the JSON given to the
 * constructor.
 */
#include "tools/demo/DemoCommentScreen.h"

#include "platform/foundation/values/JsonReader.h"

#include <string>

DemoCommentScreen::DemoCommentScreen(foundation::Json winning)
    : LumoBaseCommentViewController(1), winning_(std::move(winning))
{
    setTitle("课程评论");
}

void DemoCommentScreen::viewDidLoad()
{
    // Set ahead of the base class's loading, so whatever that does already finds the order type.
    setCommentOrderType(2);
    LumoBaseCommentViewController::viewDidLoad();
    const std::string id = std::to_string(kCourseId);
    commentInputView()->setTopicId(id);
    checkTimestampWithTipicId(id, {});

    auto section = std::make_shared<LumoBaseCommentSectionInfo>();
    section->sectionType = LumoBaseCommentSectionInfo::WinningComments;
    section->title = "精华评论";
    for (const auto& row : foundation::JsonReader(winning_)["result"].arrayValue())
        section->dataSources->push_back(LumoCommentInfo::initWithDictionary(row));
    resetSectionInfo(section, true);
}

void DemoCommentScreen::queryDataSourceIsLoadMore(bool isLoadMore)
{
    queryCommentPage(isLoadMore, foundation::Value(kCourseId));
}

void DemoCommentScreen::commentInputViewDidFinishEditing(
    LumoCommentInputView& view, const std::string& content, const std::optional<std::vector<std::string>>&)
{
    publishComment(view, foundation::Value(kCourseId), content);
}

void DemoCommentScreen::didClickCommentCellReplyButton(kit::Button& button, const std::shared_ptr<LumoCommentInfo>& info)
{
    // The base runs first; the reply view then gets the same comment and course ids as the check
    // below.
    LumoBaseCommentViewController::didClickCommentCellReplyButton(button, info);
    const std::string id = std::to_string(kCourseId);
    commentReplyInputView()->setCommentId(info->commentId.stringValue());
    commentReplyInputView()->setTopicId(id);
    checkTimestampWithTipicId(id, info->commentId.stringValue());
}
