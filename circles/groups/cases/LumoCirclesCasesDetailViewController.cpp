/*
 * Loads one case by its id and drives the comment screen around it. viewDidLoad starts two
 * independent requests, one for the case and one for its winning comments, and their answers may
 * come in either order. headInfo_ is the state the rest hangs on: while it is null, comment pages
 * are dropped and the footer is left alone, and once caseDidArrive sets it, the header, the first
 * comment page and the favourite button follow. Request handlers hold the screen or a button
 * weakly, and the requests themselves are kept in transfers_.
 */
#include "circles/groups/cases/LumoCirclesCasesDetailViewController.h"

#include "circles/groups/cases/LumoCirclesMoreCasesViewController.h"

#include "api/LumoCirclesRequestManager.h"
#include "app/common/LumoCommonMethod.h"
#include "app/helpers/LumoLocalizedString.h"
#include "storage/LumoDraftDatabase.h"
#include "ui/views/UIViewFrame.h"

#include "platform/foundation/loop/DispatchQueue.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/BarButtonItem.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/Screen.h"

using foundation::Json;

LumoCirclesCasesDetailViewController::LumoCirclesCasesDetailViewController() : LumoBaseCommentViewController(0)
{
    // The tab bar stays hidden only while the case is on the stack.
    setHidesBottomBarWhenPushed(true);
}

std::shared_ptr<LumoCirclesCasesDetailViewController> LumoCirclesCasesDetailViewController::initWithArguments(
    const Json& arguments)
{
    auto screen = std::make_shared<LumoCirclesCasesDetailViewController>();
    const foundation::JsonReader reader(arguments);
    // The id stays a Number so that a missing one can be told apart with isNothing, which the
    // requests and caseText check before using it.
    screen->caseId = reader["caseId"].number();
    screen->caseNo = reader["caseNo"].integerValue();
    screen->isShowHistoryCase = reader["isShowHistoryCase"].boolValue();
    return screen;
}

std::shared_ptr<LumoCirclesCasesDetailViewController> LumoCirclesCasesDetailViewController::self()
{
    // shared_from_this needs a screen already owned by a shared pointer, so this can't be called
    // from the constructor. Callers turn the result into a weak pointer before they store it in a
    // handler.
    return std::static_pointer_cast<LumoCirclesCasesDetailViewController>(shared_from_this());
}

void LumoCirclesCasesDetailViewController::viewDidLoad()
{
    // The title is set ahead of the base class's viewDidLoad, so it is already there when the base
    // sets itself up.
    setSectionTitle(LumoLocalizedString::localized("全部评论"));
    LumoBaseCommentViewController::viewDidLoad();
    setTitle(LumoLocalizedString::localized("专题详情"));
    if (isShowHistoryCase) {
        // The screen's own navigation item holds this handler, so a strong pointer in it would
        // keep the screen alive for good.
        std::weak_ptr<LumoCirclesCasesDetailViewController> weak = self();
        auto item = kit::BarButtonItem::withTitle(LumoLocalizedString::localized("历史案例"), [weak](kit::BarButtonItem&) {
            if (auto screen = weak.lock())
                screen->moreHistoryCase();
        });
        item->setTintColor(graphics::Color::white());
        navigationItem().setRightBarButtonItem(item);
    }
    // Drafts of new comments are kept per case.
    commentInputView()->setTopicId(caseText());
    // A new comment is looked up by the case's id with no comment id;
    // didClickCommentCellReplyButton passes the opposite pair for a reply.
    checkTimestampWithTipicId(caseText(), {});
    requestData();
}

foundation::Text LumoCirclesCasesDetailViewController::caseText() const
{
    // A case without an id gives a default Text, not the string form of a missing number.
    return caseId.isNothing() ? foundation::Text() : foundation::Text(caseId.stringValue());
}

// After the base class's handling, the reply input is tied to the comment being answered. The id
// set here is read back from the input when the reply is sent, to find the draft to delete. info
// must not be null, as it is dereferenced at once.
void LumoCirclesCasesDetailViewController::didClickCommentCellReplyButton(
    kit::Button& button, const std::shared_ptr<LumoCommentInfo>& info)
{
    LumoBaseCommentViewController::didClickCommentCellReplyButton(button, info);
    const foundation::Text replyIndex(info->commentId.stringValue());
    commentReplyInputView()->setCommentId(replyIndex);
    checkTimestampWithTipicId({}, replyIndex);
}

// --- The case and its winners -----------------------------------------------------------------

void LumoCirclesCasesDetailViewController::requestData()
{
    const foundation::Value orgId = LumoCirclesMoreCasesViewController::organisationId();
    // A missing id is sent as an empty Value. The other requests of this screen build their case
    // argument in the same way.
    const foundation::Value theCase = caseId.isNothing() ? foundation::Value() : foundation::Value(caseId);
    std::weak_ptr<LumoCirclesCasesDetailViewController> weak = self();
    // Failures show only the network core's message.
    transfers_.keep(LumoCirclesRequestManager::getCaseDetailWithOrgId(
        orgId, theCase,
        [weak](const Json& json) {
            if (auto screen = weak.lock())
                screen->caseDidArrive(json);
        },
        [](const net::Error&, bool) {}));
    transfers_.keep(LumoCirclesRequestManager::getCaseOfWinnerCommentsWithOrgId(
        orgId, theCase,
        [weak](const Json& json) {
            if (auto screen = weak.lock())
                screen->winnersDidArrive(json);
        },
        [](const net::Error&, bool) {}));
}

void LumoCirclesCasesDetailViewController::caseDidArrive(const Json& json)
{
    // Only the first answer counts. A later one would replace the header and the favourite button
    // the user may already have used.
    if (headInfo_)
        return;
    headInfo_ = LumoDiscussCaseInfo::caseInfoWithDictionary(foundation::JsonReader(json)["result"].json());
    const double width = kit::Screen::main().size().width;
    // No picture size is passed here or to initWithFrame, so both fall back to the placeholder's
    // and the frame fits the layout inside it.
    const double height = LumoCirclesCaseDetailView::setViewHeightWithDetailInfo(*headInfo_);
    headView_ = LumoCirclesCaseDetailView::initWithFrame({0, 0, width, height}, headInfo_);
    tableView()->setTableHeaderView(headView_);
    // This must follow the assignment of headInfo_, since parseResultWithJson drops any page that
    // arrives without it; redefineFooterView also returns early until it is set.
    queryDataSourceIsLoadMore(false);
    redefineFooterView();

    // The picture's real size may take a download: learnt off the main thread, then laid out.
    const std::string address = LumoCirclesCaseDetailView::pictureAddress(*headInfo_);
    // With no address to ask about, the header keeps the placeholder's proportions.
    if (address.empty())
        return;
    std::weak_ptr<LumoCirclesCasesDetailViewController> weak = self();
    // The blocking lookup gets only a weak pointer and its own copy of the address. The screen is
    // locked again on the main queue alone, so the views are touched there and the worker never
    // holds the last reference to the screen.
    foundation::DispatchQueue::global().async([weak, address] {
        const graphics::Size size = LumoCirclesCaseDetailView::pictureSizeWithAddress(address);
        foundation::DispatchQueue::main().async([weak, size] {
            if (auto screen = weak.lock())
                screen->pictureSizeDidArrive(size);
        });
    });
}

void LumoCirclesCasesDetailViewController::pictureSizeDidArrive(graphics::Size size)
{
    // The size can arrive when there is no header or no loaded view to lay out, and it is then
    // dropped.
    if (!headView_ || !isViewLoaded())
        return;
    headView_->setPictureSize(size);
    // setPictureSize has changed the header's height, so the table is given the header again to
    // take the new height into account.
    tableView()->setTableHeaderView(headView_);
}

void LumoCirclesCasesDetailViewController::winnersDidArrive(const Json& json)
{
    for (const Json& element : foundation::JsonReader(json)["result"].arrayValue())
        winOfCommentInfos_->push_back(LumoCommentInfo::initWithDictionary(element));
    auto section = std::make_shared<LumoBaseCommentSectionInfo>();
    section->title = LumoLocalizedString::localized("精华评论");
    section->sectionType = LumoBaseCommentSectionInfo::WinningComments;
    // The section shares the list with winOfCommentInfos_ and does not copy it, so both refer to
    // the same rows. An empty answer still produces this section, with no rows in it. None of this
    // needs headInfo_, so the winners may come before the case.
    section->dataSources = winOfCommentInfos_;
    resetSectionInfo(section, true);
    tableView()->reloadData();
}

// --- Comment pages ----------------------------------------------------------------------------

void LumoCirclesCasesDetailViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    const foundation::Value theCase = caseId.isNothing() ? foundation::Value() : foundation::Value(caseId);
    // queryPage supplies the page number and both handlers; the closure only turns them into a
    // request for this case. It uses the plain this, so it has to be called while the screen is
    // alive.
    queryPage(isLoadMore, [this, theCase](std::int64_t page, PageSuccess success, PageFailure failure) {
        transfers_.keep(LumoCirclesRequestManager::getCaseOfCommentsWithPageNumber(
            page, theCase, std::move(success), std::move(failure)));
    });
}

void LumoCirclesCasesDetailViewController::parseResultWithJson(const Json& json, bool isLoadMore)
{
    // Comments wait for their case; its answer asks for page 1 again.
    if (!headInfo_)
        return;
    LumoBaseCommentViewController::parseResultWithJson(json, isLoadMore);
}

// --- Footer and favourite ---------------------------------------------------------------------

void LumoCirclesCasesDetailViewController::redefineFooterView()
{
    const auto& footer = footerView();
    // Nothing is built until both the footer and the case are there, because the button's first
    // state comes from the case.
    if (!footer || !headInfo_)
        return;
    const double footerWidth = UIViewFrame::width(*footer);
    // Taking the old button out first lets this method run again without leaving two buttons on
    // top of each other.
    if (favoriteButton_)
        favoriteButton_->removeFromSuperview();
    favoriteButton_ = std::make_shared<LumoFavoriteButton>(kFavoriteButtonType);
    UIViewFrame::setSize(*favoriteButton_, kFavoriteButtonSize);
    // In the button of 36 by 44 the star starts at x = (36 - 24) / 2 = 6 and covers y 2 to 26. The
    // title starts at 44 - 14 = 30 and ends at 42, so the two don't overlap.
    favoriteButton_->setImageRect({(kFavoriteButtonSize.width - 24) / 2, 2, 24, 24});
    favoriteButton_->setTitleLabelRect({0, kFavoriteButtonSize.height - 14, kFavoriteButtonSize.width, 12});
    favoriteButton_->addAction(
        kit::ControlEvent::TouchUpInside,
        [weak = std::weak_ptr(self())](kit::Control& control) {
            if (auto screen = weak.lock())
                screen->favoriteClickButton(static_cast<kit::Button&>(control));
        },
        this);
    // The anchor {1, 0.5} is the middle of the button's right edge. In a footer 375 wide that edge
    // lies at 359 and the left one at 323.
    UIViewFrame::setPosition(*favoriteButton_, {footerWidth - kFooterMargin, UIViewFrame::height(*footer) / 2}, {1, 0.5});
    favoriteButton_->setIsFavorite(headInfo_->favorited != 0);
    footer->addSubview(favoriteButton_);

    const auto& field = commentTextField();
    const double fieldX = UIViewFrame::x(*field);
    // The field runs from its present x to one margin before the button: with x = 16 and a footer
    // of 375 the width is 375 - 16 - 36 - 16 - 16 = 291, so it ends at 307. The lower limit of 0
    // prevents a negative width in a very narrow footer. The button's size must be set before
    // this.
    UIViewFrame::setSize(*field,
        {std::max(0.0, footerWidth - kFooterMargin - UIViewFrame::width(*favoriteButton_) - kFooterMargin - fieldX),
            kFieldHeight});
}

void LumoCirclesCasesDetailViewController::favoriteClickButton(kit::Button&)
{
    // The disabled state doubles as the mark of a running request, and testing it here also covers
    // calls that don't come from a tap.
    if (!favoriteButton_ || !favoriteButton_->isEnabled())
        return;
    favoriteButton_->setEnabled(false);
    // The direction is fixed before the request goes out, so the endpoint, the message and the new
    // state all follow from the same reading of the button.
    const bool unfavorite = favoriteButton_->isFavorite();
    std::weak_ptr<LumoCirclesCasesDetailViewController> weak = self();
    auto success = [weak, unfavorite](const Json& answer) {
        auto screen = weak.lock();
        if (!screen || !screen->favoriteButton_)
            return;
        // An answer alone is not success; flag decides. For a case that was a favourite, a true
        // flag shows "取消收藏成功" and clears the star, while a false one shows "取消收藏失败" and leaves it
        // set.
        const bool confirmed = foundation::JsonReader(answer)["flag"].boolValue();
        const char* message = unfavorite ? (confirmed ? "取消收藏成功" : "取消收藏失败") : (confirmed ? "收藏成功" : "收藏失败");
        LumoCommonMethod::alertDisappearMessage(LumoLocalizedString::localized(message));
        if (confirmed)
            screen->favoriteButton_->setIsFavorite(!unfavorite);
        // Both outcomes of an answer enable the button again, as does the failure handler; a path
        // that missed this would leave the button dead for the rest of the screen's life.
        screen->favoriteButton_->setEnabled(true);
    };
    auto failure = [weak](const net::Error&, bool) {
        if (auto screen = weak.lock(); screen && screen->favoriteButton_)
            screen->favoriteButton_->setEnabled(true);
    };
    const foundation::Value theCase = caseId.isNothing() ? foundation::Value() : foundation::Value(caseId);
    transfers_.keep(unfavorite
            ? LumoCirclesRequestManager::postSubjectUnFavoriteSubjectWithSubjectId(theCase, success, failure)
            : LumoCirclesRequestManager::postSubjectFavoriteSubjectWithSubjectId(theCase, success, failure));
}

// --- Comments, replies and praise -------------------------------------------------------------

void LumoCirclesCasesDetailViewController::commentInputViewDidFinishEditing(LumoCommentInputView& view,
    const std::string& content, const std::optional<std::vector<std::string>>& imageUrls)
{
    // Everything the handlers need from the input view is copied out now, since the answer comes
    // later and the reference to the view may no longer be valid then.
    const bool isReply = view.isReply();
    const foundation::Value target = isReply ? foundation::Value(view.replyCommentId()) : foundation::Value();
    foundation::Value::Array pictures;
    // No list and an empty list both end as an empty array of pictures.
    if (imageUrls)
        for (const auto& address : *imageUrls)
            pictures.emplace_back(address);
    const foundation::Value theCase = caseId.isNothing() ? foundation::Value() : foundation::Value(caseId);
    const foundation::Text topicId = view.topicId();
    const foundation::Text commentId = view.commentId();
    std::weak_ptr<LumoCirclesCasesDetailViewController> weak = self();
    transfers_.keep(LumoCirclesRequestManager::postSubjectPostCommentWithSubjectId(theCase, target,
        foundation::Text(content), foundation::Value(std::move(pictures)), 0, foundation::Value(),
        [weak, isReply, topicId, commentId](const Json& answer) {
            auto screen = weak.lock();
            // If the screen is gone, the handler stops here and the draft is not deleted.
            if (!screen)
                return;
            screen->commentSuccessWithJson(answer, isReply);
            // The draft goes only after the server has answered with success, so a failed comment
            // can still be sent again from it. Replies and new comments have separate draft
            // tables, and the ids captured above pick the row.
            checkOnDeleteRowWithTableName(isReply ? LumoDraftDatabase::kDateBaseReplyListName
                                                  : LumoDraftDatabase::kDateBaseCommentsListName,
                topicId, commentId);
        },
        [weak, isReply](const net::Error& error, bool) {
            if (auto screen = weak.lock())
                screen->commentFailureWithError(error, isReply);
        }));
}

void LumoCirclesCasesDetailViewController::didClickCommentCellPraiseButton(
    LumoPraiseButton& button, const std::shared_ptr<LumoCommentInfo>& info)
{
    // The button handles the outcome itself, so the handlers need no screen. It is held weakly
    // because it may be destroyed before the answer arrives.
    std::weak_ptr<LumoPraiseButton> weakButton = std::static_pointer_cast<LumoPraiseButton>(button.shared_from_this());
    const foundation::Value theCase = caseId.isNothing() ? foundation::Value() : foundation::Value(caseId);
    // A null info is allowed here and sends an empty comment id.
    transfers_.keep(LumoCirclesRequestManager::postSubjectAwesomeToCommentWithSubjectId(theCase,
        info ? foundation::Value(info->commentId) : foundation::Value(),
        [weakButton](const Json& answer) {
            if (auto praised = weakButton.lock())
                praised->praiseSuccessWithJson(answer);
        },
        [weakButton](const net::Error& error, bool) {
            if (auto praised = weakButton.lock())
                praised->praiseFailureWithError(error);
        }));
}

void LumoCirclesCasesDetailViewController::moreHistoryCase()
{
    auto* navigation = navigationController();
    // A screen outside a navigation stack has nowhere to push to, so the call does nothing.
    if (!navigation)
        return;
    auto more = std::make_shared<LumoCirclesMoreCasesViewController>();
    more->viewType = LumoCirclesMoreCasesViewController::kCircleCasesType;
    // Before the case has arrived its group is unknown, and the new screen keeps its own default
    // groupId. The fields are set before the push, so they are in place when that screen is shown.
    if (headInfo_)
        more->groupId = headInfo_->groupId;
    navigation->pushViewController(more, true);
}
