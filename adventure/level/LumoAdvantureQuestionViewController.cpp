/*
 * Runs one attempt at a stage as a paged table, where a page holds the course rows and numbered
 * question cells of one content. The attempt is started first, then its contents are fetched one
 * after another, and buildPages turns them into sections once the last has arrived. The table
 * callbacks read only the page at currentPageIndex_, which refreshTableView moves according to the
 * tag the bottom buttons pass with their submission. One shared timer record measures the study of
 * one course at a time. Handlers reach the screen through weak references, so a shared pointer
 * must own it.
 */
#include "adventure/level/LumoAdvantureQuestionViewController.h"

#include "adventure/LumoSharedRequestForAdvanture.h"
#include "adventure/home/LumoAdvantureViewController.h"
#include "adventure/play/LumoAdvantureContentExamCell.h"
#include "adventure/records/LumoAdvantureBlankAnswerRule.h"
#include "adventure/summary/LumoAdvantureLevelOpener.h"
#include "app/common/LumoCommonMethod.h"
#include "foundations/activity/LumoActivityCodes.h"
#include "foundations/course/download/LumoDownloadedFileManager.h"
#include "foundations/course/download/LumoDownloadingFileManager.h"
#include "foundations/details/LumoAdvantureContentCourseCell.h"
#include "foundations/details/LumoDownloadDetailViewController.h"
#include "foundations/exam/records/LumoExamContentAnswerInfo.h"
#include "media/players/OrvBaseVideoPlayerView.h"
#include "ui/data/LumoSandglass.h"
#include "ui/views/LumoKitStyle.h"
#include "ui/views/LumoLineView.h"
#include "ui/views/UIImageFillColor.h"
#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "api/LumoSharedRequestForExam.h"
#include "app/helpers/LumoLocalizedString.h"

#include "platform/foundation/loop/DispatchQueue.h"
#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/loop/WeakBind.h"
#include "platform/foundation/text/Strings.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/graphics/Font.h"
#include "platform/kit/Button.h"
#include "platform/kit/Keyboard.h"
#include "platform/kit/Label.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/PanGestureRecognizer.h"
#include "platform/kit/TapGestureRecognizer.h"
#include "platform/kit/overlays/AlertController.h"
#include "platform/kit/overlays/ProgressHUD.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

std::string lumoQuestionText(std::string_view text) { return LumoLocalizedString::localized(text); }

// A game id of null counts as none.
foundation::Value lumoQuestionGivenId(foundation::Value id) { return id.isNull() ? foundation::Value() : std::move(id); }

// Resource types of course rows.
constexpr unsigned long long kLumoQuestionVideo = 1;
// A text row has nothing to open, so its study time starts when courseCell makes the row.
constexpr unsigned long long kLumoQuestionText = 7;
// Audio is timed against its own length rather than a fixed number of ticks; see
// courseTypeForIncTime.
constexpr unsigned long long kLumoQuestionAudio = 9;

// The types whose study timer starts when the row is opened. Types 1, 7 and 9 are left out because
// courseCell handles them: video reports on its click, text is timed from the making of its row,
// and audio from its time callback.
bool lumoQuestionViewerType(unsigned long long type)
{
    return type == 2 || type == 3 || type == 4 || type == 5 || type == 6 || type == 8;
}

} // namespace

// A null game id is turned into an empty value here, so the start request sees one form of "no
// game". Both refresh gestures are off, since an attempt is loaded as a whole and not page by page
// from the list.
LumoAdvantureQuestionViewController::LumoAdvantureQuestionViewController(
    foundation::Value advantureId, foundation::Value stageId)
    : advantureId_(lumoQuestionGivenId(std::move(advantureId))), stageId_(std::move(stageId)), timeRecord_(this)
{
    setShowsPullToRefresh(false);
    setShowsPushToRefresh(false);
    setIsShowTopButton(false);
}

// Must not call self(): by now no shared owner is left, and shared_from_this would throw. That is
// why the cleanup works on members and on the plain this pointer.
LumoAdvantureQuestionViewController::~LumoAdvantureQuestionViewController()
{
    // The tick handler set in viewDidLoad holds a plain this, so ticking ends before anything else
    // is taken down.
    timeRecord_.stopRecordCourseForIncTime();
    auto& center = foundation::NotificationCenter::defaultCenter();
    // The keyboard observers were added without an owner, so they can only be taken off by their
    // tokens. The download observer was added with this as its owner and goes with the call after
    // the loop.
    for (const auto token : keyboardTokens_)
        center.removeObserver(token);
    center.removeObservers(this);
    if (contentQueue_)
        contentQueue_->cancelAllOperations();
    cancelTransfers();
    center.post(LumoCourseControlView::kStopNotification);
}

std::shared_ptr<LumoAdvantureQuestionViewController> LumoAdvantureQuestionViewController::initWithAdvantureId(
    foundation::Value advantureId, foundation::Value stageId)
{
    // The screen has to be made through a shared pointer, as self() and the weak handlers built
    // from it depend on one.
    return std::make_shared<LumoAdvantureQuestionViewController>(std::move(advantureId), std::move(stageId));
}

std::shared_ptr<LumoAdvantureQuestionViewController> LumoAdvantureQuestionViewController::self()
{
    // Works only while a shared pointer owns the screen, so neither the constructor nor the
    // destructor may use it.
    return std::static_pointer_cast<LumoAdvantureQuestionViewController>(shared_from_this());
}

void LumoAdvantureQuestionViewController::keep(LumoNetworkRequest::Transfer transfer)
{
    // Requests handed in here end with the screen or with popVC. A request that must survive
    // leaving, such as a learned-course report, is not passed through here.
    transfers_.keep(std::move(transfer));
}

void LumoAdvantureQuestionViewController::cancelTransfers()
{
    transfers_.cancelAll();
}

// --- State --------------------------------------------------------------------------------------

long LumoAdvantureQuestionViewController::pageNumber() const
{
    // Counted from the start answer and not from the built pages, so the label can already show
    // the right total, such as "1 / 5", while the contents are still loading.
    return startInfo_ ? long(startInfo_->startContentInfos.size()) : 0;
}

// Gives a copy of the list, but its entries are shared: writing to a section through the copy, as
// saveStartTimestampForCurrentPage does, changes the stored section. An index outside the built
// pages gives an empty list, which the table shows as no sections.
LumoAdvantureQuestionViewController::Sections LumoAdvantureQuestionViewController::currentSectionInfos() const
{
    if (currentPageIndex_ < 0 || std::size_t(currentPageIndex_) >= sectionInfos_.size())
        return {};
    return sectionInfos_[std::size_t(currentPageIndex_)];
}

foundation::Json LumoAdvantureQuestionViewController::examAnswerInfos() const
{
    // One answer list per entry, in the order of examAnswerInfos_. With no entries the result is
    // an empty array, not null.
    foundation::Json lists = foundation::Json::array();
    for (const auto& entry : examAnswerInfos_)
        lists.push_back(entry.answers);
    return lists;
}

// The pointer is borrowed from sectionInfos_ and is good only until buildPages clears that list,
// so use it at once and do not store it. Null means the page or the section is out of range, which
// the callers must check.
const LumoAdvantureContentSectionInfo* LumoAdvantureQuestionViewController::sectionAt(long section) const
{
    if (currentPageIndex_ < 0 || std::size_t(currentPageIndex_) >= sectionInfos_.size())
        return nullptr;
    const auto& sections = sectionInfos_[std::size_t(currentPageIndex_)];
    if (section < 0 || std::size_t(section) >= sections.size())
        return nullptr;
    return sections[std::size_t(section)].get();
}

// --- Life cycle ---------------------------------------------------------------------------------

void LumoAdvantureQuestionViewController::viewDidLoad()
{
    RefreshTableViewController::viewDidLoad();
    setTitle(lumoQuestionText(kTitle));
    isHideStateBar_ = false;
    if (auto volume = OrvBaseVideoPlayerView::shareVolumeInstance())
        view()->addSubview(volume);

    auto tap = std::make_shared<kit::TapGestureRecognizer>();
    // Without this the tap that closes the keyboard would also swallow touches meant for the rows
    // and buttons beneath it.
    tap->setCancelsTouchesInView(false);
    // The gesture and the notification center keep these handlers, so a strong reference would
    // keep the screen alive with them and its destructor would not run.
    std::weak_ptr<LumoAdvantureQuestionViewController> weak = self();
    tap->addTarget([weak](kit::GestureRecognizer&) {
        if (auto screen = weak.lock())
            screen->view()->endEditing(true);
    });
    view()->addGestureRecognizer(tap);

    const auto& table = tableView();
    bottomView_ = createBottomView();
    // The bar is placed while the table still has its full height, and the table is shortened
    // afterwards, so the bar fills the strip that is freed. Say the table starts at 64 with height
    // 600 and the bar is 50 high: the bar covers 614 to 664, and the table then ends at 614.
    // Shortening first would put the bar over the last rows.
    UIViewFrame::setPosition(*bottomView_, {UIViewFrame::x(*table), UIViewFrame::bottom(*table)}, {0, 1});
    // Stays hidden until buildPages has pages to move through.
    bottomView_->setHidden(true);
    view()->addSubview(bottomView_);
    selectStyleNone(true);
    table->setBackgroundColor(kTableColor);
    UIViewFrame::setHeight(*table, UIViewFrame::height(*table) - kBottomBarHeight);

    foundation::NotificationCenter::defaultCenter().addObserver(
        LumoDownloadingFileManager::NotificationDownloadingFileSuccess,
        [weak](const foundation::Notification& notification) {
            if (auto screen = weak.lock())
                screen->updateCourseDetailInfos(notification);
        },
        {}, this);
    // A plain this is enough here because timeRecord_ is a member and the destructor stops it
    // first.
    timeRecord_.onCourseTypeForIncTime = [this] { courseTypeForIncTime(); };
}

void LumoAdvantureQuestionViewController::viewWillAppear(bool animated)
{
    RefreshTableViewController::viewWillAppear(animated);
    // The screen can appear many times, for instance after a pushed viewer is closed. The
    // observers stay on until the destructor, so adding them again would handle each keyboard
    // change twice.
    if (!keyboardTokens_.empty())
        return;
    std::weak_ptr<LumoAdvantureQuestionViewController> weak = self();
    auto& center = foundation::NotificationCenter::defaultCenter();
    keyboardTokens_.push_back(center.addObserver(kit::Keyboard::WillShowNotification,
        [weak](const foundation::Notification& notification) {
            if (auto screen = weak.lock())
                screen->keyboardWillShow(notification);
        }));
    keyboardTokens_.push_back(center.addObserver(kit::Keyboard::WillHideNotification,
        [weak](const foundation::Notification& notification) {
            if (auto screen = weak.lock())
                screen->keyboardWillHide(notification);
        }));
}

void LumoAdvantureQuestionViewController::viewDidAppear(bool animated)
{
    RefreshTableViewController::viewDidAppear(animated);
    // Swiping back would leave without the question asked by clickBackBarButtonItem. The gesture
    // belongs to the navigation controller and so to its other screens too, which is why
    // viewWillDisappear turns it on again.
    if (auto* navigation = navigationController())
        if (const auto& gesture = navigation->interactivePopGestureRecognizer())
            gesture->setEnabled(false);
}

void LumoAdvantureQuestionViewController::viewWillDisappear(bool animated)
{
    RefreshTableViewController::viewWillDisappear(animated);
    if (auto* navigation = navigationController())
        if (const auto& gesture = navigation->interactivePopGestureRecognizer())
            gesture->setEnabled(true);
    foundation::NotificationCenter::defaultCenter().post(LumoCourseControlView::kStopNotification);
}

// --- Loading ------------------------------------------------------------------------------------

void LumoAdvantureQuestionViewController::queryDataSourceIsLoadMore(bool)
{
    // The first query may come on the list base's queue; the attempt is run from the main thread.
    foundation::DispatchQueue::main().async(foundation::bindWeak(self(), [this] { startAttempt(); }));
}

// The first of two loading stages. Its answer lists the contents and carries the stage instance id
// that loadContent needs, so no content can be asked for before it arrives.
void LumoAdvantureQuestionViewController::startAttempt()
{
    std::weak_ptr<LumoAdvantureQuestionViewController> weak = self();
    keep(LumoSharedRequestForAdvanture::GetAdvantureStartInfoByAdvantureId(advantureId_, stageId_,
        foundation::bindWeak(weak, [this](const foundation::Json& answer) { attemptStarted(answer); }),
        // The network core has shown its message.
        foundation::bindWeak(weak, [this](const net::Error&, bool) { failureResultIsLoadMore(false); })));
}

void LumoAdvantureQuestionViewController::attemptStarted(const foundation::Json& answer)
{
    // The start info is set before the label and buttons are redrawn, because both take the page
    // count from it.
    startInfo_ = LumoAdvantureStartInfo::initWithDictionary(foundation::JsonReader(answer)["result"].json());
    const std::size_t count = startInfo_->startContentInfos.size();
    resetPageLabelText();
    resetButtonStyle();
    // Filled with empty slots up front, so that contentLoaded can store by index and the page
    // order follows the start answer.
    contentInfos_.assign(count, nullptr);
    ratioTotalScores_.assign(count, 0);
    loadedCount_ = 0;
    // With nothing to load no operation would ever run and contentLoaded would never end the
    // loading, so it is ended here.
    if (count == 0) {
        failureResultIsLoadMore(false);
        LumoCommonMethod::alertDisappearMessage(lumoQuestionText(kNoContentMessage));
        return;
    }
    // The operations run on the main thread, as do the table and the page state they touch, so no
    // locking is used.
    contentQueue_ = foundation::OperationQueue::onMain(kContentQueueLabel);
    std::weak_ptr<LumoAdvantureQuestionViewController> weak = self();
    for (std::size_t index = 0; index < count; ++index)
        contentQueue_->addOperation([weak, index](foundation::OperationQueue& queue) {
            if (auto screen = weak.lock())
                screen->loadContent(index, queue);
        });
}

// Only starts the request; the operation itself is over long before the answer comes. Suspending
// the queue is what makes the loads sequential: with three contents, operation 0 suspends, its
// answer resumes, operation 1 suspends, and so on until the third answer drops the queue. A
// failure drops it too, so the contents after the failed one are not requested.
void LumoAdvantureQuestionViewController::loadContent(std::size_t index, foundation::OperationQueue& queue)
{
    // No further content starts before this one has arrived.
    queue.setSuspended(true);
    const auto& start = startInfo_->startContentInfos[index];
    std::weak_ptr<LumoAdvantureQuestionViewController> weak = self();
    keep(LumoSharedRequestForAdvanture::GetQuestContentNewQuestContentId(start->stageContentId,
        static_cast<long long>(start->contentType), start->contentId, startInfo_->stageInstanceId,
        foundation::bindWeak(weak, [this, index](const foundation::Json& answer) { contentLoaded(index, answer); }),
        foundation::bindWeak(weak, [this](const net::Error& error, bool) { contentFailed(error); })));
}

void LumoAdvantureQuestionViewController::contentLoaded(std::size_t index, const foundation::Json& answer)
{
    // The list can be replaced by a shorter one in showLoadedContents, so the index is checked
    // against its present size.
    if (index >= contentInfos_.size())
        return;
    auto content = LumoAdvantureContentInfo::initWithDictionary(foundation::JsonReader(answer)["result"].json());
    // The score is read before the content is moved into its slot, as the local pointer is empty
    // afterwards. Content without an exam counts 0.
    ratioTotalScores_[index] = content->questionExamInfo ? content->questionExamInfo->totalScore.floatValue() : 0.0f;
    contentInfos_[index] = std::move(content);
    ++loadedCount_;
    // Counts arrivals rather than testing the index. The answer passed on only tells the list base
    // that loading succeeded; the pages are built from contentInfos_.
    if (loadedCount_ == contentInfos_.size()) {
        dropContentQueue();
        successResultWithJson(answer, false);
        return;
    }
    if (contentQueue_)
        contentQueue_->setSuspended(false);
}

void LumoAdvantureQuestionViewController::contentFailed(const net::Error& error)
{
    // A refusal has been shown by the network core; other errors are shown here. The indicator
    // stops so the screen does not look as if it were still loading.
    if (error && !error.message.empty())
        LumoCommonMethod::alertDisappearMessage(error.message);
    // After a failure on the first load no pages exist, so the bar stays hidden and the back
    // button leaves without asking.
    dropContentQueue();
    failureResultIsLoadMore(false);
}

void LumoAdvantureQuestionViewController::dropContentQueue()
{
    // The member is emptied before the cancel, so a second call finds nothing to do, and the local
    // handle keeps the queue alive while it is cancelled.
    if (const auto queue = std::exchange(contentQueue_, nullptr))
        queue->cancelAllOperations();
}

// Shows contents that are already in hand, with no request made. It puts the screen back to the
// first page with no answers and no submission under way.
void LumoAdvantureQuestionViewController::showLoadedContents(std::shared_ptr<LumoAdvantureStartInfo> startInfo,
    std::vector<std::shared_ptr<LumoAdvantureContentInfo>> contents)
{
    // The running load ends first, or a late answer could write into the new contents and raise
    // loadedCount_ past their number.
    dropContentQueue();
    cancelTransfers();
    startInfo_ = std::move(startInfo);
    if (!startInfo_)
        startInfo_ = std::make_shared<LumoAdvantureStartInfo>();
    // One slot per start entry, whatever was passed in: with three entries and two contents the
    // third slot is null and becomes a page without sections, while surplus contents are cut off.
    // A null start info has become an empty one, which gives no pages.
    contents.resize(startInfo_->startContentInfos.size());
    contentInfos_ = std::move(contents);
    ratioTotalScores_.assign(contentInfos_.size(), 0);
    for (std::size_t i = 0; i < contentInfos_.size(); ++i)
        if (contentInfos_[i] && contentInfos_[i]->questionExamInfo)
            ratioTotalScores_[i] = contentInfos_[i]->questionExamInfo->totalScore.floatValue();
    loadedCount_ = contentInfos_.size();
    currentPageIndex_ = 0;
    examAnswerInfos_.clear();
    submissions_.clear();
    // No page has this index, so clickNextButton cannot take the new contents for a retry of an
    // earlier submission.
    submittingPage_ = -1;
    buildPages();
    tableView()->reloadData();
}

// --- Pages --------------------------------------------------------------------------------------

void LumoAdvantureQuestionViewController::parseResultWithJson(const foundation::Json&, bool)
{
    // The JSON is ignored: it is only the answer for the last content, while the pages need every
    // one of them.
    buildPages();
}

// Makes one page per content, even for a null one, so that a page index is also an index into
// contentInfos_ and ratioTotalScores_. In question sections examCells runs parallel to rowInfos,
// which lets cellForRow and heightForRow use one row number for both.
void LumoAdvantureQuestionViewController::buildPages()
{
    sectionInfos_.clear();
    std::weak_ptr<LumoCourseControlViewDelegate> delegate = std::static_pointer_cast<LumoCourseControlViewDelegate>(self());
    for (const auto& content : contentInfos_) {
        Sections sections;
        if (content)
            sections = LumoAdvantureContentSectionInfo::sectionInfosOfContent(*content);
        for (const auto& section : sections) {
            if (!LumoAdvantureContentInfo::isQuestionContent(section->contentType))
                continue;
            // Numbering starts again at 1 in each question section.
            long number = 0;
            for (const auto& row : section->rowInfos) {
                auto entry = std::dynamic_pointer_cast<ExamPaperQuestionInfo>(row);
                auto question = entry ? entry->examQuestionInfo : nullptr;
                if (!question) {
                    // A row without a question still takes a place in the list and a number;
                    // otherwise the later cells would slip onto the wrong rows.
                    section->examCells.push_back(nullptr);
                    ++number;
                    continue;
                }
                // The number is written into the question's own text, so "abc" in the first row
                // becomes "1、abc". A second pass over the same question object would put another
                // number in front.
                question->content = foundation::Text(
                    LumoLocalizedString::fill("%i、%@", {std::to_string(++number), question->content.str()}));
                auto cell = LumoAdvantureContentExamCell::initWithQuestionInfo(question, nullptr, examCellType, content);
                if (const auto& control = cell->controlView()) {
                    // The number was already raised for the text, so one is taken off again. The
                    // third row has number 3 and index 2, the same as its row number.
                    control->setIndex(number - 1);
                    control->setDelegate(delegate.lock());
                }
                section->examCells.push_back(std::move(cell));
            }
            // Made once per question section, after its cells, under the content's id. popVC
            // leaves these tables in place.
            LumoExamContentAnswerInfo::createAnswerTable(foundation::Value(content->contentId));
        }
        sectionInfos_.push_back(std::move(sections));
    }
    // The page now on screen has just become visible, so its time starts here; later pages get
    // theirs in refreshTableView.
    saveStartTimestampForCurrentPage();
    bottomView_->setHidden(false);
    resetPageLabelText();
    resetButtonStyle();
}

long LumoAdvantureQuestionViewController::numberOfSections(kit::TableView&)
{
    return long(currentSectionInfos().size());
}

long LumoAdvantureQuestionViewController::numberOfRows(kit::TableView&, long section)
{
    const auto* info = sectionAt(section);
    return info ? long(info->rowInfos.size()) : 0;
}

// Question cells are the ones built in buildPages and are handed out again on each reload, so what
// they hold is not lost. Course cells are made new on each call. A row that fits neither case gets
// a blank cell, for which heightForRow gives 0.
std::shared_ptr<kit::TableViewCell> LumoAdvantureQuestionViewController::cellForRow(
    kit::TableView&, const kit::IndexPath& indexPath)
{
    const auto* info = sectionAt(indexPath.section);
    if (!info || indexPath.row < 0 || std::size_t(indexPath.row) >= info->rowInfos.size())
        return std::make_shared<kit::TableViewCell>();
    const auto row = std::size_t(indexPath.row);
    if (info->contentType == LumoAdvantureContentInfo::kCourse)
        if (auto course = std::dynamic_pointer_cast<LumoCourseDetailsInfo>(info->rowInfos[row]))
            return courseCell(course);
    if (LumoAdvantureContentInfo::isQuestionContent(info->contentType) && row < info->examCells.size()
        && info->examCells[row])
        return info->examCells[row];
    return std::make_shared<kit::TableViewCell>();
}

std::optional<double> LumoAdvantureQuestionViewController::heightForRow(kit::TableView&, const kit::IndexPath& indexPath)
{
    const auto* info = sectionAt(indexPath.section);
    if (!info || indexPath.row < 0 || std::size_t(indexPath.row) >= info->rowInfos.size())
        return 0.0;
    const auto row = std::size_t(indexPath.row);
    if (info->contentType == LumoAdvantureContentInfo::kCourse) {
        auto course = std::dynamic_pointer_cast<LumoCourseDetailsInfo>(info->rowInfos[row]);
        // Measures a throwaway cell instead of calling courseCell, because that would also start
        // the study timer of a text course just for asking its height.
        return course ? LumoAdvantureContentCourseCell::initWithCourseDetailsInfo(course)->height() : 0.0;
    }
    if (LumoAdvantureContentInfo::isQuestionContent(info->contentType) && row < info->examCells.size()
        && info->examCells[row])
        return double(info->examCells[row]->viewHeight());
    return 0.0;
}

// --- Bottom bar ---------------------------------------------------------------------------------

std::shared_ptr<kit::Button> LumoAdvantureQuestionViewController::makeBarButton(
    const std::string& title, graphics::Color color)
{
    auto button = std::make_shared<kit::Button>(kit::Rect{{0, 0}, kButtonSize});
    button->setTitle(title);
    button->setTitleColor(graphics::Color::white());
    button->titleLabel()->setFont(graphics::Font::system(16));
    button->layer().setCornerRadius(2);
    // The color is a background image, so without clipping it would paint over the rounded
    // corners.
    button->setClipsToBounds(true);
    setButtonColor(*button, color);
    return button;
}

void LumoAdvantureQuestionViewController::setButtonColor(kit::Button& button, graphics::Color color)
{
    // Drawn as an image because the color is set for the normal state only, leaving the other
    // states to the button.
    button.setBackgroundImage(UIImageFillColor::imageWithFillColor(color), kit::ControlStates::Normal);
}

std::shared_ptr<kit::View> LumoAdvantureQuestionViewController::createBottomView()
{
    const double width = UIViewFrame::width(*view());
    auto bar = std::make_shared<kit::View>(kit::Rect{0, 0, width, kBottomBarHeight});
    bar->setBackgroundColor(graphics::Color::white());
    bar->addSubview(LumoLineView::initWithSize({width, LumoKitStyle::kLineThickness}));

    std::weak_ptr<LumoAdvantureQuestionViewController> weak = self();
    preButton_ = makeBarButton(lumoQuestionText("上一页"), kFirstPageColor);
    UIViewFrame::setPosition(*preButton_, {kButtonInset, kBottomBarHeight / 2}, {0, 0.5});
    preButton_->addAction(kit::ControlEvent::TouchUpInside, [weak](kit::Control&) {
        if (auto screen = weak.lock())
            screen->clickPreButton();
    });
    bar->addSubview(preButton_);

    nextButton_ = makeBarButton(lumoQuestionText("下一页"), LumoKitStyle::themeColor());
    UIViewFrame::setPosition(*nextButton_, {width - kButtonInset, kBottomBarHeight / 2}, {1, 0.5});
    nextButton_->addAction(kit::ControlEvent::TouchUpInside, [weak](kit::Control&) {
        if (auto screen = weak.lock())
            screen->clickNextButton();
    });
    bar->addSubview(nextButton_);

    pageLabel_ = std::make_shared<kit::Label>(kit::Rect{{0, 0}, kPageLabelSize});
    pageLabel_->setFont(graphics::Font::system(17));
    pageLabel_->setTextColor(kPageLabelColor);
    pageLabel_->setTextAlignment(graphics::TextAlignment::Center);
    UIViewFrame::setPosition(*pageLabel_, {width / 2, kBottomBarHeight / 2}, {0.5, 0.5});
    bar->addSubview(pageLabel_);
    return bar;
}

void LumoAdvantureQuestionViewController::resetPageLabelText()
{
    // The index counts from 0 and the label from 1, so index 0 of 5 pages reads "1 / 5". The label
    // is missing until createBottomView has run.
    if (pageLabel_)
        pageLabel_->setText(LumoLocalizedString::fill(
            "%i / %i", {std::to_string(currentPageIndex_ + 1), std::to_string(pageNumber())}));
}

void LumoAdvantureQuestionViewController::resetButtonStyle()
{
    if (!preButton_ || !nextButton_)
        return;
    if (currentPageIndex_ == 0)
        setButtonColor(*preButton_, kFirstPageColor);
    // Next is first put back to its usual look, so that going back from the last page removes the
    // submit title. With 3 pages, index 1 keeps this look and index 2 gets the submit look. A
    // single page has the first-page color on the left and submit on the right. With no pages, 0 +
    // 1 differs from 0 and the submit look is not used.
    nextButton_->setTitle(lumoQuestionText("下一页"));
    setButtonColor(*nextButton_, LumoKitStyle::themeColor());
    if (currentPageIndex_ + 1 == pageNumber()) {
        nextButton_->setTitle(lumoQuestionText("提交"));
        setButtonColor(*nextButton_, kSubmitColor);
    }
    if (currentPageIndex_ > 0)
        setButtonColor(*preButton_, LumoKitStyle::themeColor());
}

// Looks at the contents of the whole level and not only the current page, and posts once for each
// video or audio course it finds. A level without such courses posts nothing from here.
void LumoAdvantureQuestionViewController::stopAudioOfTheLevel()
{
    auto& center = foundation::NotificationCenter::defaultCenter();
    for (const auto& content : contentInfos_) {
        if (!content || !content->courseDetailsInfo)
            continue;
        const auto type = content->courseDetailsInfo->originResourceType;
        if (type == kLumoQuestionVideo || type == kLumoQuestionAudio)
            center.post(LumoCourseControlView::kStopNotification);
    }
}

void LumoAdvantureQuestionViewController::clickPreButton()
{
    if (currentPageIndex_ == 0 || submitting_ || ended_)
        return;
    // Going back submits silently and, unlike going forward, does not ask for all questions to be
    // finished. The call comes before the redrawing because refreshTableView only lowers the index
    // for kBack and leaves the label, buttons and table to the steps below.
    submitAnswerIsSilence(true, false, kBack);
    resetPageLabelText();
    resetButtonStyle();
    tableView()->reloadData();
    tableView()->setContentOffset({0, 0});
    timeRecord_.stopRecordCourseForIncTime();
    view()->endEditing(true);
    stopAudioOfTheLevel();
}

void LumoAdvantureQuestionViewController::clickNextButton()
{
    if (submitting_ || ended_ || sectionInfos_.empty())
        return;
    if (std::size_t(currentPageIndex_) >= sectionInfos_.size())
        return;
    // After a failed level-result save only that save is sent again; the answers stand.
    const bool onlySaves = submittingPage_ == currentPageIndex_ && !submissions_.empty()
        && std::all_of(submissions_.begin(), submissions_.end(), [](const SectionSubmission& entry) { return entry.submitted; });
    // A retry skips the check for unfinished questions. The test for a non-empty list matters
    // because all_of is true for an empty one, which would let a page with nothing submitted pass
    // as a retry.
    if (!onlySaves && !isFinishedAllQuestions())
        return;
    timeRecord_.stopRecordCourseForIncTime();
    view()->endEditing(true);
    // True on the last page: with 5 pages, index 4. The flag goes along with the submission to
    // tell it that the level ends here.
    const bool over = currentPageIndex_ + 1 == pageNumber();
    if (over)
        foundation::NotificationCenter::defaultCenter().post(LumoCourseControlView::kStopNotification);
    submitAnswerIsSilence(false, over, kForward);
    stopAudioOfTheLevel();
    timeRecord_.stopRecordCourseForIncTime();
}

// Moves the page for a submission's tag; any other tag changes nothing. Forward redraws here,
// while back only moves the index because clickPreButton redraws by itself. The index is changed
// first, as the label, the buttons, the table and the timestamps all read it.
void LumoAdvantureQuestionViewController::refreshTableView(unsigned long operationTag)
{
    if (operationTag == kForward) {
        ++currentPageIndex_;
        resetPageLabelText();
        resetButtonStyle();
        tableView()->reloadData();
        tableView()->setContentOffset({0, 0});
        saveStartTimestampForCurrentPage();
    } else if (operationTag == kBack) {
        --currentPageIndex_;
    }
}

void LumoAdvantureQuestionViewController::saveStartTimestampForCurrentPage()
{
    const auto now = LumoSandglass::timestamp();
    // Only a section without a start time gets one, so a page visited again keeps the time of its
    // first visit.
    for (const auto& section : currentSectionInfos())
        if (section->startTimestamp == 0)
            section->startTimestamp = now;
}

// --- Leaving ------------------------------------------------------------------------------------

void LumoAdvantureQuestionViewController::clickBackBarButtonItem(kit::Button&)
{
    // Without pages there are no answers to lose, as during loading or after a failed first load,
    // so no question is asked.
    if (sectionInfos_.empty()) {
        popVC();
        return;
    }
    // A second tap while the alert is up would otherwise stack another one on it.
    if (leaveAlert_ && leaveAlert_->isVisible())
        return;
    auto alert = kit::AlertController::alert(lumoQuestionText(kLeaveTitle), lumoQuestionText(kLeaveMessage),
        lumoQuestionText("取消"), {lumoQuestionText("确定")});
    std::weak_ptr<LumoAdvantureQuestionViewController> weak = self();
    alert->setCallback([weak](long index) {
        if (const auto screen = weak.lock())
            screen->alertViewClickedButtonAtIndex(index);
    });
    leaveAlert_ = alert;
    alert->show();
}

void LumoAdvantureQuestionViewController::alertViewClickedButtonAtIndex(long buttonIndex)
{
    // The member is cleared first, so the next tap on back can ask again. The local copy is still
    // needed to tell the cancel button; if the alert is gone, index 0 counts as cancel.
    const auto alert = std::exchange(leaveAlert_, nullptr);
    if (buttonIndex == (alert ? alert->cancelButtonIndex() : 0))
        return;
    foundation::NotificationCenter::defaultCenter().post(LumoCourseControlView::kStopNotification);
    // Media gets the stop at once and the screen goes after the delay. The weak binding makes the
    // delayed call do nothing if the screen has gone by then.
    foundation::RunLoop::main().postAfter(kLeaveDelay, foundation::bindWeak(self(), [this] { popVC(); }));
}

void LumoAdvantureQuestionViewController::popVC()
{
    // Leaving sends nothing more: the loads end with the screen, the answer tables stay.
    dropContentQueue();
    cancelTransfers();
    timeRecord_.stopRecordCourseForIncTime();
    hideOverlay();
    // The pop can release the navigation controller's hold on the screen, so this keeps it alive
    // until the method returns.
    const auto keepAlive = self();
    if (auto* navigation = navigationController())
        navigation->popViewController(true);
}

// --- Course rows --------------------------------------------------------------------------------

std::shared_ptr<kit::TableViewCell> LumoAdvantureQuestionViewController::courseCell(
    const std::shared_ptr<LumoCourseDetailsInfo>& course)
{
    auto cell = LumoAdvantureContentCourseCell::initWithCourseDetailsInfo(course);
    std::weak_ptr<LumoAdvantureQuestionViewController> weak = self();
    // The callbacks below hold the course strongly and the screen weakly: the cell can act on its
    // course at any time, but it does not keep the screen alive.
    cell->videoChangeDelegate = std::static_pointer_cast<LumoBaseCourseDetailsCellDelegate>(self());
    cell->activityCompleteInfo = activityCompleteInfo;
    cell->clickCourseDetailsImageCallback = [weak, course](const std::shared_ptr<kit::ViewController>& viewer, bool animated) {
        auto screen = weak.lock();
        return screen ? screen->openCourse(course, viewer, animated) : std::string();
    };
    // An audio's length is known only through this callback, so its timer starts here, with the
    // length stored first for the half-way test in courseTypeForIncTime.
    if (course->originResourceType == kLumoQuestionAudio)
        cell->clickCourseDetailsTimeCallback = [weak, course](double seconds) {
            auto screen = weak.lock();
            if (!screen)
                return;
            screen->videoTime_ = seconds;
            screen->startStudyTimer(course);
        };
    cell->videoViewDidClickCallBack = [weak, course](double) {
        auto screen = weak.lock();
        if (!screen)
            return;
        // The report goes on when the screen goes: the user has learned the course.
        auto& record = screen->timeRecord_;
        record.haveLearnedCourseWithCourseInfo(
            course, screen->activityCompleteInfo, record.actType, record.lumoExamBackTypeTag, record.activityId);
    };
    cell->html5WebViewFinishLoadingCallback = [weak] {
        // Put off to the main queue, so the table is not reloaded, and this cell not replaced,
        // from inside the cell's own callback.
        foundation::DispatchQueue::main().async([weak] {
            if (auto screen = weak.lock())
                screen->tableView()->reloadData();
        });
    };
    if (course->originResourceType == kLumoQuestionText)
        startStudyTimer(course);
    return cell;
}

// Opens a course row and returns a file path only for a downloaded video, for the cell to use. An
// empty string means that a viewer was opened or that there is nothing to play. A viewer that is
// given wins over a downloaded file.
std::string LumoAdvantureQuestionViewController::openCourse(const std::shared_ptr<LumoCourseDetailsInfo>& course,
    const std::shared_ptr<kit::ViewController>& viewer, bool animated)
{
    const auto type = course->originResourceType;
    if (lumoQuestionViewerType(type))
        startStudyTimer(course);
    auto* navigation = navigationController();
    if (viewer) {
        // A navigation controller cannot be pushed onto another one, so it is presented instead.
        if (std::dynamic_pointer_cast<kit::NavigationController>(viewer))
            presentViewController(viewer, true);
        else if (navigation)
            navigation->pushViewController(viewer, animated);
        return {};
    }
    // No viewer was given, so the downloaded copy is looked for. Without a record nothing opens.
    auto record = LumoDownloadedFileManager::sharedManager().downloadFileWithCourseId(course->courseId);
    if (!record)
        return {};
    if (type == kLumoQuestionVideo)
        return LumoDownloadDetailViewController::getDownloadFileFilePathForDownloadFileInfo(*record);
    if (type == 3 || type == 4)
        return {};
    auto offline = LumoDownloadDetailViewController::clickCourseDetailsForDownloadFileInfo(*record, *course);
    if (offline && navigation)
        navigation->pushViewController(offline, animated);
    return {};
}

void LumoAdvantureQuestionViewController::startStudyTimer(const std::shared_ptr<LumoCourseDetailsInfo>& course)
{
    // A row made again while its course is being timed goes on counting.
    const auto& timed = timeRecord_.courseDetailsInfo;
    // Compared by object and not by id. This works because the rows pass the same course object
    // each time, so a reload during study, such as the one after a web page has loaded, does not
    // set the count back to 0.
    const auto& timer = timeRecord_.timerPureText;
    if (timed == course && timer && timer->isValid())
        return;
    // Each course is counted from its own start, so every course of the level can be reported.
    seconds_ = 0;
    isVideoBeyond_ = false;
    timeRecord_.startRecordCourseReadedWithCourseInfo(
        course, activityCompleteInfo, timeRecord_.actType, timeRecord_.lumoExamBackTypeTag, timeRecord_.activityId);
}

// Runs once per tick. Types 2 to 8 are reported at a fixed count and audio once more than half its
// length has passed; video is not handled here, as its click reports it.
void LumoAdvantureQuestionViewController::courseTypeForIncTime()
{
    ++seconds_;
    // A copy, so the course stays valid for the report after the timer record has been stopped.
    const auto course = timeRecord_.courseDetailsInfo;
    if (!course)
        return;
    const auto type = course->originResourceType;
    const auto report = [this, course] {
        // Not cancelled with the screen: the report stands once the time is reached.
        timeRecord_.stopRecordCourseForIncTime();
        timeRecord_.haveLearnedCourseWithCourseInfo(
            course, activityCompleteInfo, timeRecord_.actType, timeRecord_.lumoExamBackTypeTag, timeRecord_.activityId);
    };
    if (type >= 2 && type <= 8) {
        // Tested for equality, so the count passes this point once, and the report stops the timer
        // as well.
        if (seconds_ == kLearnedTicks)
            report();
    } else if (type == kLumoQuestionAudio) {
        // For a length of 60 the half is 30, so tick 30 is not enough and tick 31 reports. With 61
        // the half is 30.5 and it is again tick 31. The flag limits it to one report per start of
        // the timer.
        if (double(seconds_) > videoTime_ / 2 && !isVideoBeyond_) {
            isVideoBeyond_ = true;
            report();
        }
    }
}

// Marks the finished download on the course rows of the current page. A notification without a
// usable course id is ignored.
void LumoAdvantureQuestionViewController::updateCourseDetailInfos(const foundation::Notification& notification)
{
    const auto courseId = foundation::Number::fromJson(foundation::JsonReader(notification.userInfo)["courseId"].json());
    if (courseId.isNothing())
        return;
    for (const auto& section : currentSectionInfos()) {
        if (section->contentType != LumoAdvantureContentInfo::kCourse)
            continue;
        for (const auto& row : section->rowInfos) {
            auto course = std::dynamic_pointer_cast<LumoCourseDetailsInfo>(row);
            if (course && course->courseId.integerValue() == courseId.integerValue()) {
                course->isDownloadedCourse = true;
                // Ends only the search in this section; the other sections of the page are still
                // looked through, as the same course may stand there too.
                break;
            }
        }
    }
}

void LumoAdvantureQuestionViewController::willTransformedSmallScreenByValue(bool) { updateStateBarHidden(false); }

void LumoAdvantureQuestionViewController::willChangeToFullscreenModeByValue(bool) { updateStateBarHidden(true); }

void LumoAdvantureQuestionViewController::updateStateBarHidden(bool hidden)
{
    // The flag is set before the update is asked for, since that request makes the system read the
    // state again.
    isHideStateBar_ = hidden;
    setNeedsStatusBarAppearanceUpdate();
}

void LumoAdvantureQuestionViewController::clickWithCourseControlView(LumoCourseControlView&, long)
{
    // Every playing bar of the first section stops; the tapped one then acts on its own, so at
    // most one question's media plays.
    const auto sections = currentSectionInfos();
    // Needed before front(), which must not be called on an empty list.
    if (sections.empty())
        return;
    for (const auto& cell : sections.front()->examCells)
        if (cell && cell->controlView() && cell->controlView()->isPlaying())
            cell->controlView()->setIsPlaying(false);
}

// --- Keyboard -----------------------------------------------------------------------------------

void LumoAdvantureQuestionViewController::keyboardWillShowWithKeyboardHeight(double height, double)
{
    // Takes the keyboard and the bar off the view's height. With a view of 667, a keyboard of 258
    // and a bar of 50 the table gets 359; if it starts at 0, the bar covers 359 to 409, right
    // above the keyboard. The lower limit of 0 avoids a negative height on a small view.
    const double tableHeight = std::max(0.0, UIViewFrame::height(*view()) - height - kBottomBarHeight);
    UIViewFrame::setHeight(*tableView(), tableHeight);
    if (bottomView_)
        UIViewFrame::setY(*bottomView_, UIViewFrame::y(*tableView()) + tableHeight);
}

void LumoAdvantureQuestionViewController::keyboardWillHideWithDuration(double)
{
    // Worked out again from the view instead of from a saved height, so it holds even if the view
    // changed size meanwhile. With the same numbers the table gets 617 and the bar sits at 617.
    // The table is resized first because the bar is placed at its bottom.
    const double tableHeight = UIViewFrame::height(*view()) - UIViewFrame::y(*tableView()) - kBottomBarHeight;
    UIViewFrame::setHeight(*tableView(), tableHeight);
    if (bottomView_)
        UIViewFrame::setY(*bottomView_, UIViewFrame::bottom(*tableView()));
}
