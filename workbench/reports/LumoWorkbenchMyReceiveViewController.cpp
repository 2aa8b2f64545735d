/*
 * Shows one received report above its comments, each fed by its own request and keeping its own
 * data: the report in the inherited jsonModel, the comments in comments_. The report's answer is
 * parsed into rows and a head; comment answers refill or extend the second table section. Writing
 * goes through two composers, and isReply_ decides which one follows the keyboard, which draft
 * table is read and which parent a post gets, so it has to be set before any of these are used.
 * isEvaluate keeps both composers out of the way during scoring. Posting a comment reloads the
 * list from its first page, while praise and scores are written straight into what is already
 * shown.
 */
#include "workbench/reports/LumoWorkbenchMyReceiveViewController.h"

#include "workbench/LumoDetailsJSONModel.h"
#include "workbench/LumoWorkbenchRequest.h"
#include "workbench/LumoWorkbenchTaskItems.h"
#include "workbench/reports/LumoWorkbenchScoreView.h"

#include "app/common/LumoCommonMethod.h"
#include "app/helpers/LumoLocalizedString.h"
#include "foundations/comment/LumoBaseCommentViewController.h"
#include "storage/LumoCacheDatabase.h"
#include "storage/LumoDraftDatabase.h"
#include "ui/alerts/UIViewControllerAlertMessage.h"
#include "ui/data/NSDateTimestamp.h"
#include "ui/views/LumoLineView.h"

#include "platform/foundation/time/Date.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/Keyboard.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/Screen.h"
#include "platform/kit/controls/ActivityIndicator.h"
#include "platform/kit/lists/TableView.h"

#include <cstdlib>

namespace {

// Strips spaces and line feeds from both ends; tabs and carriage returns stay. Text made of
// nothing else gives an empty string, which the draft code uses as its test for blank.
std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \n");
    if (first == std::string::npos)
        return {};
    // The last kept character surely exists here because a first one was found. For " a b\n" first
    // is 1 and the last is 3, so 3 - 1 + 1 = 3 characters, "a b", are returned.
    return text.substr(first, text.find_last_not_of(" \n") - first + 1);
}

// A digit text as a 64-bit integer; 0 when it holds none.
long long textInteger(const foundation::Text& text) { return std::strtoll(text.c_str(), nullptr, 10); }

} // namespace

std::shared_ptr<LumoWorkbenchMyReceiveViewController> LumoWorkbenchMyReceiveViewController::initWithWorkbenchType(
    long long type, const std::shared_ptr<LumoWorkbenchTaskItems>& item)
{
    // The screen has to be owned by a shared_ptr, because selfAsReceive() relies on
    // shared_from_this(); an instance on the stack would fail as soon as a request or delegate is
    // set up.
    auto screen = std::make_shared<LumoWorkbenchMyReceiveViewController>();
    screen->setupWithWorkbenchType(type, item);
    return screen;
}

void LumoWorkbenchMyReceiveViewController::setupWithWorkbenchType(
    long long type, const std::shared_ptr<LumoWorkbenchTaskItems>& item)
{
    setType(type);
    taskItem_ = item;
    // A type without a name adds nothing, so the title is then just the localized "详情".
    setTitle(LumoWorkbenchTaskItems::changeWorkbenchType(type).value_or("") + LumoLocalizedString::localized("详情"));
}

std::shared_ptr<LumoWorkbenchMyReceiveViewController> LumoWorkbenchMyReceiveViewController::selfAsReceive()
{
    // The unchecked cast holds because this object is at least of this class. It must not be
    // called from a constructor, when no shared_ptr owns the object yet.
    return std::static_pointer_cast<LumoWorkbenchMyReceiveViewController>(shared_from_this());
}

foundation::Text LumoWorkbenchMyReceiveViewController::objectText() const
{
    // An absent item and an item without this id both give empty text. The same id, as a number,
    // is what the comment and praise requests send, so drafts and comments belong to the same
    // object.
    if (!taskItem_ || taskItem_->taskItemUserId.isNothing())
        return {};
    return foundation::Text(taskItem_->taskItemUserId.stringValue());
}

std::shared_ptr<LumoDetailsJSONModel> LumoWorkbenchMyReceiveViewController::report() const
{
    // Null both before a model exists and when jsonModel is of another class. Callers take null as
    // "not loaded"; the table, for one, then has no sections.
    return std::dynamic_pointer_cast<LumoDetailsJSONModel>(jsonModel);
}

// --- Loading -----------------------------------------------------------------------------------

void LumoWorkbenchMyReceiveViewController::viewDidLoad()
{
    // The base setup comes first, so that the table header, bar buttons and location setting
    // changed below are not set again by it.
    LumoWorkbenchSendReportViewController::viewDidLoad();
    if (const auto& table = tableView())
        table->setTableHeaderView(nullptr);
    navigationItem().setRightBarButtonItems({});
    isCanLocation = false;
    commentViewH_ = 0;

    // Both composers must exist before the draft check at the end of this method, which writes
    // into the active one.
    commentView_ = createInputViewForTargeetType(kCommentTargetType, false);
    replyView_ = createInputViewForTargeetType(kReplyTargetType, true);
    view()->addSubview(commentView_);
    view()->addSubview(replyView_);
    createFooterView();
    const kit::Size screen = kit::Screen::main().size();
    // The bar is placed from the screen height less the bars and its own 48 points, so its lower
    // edge lies kBarsHeight above the screen's bottom measure.
    footerView_->setFrame({0, screen.height - kBarsHeight - kCommentBarHeight, screen.width, kCommentBarHeight});
    view()->addSubview(footerView_);
    // From here on the table gives up this height: with a view 600 high it gets 600 - 48 = 552.
    // viewWillAppear and parseResultWithJson both subtract it.
    commentViewH_ = kCommentBarHeight;

    index_ = 0;
    isMyReceivedDetails = true;
    isEvaluate = false;
    // Set before the request goes out, since report() recognises a loaded model by this class.
    jsonClass = &foundation::classOf<LumoDetailsJSONModel>();
    requestForFirstTime();
    commentView_->setTopicId(objectText());
    // isReply_ is still false, so this restores the comment draft. Comment drafts are looked up
    // with an empty reply index; reply drafts use the comment's id there.
    checkTimestampWithTipicId(objectText(), {});
}

void LumoWorkbenchMyReceiveViewController::viewWillAppear(bool animated)
{
    LumoWorkbenchSendReportViewController::viewWillAppear(animated);
    // The height is worked out again after the base class has run, so that a frame it may have set
    // does not reach under the comment bar.
    if (const auto& table = tableView()) {
        const auto frame = table->frame();
        table->setFrame({frame.x(), frame.y(), frame.width(), view()->frame().height() - commentViewH_});
    }
}

std::shared_ptr<LumoCommentInputView> LumoWorkbenchMyReceiveViewController::createInputViewForTargeetType(
    unsigned long targetType, bool isReply)
{
    auto composer = LumoCommentInputView::initWithCommentTargetType(targetType, isReply);
    const auto frame = composer->frame();
    // The composer starts just below the view's lower edge and hidden; keyboardWillShow unhides it
    // and gives it the keyboard height to move to.
    composer->setFrame({0, view()->frame().height(), frame.width(), frame.height()});
    composer->setDelegate(std::static_pointer_cast<LumoCommentInputViewDelegate>(selfAsReceive()));
    // The comment service takes no pictures, so none are offered.
    composer->setCanReplyImg(false);
    composer->setHidden(true);
    return composer;
}

void LumoWorkbenchMyReceiveViewController::createFooterView()
{
    const double width = view()->frame().width();
    footerView_ = std::make_shared<kit::View>(kit::Rect{0, 0, width, kCommentBarHeight});
    footerView_->setBackgroundColor(kBarColor);
    auto line = std::make_shared<kit::View>(kit::Rect{0, 0, width, 0.5});
    line->setBackgroundColor(kLineColor);
    footerView_->addSubview(line);
    // The field is 36 high in a bar of 48, so (48 - 36) / 2 = 6 points remain above and below it,
    // and width - 20 leaves 10 at either side.
    commentTextField_ = std::make_shared<LumoCommentTextField>(kit::Rect{10, (kCommentBarHeight - 36) / 2, width - 20, 36});
    commentTextField_->layer().setBorderWidth(0.5);
    commentTextField_->layer().setBorderColor(kLineColor);
    commentTextField_->layer().setCornerRadius(5);
    commentTextField_->setBackgroundColor(graphics::Color::white());
    commentTextField_->setFont(graphics::Font::system(15));
    commentTextField_->setTextColor(kFieldTextColor);
    commentTextField_->setPlaceholder(LumoLocalizedString::localized(kPlaceholder));
    footerView_->addSubview(commentTextField_);
    // This field has no size and is never seen. It exists to take the focus when a reply starts,
    // which brings up the keyboard without touching the comment field.
    replyTextField_ = std::make_shared<LumoCommentTextField>(kit::Rect{0, 0, 0, 0});
    footerView_->addSubview(replyTextField_);
}

void LumoWorkbenchMyReceiveViewController::requestForFirstTime()
{
    // Without an item there are no ids to ask with, so no request is sent.
    if (!taskItem_)
        return;
    // The callbacks may run after the screen is gone; a strong capture would keep it alive for as
    // long as the request is kept.
    std::weak_ptr<LumoWorkbenchMyReceiveViewController> weak = selfAsReceive();
    keepTransfer(LumoWorkbenchRequest::GetFormFullInfoVoByTaskItemId(foundation::Value(taskItem_->taskItemId),
        foundation::Value(taskItem_->taskItemUserId), foundation::Value(taskItem_->objId),
        foundation::Value(taskItem_->sendUser), foundation::Value(taskItem_->type),
        [weak](const foundation::Json& answer) {
            if (auto screen = weak.lock())
                screen->successResultWithJson(answer, false);
        },
        [weak](const net::Error&, bool) {
            if (auto screen = weak.lock())
                screen->failureResultIsLoadMore(false);
        }));
}

void LumoWorkbenchMyReceiveViewController::parseResultWithJson(const foundation::Json& json, bool isLoadMore)
{
    // The qualified call goes straight to LumoMixTaskViewController, past any override in the send
    // screen. It comes before report() is read, because the rest works on the model of this
    // answer.
    LumoMixTaskViewController::parseResultWithJson(json, isLoadMore);
    const auto loaded = report();
    if (loaded && loaded->result && loaded->result->formDefinitionVo) {
        auto& form = *loaded->result->formDefinitionVo;
        // A form without a container list gets an empty one, so the title row can still be
        // inserted and the report shows at least that row.
        if (!form.containers)
            form.containers.emplace();
        // The title goes to the front and moves the fields down by one: the form's first field is
        // at row 1. Table rows index this list directly, so the insertion must happen before the
        // table is drawn.
        form.containers->insert(
            form.containers->begin(), MixTaskContainersJSONModel::initWithTitle(form.taskItemObjName.str(), 1, 1));
        // The editable copy is taken before the fields are made read-only.
        cacheJson_ = loaded->untouchedCopy();
        loaded->result->setReadOnly();
        loaded->result->setTimeOut();
        insertImageCacheAtIndex(0);
        // Taken last, so unlike cacheJson_ this copy has the read-only state as well as the title
        // row.
        jsonCache = loaded->untouchedCopy();
    }
    // A new head is made for every answer, also for one without a report, where it is filled from
    // null. It starts with height 0 and gets its content before the table receives it.
    headView_ = std::make_shared<LumoWorkbenchReportDetailsView>(kit::Rect{0, 0, kit::Screen::main().size().width, 0});
    headView_->updateContent(loaded && loaded->result ? loaded->result->formExtendInfoVo : nullptr);
    if (const auto& table = tableView()) {
        table->setTableHeaderView(headView_);
        table->setTableFooterView(nullptr);
        const auto frame = table->frame();
        table->setFrame({frame.x(), frame.y(), frame.width(), view()->frame().height() - commentViewH_});
    }
}

// --- Comments ----------------------------------------------------------------------------------

void LumoWorkbenchMyReceiveViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    // The page number is stored before the request is built, because getCommentListByCommentType
    // reads it back. From page 2, loading more asks for page 3; a refresh asks for page 1.
    setPageNumber(isLoadMore ? pageNumber() + 1 : 1);
    // The tab index and the service's comment type run in opposite directions: tab 0, "最热", asks
    // for type 2 and tab 1, "最新", for type 1.
    getCommentListByCommentType(index_ == 0 ? 2 : 1, isLoadMore);
}

void LumoWorkbenchMyReceiveViewController::getCommentListByCommentType(long long commentType, bool isLoadMore)
{
    std::weak_ptr<LumoWorkbenchMyReceiveViewController> weak = selfAsReceive();
    // With no item the request carries an empty value instead of an id.
    const foundation::Value objId = taskItem_ ? foundation::Value(taskItem_->taskItemUserId) : foundation::Value();
    keepTransfer(LumoWorkbenchRequest::GetCommentListByObjType(kObjectType, objId, commentType,
        foundation::Value(pageNumber()),
        [weak, isLoadMore](const foundation::Json& answer) {
            if (auto screen = weak.lock())
                screen->parseResult(answer, isLoadMore);
        },
        [weak, isLoadMore](const net::Error&, bool) {
            if (auto screen = weak.lock())
                screen->failureResultIsLoadMore(isLoadMore);
        }));
}

void LumoWorkbenchMyReceiveViewController::parseResult(const foundation::Json& json, bool isLoadMore)
{
    // The old comments are dropped when the new answer arrives, not when it is asked for, so the
    // list stays filled meanwhile and survives a failed refresh. A further page is appended.
    if (!isLoadMore)
        comments_.clear();
    // Entries that give no comment object are skipped, so the table code can use the elements of
    // comments_ without a null check.
    for (const auto& entry : foundation::JsonReader(json)["result"].arrayValue())
        if (auto info = LumoCommentInfo::initWithDictionary(entry))
            comments_.push_back(std::move(info));
    // The comments are this screen's list page: their answer ends the first load's indicator.
    if (const auto& indicator = activityIndicatorView(); indicator && indicator->isAnimating())
        indicator->stopAnimating();
    if (const auto& table = tableView())
        table->reloadData();
}

void LumoWorkbenchMyReceiveViewController::clickSectionHeaderSegmentedViewAtIndex(long long index)
{
    // Stored before the request, because the section header is rebuilt when the table reloads and
    // takes its selected tab from index_.
    index_ = index;
    getCommentListByCommentType(index_ == 0 ? 2 : 1, false);
}

// --- Table -------------------------------------------------------------------------------------

long LumoWorkbenchMyReceiveViewController::numberOfSections(kit::TableView&) { return report() ? 2 : 0; }

long LumoWorkbenchMyReceiveViewController::numberOfRows(kit::TableView&, long section)
{
    // Comments have one row apiece. Section 0 has one row more than there are containers: a title
    // and three fields make 4 containers and 5 rows, with the thumbs-up row at index 4.
    if (section == 1)
        return long(comments_.size());
    const auto* all = containers();
    return all ? long(all->size()) + 1 : 0;
}

std::shared_ptr<kit::TableViewCell> LumoWorkbenchMyReceiveViewController::cellForRow(
    kit::TableView& table, const kit::IndexPath& indexPath)
{
    if (indexPath.section == 1) {
        // The list can be replaced between two table queries, so an index past its end gives an
        // empty cell instead of reading outside the vector.
        if (indexPath.row < 0 || std::size_t(indexPath.row) >= comments_.size())
            return std::make_shared<kit::TableViewCell>();
        // Comment cells are built anew and not taken from the reuse queue, so no state of another
        // comment has to be cleared.
        auto cell = LumoCommentCell::initWithCommentInfo(comments_[std::size_t(indexPath.row)], nullptr);
        cell->isChangeReply = false;
        cell->isShowLevel = false;
        cell->setDelegate(std::static_pointer_cast<LumoCommentCellDelegate>(selfAsReceive()));
        return cell;
    }
    const auto* all = containers();
    // The index equal to the container count is the extra row. It has to be tested before the
    // range check below, which would turn it into an empty cell.
    if (all && std::size_t(indexPath.row) == all->size()) {
        auto cell = std::dynamic_pointer_cast<LumoWorkbenchMySendDetailsFootCell>(
            table.dequeueReusableCell(LumoWorkbenchMySendDetailsFootCell::kIdentifier));
        if (!cell) {
            // The count and the liked state are set on creation alone. A reused cell keeps what
            // updateForNumber last gave it, whereas the loaded report still holds the count from
            // before the praise.
            cell = std::make_shared<LumoWorkbenchMySendDetailsFootCell>();
            const auto loaded = report();
            const auto& info = loaded && loaded->result ? loaded->result->formExtendInfoVo : nullptr;
            cell->addFootViewByFavour(info ? long(info->favour.integerValue()) : 0, info && info->isLiked());
        }
        cell->setDelegate(std::static_pointer_cast<LumoWorkbenchMySendDetailsFootCellDelegate>(selfAsReceive()));
        return cell;
    }
    if (!all || indexPath.row < 0 || std::size_t(indexPath.row) >= all->size())
        return std::make_shared<kit::TableViewCell>();
    return LumoMixTaskViewController::createCellByTable(
        table, indexPath, (*all)[std::size_t(indexPath.row)], true, false, rowWorkbenchType(), isMyReceivedDetails);
}

std::optional<double> LumoWorkbenchMyReceiveViewController::heightForRow(
    kit::TableView& table, const kit::IndexPath& indexPath)
{
    // The thumbs-up row has a fixed height and is answered first; otherwise it would go on to the
    // last step and have a cell built just to be measured.
    const auto* all = containers();
    if (indexPath.section == 0 && all && std::size_t(indexPath.row) == all->size())
        return kFootRowHeight;
    if (indexPath.section == 1) {
        if (indexPath.row < 0 || std::size_t(indexPath.row) >= comments_.size())
            return 0;
        // A comment's height depends on its content, so a temporary cell is built and measured.
        // This must use the same data as cellForRow, or the row and its cell would differ in
        // height.
        return LumoCommentCell::initWithCommentInfo(comments_[std::size_t(indexPath.row)], nullptr)->height();
    }
    // Form rows are measured by building the real cell, so a height query here costs as much as
    // showing the row. kEmptyRowHeight covers a null cell.
    const auto cell = cellForRow(table, indexPath);
    return cell ? cell->frame().size.height : kEmptyRowHeight;
}

std::optional<double> LumoWorkbenchMyReceiveViewController::heightForHeader(kit::TableView&, long section)
{
    // The test matches the one in viewForHeader: without comments there is neither a header view
    // nor room for one. Change both together.
    return section == 1 && !comments_.empty() ? LumoSectionHeaderView::groupedSectionHeaderViewHeight() : 0;
}

std::shared_ptr<kit::View> LumoWorkbenchMyReceiveViewController::viewForHeader(kit::TableView&, long section)
{
    if (section != 1 || comments_.empty())
        return nullptr;
    sectionHeader_ = LumoSectionHeaderView::initGroupedSectionHeaderViewWithTitle(
        LumoLocalizedString::localized(kSectionTitle), false);
    sectionHeader_->addSegmentedViewWithTitles(
        {LumoLocalizedString::localized("最热"), LumoLocalizedString::localized("最新")});
    sectionHeader_->setBackgroundColor(kBarColor);
    if (const auto& line = sectionHeader_->bottomLineView())
        line->setHidden(true);
    sectionHeader_->setDelegate(std::static_pointer_cast<LumoSectionHeaderViewDelegate>(selfAsReceive()));
    // The header is a new view each time, so the chosen order is carried over from index_;
    // otherwise a reload could show a different tab from the order that was loaded.
    if (const auto& tabs = sectionHeader_->segmentedView())
        tabs->setIndex(index_);
    return sectionHeader_;
}

void LumoWorkbenchMyReceiveViewController::didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath)
{
    table.deselectRow(indexPath, true);
}

// --- Keyboard ----------------------------------------------------------------------------------

void LumoWorkbenchMyReceiveViewController::keyboardWillShow(const foundation::Notification& notification)
{
    // The keyboard belongs to another input now, and moving a composer would lay it over that
    // input.
    if (isEvaluate)
        return;
    const auto info = kit::Keyboard::Info::from(notification);
    // isReply_ picks the composer at this moment, so a reply has to set it before its field takes
    // the focus.
    const auto& composer = activeInputView();
    if (!composer)
        return;
    composer->setHidden(false);
    composer->resetInputViewWithKeyboardHeight(info.frameEnd.height(), info.duration);
}

void LumoWorkbenchMyReceiveViewController::keyboardWillHide(const foundation::Notification& notification)
{
    if (isEvaluate)
        return;
    const auto info = kit::Keyboard::Info::from(notification);
    // Height 0 sends the composer back down over the keyboard's own duration, keeping the two
    // movements together.
    if (const auto& composer = activeInputView())
        composer->resetInputViewWithKeyboardHeight(0, info.duration);
}

// --- Posting -----------------------------------------------------------------------------------

void LumoWorkbenchMyReceiveViewController::commentInputViewDidFinishEditing(
    LumoCommentInputView& view, const std::string& content, const std::optional<std::vector<std::string>>&)
{
    UIViewControllerAlertMessage::hud_AlertLoading();
    // The kind and the comment id are copied now: the callbacks run later, when the composer may
    // already serve another comment, and must not use the view reference.
    const bool reply = view.isReply();
    // Parent 0 marks a comment on the report itself. Answering comment 12, whose own parent is 5,
    // posts with parent 5; answering comment 5, which has parent 0, also posts with 5.
    const foundation::Value parent = isReply_ ? foundation::Value(parentId_) : foundation::Value(0);
    const foundation::Value objId = taskItem_ ? foundation::Value(taskItem_->taskItemUserId) : foundation::Value();
    const foundation::Text commentId = view.commentId();
    std::weak_ptr<LumoWorkbenchMyReceiveViewController> weak = selfAsReceive();
    keepTransfer(LumoWorkbenchRequest::PostPublishCommentByObjType(kObjectType, objId, parent,
        foundation::Value(content),
        [weak, reply, commentId](const foundation::Json& answer) {
            auto screen = weak.lock();
            if (!screen)
                return;
            UIViewControllerAlertMessage::hud_hide();
            screen->commentSuccessWithJson(answer, reply);
            LumoBaseCommentViewController::checkOnDeleteRowWithTableName(
                reply ? LumoDraftDatabase::kDateBaseReplyListName : LumoDraftDatabase::kDateBaseCommentsListName,
                screen->objectText(), commentId);
        },
        [weak, reply](const net::Error&, bool) {
            auto screen = weak.lock();
            if (!screen)
                return;
            UIViewControllerAlertMessage::hud_hide();
            screen->commentFailureWithError(reply);
        }));
}

void LumoWorkbenchMyReceiveViewController::commentSuccessWithJson(const foundation::Json&, bool reply)
{
    // Back to comment mode, so that the next text typed in the bar is not posted under the last
    // answered comment.
    isReply_ = false;
    LumoCommonMethod::alertDisappearMessage(LumoLocalizedString::localized("提交成功"));
    if (reply) {
        replyView_->setText("");
    } else {
        // The bar, the composer and cache_ hold the same draft and are emptied together; if cache_
        // were left, the next cancel would put the sent text back in the bar. A sent reply leaves
        // this draft alone.
        commentTextField_->setText("");
        commentView_->setText("");
        cache_.clear();
    }
    // The new comment is not inserted by hand: it appears through the reloaded first page, in the
    // order the service gives.
    queryDataSourceIsLoadMore(false);
    // Scrolls by the head's height, so a head of 120 points puts the table at offset 120 with the
    // first report row at the top.
    if (const auto& table = tableView())
        table->setContentOffset({0, headView_ ? headView_->frame().height() : 0}, true);
}

void LumoWorkbenchMyReceiveViewController::commentFailureWithError(bool)
{
    // The reply mode ends here too, but no text is cleared, so the input is still there for
    // another try.
    isReply_ = false;
    LumoCommonMethod::alertDisappearMessage(LumoLocalizedString::localized("提交失败"));
}

void LumoWorkbenchMyReceiveViewController::commentInputViewDidCancelEditing(
    LumoCommentInputView& view, const std::string& content)
{
    isReply_ = false;
    // The composers are told apart by address. Just the comment composer's text may reach cache_,
    // since a reply shown in the bar would look like a comment draft.
    if (!trimmed(content).empty() && &view == commentView_.get())
        cache_ = content;
    showDraftInBar();
}

void LumoWorkbenchMyReceiveViewController::showDraftInBar()
{
    // A blank draft leaves the field as it is, so its placeholder is not replaced by a draft mark
    // with nothing after it.
    if (trimmed(cache_).empty())
        return;
    commentTextField_->setAttributedText(LumoBaseCommentViewController::textFieldAttributedHeadString(
        LumoLocalizedString::localized(LumoBaseCommentViewController::kDraftHead), cache_));
}

void LumoWorkbenchMyReceiveViewController::checkTimestampWithTipicId(
    const foundation::Text& topicId, const foundation::Text& replyIndex)
{
    // isReply_ selects both the composer and the draft table, so callers set it before coming
    // here.
    const auto& composer = activeInputView();
    if (!composer)
        return;
    const std::string table
        = isReply_ ? LumoDraftDatabase::kDateBaseReplyListName : LumoDraftDatabase::kDateBaseCommentsListName;
    auto& drafts = LumoCacheDatabase::shareInstance();
    const auto row = drafts.queryDateWithTableName(table, topicId, replyIndex);
    if (!row) {
        // One reply composer serves all comments, so without a stored draft it is emptied; text
        // meant for the comment answered before would otherwise show up under this one.
        composer->setText("");
        return;
    }
    const auto written = NSDateTimestamp::dateyyyyMMddHHmmssFromString(row->timestamp.str());
    // A timestamp that cannot be read counts as age 0, which keeps the draft. An age of 0 days is
    // restored and one of 1 day or more is deleted.
    const long long age = written ? NSDateTimestamp::getDaysFrom(*written, foundation::Date::now()) : 0;
    if (age > 0) {
        drafts.deleteRowWithIdentifier(topicId, table, replyIndex);
        return;
    }
    composer->setPlaceholderString("");
    composer->setText(row->content.str());
    // The bar shows comment drafts; a reply draft stays in its composer.
    if (!isReply_) {
        cache_ = row->content.str();
        showDraftInBar();
    }
}

void LumoWorkbenchMyReceiveViewController::didClickCommentCellReplyButton(
    kit::Button&, const std::shared_ptr<LumoCommentInfo>& info)
{
    if (!info)
        return;
    // Set first, because the draft check and the keyboard handler below both look at it to find
    // the reply composer.
    isReply_ = true;
    const foundation::Text id(info->commentId.stringValue());
    replyView_->setCommentId(id);
    // For a reply the answered comment is the topic, and the same id serves as the reply index, so
    // drafts for different comments stay apart.
    replyView_->setTopicId(id);
    checkTimestampWithTipicId(id, id);
    // A reply to a reply goes under the top comment.
    parentId_ = info->parentId.integerValue() != 0 ? info->parentId : info->commentId;
    // Comes last: taking the focus raises the keyboard, and keyboardWillShow then opens the reply
    // composer, whose id, draft and parent must be in place by then.
    replyTextField_->becomeFirstResponder();
}

void LumoWorkbenchMyReceiveViewController::didClickCommentCellPraiseButton(
    LumoPraiseButton& button, const std::shared_ptr<LumoCommentInfo>& info)
{
    // A list reload can discard the cell before the answer arrives, hence the weak hold. The
    // answer goes to the button itself and the table is not reloaded.
    std::weak_ptr<LumoPraiseButton> weakButton = std::static_pointer_cast<LumoPraiseButton>(button.shared_from_this());
    keepTransfer(LumoWorkbenchRequest::GetCourseUserAppraiseByObjId(
        info ? foundation::Value(info->commentId) : foundation::Value(),
        [weakButton](const foundation::Json& answer) {
            if (auto praised = weakButton.lock())
                praised->praiseSuccessWithJson(answer);
        },
        [weakButton](const net::Error& error, bool) {
            if (auto praised = weakButton.lock())
                praised->praiseFailureWithError(error);
        }));
}

// --- Praise of the report ----------------------------------------------------------------------

void LumoWorkbenchMyReceiveViewController::didSelectedSendObject(LumoWorkbenchMySendDetailsFootCell& cell)
{
    didSelectedThumbUpByFootCell(cell);
}

void LumoWorkbenchMyReceiveViewController::didSelectedThumbUpByFootCell(LumoWorkbenchMySendDetailsFootCell& cell)
{
    // The answer changes this cell in place, so the cell is held weakly in case it is gone by
    // then; the screen is needed for the failure path.
    std::weak_ptr<LumoWorkbenchMySendDetailsFootCell> weakCell
        = std::static_pointer_cast<LumoWorkbenchMySendDetailsFootCell>(cell.shared_from_this());
    std::weak_ptr<LumoWorkbenchMyReceiveViewController> weak = selfAsReceive();
    const foundation::Value objId = taskItem_ ? foundation::Value(taskItem_->taskItemUserId) : foundation::Value();
    keepTransfer(LumoWorkbenchRequest::GetUserAppraiseByObjId(objId,
        [weakCell](const foundation::Json& answer) {
            const foundation::JsonReader reader(answer);
            const auto result = reader["result"];
            // An answer without a result is a refusal: its message is shown and the count stays.
            // Otherwise the result is the new number for the cell.
            if (result.isNothing()) {
                UIViewControllerAlertMessage::hud_AlertMessage(reader["msg"].stringValue());
                return;
            }
            if (auto praised = weakCell.lock())
                praised->updateForNumber(long(result.integerValue()));
        },
        [weak](const net::Error&, bool) {
            if (auto screen = weak.lock())
                screen->failureResultIsLoadMore(false);
        }));
}

// --- Scoring -----------------------------------------------------------------------------------

void LumoWorkbenchMyReceiveViewController::didSelectedScoreButtonSendObject(kit::TableViewCell& cell)
{
    const auto& table = tableView();
    const auto path = table ? table->indexPathForCell(cell) : std::nullopt;
    const auto* all = containers();
    // The cell may have left the table, and the thumbs-up row lies one past the containers;
    // neither has a field to score.
    if (!path || !all || path->row < 0 || std::size_t(path->row) >= all->size())
        return;
    const auto container = (*all)[std::size_t(path->row)];
    if (!container || !container->field)
        return;
    // Set before the panel opens, so that a keyboard raised for its comment does not bring up a
    // composer. Both ways out of the panel set it back.
    isEvaluate = true;
    // The row and the container are kept instead of the cell, which may show another row by the
    // time the score is saved.
    const long row = path->row;
    std::weak_ptr<LumoWorkbenchMyReceiveViewController> weak = selfAsReceive();
    LumoWorkbenchScoreView::showScoreViewForElementsItem(
        container->field->formElementsItemsRecordVo,
        [weak, container, row](unsigned long score, const std::optional<std::string>& comment) {
            if (auto screen = weak.lock())
                screen->scoreSubmitted(container, row, score, comment);
        },
        [weak] {
            if (auto screen = weak.lock())
                screen->isEvaluate = false;
        });
}

void LumoWorkbenchMyReceiveViewController::scoreSubmitted(const std::shared_ptr<MixTaskContainersJSONModel>& container,
    long row, unsigned long score, const std::optional<std::string>& comment)
{
    // Cleared before the checks below, so the composers work again even when there is no report to
    // score.
    isEvaluate = false;
    const auto loaded = report();
    if (!loaded || !loaded->result)
        return;
    // These references point into the report, which the local `loaded` keeps alive until the
    // request has been built.
    const auto& form = loaded->result->formDefinitionVo;
    const auto& sender = loaded->result->formExtendInfoVo;
    UIViewControllerAlertMessage::hud_AlertLoading();
    std::weak_ptr<LumoWorkbenchMyReceiveViewController> weak = selfAsReceive();
    // The ids of the field and the form are texts and are sent as integers: "123" goes out as 123,
    // and a text with no leading number as 0. Parts that are absent go out as empty values.
    keepTransfer(LumoWorkbenchRequest::GetFormElementsItemsScore(foundation::Value((long long)score),
        sender ? foundation::Value(sender->userId) : foundation::Value(),
        foundation::Value((long long)textInteger(container->field->id)),
        form ? foundation::Value(form->objId) : foundation::Value(),
        form ? foundation::Value((long long)textInteger(form->id)) : foundation::Value(),
        comment ? foundation::Value(*comment) : foundation::Value(),
        form ? foundation::Value(form->taskItemUserId) : foundation::Value(),
        [weak, container, row, score, comment](const foundation::Json& answer) {
            auto screen = weak.lock();
            if (!screen)
                return;
            UIViewControllerAlertMessage::hud_hide();
            UIViewControllerAlertMessage::hud_AlertMessage(foundation::JsonReader(answer)["msg"].stringValue());
            // The score is written into the container at hand, so the row shows it without loading
            // the report again. A score given without a comment is stored with an empty one.
            container->field->formElementsItemsRecordVo = ElementsItemsRecordVo::initWithPropertys(
                {foundation::Value((long long)score), foundation::Value("value"), foundation::Value(comment.value_or(""))});
            // The list may have been replaced or shortened while the request ran, so the row is
            // checked again before the scored container is put back.
            if (auto* all = screen->containers(); all && row >= 0 && std::size_t(row) < all->size())
                (*all)[std::size_t(row)] = container;
            screen->reloadTable();
        },
        [weak](const net::Error&, bool) {
            auto screen = weak.lock();
            if (!screen)
                return;
            UIViewControllerAlertMessage::hud_hide();
            screen->failureResultIsLoadMore(false);
        }));
}
