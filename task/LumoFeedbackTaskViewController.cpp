/*
 * Loads one task item into a record, lets the cells edit the percentage, the remarks and the
 * photos, and posts the outcome. parseResultWithJson fills feedbackTaskModel_, completions_ and
 * the photo list, and the rows are built from these three. Edits come back through delegate calls:
 * remarks go into the record, the percentage into completions_, photos into the list. Submitting
 * splits the photos into stored addresses and new images, uploads the images as a numbered round
 * and posts once each upload has answered with an address. Callbacks hold the screen weakly, and
 * upload answers must also match the current round number.
 */
#include "task/LumoFeedbackTaskViewController.h"

#include "foundations/form/LumoBaseTaskDescriptionCell.h"
#include "foundations/form/LumoTaskOverviewCell.h"
#include "task/LumoSharedRequestForTask.h"

#include "ui/alerts/UIViewControllerAlertMessage.h"
#include "ui/views/UIViewFrame.h"

#include "media/pickers/UIViewControllerDevice.h"

#include "app/helpers/LumoLocalizedString.h"

#include "platform/foundation/values/JsonModel.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/Screen.h"
#include "platform/kit/lists/TableView.h"

namespace {

// The task states of a task that is done.
constexpr long long kFeedbackTaskStateCompleted = 2;
constexpr long long kFeedbackTaskStateCompletedLate = 3;
constexpr long long kFeedbackCompleteRate = 100;

foundation::Value lumoFeedbackGivenTaskId(foundation::Value taskId)
{
    return taskId.isNothing() || taskId.isNull() ? foundation::Value(0) : std::move(taskId);
}

} // namespace

LumoFeedbackTaskViewController::LumoFeedbackTaskViewController(foundation::Value itemById, foundation::Value taskId)
    : itemById_(std::move(itemById)), taskId_(lumoFeedbackGivenTaskId(std::move(taskId)))
{
    uploadCaches_.reserve(kMaxImages);
    // A reload would run parseResultWithJson again and replace the record, the percentage and the
    // photo list, losing whatever was entered but not submitted.
    setShowsPullToRefresh(false);
    setShowsPushToRefresh(false);
    setTitle(LumoLocalizedString::localized(kTitle));
}

std::shared_ptr<LumoFeedbackTaskViewController> LumoFeedbackTaskViewController::initWithItemById(
    foundation::Value itemById, foundation::Value taskId)
{
    return std::make_shared<LumoFeedbackTaskViewController>(std::move(itemById), std::move(taskId));
}

// Works only once a shared pointer owns the screen, so the constructor must not call it; callbacks
// that need it are set up from viewDidLoad on.
std::shared_ptr<LumoFeedbackTaskViewController> LumoFeedbackTaskViewController::self()
{
    return std::static_pointer_cast<LumoFeedbackTaskViewController>(shared_from_this());
}

// A const call cannot add the missing list, so it returns one shared empty list; photoList()
// creates the real one on first use.
const LumoTaskImages& LumoFeedbackTaskViewController::photos() const
{
    static const LumoTaskImages none;
    return imageCaches.empty() ? none : imageCaches.front();
}

LumoTaskImages& LumoFeedbackTaskViewController::photoList()
{
    if (imageCaches.empty())
        imageCaches.emplace_back();
    return imageCaches.front();
}

// Null while no answer is loaded, or when the answer has no item or record. The pointer belongs to
// the model, so it must not be kept past the next parseResultWithJson, which replaces the model.
FeedbackTaskItemUserVoJSONModel* LumoFeedbackTaskViewController::feedback() const
{
    const auto* item = feedbackTaskModel_ ? feedbackTaskModel_->result.get() : nullptr;
    return item ? item->taskItemUserVo.get() : nullptr;
}

void LumoFeedbackTaskViewController::viewDidLoad()
{
    LumoBaseMixTaskViewController::viewDidLoad();
    isUploadCompletion_ = false;
    isFeedbackTask = true;
    std::weak_ptr<LumoFeedbackTaskViewController> weak = self();
    UIViewControllerDevice::setDidFinishPickingMediaWithInfo(
        *this, [weak](kit::ImagePickerController& picker, const kit::ImagePickerMediaInfo& info) {
            if (auto screen = weak.lock())
                screen->didFinishPicking(picker, info);
        });
}

// --- Loading --------------------------------------------------------------------------------

void LumoFeedbackTaskViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    LumoBaseMixTaskViewController::queryDataSourceIsLoadMore(isLoadMore);
    keepTransfer(LumoSharedRequestForTask::GetFeedbackTaskWithItemById(
        itemById_, taskId_, pageSuccess(isLoadMore), pageFailure(isLoadMore)));
}

void LumoFeedbackTaskViewController::parseResultWithJson(const foundation::Json& json, bool)
{
    feedbackTaskModel_ = foundation::JsonModel::fromJson<LumoFeedbackTaskJSONModel>(json);
    if (!feedbackTaskModel_)
        return;
    auto& item = feedbackTaskModel_->result;
    // An item without earlier feedback gets an empty record, so what the user enters has a
    // place and the submission a record to send.
    if (item && !item->taskItemUserVo)
        item->taskItemUserVo = std::make_shared<FeedbackTaskItemUserVoJSONModel>();
    auto* user = feedback();

    if (submitView())
        submitView()->setHidden(false);
    completions_ = user ? user->completionRate.integerValue() : 0;

    const long long state = item ? item->getTaskState() : 0;
    // Either sign closes the item: a rate of 100 with state 1 is read-only, and so is 40 with
    // state 3, while 40 with state 1 stays open. An absent rate never counts as complete.
    const bool complete = user && user->completionRate.hasValue()
        && user->completionRate.integerValue() == kFeedbackCompleteRate;
    isReadOnly_ = complete || state == kFeedbackTaskStateCompleted || state == kFeedbackTaskStateCompletedLate;
    if (isReadOnly_) {
        const auto& table = tableView();
        UIViewFrame::setHeight(*table, kit::Screen::main().size().height - kBarsHeight);
        if (submitView())
            submitView()->setHidden(true);
    }
    if (user && !user->completionRate.hasValue()) {
        completions_ = 0;
        user->completionRate = 0;
    }
    // Cleared first so that a second answer does not double the photos. Empty pieces are skipped
    // because imageUrlSet starts with a comma: splitting ",a,b" at its commas gives "", a and b.
    auto& list = photoList();
    list.clear();
    if (user)
        if (const auto urls = user->getImageUrls())
            for (const auto& url : *urls)
                if (!url.empty())
                    list.emplace_back(url);
}

// --- Rows -----------------------------------------------------------------------------------

long LumoFeedbackTaskViewController::numberOfSections(kit::TableView&) { return feedbackTaskModel_ ? 2 : 0; }

long LumoFeedbackTaskViewController::numberOfRows(kit::TableView&, long section)
{
    if (!feedbackTaskModel_)
        return 0;
    return section == 0 ? 2 : 3;
}

// Needs a loaded model, which both callers check. It builds a fresh cell on each call and also
// serves heightForRow for measuring, so it must stay free of side effects.
std::shared_ptr<kit::TableViewCell> LumoFeedbackTaskViewController::makeCell(const kit::IndexPath& indexPath)
{
    const auto& item = feedbackTaskModel_->result;
    const std::string content = item ? item->objContent.str() : std::string();
    if (indexPath.section == 0 && indexPath.row == 0) {
        auto cell = std::make_shared<LumoTaskOverviewCell>();
        cell->initWithTaskOverviewType(kOverviewKind, feedbackTaskModel_);
        return cell;
    }
    if (indexPath.section == 0) {
        auto cell = std::make_shared<LumoBaseTaskDescriptionCell>();
        cell->initWithTaskDescriptionType(kDescriptionKind, content);
        return cell;
    }
    // The row takes completions_, not the record's rate, which the slider does not touch; a
    // rebuilt row thus keeps the position the user chose.
    if (indexPath == kProgressRow) {
        auto cell = std::make_shared<LumoFeedbackTaskDescriptionCell>();
        cell->initWithTaskDescriptionType(
            kFeedbackKind, content, foundation::Number(completions_), item ? long(item->getTaskState()) : 0);
        cell->setDelegate(self());
        return cell;
    }
    if (indexPath == kPhotoRow) {
        auto cell = std::make_shared<LumoTaskMediaTypeCell>();
        cell->initWithTaskContainersType(LumoBaseMixTaskCell::kTypePhotos, feedbackTaskModel_);
        cell->setDelegate(self());
        // Drawn from the screen's list, because pictures not yet uploaded have no address in the
        // record.
        cell->addMediaDatas(mediaObjectsOf(photos()));
        return cell;
    }
    // The remaining row, kTextRow, falls through to here, so a new row needs its own branch above
    // as well as a higher count in numberOfRows.
    auto cell = std::make_shared<LumoTaskConclusionCell>();
    cell->initWithTaskContainersType(LumoBaseMixTaskCell::kTypeTextArea, feedbackTaskModel_);
    cell->setDelegate(self());
    return cell;
}

std::shared_ptr<kit::TableViewCell> LumoFeedbackTaskViewController::cellForRow(
    kit::TableView&, const kit::IndexPath& indexPath)
{
    return feedbackTaskModel_ ? makeCell(indexPath) : nullptr;
}

std::optional<double> LumoFeedbackTaskViewController::heightForRow(kit::TableView&, const kit::IndexPath& indexPath)
{
    if (!feedbackTaskModel_)
        return 0;
    return UIViewFrame::height(*makeCell(indexPath));
}

// --- Editing --------------------------------------------------------------------------------

void LumoFeedbackTaskViewController::selectAddImageButtonForObject(LumoTaskMediaTypeCell& cell)
{
    if (photos().size() >= kMaxImages) {
        UIViewControllerAlertMessage::hud_AlertMessage(LumoLocalizedString::localized(kTooManyPhotosText));
        return;
    }
    // didFinishPicking reloads the row remembered here, so it is set before the base class takes
    // over.
    setIndexPath(kPhotoRow);
    LumoBaseMixTaskViewController::selectAddImageButtonForObject(cell);
}

void LumoFeedbackTaskViewController::didFinishPicking(
    kit::ImagePickerController&, const kit::ImagePickerMediaInfo& info)
{
    // Without a picture the camera stays open.
    if (info.originalImage.isNull())
        return;
    // Added before the reload, because the row is rebuilt from this list; without a remembered row
    // or a table the photo is still kept.
    photoList().emplace_back(info.originalImage);
    if (const auto& row = indexPath(); row && tableView())
        tableView()->reloadRows({*row}, kit::TableViewRowAnimation::None);
    dismissViewController(true);
}

void LumoFeedbackTaskViewController::cancelImageForTaskImageView(
    LumoMixTaskShowImageView& imageView, LumoTaskMediaTypeCell& cell)
{
    std::erase_if(
        photoList(), [&imageView](const LumoTaskImage& photo) { return isSameImage(photo, imageView.imageType()); });
    LumoBaseMixTaskViewController::cancelImageForTaskImageView(imageView, cell);
}

// The record keeps its loaded rate; submitFeedbackTaskWithUrls writes this number into the copy it
// sends.
void LumoFeedbackTaskViewController::didSliderChangeForPercentage(long percentage) { completions_ = percentage; }

void LumoFeedbackTaskViewController::shouldBeginEditingTextViewForObject(LumoTaskConclusionCell& cell)
{
    // Remembers the row for keyboardWillShow to scroll to; a cell the table cannot place leaves
    // the earlier row remembered.
    if (const auto& table = tableView())
        if (auto row = table->indexPathForCell(cell))
            setIndexPath(*row);
}

void LumoFeedbackTaskViewController::didEndEditingTextView(const std::string& text, LumoTaskConclusionCell&)
{
    if (auto* user = feedback())
        user->remarks = text;
}

void LumoFeedbackTaskViewController::keyboardWillShow(const foundation::Notification& notification)
{
    LumoBaseMixTaskViewController::keyboardWillShow(notification);
    if (const auto& row = indexPath())
        scrollToRowAtIndexPath(*row);
}

// --- Submission -----------------------------------------------------------------------------

std::string LumoFeedbackTaskViewController::checkOnUrls(const std::vector<std::string>& urls)
{
    std::string joined;
    for (const auto& url : urls)
        joined += "," + url;
    return joined;
}

void LumoFeedbackTaskViewController::didSelectSubmitButton()
{
    if (!feedbackTaskModel_)
        return;
    // A second tap ends the earlier round before uploadCaches_ is refilled, since uploadAnswered
    // measures its progress against that vector's size.
    abandonUploadRound();
    // Every try sorts the photos afresh, so the record's stored addresses always go with it and
    // the new photos are uploaded again after a failed try.
    std::vector<std::string> urls;
    uploadCaches_.clear();
    for (const auto& photo : photos()) {
        if (const auto* address = std::get_if<std::string>(&photo))
            urls.push_back(*address);
        else
            uploadCaches_.push_back(std::get<graphics::Image>(photo));
    }
    UIViewControllerAlertMessage::hud_AlertLoading();

    if (uploadCaches_.empty()) {
        // submitFeedbackTaskWithUrls skips an empty join, so it is written here: after the user
        // removes the only stored photo a, urls is empty and "" must replace ",a", or the removed
        // photo would be sent again.
        if (auto* user = feedback())
            user->imageUrlSet = checkOnUrls(urls);
        submitFeedbackTaskWithUrls(urls);
        return;
    }
    // Numbers only rise and 0 means no round, so none is reused: if round 1 fails and the next try
    // is round 2, a late answer of round 1 matches neither 0 nor 2.
    const std::uint64_t round = ++lastRound_;
    uploadRound_ = round;
    roundUrls_ = std::move(urls);
    roundAnswers_ = 0;
    std::weak_ptr<LumoFeedbackTaskViewController> weak = self();
    roundTransfers_ = uploadFileToFiles(
        uploadCaches_,
        [weak, round](const foundation::Json& answer) {
            if (auto screen = weak.lock())
                screen->uploadAnswered(round, answer);
        },
        [weak, round](const net::Error&) {
            if (auto screen = weak.lock())
                screen->uploadFailed(round);
        });
}

void LumoFeedbackTaskViewController::uploadAnswered(std::uint64_t round, const foundation::Json& answer)
{
    if (round != uploadRound_)
        return;
    // An answer without an address would lose that photo: the round fails like a failed upload.
    auto address = uploadedAddress(answer);
    if (!address) {
        uploadFailed(round);
        return;
    }
    // New addresses follow the stored ones in order of arrival. With a stored and two new photos,
    // the first answer brings the count to 1 and waits, and the second brings it to 2 and submits
    // ",a,x,y".
    roundUrls_.push_back(std::move(*address));
    if (++roundAnswers_ < uploadCaches_.size())
        return;
    auto urls = std::move(roundUrls_);
    uploadRound_ = 0;
    roundUrls_.clear();
    roundTransfers_.clear();
    submitFeedbackTaskWithUrls(urls);
}

std::optional<std::string> LumoFeedbackTaskViewController::uploadedAddress(const foundation::Json& answer)
{
    const auto result = foundation::JsonReader(answer)["result"];
    if (!result.isText() || result.stringValue().empty())
        return std::nullopt;
    return result.stringValue();
}

void LumoFeedbackTaskViewController::uploadFailed(std::uint64_t round)
{
    if (round != uploadRound_)
        return;
    // This sets uploadRound_ to 0, so further failures of the same round stop at the check above
    // and the user sees one message.
    abandonUploadRound();
    uploadCaches_.clear();
    UIViewControllerAlertMessage::hud_hide();
    UIViewControllerAlertMessage::hud_AlertMessage(LumoLocalizedString::localized(kUploadFailedText));
}

void LumoFeedbackTaskViewController::abandonUploadRound()
{
    // Cleared before the cancels, so a handler that a cancel might call finds no matching round
    // and does nothing.
    uploadRound_ = 0;
    roundUrls_.clear();
    roundAnswers_ = 0;
    for (const auto& transfer : roundTransfers_)
        if (transfer)
            transfer->cancel();
    roundTransfers_.clear();
}

void LumoFeedbackTaskViewController::submitFeedbackTaskWithUrls(const std::vector<std::string>& urls)
{
    if (!feedbackTaskModel_)
        return;
    if (auto* user = feedback())
        if (const auto joined = checkOnUrls(urls); !joined.empty())
            user->imageUrlSet = joined;
    feedbackTaskModel_->checkOnModelProperty();

    using foundation::JsonModel;
    // The trip through JSON makes a deep copy; copying the object itself would share the nested
    // item and record through their pointers, and setting the percentage below would then change
    // the edited record too.
    auto copy = JsonModel::fromJson<LumoFeedbackTaskJSONModel>(JsonModel::toJson(*feedbackTaskModel_));
    if (!copy)
        copy = std::make_shared<LumoFeedbackTaskJSONModel>();
    if (copy->result && copy->result->taskItemUserVo)
        copy->result->taskItemUserVo->completionRate = completions_;

    std::weak_ptr<LumoFeedbackTaskViewController> weak = self();
    keepTransfer(LumoSharedRequestForTask::SubmitFeedbackTaskWithFeedbackJSONModel(
        *copy,
        [weak](const foundation::Json& answer) {
            auto screen = weak.lock();
            if (!screen)
                return;
            UIViewControllerAlertMessage::hud_hide();
            const foundation::JsonReader reader(answer);
            // An answer can arrive and still be a refusal: only a true `flag` counts as submitted.
            if (reader["flag"].boolValue()) {
                UIViewControllerAlertMessage::hud_AlertMessage(LumoLocalizedString::localized(kSubmittedText));
                if (screen->submitSuccess)
                    screen->submitSuccess(*screen);
                if (auto* navigation = screen->navigationController())
                    navigation->popViewController(true);
                return;
            }
            screen->isUploadCompletion_ = true;
            // A refusal's own text is preferred: a `result` of "x" shows x, while a missing, empty
            // or non-text one shows kSubmitFailedText.
            const std::string text = reader["result"].isText() ? reader["result"].stringValue() : std::string();
            UIViewControllerAlertMessage::hud_AlertMessage(
                text.empty() ? LumoLocalizedString::localized(kSubmitFailedText) : text);
        },
        [weak](const net::Error&, bool) {
            auto screen = weak.lock();
            if (!screen)
                return;
            screen->isUploadCompletion_ = true;
            UIViewControllerAlertMessage::hud_hide();
            screen->failureResultIsLoadMore(false);
        }));
}
