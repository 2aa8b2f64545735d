/*
 * Runs a form that gathers a picture or a voice recording with a title, a summary, tags and an
 * optional cover, and publishes it as a new library entry. The two table cells hold what the user
 * types, while pictures, the recording's path and chosen tags come back to the screen through
 * callbacks. Publishing checks the input, then works through a queue: authorise the files, upload
 * them, create the entry. A request step suspends the queue, and its good answer resumes it. The
 * counter publish_ tells answers of the current publish from late ones. Leaving by the back item
 * cancels a publish under way.
 */
#include "library/LumoMySpaceUploadDataViewController.h"

#include "foundations/library/LumoMySpaceNewLibraryInfo.h"
#include "foundations/library/LumoSharedRequestForGrassRoots.h"
#include "library/LumoMySpaceRecordView.h"
#include "library/LumoMySpaceUplodDataIntroductionCell.h"
#include "library/LumoMySpaceUplodaDataCell.h"

#include "app/common/LumoCommonMethod.h"
#include "app/common/LumoScreenMakers.h"
#include "app/helpers/LumoLocalizedString.h"
#include "media/pickers/PictureSourceChoice.h"
#include "ui/views/UIImageViewClickAction.h"

#include "platform/devices/media/AudioSession.h"
#include "platform/foundation/files/FileReader.h"
#include "platform/foundation/loop/DispatchQueue.h"
#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/loop/OperationQueue.h"
#include "platform/foundation/loop/Timer.h"
#include "platform/foundation/loop/WeakBind.h"
#include "platform/foundation/text/Strings.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/BarButtonItem.h"
#include "platform/kit/Keyboard.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/Screen.h"
#include "platform/kit/TapGestureRecognizer.h"
#include "platform/kit/overlays/AlertController.h"
#include "platform/kit/overlays/ImagePickerController.h"
#include "platform/kit/overlays/ProgressHUD.h"
#include "platform/kit/text/TextField.h"
#include "platform/kit/text/TextView.h"

using foundation::Json;

namespace {

constexpr const char* kDataCellIdentifier = "dataCellIndentifier";
constexpr const char* kIntroductionCellIdentifier = "introductionCellIndentifier";
constexpr const char* kQueueLabel = "LumoMySpaceUploadData";
// Both limits are inclusive and count UTF-16 units, not visible characters: 15 units pass and 16
// are refused, and a character outside the basic plane, such as an emoji, takes two. The refusal
// messages in issueData spell the numbers out, so change them together.
constexpr std::size_t kMaxTitleLength = 15;
constexpr std::size_t kMaxSummaryLength = 30;
// The largest recording read for a publish.
constexpr std::uintmax_t kMaxPublishBytes = 200ull * 1024 * 1024;

std::string uploadLocalized(std::string_view text) { return LumoLocalizedString::localized(text); }
// Localizes the text itself, so callers pass the raw text and not an already localized one.
void uploadToast(std::string_view text) { LumoCommonMethod::alertDisappearMessage(uploadLocalized(text)); }

} // namespace

// Only 2 selects the voice form. Any other number, for instance 0 or 3, falls back to 1, the
// picture form, so the rest of the code has just two cases to tell apart.
std::shared_ptr<LumoMySpaceUploadDataViewController> LumoMySpaceUploadDataViewController::initWithArguments(
    const Json& arguments)
{
    auto screen = std::make_shared<LumoMySpaceUploadDataViewController>();
    const auto type = foundation::JsonReader(arguments)["uploadDataType"].integerValue();
    screen->uploadDataType = type == 2 ? 2 : 1;
    return screen;
}

// The requests are cancelled here because nothing else in this class cancels them: the back item
// and endPublish only stop the queue and the timer and let answers be ignored. The callbacks hold
// weak references, so one that still arrives finds no screen.
LumoMySpaceUploadDataViewController::~LumoMySpaceUploadDataViewController()
{
    if (observing_)
        foundation::NotificationCenter::defaultCenter().removeObservers(this);
    if (createTimer_)
        createTimer_->invalidate();
    if (operationQueue_)
        operationQueue_->cancelAllOperations();
    for (auto& transfer : transfers_)
        if (transfer)
            transfer->cancel();
    if (tagTransfer_)
        tagTransfer_->cancel();
}

// Works only while a shared_ptr owns the screen, as it does after initWithArguments, so it must
// not be called from the constructor or the destructor.
std::shared_ptr<LumoMySpaceUploadDataViewController> LumoMySpaceUploadDataViewController::self()
{
    return std::dynamic_pointer_cast<LumoMySpaceUploadDataViewController>(shared_from_this());
}

void LumoMySpaceUploadDataViewController::viewDidLoad()
{
    // The list loads once: no pull, no further pages.
    setShowsPullToRefresh(false);
    setShowsPushToRefresh(false);
    RefreshTableViewController::viewDidLoad();
    auto me = self();
    setTitle(uploadLocalized("上传资料"));
    navigationItem().setLeftBarButtonItems(LumoBarButtonItem::barButtonItemsWithTypes(
        {static_cast<long>(kBackItemType)}, LumoBarButtonItem::DelegateRef(me)));
    std::weak_ptr<LumoMySpaceUploadDataViewController> weak = me;
    auto publish = LumoBarButtonItem::initWithType(kPublishItemType, uploadLocalized("发布"));
    publish->setDelegate(LumoBarButtonItem::DelegateRef(me));
    // Kept as a member so that setPublishEnabled can switch the item off during a publish and on
    // again afterwards.
    publishItem_ = publish;
    navigationItem().setRightBarButtonItem(publishItem_);
    selectStyleNone(true);

    // A tap anywhere ends editing, without taking the touch from what lies under it.
    auto tap = std::make_shared<kit::TapGestureRecognizer>([weak](kit::GestureRecognizer& recognizer) {
        if (auto screen = weak.lock())
            screen->tapHideKeyBoard(recognizer);
    });
    tap->setCancelsTouchesInView(false);
    view()->addGestureRecognizer(tap);

    // The flag keeps a second load from registering the observers twice and tells the destructor
    // whether there is something to remove. The last argument of both registrations, this, is the
    // owner the destructor removes them by.
    if (!observing_) {
        observing_ = true;
        auto& center = foundation::NotificationCenter::defaultCenter();
        center.addObserver(
            kit::Keyboard::WillShowNotification,
            [weak](const foundation::Notification& notification) {
                if (auto screen = weak.lock())
                    screen->keyboardWillShowNotification(notification);
            },
            {}, this);
        center.addObserver(
            kit::Keyboard::WillHideNotification,
            [weak](const foundation::Notification&) {
                if (auto screen = weak.lock())
                    screen->keyboardWillHideNotification();
            },
            {}, this);
    }
}

void LumoMySpaceUploadDataViewController::tapHideKeyBoard(kit::GestureRecognizer& recognizer)
{
    // A tap on a text input goes on to focus it; anywhere else it ends editing.
    auto* root = view().get();
    // Climbs from the view that was hit through its superviews, so a tap on a part inside a text
    // field or text view also counts as a tap on the input. A tap that hits no view skips the loop
    // and ends editing.
    for (auto* hit = root->hitTest(recognizer.locationIn(root)); hit; hit = hit->superview())
        if (dynamic_cast<kit::TextField*>(hit) || dynamic_cast<kit::TextView*>(hit))
            return;
    root->endEditing(true);
}

void LumoMySpaceUploadDataViewController::viewWillDisappear(bool animated)
{
    RefreshTableViewController::viewWillDisappear(animated);
    auto& center = foundation::NotificationCenter::defaultCenter();
    // The screen does not touch the recording control here; the control listens for these two
    // names and stops its playback or recording itself. This runs whenever the screen goes out of
    // sight, so also when the detail screen is pushed over it.
    center.post(NotificationMySpaceRecordingViewAudioStopPlaying);
    center.post(NotificationMySpaceStopRecordBackgound);
}

void LumoMySpaceUploadDataViewController::keyboardWillShowNotification(const foundation::Notification& notification)
{
    const auto info = kit::Keyboard::Info::from(notification);
    // The keyboard's frame is converted into this view's coordinates before its height is used.
    keyBoardHeight_ = view()->convertRectFrom(info.frameEnd, nullptr).height();
    // The height is worked out from the full screen and not from the table's present frame, so
    // repeated notifications, such as a change of keyboard, do not shrink the table further each
    // time. With a screen 667 high and a keyboard of 216, the table gets 451 less kBarsHeight.
    const double height = kit::Screen::main().bounds().height() - keyBoardHeight_ - kBarsHeight;
    for (const auto& sub : view()->subviews())
        if (auto* table = dynamic_cast<kit::TableView*>(sub.get())) {
            auto frame = table->frame();
            table->setFrame({frame.x(), frame.y(), frame.width(), height});
        }
}

void LumoMySpaceUploadDataViewController::keyboardWillHideNotification()
{
    // The same sum as for the shown keyboard, without the keyboard, so the table returns to its
    // full height whatever it was before. Both handlers must use the same kBarsHeight or the table
    // would jump.
    const double height = kit::Screen::main().bounds().height() - kBarsHeight;
    for (const auto& sub : view()->subviews())
        if (auto* table = dynamic_cast<kit::TableView*>(sub.get())) {
            auto frame = table->frame();
            table->setFrame({frame.x(), frame.y(), frame.width(), height});
        }
}

// --- Tags -----------------------------------------------------------------------------------

void LumoMySpaceUploadDataViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    // The handle is kept apart from transfers_, since the tags belong to loading the form and not
    // to a publish; the destructor cancels it.
    tagTransfer_ = LumoSharedRequestForGrassRoots::GetUploadFileTagWithSuccess(
        pageSuccess(isLoadMore), pageFailure(isLoadMore));
}

void LumoMySpaceUploadDataViewController::parseResultWithJson(const Json& json, bool)
{
    // An answer whose result is not an array still sets offeredTags_, to an empty list. That
    // differs from leaving it unset: numberOfRows shows rows as soon as the optional has a value,
    // so the form appears without tags instead of staying blank.
    Tags tags;
    const auto result = foundation::JsonReader(json)["result"];
    if (result.json().is_array())
        for (const auto& entry : result.json())
            tags.push_back(LumoMySpaceUploadFileTagInfo::initWithDictionary(entry));
    offeredTags_ = std::move(tags);
}

void LumoMySpaceUploadDataViewController::failureResultIsLoadMore(bool isLoadMore)
{
    RefreshTableViewController::failureResultIsLoadMore(isLoadMore);
    // A failed tag request must not block the form, so an empty list stands in for the tags and
    // the table is reloaded to show the rows. The work is queued on the main queue and so runs
    // after this call; the screen may be gone by then, hence the weak reference and the check.
    foundation::DispatchQueue::main().async([weak = std::weak_ptr(self())] {
        auto screen = weak.lock();
        if (!screen || !screen->tableView())
            return;
        screen->offeredTags_ = Tags();
        screen->tableView()->reloadData();
    });
}

// --- Table ----------------------------------------------------------------------------------

long LumoMySpaceUploadDataViewController::numberOfRows(kit::TableView&, long)
{
    // Unset means the tag request has not been answered yet, and then no section has a row. This
    // keeps the data cell from being built before its tags are known.
    return offeredTags_ ? 1 : 0;
}

std::shared_ptr<kit::TableViewCell> LumoMySpaceUploadDataViewController::cellForRow(
    kit::TableView&, const kit::IndexPath& indexPath)
{
    std::weak_ptr<LumoMySpaceUploadDataViewController> weak = self();
    if (indexPath.section == 1) {
        // One introduction cell for the screen's life, so its text stays.
        if (!introductionCell_)
            introductionCell_ = LumoMySpaceUplodDataIntroductionCell::initWithStyle(
                kit::TableViewCellStyle::Default, kIntroductionCellIdentifier);
        return introductionCell_;
    }
    // Built once and kept, because the cell itself holds the typed title and summary, the picture
    // slots and the recording control, which issueData and sendCreate read later. The tags are
    // handed over only at this moment.
    if (!dataCell_) {
        dataCell_ = LumoMySpaceUplodaDataCell::initWithStyle(
            kit::TableViewCellStyle::Default, kDataCellIdentifier, uploadDataType, offeredTags_.value_or(Tags()));
    }
    // The screen owns the cell and the cell owns these callbacks, so they capture the screen
    // weakly; a strong capture would keep both alive for ever. They are set again on each call,
    // which merely replaces equal ones.
    dataCell_->addFileImageBlock = [weak](bool) {
        if (auto screen = weak.lock())
            screen->showPictureSheet(true);
    };
    dataCell_->addCoverImageBlock = [weak](bool) {
        if (auto screen = weak.lock())
            screen->showPictureSheet(false);
    };
    dataCell_->clickTagBlock = [weak](const std::shared_ptr<LumoMySpaceUploadFileTagInfo>& tag, long, bool wasUnchosen) {
        auto screen = weak.lock();
        if (!screen || !tag)
            return;
        // True means the tag was not chosen before this tap, so it is added; otherwise the tap
        // takes it back.
        if (wasUnchosen) {
            screen->tagInfos.push_back(tag);
            return;
        }
        // Compares ids and not pointers, so another object for the same tag is removed as well.
        // With ids 4 and 7 chosen, a tap that takes back 4 leaves only 7.
        std::erase_if(screen->tagInfos, [&](const auto& chosen) {
            return chosen && chosen->Id.integerValue() == tag->Id.integerValue();
        });
    };
    // Only the path is kept; the bytes handed over are ignored, and issueData reads the file
    // afresh when publishing.
    dataCell_->recordingDataCallBack = [weak](const std::string& path, const foundation::Bytes&, bool) {
        if (auto screen = weak.lock())
            screen->audioFilePath = path;
    };
    dataCell_->resetRecordCallBack = [weak] {
        auto screen = weak.lock();
        if (!screen)
            return;
        // With the path empty, issueData refuses to publish a voice form until a new recording has
        // been finished.
        screen->audioFilePath.clear();
        screen->setPublishEnabled(true);
    };
    return dataCell_;
}

std::optional<double> LumoMySpaceUploadDataViewController::heightForRow(kit::TableView& table, const kit::IndexPath& indexPath)
{
    // Asks for the cell itself, which builds it if needed, and takes the height from its frame.
    // This is cheap only because both cells are kept; with cells made on every call, each height
    // query would create one.
    auto cell = cellForRow(table, indexPath);
    return cell ? cell->frame().height() : 0.0;
}

void LumoMySpaceUploadDataViewController::didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath)
{
    table.deselectRow(indexPath, false);
}

// --- Pictures -------------------------------------------------------------------------------

void LumoMySpaceUploadDataViewController::showPictureSheet(bool fileSlot)
{
    // Remembers which slot was tapped, because the picture arrives later through takePicture,
    // which has no slot argument.
    pickingFileSlot_ = fileSlot;
    sheet_ = kit::AlertController::actionSheet("", uploadLocalized("取消"), std::nullopt, {uploadLocalized("相册"), uploadLocalized("拍照")});
    std::weak_ptr<LumoMySpaceUploadDataViewController> weak = self();
    sheet_->setCallback([weak](long index) {
        if (auto screen = weak.lock())
            screen->actionSheetClickedButtonAtIndex(index);
    });
    sheet_->show();
}

void LumoMySpaceUploadDataViewController::actionSheetClickedButtonAtIndex(long index)
{
    // The lambda captures a bare this, so it depends on bindWeak being given the weak reference to
    // the screen. Keep the two together.
    openPictureSourceChoice(self(), index,
        foundation::bindWeak(std::weak_ptr(self()), [this](const graphics::Image& image) { takePicture(image); }));
}

void LumoMySpaceUploadDataViewController::takePicture(const graphics::Image& image)
{
    if (image.isNull() || !dataCell_)
        return;
    const auto& slot = pickingFileSlot_ ? dataCell_->addFileImageViewButton() : dataCell_->addCoverImageViewButton();
    if (!slot)
        return;
    // Scales a side of 75 on a screen 375 wide: a width of 414 gives 82.8.
    const double side = kit::Screen::main().bounds().width() * 75 / 375;
    auto thumbnail = LumoMixTaskShowImageView::initWithSize({side, side}, LumoMixTaskShowImageView::kTypePlain);
    thumbnail->setDelegate(self());
    thumbnail->contentImageView()->setImage(image);
    // A reference to the member for the slot, so the assignment below replaces the held thumbnail.
    // The former one leaves its superview first, or thumbnails would pile up in the slot.
    auto& held = pickingFileSlot_ ? fileThumbnail_ : coverThumbnail_;
    if (held)
        held->removeFromSuperview();
    held = thumbnail;
    // The tag is how didSelectCancelImageForObject finds out which picture to drop, as both
    // thumbnails share this delegate.
    thumbnail->setTag(pickingFileSlot_ ? kFileThumbnailTag : kCoverThumbnailTag);
    slot->addSubview(thumbnail);
    (pickingFileSlot_ ? fileImage : coverImage) = image;
}

void LumoMySpaceUploadDataViewController::didSelectCancelImageForObject(LumoMixTaskShowImageView& view)
{
    if (view.tag() == kFileThumbnailTag) {
        fileImage = graphics::Image();
        fileThumbnail_.reset();
    } else if (view.tag() == kCoverThumbnailTag) {
        coverImage = graphics::Image();
        coverThumbnail_.reset();
    }
    // Comes last: after the reset above, the slot's list of subviews is what still holds the
    // thumbnail, and removing it may end the view's life. Do not use the view after this line.
    view.removeFromSuperview();
}

void LumoMySpaceUploadDataViewController::didSelectContentImageForObject(LumoMixTaskShowImageView& view)
{
    UIImageViewClickAction::showImageInWindow(*view.contentImageView());
}

// --- Publishing -----------------------------------------------------------------------------

bool LumoMySpaceUploadDataViewController::isPublishEnabled() const { return publishItem_ && publishItem_->isEnabled(); }

void LumoMySpaceUploadDataViewController::setPublishEnabled(bool enabled)
{
    if (!publishItem_)
        return;
    // The bar item and the button inside it have separate enabled states, so both are set. Before
    // viewDidLoad there is no item and the call does nothing.
    publishItem_->setEnabled(enabled);
    if (auto button = publishItem_->button())
        button->setEnabled(enabled);
}

std::string LumoMySpaceUploadDataViewController::fileNameOf(const UploadItem& item)
{
    // The extension follows the content: an image that yields PNG data gives abc.png, one that
    // does not gives abc.jpg, and a recording gives abc.m4a. A null image or null bytes give plain
    // abc. Both authorise and upload call this for the same item, so the result must depend on the
    // item alone.
    std::string extension;
    if (const auto* image = std::get_if<graphics::Image>(&item))
        extension = image->isNull() ? "" : (image->pngData().empty() ? ".jpg" : ".png");
    else if (std::get<std::shared_ptr<const foundation::Bytes>>(item))
        extension = ".m4a";
    return "abc" + extension;
}

std::string LumoMySpaceUploadDataViewController::storedAddress(const LumoGrassRootsUploadOSSSignatureInfo& info)
{
    std::string host = info.host.str();
    std::string dir = info.dir.str();
    // Exactly one slash joins the two parts, whatever slashes they bring: a host ending in two
    // slashes and a dir of /a/b give the host followed by /a/b. Slashes at the end of dir stay. If
    // either part has nothing left, the result is empty, which authorisationOf treats as unusable.
    while (!host.empty() && host.back() == '/')
        host.pop_back();
    const auto start = dir.find_first_not_of('/');
    dir = start == std::string::npos ? std::string() : dir.substr(start);
    if (host.empty() || dir.empty())
        return {};
    return host + "/" + dir;
}

std::shared_ptr<LumoGrassRootsUploadOSSSignatureInfo> LumoMySpaceUploadDataViewController::authorisationOf(
    const Json& answer)
{
    const auto result = foundation::JsonReader(answer)["result"];
    if (!result.isDictionary())
        return nullptr;
    auto info = LumoGrassRootsUploadOSSSignatureInfo::initDictionary(result.json());
    // Refusing an empty address here means that sendCreate, which builds the same address from the
    // kept info, never sends an entry without one for an authorised file.
    if (!info || storedAddress(*info).empty())
        return nullptr;
    return info;
}

bool LumoMySpaceUploadDataViewController::isStored(const Json& answer)
{
    // An answered request is not yet a stored file; the state code in the answer's body has to be
    // 200 as well.
    return foundation::JsonReader(answer)["stateCode"].integerValue() == 200;
}

std::optional<foundation::Number> LumoMySpaceUploadDataViewController::createdLibraryId(const Json& answer)
{
    const foundation::JsonReader reader(answer);
    // Both are required: a result under a false flag is no created entry, and neither is a true
    // flag without a result.
    if (reader["result"].isNothing() || !reader["flag"].boolValue())
        return std::nullopt;
    return reader["result"].number();
}

void LumoMySpaceUploadDataViewController::issueData()
{
    if (isPublishing())
        return;
    auto* recordView = dataCell_ ? dataCell_->recordView().get() : nullptr;
    if (uploadDataType == 2) {
        // The file is still being written while recording, so publishing waits for the user to
        // stop it. A playback, by contrast, is simply stopped by the notification below.
        if (recordView && recordView->isRecording()) {
            uploadToast("亲！请停止录音再发布资料");
            return;
        }
        foundation::NotificationCenter::defaultCenter().post(NotificationMySpaceRecordingViewAudioStopPlaying);
    }
    view()->endEditing(true);
    const std::string title = dataCell_ ? dataCell_->titleTextField()->text() : std::string();
    const std::string summary = dataCell_ ? dataCell_->introductionTextField()->text() : std::string();
    // The checks run in order and end at the first failure, so the user sees one message at a time
    // and no request has been sent yet.
    if (uploadDataType == 1 && fileImage.isNull()) {
        uploadToast("请选择图片");
        return;
    }
    if (uploadDataType == 2 && audioFilePath.empty()) {
        uploadToast("请录音，再上传");
        return;
    }
    if (title.empty()) {
        uploadToast("标题不能为空");
        return;
    }
    if (foundation::utf16Length(title) > kMaxTitleLength) {
        uploadToast("标题字数不能超过15个字");
        return;
    }
    if (foundation::utf16Length(summary) > kMaxSummaryLength) {
        uploadToast("资料简介字数不能超过30个字");
        return;
    }
    // The order matters to the later steps: the picture or recording is always item 0, and a
    // cover, if there is one, is item 1 and the last. The list then stays unchanged for the whole
    // publish, since the steps refer to it by index.
    uploadFiles_.clear();
    if (uploadDataType == 2) {
        // A recording that is gone or unreadable stops here, before any request.
        auto read = foundation::FileReader::read(audioFilePath, kMaxPublishBytes);
        if (!read || read.bytes->empty()) {
            uploadToast(kFailedText);
            return;
        }
        uploadFiles_.emplace_back(std::make_shared<const foundation::Bytes>(std::move(*read.bytes)));
    } else {
        uploadFiles_.emplace_back(fileImage);
    }
    if (!coverImage.isNull())
        uploadFiles_.emplace_back(coverImage);
    progressHUD_ = kit::ProgressHUD::showAddedTo(*view(), true);
    progressHUD_->setLabelText(uploadLocalized("发布中..."));
    progressHUD_->setRemoveFromSuperViewOnHide(true);
    createNewMySpaceInformation();
}

void LumoMySpaceUploadDataViewController::createNewMySpaceInformation()
{
    setPublishEnabled(false);
    // A new number makes answers that belong to an earlier publish recognisable; their callbacks
    // carry the old number and drop out.
    ++publish_;
    uploadOSSSignatureInfos_.clear();
    coverImageOSSSignatureUploadInfo_.reset();
    operationQueue_ = foundation::OperationQueue::onMain(kQueueLabel);
    std::weak_ptr<LumoMySpaceUploadDataViewController> weak = self();
    const unsigned publish = publish_;
    const std::size_t items = uploadFiles_.size();
    // Wraps each step so that it runs only if the screen lives, the number still matches and the
    // queue has not been dropped. The steps themselves can therefore use the screen without
    // checking again.
    auto step = [weak, publish](auto action) {
        return [weak, publish, action](foundation::OperationQueue& queue) {
            auto screen = weak.lock();
            if (screen && screen->publish_ == publish && screen->operationQueue_)
                action(*screen, queue);
        };
    };
    // All authorisations come before the first upload. Without a cover the queue holds three
    // steps: authorise 0, upload 0, create. With one it holds five: authorise 0, authorise 1,
    // upload 0, upload 1, create.
    operationQueue_->addOperation(step([](auto& screen, auto& queue) { screen.authorise(0, queue); }));
    if (items > 1)
        operationQueue_->addOperation(step([items](auto& screen, auto& queue) { screen.authorise(items - 1, queue); }));
    operationQueue_->addOperation(step([](auto& screen, auto& queue) { screen.upload(0, queue); }));
    if (items > 1)
        operationQueue_->addOperation(step([items](auto& screen, auto& queue) { screen.upload(items - 1, queue); }));
    operationQueue_->addOperation(step([](auto& screen, auto&) { screen.createLibrary(); }));
}

void LumoMySpaceUploadDataViewController::authorise(std::size_t item, foundation::OperationQueue& queue)
{
    // Suspending before the request is sent holds back the next step until stepSucceeded resumes
    // the queue. Without it the uploads would start with no authorisation at hand.
    queue.setSuspended(true);
    std::weak_ptr<LumoMySpaceUploadDataViewController> weak = self();
    const unsigned publish = publish_;
    transfers_.push_back(LumoSharedRequestForGrassRoots::GetUploadDataTokenWithFileName(
        fileNameOf(uploadFiles_[item]),
        [weak, publish](const Json& answer) {
            auto screen = weak.lock();
            if (!screen || screen->publish_ != publish || !screen->operationQueue_)
                return;
            auto info = authorisationOf(answer);
            // Without both parts there is no address to store the file under.
            if (!info) {
                screen->publishFailed(publish);
                return;
            }
            // Appending is enough to keep the infos in item order, because the second
            // authorisation is not asked for until the first has been answered.
            screen->uploadOSSSignatureInfos_.push_back(std::move(info));
            screen->stepSucceeded(publish);
        },
        [weak, publish](const net::Error&, bool) {
            if (auto screen = weak.lock())
                screen->publishFailed(publish);
        }));
}

void LumoMySpaceUploadDataViewController::upload(std::size_t item, foundation::OperationQueue& queue)
{
    queue.setSuspended(true);
    const auto& infos = uploadOSSSignatureInfos_;
    if (infos.empty()) {
        publishFailed(publish_);
        return;
    }
    // Matches the order in which the authorisations were appended: the front belongs to item 0 and
    // the back to the cover.
    const auto& info = item == 0 ? infos.front() : infos.back();
    std::weak_ptr<LumoMySpaceUploadDataViewController> weak = self();
    const unsigned publish = publish_;
    auto success = [weak, publish](const Json& answer) {
        auto screen = weak.lock();
        if (!screen || screen->publish_ != publish || !screen->operationQueue_)
            return;
        if (!isStored(answer)) {
            screen->publishFailed(publish);
            return;
        }
        screen->stepSucceeded(publish);
    };
    auto failure = [weak, publish](const net::Error&, bool) {
        if (auto screen = weak.lock())
            screen->publishFailed(publish);
    };
    const auto& file = uploadFiles_[item];
    const std::string name = fileNameOf(file);
    // The two calls share a name but take different first arguments, an image or shared bytes, so
    // the variant has to be unpacked before the call.
    if (const auto* image = std::get_if<graphics::Image>(&file))
        transfers_.push_back(LumoSharedRequestForGrassRoots::PostUploadFileWithImage(*image, *info, name, success, failure));
    else
        transfers_.push_back(LumoSharedRequestForGrassRoots::PostUploadFileWithImage(
            std::get<std::shared_ptr<const foundation::Bytes>>(file), *info, name, success, failure));
}

void LumoMySpaceUploadDataViewController::stepSucceeded(unsigned publish)
{
    if (publish_ == publish && operationQueue_)
        operationQueue_->setSuspended(false);
}

void LumoMySpaceUploadDataViewController::createLibrary()
{
    std::weak_ptr<LumoMySpaceUploadDataViewController> weak = self();
    // The timer is a member so that endPublish, the back item and the destructor can stop the
    // create while it waits. operationQueue_ stays set during the delay, so the back item still
    // sees a publish under way.
    createTimer_ = foundation::Timer::scheduled(kCreateDelay, false, [weak](foundation::Timer&) {
        if (auto screen = weak.lock())
            screen->sendCreate();
    });
}

void LumoMySpaceUploadDataViewController::sendCreate()
{
    createTimer_.reset();
    LumoMySpaceNewLibraryInfo info;
    if (dataCell_) {
        info.title = dataCell_->titleTextField()->text();
        info.desc = dataCell_->introductionTextField()->text();
    }
    if (introductionCell_)
        info.minDescription = introductionCell_->introductionTextView()->text();
    for (const auto& tag : tagInfos)
        if (tag)
            info.classTagIds.push_back(tag->Id);
    // The first info is the address of the picture or recording, and a second exists only if there
    // is a cover. With a single info, smallIcon is left unset instead of repeating the main
    // address.
    if (!uploadOSSSignatureInfos_.empty()) {
        info.resUrl = storedAddress(*uploadOSSSignatureInfos_.front());
        if (uploadOSSSignatureInfos_.size() > 1) {
            coverImageOSSSignatureUploadInfo_ = uploadOSSSignatureInfos_.back();
            info.smallIcon = storedAddress(*coverImageOSSSignatureUploadInfo_);
        }
    }
    std::weak_ptr<LumoMySpaceUploadDataViewController> weak = self();
    const unsigned publish = publish_;
    transfers_.push_back(LumoSharedRequestForGrassRoots::PostCreateNewLibraryWithInfo(
        info,
        [weak](const Json& answer) {
            if (auto screen = weak.lock())
                screen->createAnswered(answer);
        },
        [weak, publish](const net::Error&, bool) {
            if (auto screen = weak.lock())
                screen->publishFailed(publish);
        }));
}

void LumoMySpaceUploadDataViewController::createAnswered(const Json& answer)
{
    const auto created = createdLibraryId(answer);
    if (!created) {
        publishFailed(publish_);
        return;
    }
    if (progressHUD_)
        progressHUD_->hide(true);
    // Stored before the alert is shown, because the alert's first button opens the detail screen
    // with this id.
    libraryId = *created;
    endPublish();
    alert_ = kit::AlertController::alert(
        uploadLocalized("温馨提示"), uploadLocalized("资料上传成功,已传至你的资料"), uploadLocalized("前往查看"), {uploadLocalized("取消")});
    std::weak_ptr<LumoMySpaceUploadDataViewController> weak = self();
    alert_->setCallback([weak](long index) {
        if (auto screen = weak.lock())
            screen->alertClickedButtonAtIndex(index);
    });
    alert_->show();
}

void LumoMySpaceUploadDataViewController::publishFailed(unsigned publish)
{
    // Only the publish under way fails; a create answered after the back item has no overlay.
    if (publish != publish_)
        return;
    if (progressHUD_)
        progressHUD_->hide(true);
    uploadToast(kFailedText);
    endPublish();
}

void LumoMySpaceUploadDataViewController::endPublish()
{
    // The member is emptied before the queue is cancelled, so the callbacks that test
    // operationQueue_ already see that no publish is under way. The timer is handled likewise.
    // Success and failure both end here, which is what enables the publish item again.
    if (auto queue = std::exchange(operationQueue_, nullptr))
        queue->cancelAllOperations();
    if (auto timer = std::exchange(createTimer_, nullptr))
        timer->invalidate();
    setPublishEnabled(true);
}

void LumoMySpaceUploadDataViewController::alertClickedButtonAtIndex(long index)
{
    // Index 0 is the button that views the new entry, index 1 the cancel button. Viewing pushes
    // the detail screen on top and leaves this one in the stack; cancelling goes back to the
    // module screen.
    if (index == 0) {
        auto detail = LumoScreenMakers::makeScreen(
            kDetailScreenName, {{"libraryId", libraryId.isNothing() ? Json() : Json(libraryId.integerValue())}, {"isCreateNewInfo", true}, {"isShowMySpaceEditButton", true}});
        if (detail) {
            if (auto* navigation = navigationController())
                navigation->pushViewController(detail, true);
        }
        return;
    }
    if (index == 1)
        returnToModule();
}

void LumoMySpaceUploadDataViewController::returnToModule()
{
    auto* navigation = navigationController();
    if (!navigation)
        return;
    const auto& stack = navigation->viewControllers();
    const auto at = LumoCommonMethod::getViewControllerIndexWithName(kModuleScreenName, stack);
    // An index outside the stack means there is no such screen to return to, and the user then
    // stays here.
    if (at < stack.size())
        navigation->popToViewController(stack[at].get(), true);
}

// --- Back -----------------------------------------------------------------------------------

void LumoMySpaceUploadDataViewController::clickBarButtonItem(kit::Button&, unsigned long type)
{
    if (type == kPublishItemType) {
        issueData();
        return;
    }
    if (type != kBackItemType)
        return;
    // A set queue means a publish has not ended yet, whether a request is out or the create waits
    // for its timer.
    if (operationQueue_) {
        operationQueue_->cancelAllOperations();
        // The create waiting its delay goes too; a request already sent is answered as usual.
        if (auto timer = std::exchange(createTimer_, nullptr))
            timer->invalidate();
        if (progressHUD_)
            progressHUD_->hide(true);
        uploadToast("资料已取消发布");
        operationQueue_.reset();
        // Makes the number held by outstanding callbacks stale, so a late failure shows no second
        // message after the one about cancelling.
        ++publish_;
    }
    // Runs with or without a publish, before the screen is popped. A form without a record view,
    // or whose control has no recorder, sets the playback category on the session directly.
    auto* recordView = dataCell_ ? dataCell_->recordView().get() : nullptr;
    if (recordView && recordView->soundRecorder())
        recordView->soundRecorder()->AVAudioPlayback();
    else
        devices::AudioSession::shared().setCategory(devices::AudioCategory::Playback);
    if (auto* navigation = navigationController())
        navigation->popViewController(true);
}
