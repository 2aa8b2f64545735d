#pragma once

// The form screen: one form task item (a mixed task) filled in and submitted. It loads the item's
// form, shows the task's overview and description, a "任务反馈" heading and one row per field,
// lets the user type texts, choose options in the choice picker, take or pick photos and fetch the
// current place for a location field; "提交" validates the form, uploads the new photos field by
// field and saves it.
//
// The field workbench's report screens derive from it: they run it in workbench mode (isMixTask
// false: the text of row 0 is also the report's title, and a submission needs a report-to
// person), may hold their form in their own wrapper (jsonModel), replace the load and the save
// (submitTaskReportWithSuccess) and build the report-to footer. Every operation works with either
// model: the form model is dataJSONModel when there is one, else jsonModel.
//
// What it guarantees:
// - Rows never write into the form: they report to the screen, which stores at once. Cells are
//   built anew for every display and every height query.
// - A location fix reaches only a screen that asked for one (its location button, or
//   startLocationService), and goes to the location field whose button was used (the first one
//   when none was). A failure shows in that row but is never stored as the address.
// - A reload never loses text being typed: the text is stored first.
// - A submission attempt starts from the form as loaded for every photo field (the stored photos
//   less the deleted ones), so an earlier failed attempt never saves an address twice. An
//   attempt that fails (an upload fails or answers without an address) saves nothing, and
//   answers that still arrive for it change nothing.
// - Requests are cancelled when the screen goes. Main thread only, but for the first load's
//   query (the list base's queue), which only starts the request.
#include "foundations/form/LumoBaseMixTaskViewController.h"
#include "foundations/form/LumoChangeSendReportObjectViewController.h"
#include "foundations/form/LumoMixTaskChangeTypeViewController.h"
#include "foundations/form/LumoMixTaskFormWrapper.h"
#include "foundations/form/LumoMixTaskJSONModel.h"
#include "foundations/form/LumoMixTaskLocationCell.h"
#include "foundations/form/LumoMixTaskPersonnerView.h"
#include "foundations/form/LumoTaskConclusionCell.h"

#include "platform/foundation/loop/OperationQueue.h"
#include "platform/foundation/loop/WeakBind.h"
#include "platform/foundation/values/Class.h"
#include "platform/foundation/values/Value.h"
#include "platform/outside/MapLocationService.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class LumoMixTaskViewController : public LumoBaseMixTaskViewController,
                                  public LumoTaskConclusionCellDelegate,
                                  public LumoMixTaskLocationCellDelegate,
                                  public LumoMixTaskChangeTypeViewControllerDelegate,
                                  public LumoChangeSendReportObjectViewControllerDelegate,
                                  public LumoBaseMixTaskCellDelegate {
    LUMO_OBJECT_WITH_BASE(LumoMixTaskViewController, "LumoMixTaskViewController", LumoBaseMixTaskViewController)
public:
    using Containers = MixTaskResultJSONModel::Containers;
    using Users = MixTaskResultJSONModel::FeedbackUsers;

    static constexpr const char* kTitle = "混合任务详情";
    static constexpr double kFeedbackHeadingHeight = 44;
    static constexpr double kEmptyRowHeight = 44;
    static constexpr const char* kRequiredMissingText = "您有必填项未完成";
    static constexpr const char* kUploadFailedText = "对不起，您当前网络状态不好，请稍后再试";
    static constexpr const char* kSubmittedText = "提交成功";
    static constexpr const char* kSubmitFailedText = "提交失败，请稍后再试";
    static constexpr const char* kLocationFailedText = "定位失败！请稍后再试！";
    static constexpr const char* kImageLimitText = "最多只能选择十张照片";
    // Posted (no object) after a save that returns to popVC.
    static constexpr const char* kUpdateResultNotification = "NotificationWorkbenchForUpdateResult";
    static constexpr const char* kUploadQueueLabel = "form uploads";
    // The sections of a loaded form: overview and description, the heading, the fields.
    static constexpr long kOverviewSection = 0;
    static constexpr long kHeadingSection = 1;
    static constexpr long kFieldSection = 2;

    LumoMixTaskViewController() = default;
    LumoMixTaskViewController(foundation::Value itemById, foundation::Value taskId, foundation::Value objId);
    // Keeps the ids and titles the screen "混合任务详情".
    static std::shared_ptr<LumoMixTaskViewController> initWithItemById(
        foundation::Value itemById, foundation::Value taskId, foundation::Value objId);

    const foundation::Value& itemById() const { return itemById_; }
    const foundation::Value& taskId() const { return taskId_; }
    const foundation::Value& objId() const { return objId_; }

    // --- Models and modes ----------------------------------------------------------------------

    // The task form being edited, and its untouched copy.
    std::shared_ptr<LumoMixTaskJSONModel> dataJSONModel;
    std::shared_ptr<LumoMixTaskJSONModel> dataCache;
    // A form in another wrapper (the workbench's), and its untouched copy (made by the screens
    // that use it).
    std::shared_ptr<LumoMixTaskFormWrapper> jsonModel;
    std::shared_ptr<LumoMixTaskFormWrapper> jsonCache;
    // The class a raw load answer is read into; LumoMixTaskJSONModel by viewDidLoad.
    const foundation::Class* jsonClass = nullptr;
    // YES: task form; NO: workbench report.
    bool isMixTask = true;
    // YES: a tap on the report-to footer opens the chooser.
    bool isCanSelectFootView = true;
    // The report-to footer, when one was made.
    std::shared_ptr<LumoMixTaskPersonnerView> footView;
    // The screen to return to after saving (then kUpdateResultNotification is posted); none:
    // back one screen.
    std::shared_ptr<kit::ViewController> popVC() const { return popVC_.lock(); }
    void setPopVC(const std::shared_ptr<kit::ViewController>& screen) { popVC_ = screen; }

    // The form being edited (of either model), or null; its containers in display order, or null.
    std::shared_ptr<MixTaskResultJSONModel> form() const;
    Containers* containers() const;
    // The form has timed out.
    bool isTaskTimeOut() const;

    // The persons the chooser handed back last.
    const std::shared_ptr<Persons>& objects() const { return objects_; }
    // The row of the location cell whose button was used last.
    const std::optional<kit::IndexPath>& locationPath() const { return locationPath_; }

    // --- Loading ---------------------------------------------------------------------------------

    void viewDidLoad() override;
    // The indicator, then GET task/getTaskItemForm with the three ids.
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;
    // Adopts a raw answer: read with jsonClass; a task form shows the submit bar (hidden again
    // when it timed out, the table then filling the screen).
    virtual void processingResultForJson(const foundation::Json& json, bool isLoadMore);
    // Adopts a model (a task form or a wrapper) without touching the submit bar.
    virtual void processingResultForJson(const std::shared_ptr<foundation::Object>& model, bool isLoadMore);
    // One photo list per container: the stored addresses of a photo field, else empty.
    void updateImageCachesByContainers(const Containers& containers);
    // An empty photo list at the index, for a container a derived screen inserts.
    void insertImageCacheAtIndex(std::size_t index);

    // --- Table -----------------------------------------------------------------------------------

    long numberOfSections(kit::TableView& table) override;
    long numberOfRows(kit::TableView& table, long section) override;
    std::optional<double> heightForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForHeader(kit::TableView& table, long section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    // The cell of a row, built anew.
    virtual std::shared_ptr<kit::TableViewCell> createCellByTable(kit::TableView& table, const kit::IndexPath& indexPath);
    // The field cells by type (see the .cpp); any other type gives a plain empty cell.
    std::shared_ptr<kit::TableViewCell> createCellByTable(kit::TableView& table, const kit::IndexPath& indexPath,
        const std::shared_ptr<MixTaskContainersJSONModel>& container, bool isTaskTimeOut, bool isCanSelected,
        unsigned long workbenchType, bool isMyReceivedDetails);
    // Deselects; then, unless the form timed out, opens the picker of a choice row.
    void didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    // Pushes the choice picker for a choice row whose field is not read-only.
    void changeTypeForIndexPath(const kit::IndexPath& indexPath, kit::TableViewCell* cell);
    // The indexes of the location fields (type 11), in order.
    static std::vector<std::size_t> getLocationIndexByContainers(const Containers& containers);
    static bool isContainLocationTypeByContainers(const Containers& containers);
    // Taps reach choice rows and the report-to footer.
    bool gestureRecognizerShouldReceiveTouch(kit::GestureRecognizer& recognizer, const kit::Touch& touch) override;
    void keyboardWillShow(const foundation::Notification& notification) override;

    // --- Editing ---------------------------------------------------------------------------------

    void shouldBeginEditingTextFieldForObject(LumoTaskConclusionCell& cell) override;
    void didEndEditingTextField(const std::string& text, LumoTaskConclusionCell& cell) override;
    bool answersSelectReturnTextFieldForObject() const override { return true; }
    void selectReturnTextFieldForObject(LumoTaskConclusionCell& cell) override;
    void shouldBeginEditingTextViewForObject(LumoTaskConclusionCell& cell) override;
    void didEndEditingTextView(const std::string& text, LumoTaskConclusionCell& cell) override;
    // Stores a text field's value (and, in workbench mode on row 0, the report's title).
    virtual void updateDatasForContent(const std::string& text, const kit::IndexPath& indexPath);
    // The picker's chosen texts for a row.
    bool answersSaveTypeForSelectItems() const override { return true; }
    void saveTypeForSelectItems(const std::vector<std::string>& items, const kit::IndexPath& indexPath) override;

    // --- Photos ----------------------------------------------------------------------------------

    // At 10 photos the limit message, else the base's camera / album choice for the row.
    void selectAddImageButtonForObject(LumoTaskMediaTypeCell& cell) override;
    // The row's photo list becomes `images`, one pick marker more in the field, the picker goes.
    void didChooseImagesAtIndexPath(const LumoTaskImages& images, const kit::IndexPath& indexPath);
    // Removes the photo from the row (and a stored one from the form and the untouched copy; a
    // new one takes one pick marker along).
    void cancelImageForTaskImageView(LumoMixTaskShowImageView& imageView, LumoTaskMediaTypeCell& cell) override;

    // --- Location --------------------------------------------------------------------------------

    // Remembers the row and starts the location service for this screen.
    void didSelectLocationForCell(LumoMixTaskLocationCell& cell) override;
    // Starts the shared location service for this screen (derived screens without a button).
    void startLocationService();
    // Stores the address in the location field whose button was used (the first one when none
    // was) and reloads.
    virtual void updateLocationByAddress(const std::string& address);

    // --- Report-to footer -----------------------------------------------------------------------

    // The footer whose tap opens the chooser with the same persons.
    void createTableFootViewByUsers(const Users& users);
    void createTableFootViewByUsers(const Users& users, std::function<void()> didSelectBlock);
    // Keeps a copy of the chosen persons; workbench screens also replace the form's persons.
    void saveReportObjects(const std::shared_ptr<Persons>& persons) override;

    // --- Submission ------------------------------------------------------------------------------

    void didSelectSubmitButton() override;
    // Validates, then queueRequest; else "您有必填项未完成".
    void startQueueRequest();
    // Resets the photo fields, collects the new photos and uploads them field by field, or saves.
    void queueRequest();
    // Every photo field gets back the addresses of the untouched copy.
    void updateDataSources();
    // A copy of the containers whose field at the row has the untouched copy's selectedItems.
    static Containers clearDatasCacheImageByContainers(
        const Containers& containers, const kit::IndexPath& indexPath, const Containers& caches);
    // The address an upload answer gives (its `result` as a text), or none.
    static std::optional<std::string> uploadedAddress(const foundation::Json& answer);
    // Saves the form; runs `completion` (the return) after a successful save. Derived screens
    // replace the request: they hide the indicator, then call `completion` or, on failure,
    // failureResultIsLoadMore(false).
    virtual void submitTaskReportWithSuccess(std::function<void()> completion);

    // --- Reading the submission ------------------------------------------------------------------

    // Per field row, the new images of the attempt under way.
    const std::vector<std::vector<graphics::Image>>& images() const { return images_; }
    const std::shared_ptr<foundation::OperationQueue>& uploadQueue() const { return uploadQueue_; }
    // The rows whose uploads completed in the attempt under way, with their containers.
    const std::vector<std::pair<long, std::shared_ptr<MixTaskContainersJSONModel>>>& jsons() const { return jsons_; }

protected:
    // Reloads the rows (or the whole table), the text being typed stored first.
    void reloadRows(const std::vector<kit::IndexPath>& rows);
    void reloadTable();

private:
    std::shared_ptr<LumoMixTaskViewController> self();
    std::shared_ptr<MixTaskContainersJSONModel> containerAt(long row) const;
    // The untouched copy's containers, or null.
    Containers* cacheContainers() const;
    std::optional<kit::IndexPath> indexPathOf(const kit::TableViewCell& cell) const;
    // Stores what is being typed into the field of its row.
    void storeTextBeingTyped();
    void subscribeToLocation();
    void locationFound(const outside::UserLocation& fix);
    void locationFailed();
    // The location row a fix or failure belongs to, or none.
    std::optional<long> locationTargetRow() const;
    void reloadLocationRow();
    // One photo field of an attempt.
    void operationQueue(long row, const std::vector<graphics::Image>& files, foundation::OperationQueue& queue);
    void uploadFiles(const std::vector<graphics::Image>& files, long row,
        std::function<void(long row, const std::vector<std::string>& results)> result);
    void fieldUploaded(long row, const std::vector<std::string>& addresses);
    // Ends the attempt under way after an upload failure.
    void uploadFailed();
    void returnAfterSaving();
    void dropUploadQueue();

    foundation::Value itemById_;
    foundation::Value taskId_;
    foundation::Value objId_;
    std::weak_ptr<kit::ViewController> popVC_;
    std::shared_ptr<Persons> objects_;
    std::optional<kit::IndexPath> locationPath_;
    // This screen asked for a fix that has not come yet.
    bool isLocating_ = false;
    // What a location row shows in place of its stored value after a failure.
    std::map<long, std::string> locationNotes_;

    // The attempt under way: its number (answers of an earlier one are dropped), its new images,
    // the addresses of the field uploading, the answers counted for it, the completed fields.
    unsigned attempt_ = 0;
    std::vector<std::vector<graphics::Image>> images_;
    std::vector<std::string> results_;
    std::size_t uploadedCount_ = 0;
    std::size_t completedFields_ = 0;
    std::vector<std::pair<long, std::shared_ptr<MixTaskContainersJSONModel>>> jsons_;
    std::shared_ptr<foundation::OperationQueue> uploadQueue_;
    std::vector<Transfer> roundTransfers_;

    foundation::Lifetime lifetime_;
};
