/*
 * Shows comments, winning comments and related courses as table sections, and handles loading,
 * posting, drafts and taps on the rows. A page request ends in parseResultWithJson, which fills
 * commentInfos_ and updates the section records; the table methods then find a section by index
 * and its rows by type. The order switch and a successful post both change commentOrderType_
 * before they ask for page 1 again. Drafts live in the cache database, and the bar shows the
 * unfinished comment kept in cache_. Requests and delayed work hold the screen weakly, so a late
 * answer does not keep it alive.
 */
#include "foundations/comment/LumoBaseCommentViewController.h"

#include "foundations/course/lists/LumoCourseDetailsOpener.h"
#include "foundations/personal/OtherPersonInfoViewController.h"
#include "ui/alerts/UIViewControllerAlertMessage.h"
#include "ui/data/NSDateTimestamp.h"
#include "ui/views/LumoLineView.h"
#include "ui/views/UIViewFrame.h"

#include "api/LumoSharedRequestForComment.h"
#include "api/LumoSharedRequestForCourse.h"
#include "app/common/LumoCommonMethod.h"
#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoLocalizedString.h"
#include "app/helpers/NSStringFiltration.h"
#include "storage/LumoCacheDatabase.h"

#include "platform/foundation/loop/DispatchQueue.h"
#include "platform/foundation/time/Date.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/Screen.h"

#include <algorithm>

namespace {

// Comments and replies keep their drafts in separate tables. Looking up and deleting both go
// through this choice, so they agree on where a draft lies.
const char* draftTable(bool isReply)
{
    return isReply ? LumoDraftDatabase::kDateBaseReplyListName : LumoDraftDatabase::kDateBaseCommentsListName;
}

// The target types whose comment section carries the hottest/newest switch.
bool hasOrderSwitch(unsigned long targetType)
{
    return targetType == 1 || targetType == 8 || targetType == 10;
}

} // namespace

LumoBaseCommentViewController::LumoBaseCommentViewController(unsigned long commentTargetType)
    : LumoBaseCommentInputViewController(commentTargetType)
{
    setIsGroupedTableView(true);
}

std::shared_ptr<LumoBaseCommentViewController> LumoBaseCommentViewController::selfAsComment()
{
    return std::static_pointer_cast<LumoBaseCommentViewController>(shared_from_this());
}

// The list, post and praise requests started here all hand over their transfer through this
// method, which moves it into transfers_.
void LumoBaseCommentViewController::keep(LumoNetworkRequest::Transfer transfer)
{
    transfers_.keep(std::move(transfer));
}

void LumoBaseCommentViewController::viewDidLoad()
{
    LumoBaseCommentInputViewController::viewDidLoad();
    // A title set before this point is kept for both orders. Only the default one follows the
    // switch, which titleNamesOrder_ records for parseResultWithJson.
    if (sectionTitle_.empty()) {
        sectionTitle_ = LumoLocalizedString::localized("最新评论");
        titleNamesOrder_ = true;
    }
    selectStyleNone(true);
    tableView()->setBackgroundColor(kBackgroundColor);
}

// Null for an index past the end and also for a row that is not a comment, so callers test the
// result once for both.
std::shared_ptr<LumoCommentInfo> LumoBaseCommentViewController::commentInfoAt(std::size_t index) const
{
    if (index >= commentInfos_->size())
        return nullptr;
    return std::dynamic_pointer_cast<LumoCommentInfo>((*commentInfos_)[index]);
}

// --- Loading ----------------------------------------------------------------------------------

void LumoBaseCommentViewController::queryCommentPage(bool isLoadMore, const foundation::Value& targetId)
{
    // Type and order are copied now, so the request goes out with the values of this call even if
    // the user switches the order in the meantime.
    const auto targetType = static_cast<long long>(commentTargetType());
    const auto order = static_cast<long long>(commentOrderType_);
    std::weak_ptr<LumoBaseCommentViewController> weak = selfAsComment();
    // queryPage chooses the page number and supplies both callbacks; this function only turns them
    // into a request.
    queryPage(isLoadMore, [weak, targetType, targetId, order](std::int64_t page, PageSuccess success, PageFailure failure) {
        auto transfer = LumoSharedRequestForComment::GetCommentListWithTargetType(
            targetType, targetId, order, page, std::move(success), std::move(failure));
        // If the screen is gone, nobody takes the transfer and it ends with this function.
        if (auto screen = weak.lock())
            screen->keep(std::move(transfer));
    });
}

void LumoBaseCommentViewController::parseResultWithJson(const foundation::Json& json, bool isLoadMore)
{
    if (!isLoadMore) {
        // Emptied in place rather than replaced, because the comment section shares this very
        // list.
        commentInfos_->clear();
        // The heights are keyed by the comment's address. Once the old comments are released a new
        // one may get the same address and would be given a stale height.
        rowHeights_.clear();
    }
    const foundation::JsonReader answer(json);
    // Target type 1 sends its total under another key than the rest. A key that is missing reads
    // as 0.
    commentNumber_ = static_cast<long>(answer[commentTargetType() == 1 ? "totalCount" : "size"].integerValue());
    // The default title says which order the list is in, as the switch beside it does: the hottest
    // comments are not headed "最新评论".
    std::string title = titleNamesOrder_ && commentOrderType_ == kOrderHottest
        ? LumoLocalizedString::localized("最热评论")
        : sectionTitle_;
    // The count is added while isNeedShowCommentNumber_ is false: 12 comments then give
    // "最新评论(12)".
    if (!isNeedShowCommentNumber_)
        title += LumoLocalizedString::fill("(%ld)", {std::to_string(commentNumber_)});

    const auto& page = answer["result"].arrayValue();
    for (const auto& element : page)
        commentInfos_->push_back(LumoCommentInfo::initWithDictionary(element));
    // Gets the size of this page alone, not of the whole list: with 20 rows loaded and 5 more
    // arriving it is told 5.
    dealWithDataSource(page.size(), isLoadMore);
    // Laid out anew.
    tableView()->setTableHeaderView(tableView()->tableHeaderView());

    // Built for every page, but it joins the table only the first time. Later the existing section
    // takes over its list and switch titles, and keeps its own index, so the user's choice on the
    // switch survives a reload.
    auto section = std::make_shared<LumoBaseCommentSectionInfo>();
    section->title = title;
    section->sectionType = LumoBaseCommentSectionInfo::Comments;
    section->dataSources = commentInfos_;
    section->segmentedViewTitles = {LumoLocalizedString::localized("最热"), LumoLocalizedString::localized("最新")};
    section->segmentedViewIndex = 0;
    resetSectionInfo(section, false);
    // The count of the latest page, not of the first load.
    for (const auto& existing : sectionInfos_)
        if (existing->sectionType == LumoBaseCommentSectionInfo::Comments)
            existing->title = title;
}

void LumoBaseCommentViewController::resetSectionInfo(
    const std::shared_ptr<LumoBaseCommentSectionInfo>& sectionInfo, bool isAtTop)
{
    bool exists = false;
    for (const auto& existing : sectionInfos_) {
        // Sections are matched by type, so this method adds at most one of each type.
        if (existing->sectionType != sectionInfo->sectionType)
            continue;
        existing->dataSources = sectionInfo->dataSources;
        existing->segmentedViewTitles = sectionInfo->segmentedViewTitles;
        exists = true;
    }
    // The table reads winning rows from winCommentInfos_ and not from the section's dataSources,
    // so they have to be copied over here.
    if (sectionInfo->sectionType == LumoBaseCommentSectionInfo::WinningComments)
        for (const auto& row : *sectionInfo->dataSources)
            winCommentInfos_.push_back(row);
    // isAtTop matters only for a section that is new; an existing one keeps its place.
    if (!exists)
        sectionInfos_.insert(isAtTop ? sectionInfos_.begin() : sectionInfos_.end(), sectionInfo);
}

// --- Posting ----------------------------------------------------------------------------------

void LumoBaseCommentViewController::publishComment(
    LumoCommentInputView& view, const foundation::Value& targetId, const std::string& content)
{
    const bool isReply = view.isReply();
    // Parent 0 marks a comment on the target itself; a reply names the comment it answers.
    const foundation::Value parentId = isReply ? foundation::Value(view.replyCommentId()) : foundation::Value(0);
    // Both ids are copied before sending, because the answer comes later, when the composer may
    // already be in use for something else.
    const foundation::Text topicId = view.topicId();
    const foundation::Text commentId = view.commentId();
    std::weak_ptr<LumoBaseCommentViewController> weak = selfAsComment();
    keep(LumoSharedRequestForComment::PublishCommentWithTargetType(
        static_cast<long long>(commentTargetType()), targetId, parentId, foundation::Value(content),
        [weak, isReply, topicId, commentId](const foundation::Json& answer) {
            auto screen = weak.lock();
            if (!screen)
                return;
            // The draft is deleted only once the post has succeeded; after a failure it stays in
            // the database.
            screen->commentSuccessWithJson(answer, isReply);
            checkOnDeleteRowWithTableName(draftTable(isReply), topicId, commentId);
        },
        [weak, isReply](const net::Error& error, bool) {
            if (auto screen = weak.lock())
                screen->commentFailureWithError(error, isReply);
        }));
}

// Moves the list to newest first, so that the new comment can appear at the top. The header's
// switch, the section's index and the order sent to the server have to change together, and before
// the base call, since that one starts the reload.
void LumoBaseCommentViewController::commentSuccessWithJson(const foundation::Json& json, bool isReply)
{
    if (commentSectionHeaderView_ && commentSectionHeaderView_->segmentedView())
        commentSectionHeaderView_->segmentedView()->setIndex(1);
    for (const auto& section : sectionInfos_)
        if (section->sectionType == LumoBaseCommentSectionInfo::Comments)
            section->segmentedViewIndex = 1;
    commentOrderType_ = 1;
    LumoBaseCommentInputViewController::commentSuccessWithJson(json, isReply, *commentInfos_);
}

// --- Drafts -----------------------------------------------------------------------------------

void LumoBaseCommentViewController::checkTimestampWithTipicId(
    const foundation::Text& topicId, const foundation::Text& replyIndex)
{
    const auto& composer = activeInputView();
    if (!composer)
        return;
    // The table follows isReply(), so the reply state must be set before this is called, or the
    // draft is sought among the wrong kind.
    const std::string table = draftTable(isReply());
    auto& drafts = LumoCacheDatabase::shareInstance();
    const auto row = drafts.queryDateWithTableName(table, topicId, replyIndex);
    // No draft: the composer is emptied, so that text written for another item does not show up
    // here.
    if (!row) {
        composer->setText("");
        return;
    }
    const auto written = NSDateTimestamp::dateyyyyMMddHHmmssFromString(row->timestamp.str());
    // An unreadable time counts as today.
    const long long age = written ? NSDateTimestamp::getDaysFrom(*written, foundation::Date::now()) : 0;
    // A draft with an age of 0 days is restored; from 1 day on it is deleted instead.
    if (age > 0) {
        drafts.deleteRowWithIdentifier(topicId, table, replyIndex);
        return;
    }
    composer->setPlaceholderString("");
    composer->setText(row->content.str());
    // The bar stands for the comment composer only, so a reply's draft leaves both the bar and
    // cache_ alone.
    if (!isReply()) {
        cache_ = row->content.str();
        commentTextField()->setAttributedText(textFieldAttributedHeadString(LumoLocalizedString::localized(kDraftHead), cache_));
    }
}

// Joins a coloured head and the black draft text into one string, so that the bar can mark its
// content as unsent.
graphics::AttributedString LumoBaseCommentViewController::textFieldAttributedHeadString(
    std::string_view head, std::string_view content)
{
    graphics::TextAttributes red;
    red.foregroundColor = kDraftHeadColor;
    graphics::TextAttributes black;
    black.foregroundColor = graphics::Color::black();
    graphics::AttributedString text(head, red);
    text.append(graphics::AttributedString(content, black));
    return text;
}

// Looks before deleting, so a post that never had a draft causes no delete. The table name comes
// from the caller because the reply state may have changed by the time the answer arrives.
void LumoBaseCommentViewController::checkOnDeleteRowWithTableName(
    const std::string& tableName, const foundation::Text& posts, const foundation::Text& replyIndex)
{
    auto& drafts = LumoCacheDatabase::shareInstance();
    if (drafts.queryDateWithTableName(tableName, posts, replyIndex))
        drafts.deleteRowWithIdentifier(posts, tableName, replyIndex);
}

void LumoBaseCommentViewController::commentInputViewDidCancelEditing(LumoCommentInputView& view, const std::string& content)
{
    // The base empties the bar first; the draft is written into it afterwards and would be lost in
    // the other order.
    LumoBaseCommentInputViewController::commentInputViewDidCancelEditing(view, content);
    if (content.empty())
        return;
    // The base call has already reset isReply(), so the composer is recognised by its address.
    // Cancelling a reply leaves cache_ as it was, and the lines below put the comment's draft back
    // into the bar.
    if (&view == commentInputView().get())
        cache_ = content;
    // A draft of nothing but spaces stays in cache_ but is not shown, so the bar keeps its
    // placeholder.
    if (!NSStringFiltration::filtrationSpaceWithString(cache_).empty())
        commentTextField()->setAttributedText(textFieldAttributedHeadString(LumoLocalizedString::localized(kDraftHead), cache_));
}

// --- Cell taps --------------------------------------------------------------------------------

void LumoBaseCommentViewController::didClickCommentCellReplyButton(
    kit::Button&, const std::shared_ptr<LumoCommentInfo>& info)
{
    // Has to come before the focus below: the keyboard handler picks its composer by this flag and
    // would otherwise raise the one for comments.
    setIsReply(true);
    const auto& composer = commentReplyInputView();
    composer->setReplyCommentId(info->commentId);
    // An anonymous author is named as its row names it.
    const std::string name =
        info->isAnonymous() ? LumoCommonMethod::randomNameWithId(info->commentId) : info->userName.str();
    composer->setPlaceholderString(LumoLocalizedString::localizedFormat("回复%@：", {name}));
    // Focusing the hidden field brings up the keyboard, and with it the reply composer.
    replyTextField()->becomeFirstResponder();
}

// Reloading asks for the heights again. A comment whose isExpand has changed no longer matches its
// stored height and is measured anew.
void LumoBaseCommentViewController::didClickCommentCellExpandButton(kit::Button&)
{
    tableView()->reloadData();
}

void LumoBaseCommentViewController::didClickCommentCellPraiseButton(
    LumoPraiseButton& button, const std::shared_ptr<LumoCommentInfo>& info)
{
    // Weak, because a reload builds new cells and the tapped button may be gone before the answer
    // arrives.
    std::weak_ptr<LumoPraiseButton> weakButton = std::static_pointer_cast<LumoPraiseButton>(button.shared_from_this());
    keep(LumoSharedRequestForCourse::PraiseWithTargetType(
        LumoPraiseButton::Comment, foundation::Value(info->commentId),
        [weakButton](const foundation::Json& answer) {
            if (auto praised = weakButton.lock())
                praised->praiseSuccessWithJson(answer);
        },
        [weakButton](const net::Error& error, bool) {
            if (auto praised = weakButton.lock())
                praised->praiseFailureWithError(error);
        }));
}

void LumoBaseCommentViewController::didClickCommentCellHeadImageWithCommentInfo(
    const std::shared_ptr<LumoCommentInfo>& info, const std::shared_ptr<LumoBaseCommentSectionInfo>&)
{
    // The profile opens only for an author whom isNamed() accepts; for others the tap does
    // nothing.
    if (!info->isNamed())
        return;
    if (auto* navigation = navigationController())
        navigation->pushViewController(OtherPersonInfoViewController::initWithUserid(info->userId, info->userName), true);
}

void LumoBaseCommentViewController::didClickCommentCellCoursesButton(
    kit::Button& button, const std::shared_ptr<LumoCommentInfo>& info)
{
    const auto index = static_cast<std::size_t>(button.tag() - 1);
    // Tags count from 1, so tag 1 opens course 0. Tag 0 would wrap to a huge index when cast, but
    // the first test already turns it away.
    if (button.tag() < 1 || index >= info->attachCourses.size())
        return;
    LumoCourseDetailsOpener::pushDetailsOfCourse(*this, info->attachCourses[index]->courseId);
}

// Switches the order and reloads after a short delay, during which the message is shown. The
// section's index is stored at once, so a header built in the meantime already shows the new
// choice.
void LumoBaseCommentViewController::clickSectionHeaderSegmentedViewAtIndex(long long index)
{
    // Switch position 0 asks for order 2 and any other for order 1, the same pair of index 1 and
    // order 1 that a successful post sets.
    commentOrderType_ = index == 0 ? 2 : 1;
    for (const auto& section : sectionInfos_)
        if (section->sectionType == LumoBaseCommentSectionInfo::Comments)
            section->segmentedViewIndex = static_cast<long>(index);
    UIViewControllerAlertMessage::hud_AlertMessage(LumoLocalizedString::localized("正在刷新"), kRefreshDelay);
    std::weak_ptr<LumoBaseCommentViewController> weak = selfAsComment();
    foundation::DispatchQueue::main().asyncAfter(kRefreshDelay, [weak] {
        if (auto screen = weak.lock())
            screen->queryDataSourceIsLoadMore(false);
    });
}

void LumoBaseCommentViewController::clickSectionHeaderViewWithType(unsigned long) {}

// --- Table ------------------------------------------------------------------------------------

const std::shared_ptr<LumoBaseCommentSectionInfo>* LumoBaseCommentViewController::sectionAt(long section) const
{
    if (section < 0 || static_cast<std::size_t>(section) >= sectionInfos_.size())
        return nullptr;
    return &sectionInfos_[static_cast<std::size_t>(section)];
}

// Rows come from the screen's own lists, chosen by type; dataSources is not read here. A new
// section type needs a case of its own, or it counts as having no rows and gets no header.
const LumoBaseCommentViewController::Rows* LumoBaseCommentViewController::rowsOfSection(
    const LumoBaseCommentSectionInfo& section) const
{
    switch (section.sectionType) {
    case LumoBaseCommentSectionInfo::Comments:
        return commentInfos_.get();
    case LumoBaseCommentSectionInfo::WinningComments:
        return &winCommentInfos_;
    case LumoBaseCommentSectionInfo::RelatedItems:
        return &relateCourseInfos_;
    default:
        return nullptr;
    }
}

long LumoBaseCommentViewController::numberOfSections(kit::TableView&)
{
    return static_cast<long>(sectionInfos_.size());
}

// An unknown section has 0 rows, and the header methods rely on that to rule out a bad index.
long LumoBaseCommentViewController::numberOfRows(kit::TableView&, long section)
{
    const auto* info = sectionAt(section);
    const auto* rows = info ? rowsOfSection(**info) : nullptr;
    return rows ? static_cast<long>(rows->size()) : 0;
}

std::shared_ptr<LumoCommentCell> LumoBaseCommentViewController::commentCellFor(
    const std::shared_ptr<LumoCommentInfo>& info, const std::shared_ptr<LumoBaseCommentSectionInfo>& section)
{
    auto cell = LumoCommentCell::initWithCommentInfo(info, section);
    cell->setDelegate(selfAsComment());
    if (section->sectionType == LumoBaseCommentSectionInfo::WinningComments) {
        auto badge = std::make_shared<kit::ImageView>(LumoBundleImage::named(kWinningImageName));
        badge->sizeToFit();
        const auto& name = *cell->userNameLabel();
        // The badge is centred 10 past the end of the name. If the name ends at 100 and the badge
        // is 20 wide, it covers 100 to 120 and the level begins at 125.
        badge->setCenter({name.frame().maxX() + 10, name.center().y});
        cell->contentView()->addSubview(badge);
        // The level follows the badge instead of lying under it.
        UIViewFrame::setPosition(*cell->levelLabel(), {badge->frame().maxX() + 5, name.center().y}, {0, 0.5});
    }
    return cell;
}

double LumoBaseCommentViewController::commentRowHeight(
    const std::shared_ptr<LumoCommentInfo>& info, const std::shared_ptr<LumoBaseCommentSectionInfo>& section)
{
    // A row's height depends only on its comment, its expanded state and the screen's width.
    const double width = kit::Screen::main().size().width;
    if (const auto found = rowHeights_.find(info.get());
        found != rowHeights_.end() && found->second.expanded == info->isExpand && found->second.width == width)
        return found->second.height;
    // Measuring builds a whole cell and throws it away, which is why the result is stored. A
    // change of width or of the expanded state overwrites the entry.
    const double height = LumoCommentCell::initWithCommentInfo(info, section)->height();
    rowHeights_[info.get()] = {info->isExpand, width, height};
    return height;
}

// Builds a new cell on each call. An index outside the lists, or a row of an unexpected class,
// gives an empty cell instead of a failure.
std::shared_ptr<kit::TableViewCell> LumoBaseCommentViewController::cellForRow(
    kit::TableView&, const kit::IndexPath& indexPath)
{
    const auto* section = sectionAt(indexPath.section);
    const auto* rows = section ? rowsOfSection(**section) : nullptr;
    if (!rows || indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= rows->size())
        return std::make_shared<kit::TableViewCell>();
    const auto& row = (*rows)[static_cast<std::size_t>(indexPath.row)];
    if ((*section)->sectionType == LumoBaseCommentSectionInfo::RelatedItems) {
        const auto course = std::dynamic_pointer_cast<LumoCourseInfo>(row);
        if (!course)
            return std::make_shared<kit::TableViewCell>();
        auto cell = LumoRelateCourseCell::initWithRelateCourseInfo(*course);
        cell->setDelegate(selfAsComment());
        return cell;
    }
    if (const auto comment = std::dynamic_pointer_cast<LumoCommentInfo>(row))
        return commentCellFor(comment, *section);
    return std::make_shared<kit::TableViewCell>();
}

// Applies the same bounds and class checks as cellForRow, so a row that would get an empty cell
// there takes no height here, except in the related section, whose height is fixed.
std::optional<double> LumoBaseCommentViewController::heightForRow(kit::TableView&, const kit::IndexPath& indexPath)
{
    const auto* section = sectionAt(indexPath.section);
    const auto* rows = section ? rowsOfSection(**section) : nullptr;
    if (!rows || indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= rows->size())
        return 0.0;
    if ((*section)->sectionType == LumoBaseCommentSectionInfo::RelatedItems)
        return LumoRelateCourseCell::height();
    const auto comment = std::dynamic_pointer_cast<LumoCommentInfo>((*rows)[static_cast<std::size_t>(indexPath.row)]);
    return comment ? commentRowHeight(comment, *section) : 0.0;
}

std::optional<double> LumoBaseCommentViewController::heightForHeader(kit::TableView& table, long section)
{
    // Also covers an index without a section, so sectionAt below cannot return null.
    if (numberOfRows(table, section) == 0)
        return 0.0;
    // These 10 extra points must match the height that viewForHeader gives the same header.
    const double extra = (*sectionAt(section))->sectionType == LumoBaseCommentSectionInfo::RelatedItems ? 10 : 0;
    return LumoSectionHeaderView::groupedSectionHeaderViewHeight() + extra;
}

std::shared_ptr<kit::View> LumoBaseCommentViewController::viewForHeader(kit::TableView& table, long section)
{
    const double width = kit::Screen::main().size().width;
    if (numberOfRows(table, section) == 0)
        return std::make_shared<kit::View>(kit::Rect{0, 0, width, 0.01});
    const auto& info = *sectionAt(section);
    auto header = LumoSectionHeaderView::initGroupedSectionHeaderViewWithTitle(info->title, false);
    header->setBackgroundColor(kBackgroundColor);
    if (header->bottomLineView())
        header->bottomLineView()->setHidden(true);
    std::weak_ptr<LumoBaseCommentViewController> weak = selfAsComment();
    // The type is copied into the callback, so a tap does not depend on the section record still
    // being there.
    header->clickViewCallback = [weak, type = info->sectionType] {
        if (auto screen = weak.lock())
            screen->clickSectionHeaderViewWithType(type);
    };
    if (info->sectionType == LumoBaseCommentSectionInfo::Comments && hasOrderSwitch(commentTargetType())) {
        header->setDelegate(selfAsComment());
        header->addSegmentedViewWithTitles(info->segmentedViewTitles);
        // Headers are rebuilt on reload, so the switch takes its position from the section record
        // and not from the header before it.
        if (header->segmentedView())
            header->segmentedView()->setIndex(info->segmentedViewIndex);
        // Remembered so that a successful post can move the visible switch; the latest header
        // built replaces the one before.
        commentSectionHeaderView_ = header;
    }
    if (info->sectionType == LumoBaseCommentSectionInfo::RelatedItems) {
        const double height = LumoSectionHeaderView::groupedSectionHeaderViewHeight() + 10;
        UIViewFrame::setHeight(*header, height);
        auto line = LumoLineView::initWithSize({width, 0.5});
        // Starts 16 in from the left and lies 1 above the lower edge: in a header 50 high, at y =
        // 49.
        line->setFrame({16, height - 1, width, 0.5});
        header->addSubview(line);
    }
    return header;
}

// Only related items get a real gap of 20, the height of the view made by viewForFooter; other
// sections are left with next to none.
std::optional<double> LumoBaseCommentViewController::heightForFooter(kit::TableView&, long section)
{
    const auto* info = sectionAt(section);
    return info && (*info)->sectionType == LumoBaseCommentSectionInfo::RelatedItems ? 20.0 : 0.01;
}

std::shared_ptr<kit::View> LumoBaseCommentViewController::viewForFooter(kit::TableView&, long section)
{
    const auto* info = sectionAt(section);
    if (!info || (*info)->sectionType != LumoBaseCommentSectionInfo::RelatedItems)
        return nullptr;
    auto footer = std::make_shared<kit::View>(kit::Rect{0, 0, kit::Screen::main().size().width, 20});
    footer->setBackgroundColor(kBackgroundColor);
    return footer;
}
