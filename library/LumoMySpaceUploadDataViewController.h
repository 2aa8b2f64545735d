#pragma once

// "上传资料": a new picture (upload type 1) or voice (upload type 2) material for the user's own
// space. The form is the upload form cell and the introduction cell, shown once the tag request
// has ended (without tags when it failed). "发布" checks the form (first failure wins: recording
// still running, no picture or recording, empty title, title over 15 or summary over 30 UTF-16
// units), then runs one step at a time on a queue: the authorisation of the file and of the
// optional cover, their uploads straight to the object storage, and 1.68 s later the creation
// of the material with the stored addresses. A step starts only after the answer before it. The
// success alert opens the new material's detail or returns to the materials tab.
//
// Mended and safe forms:
// - A stored address is `host` and `dir` joined by exactly one "/"; an authorisation with an
//   empty host or dir, or whose host is not an https address (the storage upload refuses it),
//   fails the publish with "发布失败" and nothing is created.
// - A recording file that cannot be read fails the publish before any request.
// - The back item during a publish also cancels a create request still waiting its 1.68 s; a
//   request already sent is answered as usual.
#include "foundations/library/LumoGrassRootsUploadOSSSignatureInfo.h"
#include "foundations/library/LumoMySpaceUploadFileTagInfo.h"

#include "api/LumoNetworkRequest.h"
#include "media/photos/LumoMixTaskShowImageView.h"
#include "ui/controls/LumoBarButtonItem.h"
#include "ui/lists/RefreshTableViewController.h"

#include "platform/foundation/values/Bytes.h"
#include "platform/foundation/values/Number.h"
#include "platform/graphics/Image.h"

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace foundation {
class OperationQueue;
class Timer;
} // namespace foundation
namespace kit {
class AlertController;
class BarButtonItem;
class GestureRecognizer;
class ProgressHUD;
} // namespace kit
class LumoMySpaceUplodaDataCell;
class LumoMySpaceUplodDataIntroductionCell;

class LumoMySpaceUploadDataViewController : public RefreshTableViewController,
                                            public LumoMixTaskShowImageViewDelegate,
                                            public LumoBarButtonItemDelegate {
public:
    LUMO_OBJECT_WITH_BASE(
        LumoMySpaceUploadDataViewController, "LumoMySpaceUploadDataViewController", RefreshTableViewController)

    using Tags = std::vector<std::shared_ptr<LumoMySpaceUploadFileTagInfo>>;
    // A picture, or a recording's bytes.
    using UploadItem = std::variant<graphics::Image, std::shared_ptr<const foundation::Bytes>>;

    static constexpr unsigned long kBackItemType = 35;
    // The text item "发布" (no number of the shared table).
    static constexpr unsigned long kPublishItemType = 1001;
    static constexpr double kCreateDelay = 1.68;
    static constexpr int kFileThumbnailTag = 1002;
    static constexpr int kCoverThumbnailTag = 1003;
    static constexpr const char* kModuleScreenName = "LumoGrassRootsModuleViewController";
    static constexpr const char* kDetailScreenName = "LumoGrassRootsInformationDetailsViewController";
    static constexpr const char* kFailedText = "发布失败";

    // {"uploadDataType": 1 or 2}
    static std::shared_ptr<LumoMySpaceUploadDataViewController> initWithArguments(const foundation::Json& arguments);
    LumoMySpaceUploadDataViewController() = default;
    ~LumoMySpaceUploadDataViewController() override;

    unsigned long uploadDataType = 1;
    // The chosen tags, in choice order.
    Tags tagInfos;
    graphics::Image fileImage;
    graphics::Image coverImage;
    std::string audioFilePath;
    foundation::Number libraryId;

    // Every tag offered; nothing until the tag request has ended.
    const std::optional<Tags>& offeredTags() const { return offeredTags_; }
    const std::shared_ptr<LumoMySpaceUplodaDataCell>& dataCell() const { return dataCell_; }
    const std::shared_ptr<LumoMySpaceUplodDataIntroductionCell>& introductionCell() const { return introductionCell_; }
    const std::vector<std::shared_ptr<LumoGrassRootsUploadOSSSignatureInfo>>& uploadOSSSignatureInfos() const
    {
        return uploadOSSSignatureInfos_;
    }
    bool isPublishing() const { return operationQueue_ != nullptr; }
    // The create request waits its delay.
    bool isCreateWaiting() const { return createTimer_ != nullptr; }
    bool isPublishEnabled() const;
    const std::shared_ptr<kit::ProgressHUD>& progressHUD() const { return progressHUD_; }
    double keyBoardHeight() const { return keyBoardHeight_; }

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;
    void failureResultIsLoadMore(bool isLoadMore) override;

    // "发布".
    void issueData();
    // The picture source sheet's answer: 0 photo library, 1 camera, 2 cancel.
    void actionSheetClickedButtonAtIndex(long index);
    // A picked picture for the slot that opened the sheet.
    void takePicture(const graphics::Image& image);
    // A tap anywhere but on a text input ends editing.
    void tapHideKeyBoard(kit::GestureRecognizer& recognizer);
    // The success alert's answer: 0 "前往查看", 1 "取消".
    void alertClickedButtonAtIndex(long index);

    // The file name an item goes out under: "abc" and its extension.
    static std::string fileNameOf(const UploadItem& item);
    // host and dir joined by exactly one "/"; empty when either is empty.
    static std::string storedAddress(const LumoGrassRootsUploadOSSSignatureInfo& info);
    // The answers as the steps read them: the authorisation of a signing answer (none without a
    // dictionary `result` or without an address to store under), whether the storage stored the
    // file (`stateCode` 200), and the new material's id of a create answer (none without a
    // `result` or a true `flag`).
    static std::shared_ptr<LumoGrassRootsUploadOSSSignatureInfo> authorisationOf(const foundation::Json& answer);
    static bool isStored(const foundation::Json& answer);
    static std::optional<foundation::Number> createdLibraryId(const foundation::Json& answer);

    long numberOfSections(kit::TableView&) override { return 2; }
    long numberOfRows(kit::TableView&, long section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView&, const kit::IndexPath& indexPath) override;
    void didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    void clickBarButtonItem(kit::Button& item, unsigned long type) override;
    void didSelectCancelImageForObject(LumoMixTaskShowImageView& view) override;
    void didSelectContentImageForObject(LumoMixTaskShowImageView& view) override;

private:
    std::shared_ptr<LumoMySpaceUploadDataViewController> self();
    void showPictureSheet(bool fileSlot);
    void createNewMySpaceInformation();
    void authorise(std::size_t item, foundation::OperationQueue& queue);
    void upload(std::size_t item, foundation::OperationQueue& queue);
    void createLibrary();
    void sendCreate();
    void createAnswered(const foundation::Json& answer);
    void stepSucceeded(unsigned publish);
    void publishFailed(unsigned publish);
    void endPublish();
    void setPublishEnabled(bool enabled);
    void returnToModule();
    void keyboardWillShowNotification(const foundation::Notification& notification);
    void keyboardWillHideNotification();

    std::optional<Tags> offeredTags_;
    std::shared_ptr<LumoMySpaceUplodaDataCell> dataCell_;
    std::shared_ptr<LumoMySpaceUplodDataIntroductionCell> introductionCell_;
    std::vector<UploadItem> uploadFiles_;
    std::vector<std::shared_ptr<LumoGrassRootsUploadOSSSignatureInfo>> uploadOSSSignatureInfos_;
    std::shared_ptr<LumoGrassRootsUploadOSSSignatureInfo> coverImageOSSSignatureUploadInfo_;
    std::shared_ptr<foundation::OperationQueue> operationQueue_;
    std::shared_ptr<foundation::Timer> createTimer_;
    std::shared_ptr<kit::ProgressHUD> progressHUD_;
    std::shared_ptr<LumoBarButtonItem> publishItem_;
    std::shared_ptr<kit::AlertController> sheet_;
    std::shared_ptr<kit::AlertController> alert_;
    std::shared_ptr<LumoMixTaskShowImageView> fileThumbnail_;
    std::shared_ptr<LumoMixTaskShowImageView> coverThumbnail_;
    std::vector<LumoNetworkRequest::Transfer> transfers_;
    LumoNetworkRequest::Transfer tagTransfer_;
    double keyBoardHeight_ = 0;
    bool pickingFileSlot_ = true;
    // Counts publishes: an answer of an earlier one does nothing.
    unsigned publish_ = 0;
    bool observing_ = false;
};
