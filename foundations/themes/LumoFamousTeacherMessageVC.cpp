/*
 * Shows the message board of one teacher and posts new messages and replies to it. Pages are
 * requested by queryDataSourceIsLoadMore and arrive in parseResultWithJson, which fills
 * messageListInfos for the table callbacks. The two composers live in the key window rather than
 * in the board's view, so the board must place them when it appears and remove them itself when it
 * or the session ends. Callbacks that can outlive the board hold it weakly, and running transfers
 * are kept so that the destructor can cancel them.
 */
#include "foundations/themes/LumoFamousTeacherMessageVC.h"

#include "foundations/themes/LumoFamousTeacherSectionHeaderView.h"

#include "api/LumoSharedRequestForFamousTeacher.h"
#include "app/common/LumoShellHooks.h"
#include "app/helpers/LumoLocalizedString.h"
#include "app/helpers/NSStringFiltration.h"
#include "storage/LumoDraftDatabase.h"
#include "ui/lists/LumoSectionHeaderView.h"
#include "ui/views/LumoLineView.h"
#include "ui/views/UIViewFrame.h"

#include "platform/foundation/values/Class.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/Application.h"
#include "platform/kit/Window.h"
#include "platform/kit/lists/TableView.h"

namespace {

const bool lumoTeacherMessageRegistered = (foundation::registerClasses<LumoFamousTeacherMessageVC>(), true);

// The board's own cell: no praise, icon-only reply, the server's name and the post titles.
std::shared_ptr<LumoTeaMsgCell> teacherMessageCell(const std::shared_ptr<LumoCommentInfo>& info)
{
    auto cell = LumoTeaMsgCell::initWithCommentInfo(info, nullptr);
    cell->setIsChangeReply(false);
    cell->setIsShowLevel(false);
    return cell;
}

} // namespace

LumoFamousTeacherMessageVC::LumoFamousTeacherMessageVC() : LumoBaseCommentViewController(kMessageTargetType) {}

// The composers belong to the window's view tree and would stay on screen after the board, hence
// the explicit removal. The view is touched only if it was loaded.
LumoFamousTeacherMessageVC::~LumoFamousTeacherMessageVC()
{
    transfers_.cancelAll();
    if (isViewLoaded() && heightObserver_)
        view()->removeObserver(heightObserver_);
    removeComposers();
}

// The teacher's id serves as the topic id of the composer and of its drafts; without an id the
// topic is an empty text.
foundation::Text LumoFamousTeacherMessageVC::teacherText() const
{
    return teacherId.isNothing() ? foundation::Text() : foundation::Text(teacherId.stringValue());
}

// Ties a transfer to the board's lifetime: whatever is kept here is cancelled by the destructor.
void LumoFamousTeacherMessageVC::keep(LumoNetworkRequest::Transfer transfer)
{
    transfers_.keep(std::move(transfer));
}

void LumoFamousTeacherMessageVC::viewDidLoad()
{
    LumoBaseCommentViewController::viewDidLoad();
    view()->setBackgroundColor(kBackgroundColor);
    selectStyleNone(true);

    // Shared by the frame observer and the session hook below. A strong pointer in either would
    // keep the board alive, and its destructor would not run while they are held.
    std::weak_ptr<LumoFamousTeacherMessageVC> weak =
        std::static_pointer_cast<LumoFamousTeacherMessageVC>(shared_from_this());
    // Footer and table are fitted again whenever the view's frame changes; the destructor removes
    // the observer.
    heightObserver_ = view()->addObserver(
        "frame",
        [weak](kit::View&) {
            if (auto board = weak.lock())
                board->fitToViewHeight();
        },
        this);

    const auto& composer = commentInputView();
    composer->setCanReplyImg(true);
    composer->setTopicId(teacherText());
    composer->setPlaceholderString(LumoLocalizedString::localized(kComposerPlaceholder));
    // Both composers start hidden, since they are put in the window as soon as the board loads,
    // before anyone wants to write.
    composer->setHidden(true);
    UIViewFrame::setOrigin(*composer, {0, 0});
    commentReplyInputView()->setHidden(true);
    placeComposersInKeyWindow();
    // Nothing of the board stays on screen once the signed-in period ends.
    LumoShellHooks::addSessionEndHook([weak] {
        if (auto board = weak.lock())
            board->removeComposers();
    });

    composer->setTopicId(teacherText());
    // A topic id with an empty reply index stands for a new message;
    // didClickCommentCellReplyButton passes the opposite pair for a reply.
    checkTimestampWithTipicId(teacherText(), {});
}

void LumoFamousTeacherMessageVC::viewDidAppear(bool animated)
{
    LumoBaseCommentViewController::viewDidAppear(animated);
    // Repeated on each appearance because there may have been no key window at load time, or
    // another window may have become key since.
    placeComposersInKeyWindow();
}

void LumoFamousTeacherMessageVC::placeComposersInKeyWindow()
{
    // The composers cover the whole screen, the detail page's header included.
    const auto window = kit::Application::shared().keyWindow();
    if (composersRemoved_ || !window)
        return;
    for (const auto& composer : {commentInputView(), commentReplyInputView()}) {
        // A composer already in this window is left alone, so repeated calls neither detach it nor
        // change its place among the window's views.
        if (!composer || composer->superview() == window.get())
            continue;
        composer->removeFromSuperview();
        window->addSubview(composer);
    }
}

void LumoFamousTeacherMessageVC::removeComposers()
{
    // The flag makes placeComposersInKeyWindow return at once, so a later viewDidAppear cannot
    // bring the composers back after the session has ended.
    composersRemoved_ = true;
    for (const auto& composer : {commentInputView(), commentReplyInputView()}) {
        if (!composer)
            continue;
        composer->setHidden(true);
        composer->removeFromSuperview();
    }
}

// Puts the footer at the bottom edge and gives the table the rest: in a view 600 high with a
// footer of 50, the footer's lower edge lies at 600 and the table is 550 high.
void LumoFamousTeacherMessageVC::fitToViewHeight()
{
    if (!isViewLoaded() || !footerView() || !tableView())
        return;
    const double height = UIViewFrame::height(*view());
    UIViewFrame::setPosition(*footerView(), {0, height}, {0, 1});
    UIViewFrame::setHeight(*tableView(), height - UIViewFrame::height(*footerView()));
}

// --- Loading ------------------------------------------------------------------------------------

void LumoFamousTeacherMessageVC::queryDataSourceIsLoadMore(bool isLoadMore)
{
    const foundation::Value teacher = teacherId.isNothing() ? foundation::Value() : foundation::Value(teacherId);
    std::weak_ptr<LumoFamousTeacherMessageVC> weak =
        std::static_pointer_cast<LumoFamousTeacherMessageVC>(shared_from_this());
    // queryPage supplies the page number and both callbacks; this function only starts the
    // request. The teacher's id is copied in, so the request does not need the board, which is
    // locked just to keep the transfer.
    queryPage(isLoadMore, [weak, teacher](std::int64_t page, PageSuccess success, PageFailure failure) {
        auto transfer = LumoSharedRequestForFamousTeacher::getFamousTeaMessageListWithTeaId(
            teacher, page, std::move(success), std::move(failure));
        if (auto board = weak.lock())
            board->keep(std::move(transfer));
    });
}

void LumoFamousTeacherMessageVC::parseResultWithJson(const foundation::Json& json, bool isLoadMore)
{
    if (!isLoadMore) {
        // The header goes in before the page step, which places the no-content image below it.
        messageListInfos.clear();
        // The cached heights are keyed by the records' addresses. Once the old records are
        // released, a new one may get the same address and would inherit a wrong height, so both
        // containers are cleared together. A further page keeps the old records, and their heights
        // stay valid.
        heights_.clear();
        const long long size = foundation::JsonReader(json)["size"].integerValue();
        // The total comes from the answer's size, not from the rows loaded so far. For 12 messages
        // a column teacher's header is built from 共有, 12 and 条留言, the other one reads 全部留言(12)
        // before translation.
        if (isColumnTeacher) {
            tableView()->setTableHeaderView(LumoFamousTeacherSectionHeaderView::initWithPrefixString(
                LumoLocalizedString::localized("共有"), foundation::Number(size), LumoLocalizedString::localized("条留言")));
        } else {
            auto header = LumoSectionHeaderView::initCourseSectionHeaderViewWithTitle(
                LumoLocalizedString::localizedFormat("全部留言(%@)", {std::to_string(size)}), false);
            if (header->bottomLineView())
                header->bottomLineView()->setHidden(true);
            header->setBackgroundColor(kBackgroundColor);
            tableView()->setTableHeaderView(header);
        }
    }
    takePage(json, isLoadMore, messageListInfos, LumoCommentInfo::initWithDictionary);
}

// --- Table --------------------------------------------------------------------------------------

long LumoFamousTeacherMessageVC::numberOfSections(kit::TableView&) { return 1; }

long LumoFamousTeacherMessageVC::numberOfRows(kit::TableView&, long) { return long(messageListInfos.size()); }

std::shared_ptr<kit::TableViewCell> LumoFamousTeacherMessageVC::cellForRow(kit::TableView&, const kit::IndexPath& indexPath)
{
    if (indexPath.row < 0 || std::size_t(indexPath.row) >= messageListInfos.size())
        return std::make_shared<kit::TableViewCell>();
    // A new cell is built for each request, so what must outlast it, such as the expanded state,
    // is kept in the LumoCommentInfo.
    auto cell = teacherMessageCell(messageListInfos[std::size_t(indexPath.row)]);
    cell->setDelegate(selfAsComment());
    return cell;
}

std::optional<double> LumoFamousTeacherMessageVC::heightForRow(kit::TableView& table, const kit::IndexPath& indexPath)
{
    if (indexPath.row < 0 || std::size_t(indexPath.row) >= messageListInfos.size())
        return 0.0;
    const auto& info = messageListInfos[std::size_t(indexPath.row)];
    const double width = UIViewFrame::width(table);
    // The lookup creates an entry for a record not seen before; the height test below rejects it,
    // so it is measured.
    auto& known = heights_[info.get()];
    // A height holds only for the expanded state and table width it was measured with. When a row
    // stored as collapsed is expanded, isExpand no longer matches and the row is measured again,
    // as it is after a change of width.
    if (known.height > 0 && known.expanded == info->isExpand && known.width == width)
        return known.height;
    // The setters change no height: the plain row gives it.
    known = {info->isExpand, width, LumoTeaMsgCell::initWithCommentInfo(info, nullptr)->height()};
    return known.height;
}

// The board's title is the table's own header view, so its single section has neither header nor
// footer.
std::optional<double> LumoFamousTeacherMessageVC::heightForHeader(kit::TableView&, long) { return 0.0; }

std::optional<double> LumoFamousTeacherMessageVC::heightForFooter(kit::TableView&, long) { return 0.0; }

std::shared_ptr<kit::View> LumoFamousTeacherMessageVC::viewForHeader(kit::TableView&, long) { return nullptr; }

std::shared_ptr<kit::View> LumoFamousTeacherMessageVC::viewForFooter(kit::TableView&, long) { return nullptr; }

// --- Composers ----------------------------------------------------------------------------------

void LumoFamousTeacherMessageVC::didClickCommentCellReplyButton(
    kit::Button& button, const std::shared_ptr<LumoCommentInfo>& info)
{
    // After the base has handled the tap, the reply composer gets the id of the tapped comment.
    // commentInputViewDidFinishEditing later reads it back from the view to find the draft. The
    // info must not be null.
    LumoBaseCommentViewController::didClickCommentCellReplyButton(button, info);
    const foundation::Text replyIndex(info->commentId.stringValue());
    commentReplyInputView()->setCommentId(replyIndex);
    checkTimestampWithTipicId({}, replyIndex);
}

void LumoFamousTeacherMessageVC::commentInputViewDidFinishEditing(
    LumoCommentInputView& view, const std::string& content, const std::optional<std::vector<std::string>>& imageUrls)
{
    const bool isReply = view.isReply();
    // A new message has no target and sends a null value; a reply names the comment it answers.
    const foundation::Value target = isReply ? foundation::Value(view.replyCommentId()) : foundation::Value();
    // Without pictures the request carries an empty array, not a null.
    foundation::Value::Array addresses;
    if (imageUrls)
        for (const auto& address : *imageUrls)
            addresses.emplace_back(address);
    // Topic and reply index are copied now, because the composer may already be set to another
    // comment when the answer arrives.
    const foundation::Text posts = teacherText();
    const foundation::Text replyIndex = view.commentId();
    std::weak_ptr<LumoFamousTeacherMessageVC> weak =
        std::static_pointer_cast<LumoFamousTeacherMessageVC>(shared_from_this());
    // The post is kept like a page request, so destroying the board also cancels a post still
    // under way.
    keep(LumoSharedRequestForFamousTeacher::PostFamousTeacherCommentWithTeacherId(
        teacherId.isNothing() ? foundation::Value() : foundation::Value(teacherId), target, foundation::Value(content),
        foundation::Value(std::move(addresses)),
        [weak, isReply, posts, replyIndex](const foundation::Json& answer) {
            auto board = weak.lock();
            if (!board)
                return;
            board->commentSuccessWithJson(answer, isReply);
            // The draft is removed only after the server has accepted the text, from the table
            // that matches its kind; after a failure it stays.
            checkOnDeleteRowWithTableName(isReply ? LumoDraftDatabase::kDateBaseReplyListName
                                                  : LumoDraftDatabase::kDateBaseCommentsListName,
                posts, replyIndex);
            foundation::NotificationCenter::defaultCenter().post("NotificationSubjectRemoveSelectImage");
        },
        [weak, isReply](const net::Error& error, bool) {
            if (auto board = weak.lock())
                board->commentFailureWithError(error, isReply);
        }));
}

void LumoFamousTeacherMessageVC::commentInputViewDidCancelEditing(LumoCommentInputView& view, const std::string& content)
{
    // A blank text leaves the bar empty.
    const bool blank = NSStringFiltration::filtrationSpaceWithString(content).empty();
    LumoBaseCommentViewController::commentInputViewDidCancelEditing(view, blank ? std::string() : content);
}

void LumoFamousTeacherMessageVC::commentFailureWithError(const net::Error&, bool)
{
    // The post did not happen: the same text may go again at once.
    LumoCommentInputView::forgetLastSend();
}
