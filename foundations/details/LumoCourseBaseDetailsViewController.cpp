/*
 * Ties a comment list to one course or material: the item's id is the target of page requests and
 * new comments and the topic under which drafts are looked up, so it must be set before the view
 * loads. A load or an order switch ends in queryDataSourceIsLoadMore, which hands the base a
 * function that requests one page; the answer first takes the overlay away and then goes to the
 * base's handlers. Callbacks hold the screen weakly, and its running transfers sit in a list
 * behind a mutex so that the destructor can cancel them.
 */
#include "foundations/details/LumoCourseBaseDetailsViewController.h"

#include "ui/views/UIViewFrame.h"

#include "api/LumoSharedRequestForComment.h"
#include "app/common/LumoCommonMethod.h"
#include "app/helpers/LumoLocalizedString.h"
#include "app/helpers/NSStringFiltration.h"

#include "platform/foundation/loop/DispatchQueue.h"
#include "platform/foundation/loop/RunLoop.h"
#include "platform/kit/Button.h"

#include <algorithm>

LumoCourseBaseDetailsViewController::LumoCourseBaseDetailsViewController(unsigned long commentTargetType)
    : LumoBaseCommentViewController(commentTargetType)
{
}

LumoCourseBaseDetailsViewController::~LumoCourseBaseDetailsViewController()
{
    {
        // The lock has its own block so that it is released before the overlay is touched; the
        // mutex guards the transfer list alone.
        std::lock_guard lock(pageTransfersMutex_);
        for (const auto& transfer : pageTransfers_)
            if (transfer)
                transfer->cancel();
    }
    // The page that would have taken it away no longer comes.
    if (progressHUD_)
        progressHUD_->removeFromSuperview();
}

std::shared_ptr<LumoCourseBaseDetailsViewController> LumoCourseBaseDetailsViewController::selfAsCourseDetails()
{
    // Needs a screen already owned by a shared_ptr, so it cannot be used in the constructor or
    // destructor, where shared_from_this throws.
    return std::static_pointer_cast<LumoCourseBaseDetailsViewController>(shared_from_this());
}

void LumoCourseBaseDetailsViewController::keepTransfer(LumoNetworkRequest::Transfer transfer)
{
    std::lock_guard lock(pageTransfersMutex_);
    // Ended and null entries are dropped on each addition, so the list does not grow with every
    // page loaded. The new transfer is added unchecked, which is why the destructor tests each
    // entry for null.
    std::erase_if(pageTransfers_, [](const auto& kept) { return !kept || kept->isFinished() || kept->isCancelled(); });
    pageTransfers_.push_back(std::move(transfer));
}

void LumoCourseBaseDetailsViewController::viewDidLoad()
{
    LumoBaseCommentViewController::viewDidLoad();
    const std::string topicId = courseId_.stringValue();
    commentInputView()->setTopicId(topicId);
    // The empty comment id asks for the draft of a comment on the item itself; a reply passes the
    // id of the comment it answers.
    checkTimestampWithTipicId(topicId, {});
}

// --- Loading ----------------------------------------------------------------------------------

void LumoCourseBaseDetailsViewController::removeProgressHUD()
{
    // Weak, because the removal may be queued to the main thread and run after the screen has
    // gone.
    std::weak_ptr<LumoCourseBaseDetailsViewController> weak = selfAsCourseDetails();
    auto remove = [weak] {
        auto screen = weak.lock();
        if (!screen || !screen->progressHUD_)
            return;
        screen->progressHUD_->removeFromSuperview();
    };
    // A request without an id fails at once, on the thread that asked.
    if (foundation::RunLoop::isMainThread())
        remove();
    else
        foundation::DispatchQueue::main().async(remove);
}

void LumoCourseBaseDetailsViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    // The id and order are copied here, before the base calls the function below, so the request
    // keeps the values of the moment it was asked for even if it starts later or on another
    // thread.
    const foundation::Value targetId(courseId_);
    const auto order = static_cast<long long>(commentOrderType());
    std::weak_ptr<LumoCourseBaseDetailsViewController> weak = selfAsCourseDetails();
    queryPage(isLoadMore, [weak, targetId, order](std::int64_t page, PageSuccess success, PageFailure failure) {
        auto transfer = LumoSharedRequestForComment::GetCommentListWithTargetType(
            kCourseCommentType, targetId, order, page,
            [weak, success = std::move(success)](const foundation::Json& answer) {
                // The overlay goes on success and on failure alike, otherwise a failed refresh
                // would leave it on screen. The base's handler is called even when the screen no
                // longer exists.
                if (auto screen = weak.lock())
                    screen->removeProgressHUD();
                success(answer);
            },
            [weak, failure = std::move(failure)](const net::Error& error, bool reachable) {
                if (auto screen = weak.lock())
                    screen->removeProgressHUD();
                failure(error, reachable);
            });
        if (auto screen = weak.lock())
            screen->keepTransfer(std::move(transfer));
    });
}

// --- Posting ----------------------------------------------------------------------------------

void LumoCourseBaseDetailsViewController::commentInputViewDidFinishEditing(
    LumoCommentInputView& view, const std::string& content, const std::optional<std::vector<std::string>>&)
{
    publishComment(view, foundation::Value(courseId_), content);
}

void LumoCourseBaseDetailsViewController::didClickCommentCellReplyButton(
    kit::Button& button, const std::shared_ptr<LumoCommentInfo>& info)
{
    // The base goes first: the lines below use the reply composer without a null test, so it must
    // exist by then. The info must not be null either.
    LumoBaseCommentViewController::didClickCommentCellReplyButton(button, info);
    const std::string topicId = courseId_.stringValue();
    const std::string commentId = info->commentId.stringValue();
    commentReplyInputView()->setCommentId(commentId);
    commentReplyInputView()->setTopicId(topicId);
    checkTimestampWithTipicId(topicId, commentId);
}

void LumoCourseBaseDetailsViewController::commentInputViewDidCancelEditing(
    LumoCommentInputView& view, const std::string& content)
{
    // Blank text is no draft: the bar clears, the kept draft stays as it was.
    if (NSStringFiltration::filtrationSpaceWithString(content).empty()) {
        // Names the input base directly to step over LumoBaseCommentViewController, whose version
        // would keep the text as the draft.
        LumoBaseCommentInputViewController::commentInputViewDidCancelEditing(view, content);
        return;
    }
    LumoBaseCommentViewController::commentInputViewDidCancelEditing(view, content);
}

// --- Order switch -----------------------------------------------------------------------------

void LumoCourseBaseDetailsViewController::clickSectionHeaderSegmentedViewAtIndex(long long index)
{
    // Must be set before the delayed query, which reads the order only when it runs. If index 1
    // and then index 0 are tapped within the delay, both queued queries ask for order 2.
    setCommentOrderType(index == 0 ? 2 : 1);
    for (const auto& section : sectionInfos())
        if (section->sectionType == LumoBaseCommentSectionInfo::Comments)
            section->segmentedViewIndex = static_cast<long>(index);
    // A second switch before the first page answered replaces the overlay instead of leaving
    // the first one on screen for good.
    if (progressHUD_)
        progressHUD_->removeFromSuperview();
    progressHUD_ = LumoCommonMethod::progressHudWith(LumoLocalizedString::localized(kRefreshingText));
    std::weak_ptr<LumoCourseBaseDetailsViewController> weak = selfAsCourseDetails();
    // The overlay is not tied to this delay: it stays until a page answers, a further switch
    // replaces it or the screen is destroyed.
    foundation::DispatchQueue::main().asyncAfter(kRefreshDelay, [weak] {
        if (auto screen = weak.lock())
            screen->queryDataSourceIsLoadMore(false);
    });
}

// --- Footer -----------------------------------------------------------------------------------

void LumoCourseBaseDetailsViewController::redefineFooterView()
{
    // Lays the footer out from right to left: spare button, favourite toggle, then the text field
    // in what is left. Without a footer nothing is made, so favoriteButton_ may still be null
    // afterwards.
    const auto& footer = footerView();
    if (!footer)
        return;
    const double footerWidth = UIViewFrame::width(*footer);
    const double middle = UIViewFrame::height(*footer) / 2;

    // A place for one more button; of no width it takes no room.
    auto spare = std::make_shared<kit::Button>();
    UIViewFrame::setPosition(*spare, {footerWidth - kFooterRightMargin, middle}, {1, 0.5});
    footer->addSubview(spare);
    const double spareWidth = UIViewFrame::width(*spare);
    // The gap counts only when the spare button has a width. In a footer 375 wide with a spare of
    // width 0, the toggle's right edge is 375 - 16 = 359.
    const double right = UIViewFrame::x(*spare) - (spareWidth > 0 ? kFooterButtonGap : 0);

    if (favoriteButton_)
        favoriteButton_->removeFromSuperview();
    favoriteButton_ = LumoCourseFavoriteButton::initWithType(LumoCourseFavoriteButton::kCourseType, courseId_);
    UIViewFrame::setPosition(*favoriteButton_, {right, middle}, {1, 0.5});
    // The state is read once, here, so the details record should be set before this call; without
    // a record the toggle shows as not favourite.
    favoriteButton_->setIsFavorite(courseDetailsInfo_ && courseDetailsInfo_->isCollected);
    footer->addSubview(favoriteButton_);

    const auto& field = commentTextField();
    const double fieldX = UIViewFrame::x(*field);
    // With the right edge at 359, a toggle 24 wide and the field starting at 12, the field gets
    // 359 - 24 - 16 - 12 = 307. The lower bound of 0 keeps a narrow footer from producing a
    // negative width.
    UIViewFrame::setSize(*field, {std::max(0.0, right - UIViewFrame::width(*favoriteButton_) - kFooterRightMargin - fieldX),
                                     kFooterFieldHeight});
}
