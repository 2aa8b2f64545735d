/*
 * Runs a form screen from loading to saving: it adopts the answered form, writes the user's edits
 * back into it, uploads newly picked photos and submits the result. The table row is the shared
 * key: containers, imageCaches, images_ and locationNotes_ are looked up by it, so the lists must
 * stay aligned. Saving goes from startQueueRequest through queueRequest, one upload round per
 * field with new photos, and fieldUploaded to submitTaskReportWithSuccess. attempt_ numbers the
 * saving attempts, and upload answers that belong to an older number are dropped. Asynchronous
 * callbacks hold the screen weakly, so they do not keep it alive.
 */
#include "foundations/form/LumoMixTaskViewController.h"

#include "foundations/form/LumoMixTaskChangeTypeCell.h"
#include "foundations/form/LumoMixTaskReverseGeocoding.h"
#include "foundations/form/LumoSharedRequestForMixTask.h"

#include "media/pickers/UIViewControllerDevice.h"
#include "shell/LumoLocationManager.h"
#include "ui/alerts/UIViewControllerAlertMessage.h"
#include "ui/data/NSObjectJsonModel.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/values/JsonModel.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/Screen.h"
#include "platform/kit/Touch.h"
#include "platform/kit/Window.h"
#include "platform/kit/lists/TableView.h"

#include <algorithm>

namespace {

// Copies by a trip through JSON, because copying the model object would share the containers and
// fields behind its pointers; edits to the form would then show in the copy as well.
std::shared_ptr<LumoMixTaskJSONModel> untouchedCopy(const LumoMixTaskJSONModel& model)
{
    return foundation::JsonModel::fromJson<LumoMixTaskJSONModel>(foundation::JsonModel::toJson(model));
}

bool isImage(const LumoTaskImage& entry) { return std::holds_alternative<graphics::Image>(entry); }

std::size_t imageCount(const LumoTaskImages& images)
{
    return std::size_t(std::count_if(images.begin(), images.end(), isImage));
}

// Removes every string entry equal to the text: ["a", "b", "a"] without "a" leaves ["b"]. Entries
// of another kind stay even if entryText renders them alike. erase answers the next position, so
// the loop steps forward only when nothing was removed.
void removeTexts(foundation::JsonList& list, const std::string& text)
{
    if (!list.hasValue())
        return;
    auto& entries = list.mutableJson();
    for (auto it = entries.begin(); it != entries.end();)
        it = MixTaskFieldJSONModel::entryText(*it) == text && it->is_string() ? entries.erase(it) : it + 1;
}

} // namespace

LumoMixTaskViewController::LumoMixTaskViewController(
    foundation::Value itemById, foundation::Value taskId, foundation::Value objId)
    : itemById_(std::move(itemById)), taskId_(std::move(taskId)), objId_(std::move(objId))
{
    jsons_.reserve(10);
    setTitle(kTitle);
}

std::shared_ptr<LumoMixTaskViewController> LumoMixTaskViewController::initWithItemById(
    foundation::Value itemById, foundation::Value taskId, foundation::Value objId)
{
    return std::make_shared<LumoMixTaskViewController>(std::move(itemById), std::move(taskId), std::move(objId));
}

std::shared_ptr<LumoMixTaskViewController> LumoMixTaskViewController::self()
{
    return std::static_pointer_cast<LumoMixTaskViewController>(shared_from_this());
}

// --- Models -----------------------------------------------------------------------------------

std::shared_ptr<MixTaskResultJSONModel> LumoMixTaskViewController::form() const
{
    // A directly loaded task wins over a wrapper, even when its result is null; the wrapper is
    // asked only while no task was adopted.
    if (dataJSONModel)
        return dataJSONModel->result;
    return jsonModel ? jsonModel->formDefinitionVo() : nullptr;
}

// Points into the form itself, so writes through it change the form, and the pointer must not be
// kept once another form is adopted. Null means no form or a form without a container list.
LumoMixTaskViewController::Containers* LumoMixTaskViewController::containers() const
{
    const auto current = form();
    return current && current->containers ? &*current->containers : nullptr;
}

LumoMixTaskViewController::Containers* LumoMixTaskViewController::cacheContainers() const
{
    // The copy is taken from the same side as form(), so that the rows of the two lists belong to
    // the same form. A wrapper without jsonCache has no copy, and the answer is null.
    std::shared_ptr<MixTaskResultJSONModel> cache;
    if (dataJSONModel)
        cache = dataCache ? dataCache->result : nullptr;
    else if (jsonModel && jsonCache)
        cache = jsonCache->formDefinitionVo();
    return cache && cache->containers ? &*cache->containers : nullptr;
}

std::shared_ptr<MixTaskContainersJSONModel> LumoMixTaskViewController::containerAt(long row) const
{
    const auto* all = containers();
    if (!all || row < 0 || std::size_t(row) >= all->size())
        return nullptr;
    return (*all)[std::size_t(row)];
}

bool LumoMixTaskViewController::isTaskTimeOut() const
{
    const auto current = form();
    return current && current->isTaskTimeOut();
}

std::optional<kit::IndexPath> LumoMixTaskViewController::indexPathOf(const kit::TableViewCell& cell) const
{
    const auto& table = tableView();
    return table ? table->indexPathForCell(cell) : std::nullopt;
}

// --- Loading ----------------------------------------------------------------------------------

void LumoMixTaskViewController::viewDidLoad()
{
    LumoBaseMixTaskViewController::viewDidLoad();
    isMixTask = true;
    isCanSelectFootView = true;
    isFeedbackTask = false;
    jsonClass = &foundation::classOf<LumoMixTaskJSONModel>();
    popVC_.reset();

    // didChooseImages below is a member of the screen, so a strong pointer captured in it would
    // form a cycle and keep the screen alive for ever.
    std::weak_ptr<LumoMixTaskViewController> weak = self();
    UIViewControllerDevice::setDidFinishPickingMediaWithInfo(
        *this, [weak](kit::ImagePickerController&, const kit::ImagePickerMediaInfo& info) {
            auto screen = weak.lock();
            const auto& row = screen ? screen->indexPath() : std::nullopt;
            if (!screen || !info.originalImage || !row)
                return;
            const auto index = std::size_t(row->row);
            // The picked photo is added to a copy of the row's list, and
            // didChooseImagesAtIndexPath gets the whole list. It must still find the old list in
            // imageCaches, because it counts the new photos by comparing the two.
            LumoTaskImages images = index < screen->imageCaches.size() ? screen->imageCaches[index] : LumoTaskImages();
            images.emplace_back(info.originalImage);
            screen->didChooseImagesAtIndexPath(images, *row);
        });
    didChooseImages = [weak](const std::vector<graphics::Image>& picked) {
        auto screen = weak.lock();
        const auto& row = screen ? screen->indexPath() : std::nullopt;
        if (!screen || picked.empty() || !row)
            return;
        const auto index = std::size_t(row->row);
        LumoTaskImages images = index < screen->imageCaches.size() ? screen->imageCaches[index] : LumoTaskImages();
        images.insert(images.end(), picked.begin(), picked.end());
        screen->didChooseImagesAtIndexPath(images, *row);
    };
    UIViewControllerDevice::setMediaPickerDidCancel(*this, [](kit::MediaPickerController&) {});
    UIViewControllerDevice::setDidPickMediaItems(*this, [](kit::MediaPickerController&, const auto&) {});
    subscribeToLocation();
}

void LumoMixTaskViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    LumoBaseMixTaskViewController::queryDataSourceIsLoadMore(isLoadMore);
    keepTransfer(LumoSharedRequestForMixTask::GetMixTaskWithItemById(
        itemById_, taskId_, objId_, pageSuccess(isLoadMore), pageFailure(isLoadMore)));
}

void LumoMixTaskViewController::parseResultWithJson(const foundation::Json& json, bool isLoadMore)
{
    processingResultForJson(json, isLoadMore);
}

void LumoMixTaskViewController::processingResultForJson(const foundation::Json& json, bool isLoadMore)
{
    if (!jsonClass)
        return;
    const auto parsed = NSObjectJsonModel::resultObjectToBeanWithClass(*jsonClass, json).object();
    const auto model = std::dynamic_pointer_cast<LumoMixTaskJSONModel>(parsed);
    // jsonClass decides what the answer is read as. A wrapper is adopted too but leaves the submit
    // bar and the table frame alone; a result of another kind changes nothing.
    if (!model) {
        if (std::dynamic_pointer_cast<LumoMixTaskFormWrapper>(parsed))
            processingResultForJson(parsed, isLoadMore);
        return;
    }
    processingResultForJson(parsed, isLoadMore);
    const auto& bar = submitView();
    // Shown first and hidden again below for a form past its time, so that a reload which brings
    // an open form also brings back the bar.
    if (bar)
        bar->setHidden(false);
    if (model->result && model->result->isTaskTimeOut()) {
        if (const auto& table = tableView()) {
            const auto frame = table->frame();
            table->setFrame({frame.origin.x, frame.origin.y, kit::Screen::main().size().width,
                kit::Screen::main().size().height - kBarsHeight});
        }
        if (bar)
            bar->setHidden(true);
    }
}

void LumoMixTaskViewController::processingResultForJson(const std::shared_ptr<foundation::Object>& model, bool)
{
    if (auto task = std::dynamic_pointer_cast<LumoMixTaskJSONModel>(model)) {
        dataJSONModel = task;
        // A form adopted again replaces the photo lists rather than adding to them.
        imageCaches.clear();
        if (const auto* all = containers())
            updateImageCachesByContainers(*all);
        // Taken before the user edits the form, so the copy holds the photo addresses as they were
        // loaded. updateDataSources goes back to them at the start of a save, and
        // cancelImageForTaskImageView keeps the copy in step with deletions.
        dataCache = untouchedCopy(*task);
        return;
    }
    if (auto wrapper = std::dynamic_pointer_cast<LumoMixTaskFormWrapper>(model)) {
        jsonModel = wrapper;
        imageCaches.clear();
        if (const auto* all = containers())
            updateImageCachesByContainers(*all);
    }
}

// Appends one list per container, an empty one for null containers and other field types, so that
// the index stays the table row. With a text field and then a photo field of two addresses the
// lists have 0 and 2 entries. Callers clear imageCaches first, or the rows would shift.
void LumoMixTaskViewController::updateImageCachesByContainers(const Containers& all)
{
    for (const auto& container : all) {
        LumoTaskImages images;
        const auto& field = container ? container->field : nullptr;
        if (field && field->getDisplayType() == MixTaskFieldJSONModel::kTypePhotos)
            for (const auto& entry : field->selectedItems.json())
                images.emplace_back(MixTaskFieldJSONModel::entryText(entry));
        imageCaches.push_back(std::move(images));
    }
}

void LumoMixTaskViewController::insertImageCacheAtIndex(std::size_t index)
{
    // An index past the end is pulled back to it: with 3 lists, 7 inserts at 3. Lists behind the
    // new one move on by one, so the containers must move with them.
    imageCaches.insert(imageCaches.begin() + long(std::min(index, imageCaches.size())), LumoTaskImages());
}

// --- Reloads ----------------------------------------------------------------------------------

void LumoMixTaskViewController::storeTextBeingTyped()
{
    // A reload may give the cell new content and lose text that has not yet reached the form
    // through the end-editing call. The focused view sits somewhere inside a cell, so the search
    // climbs its superviews to the first LumoTaskConclusionCell; with no focus, or a cell that is
    // in no row, nothing is stored.
    const auto& table = tableView();
    auto* window = table ? table->window() : nullptr;
    for (kit::View* view = window ? window->firstResponder() : nullptr; view; view = view->superview()) {
        auto* cell = dynamic_cast<LumoTaskConclusionCell*>(view);
        if (!cell)
            continue;
        const auto row = indexPathOf(*cell);
        if (!row)
            return;
        if (cell->textField() && cell->textField()->textField())
            updateDatasForContent(cell->textField()->textField()->text(), *row);
        else if (cell->textView())
            updateDatasForContent(cell->textView()->text(), *row);
        return;
    }
}

void LumoMixTaskViewController::reloadRows(const std::vector<kit::IndexPath>& rows)
{
    storeTextBeingTyped();
    if (const auto& table = tableView())
        table->reloadRows(rows, kit::TableViewRowAnimation::None);
}

void LumoMixTaskViewController::reloadTable()
{
    storeTextBeingTyped();
    if (const auto& table = tableView())
        table->reloadData();
}

// --- Editing ----------------------------------------------------------------------------------

void LumoMixTaskViewController::shouldBeginEditingTextFieldForObject(LumoTaskConclusionCell& cell)
{
    // The row is remembered for keyboardWillShow, which scrolls to it.
    if (const auto row = indexPathOf(cell))
        setIndexPath(*row);
}

void LumoMixTaskViewController::didEndEditingTextField(const std::string& text, LumoTaskConclusionCell& cell)
{
    if (const auto row = indexPathOf(cell))
        updateDatasForContent(text, *row);
}

void LumoMixTaskViewController::selectReturnTextFieldForObject(LumoTaskConclusionCell&) { inputEndEditing(); }

void LumoMixTaskViewController::shouldBeginEditingTextViewForObject(LumoTaskConclusionCell& cell)
{
    shouldBeginEditingTextFieldForObject(cell);
}

void LumoMixTaskViewController::didEndEditingTextView(const std::string& text, LumoTaskConclusionCell& cell)
{
    didEndEditingTextField(text, cell);
}

void LumoMixTaskViewController::updateDatasForContent(const std::string& text, const kit::IndexPath& indexPath)
{
    const auto current = form();
    const auto container = containerAt(indexPath.row);
    if (!current || !container || !container->field)
        return;
    // In a report the first row is its title.
    if (!isMixTask && indexPath.row == 0)
        current->taskItemObjName = text;
    container->field->defaultValue = text;
}

void LumoMixTaskViewController::saveTypeForSelectItems(
    const std::vector<std::string>& items, const kit::IndexPath& indexPath)
{
    const auto container = containerAt(indexPath.row);
    if (!container || !container->field)
        return;
    container->field->selectedItems = foundation::Json(items);
    reloadRows({indexPath});
}

bool LumoMixTaskViewController::gestureRecognizerShouldReceiveTouch(
    kit::GestureRecognizer& recognizer, const kit::Touch& touch)
{
    if (!LumoBaseMixTaskViewController::gestureRecognizerShouldReceiveTouch(recognizer, touch))
        return false;
    // Taps on choice rows, photo strips and the report-to footer go to them, not to the
    // keyboard's tap.
    for (const kit::View* view = touch.view(); view; view = view->superview())
        if (dynamic_cast<const LumoMixTaskChangeTypeCell*>(view) || dynamic_cast<const LumoMediaScrollView*>(view)
            || dynamic_cast<const LumoMixTaskPersonnerView*>(view))
            return false;
    return true;
}

void LumoMixTaskViewController::keyboardWillShow(const foundation::Notification& notification)
{
    LumoBaseMixTaskViewController::keyboardWillShow(notification);
    if (const auto& row = indexPath())
        scrollToRowAtIndexPath(*row);
}

// --- Photos -----------------------------------------------------------------------------------

void LumoMixTaskViewController::selectAddImageButtonForObject(LumoTaskMediaTypeCell& cell)
{
    const auto row = indexPathOf(cell);
    if (!row)
        return;
    const auto index = std::size_t(row->row);
    // Only the row's own list counts towards the limit, stored addresses and fresh photos
    // together. A row without a list yet passes.
    if (index < imageCaches.size() && imageCaches[index].size() >= kMaxImages) {
        UIViewControllerAlertMessage::hud_AlertMessage(kImageLimitText);
        return;
    }
    // Must be set before the picker opens: the pick handlers from viewDidLoad read the row from
    // indexPath() and drop the photo when there is none.
    setIndexPath(*row);
    LumoBaseMixTaskViewController::selectAddImageButtonForObject(cell);
}

void LumoMixTaskViewController::didChooseImagesAtIndexPath(const LumoTaskImages& images, const kit::IndexPath& indexPath)
{
    const auto index = std::size_t(std::max(0L, indexPath.row));
    if (form() && indexPath.row >= 0) {
        if (imageCaches.size() <= index)
            imageCaches.resize(index + 1);
        // Counted before the list is replaced. A row with one stored address and 2 picked photos
        // that gets a list with 3 picked photos has before = 2 and picked = 1, so one marker is
        // added; addresses are not counted.
        const std::size_t before = imageCount(imageCaches[index]);
        imageCaches[index] = images;
        // One pick marker per new photo, so that deleting one takes exactly its marker along.
        const std::size_t picked = imageCount(images) > before ? imageCount(images) - before : 0;
        if (const auto container = containerAt(indexPath.row); container && container->field)
            for (std::size_t i = 0; i < picked; ++i)
                container->field->selectedItemsCache.mutableJson().push_back("");
        reloadRows({indexPath});
    }
    if (presentedViewController())
        dismissViewController(true);
}

// Works on the row's photo list first, then on the form. A picked photo costs one marker in
// selectedItemsCache; a stored one leaves selectedItems here and in the copy, since
// updateDataSources would otherwise put its address back at the next save.
void LumoMixTaskViewController::cancelImageForTaskImageView(LumoMixTaskShowImageView& imageView, LumoTaskMediaTypeCell& cell)
{
    const auto row = indexPathOf(cell);
    if (!row || row->row < 0)
        return;
    const auto index = std::size_t(row->row);
    if (index < imageCaches.size()) {
        const auto& item = imageView.imageType();
        LumoTaskImages kept;
        std::size_t removedImages = 0;
        for (const auto& entry : imageCaches[index]) {
            if (!isSameImage(entry, item)) {
                kept.push_back(entry);
                continue;
            }
            removedImages += isImage(entry) ? 1 : 0;
        }
        imageCaches[index] = std::move(kept);
        if (const auto container = containerAt(row->row); container && container->field) {
            auto& field = *container->field;
            if (const auto* address = std::get_if<std::string>(&item)) {
                // A stored photo leaves the form and the untouched copy, so no attempt brings it back.
                removeTexts(field.selectedItems, *address);
                if (const auto* cache = cacheContainers(); cache && index < cache->size() && (*cache)[index]
                    && (*cache)[index]->field)
                    removeTexts((*cache)[index]->field->selectedItems, *address);
            }
            auto& markers = field.selectedItemsCache;
            // The markers added for photos are alike, so the last ones can go; the test for empty
            // stops the loop when fewer are there than photos were removed.
            for (std::size_t i = 0; i < removedImages && !markers.empty(); ++i)
                markers.mutableJson().erase(markers.mutableJson().end() - 1);
        }
    }
    storeTextBeingTyped();
    LumoBaseMixTaskViewController::cancelImageForTaskImageView(imageView, cell);
}

// --- Location ---------------------------------------------------------------------------------

void LumoMixTaskViewController::subscribeToLocation()
{
    auto& manager = LumoLocationManager::shareInstance();
    std::weak_ptr<LumoMixTaskViewController> weak = self();
    // The manager is shared and reports fixes to whoever subscribed, so the subscription is tied
    // to lifetime_, and locationFound has to sort out which fixes were asked for here.
    manager.signal_didUpdateUserLocation().deliverOnMain().boundTo(lifetime_).subscribe(
        [weak](const outside::UserLocation& fix) {
            if (auto screen = weak.lock())
                screen->locationFound(fix);
        });
    manager.signal_didFailToLocateUserWithError().deliverOnMain().boundTo(lifetime_).subscribe(
        [weak](const devices::Error&) {
            if (auto screen = weak.lock())
                screen->locationFailed();
        });
}

void LumoMixTaskViewController::didSelectLocationForCell(LumoMixTaskLocationCell& cell)
{
    // Remembered because the address arrives later, when the cell may have been reused for another
    // row. It is empty if the cell is in no row, and the first location field is then used.
    locationPath_ = indexPathOf(cell);
    startLocationService();
}

void LumoMixTaskViewController::startLocationService()
{
    // Set before the service starts, so that a fix delivered at once is not taken for another
    // screen's.
    isLocating_ = true;
    LumoLocationManager::shareInstance().startLocation();
}

void LumoMixTaskViewController::locationFound(const outside::UserLocation& fix)
{
    // Fixes that other screens asked for are theirs.
    if (!isLocating_)
        return;
    // Cleared before the geocoder is asked: the service may send more fixes until it is stopped,
    // and only the first may start a lookup.
    isLocating_ = false;
    std::weak_ptr<LumoMixTaskViewController> weak = self();
    LumoMixTaskReverseGeocoding::signal_reverseGeocodeLocationUserLocation(fix)
        .take(1)
        .deliverOnMain()
        .boundTo(lifetime_)
        .subscribe([weak](const std::string& name) {
            auto screen = weak.lock();
            if (!screen)
                return;
            screen->updateLocationByAddress(name);
            LumoLocationManager::shareInstance().stopLocation();
        });
}

void LumoMixTaskViewController::locationFailed()
{
    // The service keeps trying after a failure, so the screen still waits for a fix.
    if (!isLocating_)
        return;
    const auto row = locationTargetRow();
    if (!row)
        return;
    // Keyed by row and kept outside the form, so the failure text is not submitted as an address.
    // isLocating_ stays set, and updateLocationByAddress removes the note once a name arrives.
    locationNotes_[*row] = kLocationFailedText;
    reloadLocationRow();
}

std::optional<long> LumoMixTaskViewController::locationTargetRow() const
{
    // The tapped row counts only while it is still a location field, as the form may have changed
    // since the tap. Otherwise the first location field is the target, and a form without one has
    // none.
    if (locationPath_) {
        const auto container = containerAt(locationPath_->row);
        if (container && container->field
            && container->field->getDisplayType() == MixTaskFieldJSONModel::kTypeLocation)
            return locationPath_->row;
    }
    const auto* all = containers();
    if (!all)
        return std::nullopt;
    const auto indexes = getLocationIndexByContainers(*all);
    return indexes.empty() ? std::nullopt : std::optional<long>(long(indexes.front()));
}

void LumoMixTaskViewController::reloadLocationRow()
{
    if (locationPath_)
        reloadRows({*locationPath_});
    else
        reloadTable();
}

void LumoMixTaskViewController::updateLocationByAddress(const std::string& address)
{
    const auto row = locationTargetRow();
    if (!row)
        return;
    containerAt(*row)->field->defaultValue = address;
    locationNotes_.erase(*row);
    reloadLocationRow();
}

// --- Report-to footer ------------------------------------------------------------------------

void LumoMixTaskViewController::createTableFootViewByUsers(const Users& users)
{
    std::weak_ptr<LumoMixTaskViewController> weak = self();
    // The list given here is only for a screen without a form. With a form, the persons are read
    // at the moment of the tap, and a form without feedbackUsers opens the chooser with an empty
    // list.
    createTableFootViewByUsers(users, [weak, users] {
        auto screen = weak.lock();
        if (!screen)
            return;
        // The chooser starts from the persons the form holds now.
        const auto current = screen->form();
        const Users& persons = current ? current->feedbackUsers.value_or(Users()) : users;
        auto chooser = LumoChangeSendReportObjectViewController::initWithUsers(persons);
        chooser->setSaveDelegate(screen);
        if (auto* navigation = screen->navigationController())
            navigation->pushViewController(chooser, true);
    });
}

void LumoMixTaskViewController::createTableFootViewByUsers(const Users& users, std::function<void()> didSelectBlock)
{
    footView = LumoMixTaskPersonnerView::initWithUsers(users);
    std::weak_ptr<LumoMixTaskViewController> weak = self();
    // The screen owns the footer and the footer owns this block, so the screen is held weakly.
    // isCanSelectFootView is read at each tap, so switching it off later works on a footer already
    // built.
    footView->setDidSelect([weak, block = std::move(didSelectBlock)] {
        auto screen = weak.lock();
        if (screen && block && screen->isCanSelectFootView)
            block();
    });
    if (const auto& table = tableView())
        table->setTableFooterView(footView);
}

void LumoMixTaskViewController::saveReportObjects(const std::shared_ptr<Persons>& persons)
{
    objects_ = std::make_shared<Persons>(persons ? *persons : Persons());
}

// --- Submission --------------------------------------------------------------------------------

void LumoMixTaskViewController::didSelectSubmitButton() { startQueueRequest(); }

void LumoMixTaskViewController::startQueueRequest()
{
    bool passed = false;
    // A report, that is isMixTask false, also needs a person to report to. With no form loaded,
    // passed stays false and the same message is shown.
    if (dataJSONModel) {
        passed = dataJSONModel->checkOnModelProperty() && (isMixTask || dataJSONModel->isHasFeedbackUsers());
    } else if (jsonModel) {
        passed = jsonModel->checkOnModelProperty();
    }
    if (!passed) {
        UIViewControllerAlertMessage::hud_AlertMessage(kRequiredMissingText);
        return;
    }
    queueRequest();
}

LumoMixTaskViewController::Containers LumoMixTaskViewController::clearDatasCacheImageByContainers(
    const Containers& all, const kit::IndexPath& indexPath, const Containers& caches)
{
    // Only the list is copied; the containers are shared with the form, so resetting selectedItems
    // here also resets the form's own field. A row missing on either side leaves its photos as
    // they are.
    Containers copy = all;
    const auto row = std::size_t(indexPath.row);
    if (indexPath.row < 0 || row >= copy.size() || row >= caches.size() || !copy[row] || !copy[row]->field
        || !caches[row] || !caches[row]->field)
        return copy;
    copy[row]->field->selectedItems = caches[row]->field->selectedItems;
    return copy;
}

void LumoMixTaskViewController::updateDataSources()
{
    // Goes back to the loaded addresses: if a photo field was loaded with ["a"] and a failed save
    // left ["a", "b"], it holds ["a"] again, and the photo behind "b", still in imageCaches, is
    // uploaded once more.
    auto* all = containers();
    const auto* caches = cacheContainers();
    if (!all || !caches)
        return;
    // Every photo field, not only the last one worked in: addresses an earlier attempt added
    // must not be saved twice.
    for (std::size_t row = 0; row < all->size(); ++row) {
        const auto& container = (*all)[row];
        if (container && container->field
            && container->field->getDisplayType() == MixTaskFieldJSONModel::kTypePhotos)
            *all = clearDatasCacheImageByContainers(*all, {kFieldSection, long(row)}, *caches);
    }
}

void LumoMixTaskViewController::queueRequest()
{
    // Comes before the uploads, since it would wipe out the addresses that fieldUploaded adds.
    updateDataSources();
    // A new attempt: whatever still arrives for an earlier one is dropped.
    ++attempt_;
    dropUploadQueue();
    results_.clear();
    uploadedCount_ = 0;
    completedFields_ = 0;
    jsons_.clear();
    images_.clear();
    for (const auto& list : imageCaches)
        images_.push_back(newImagesOf(list));
    UIViewControllerAlertMessage::hud_AlertLoading();

    std::weak_ptr<LumoMixTaskViewController> weak = self();
    const bool anyNew = std::any_of(images_.begin(), images_.end(), [](const auto& list) { return !list.empty(); });
    if (!anyNew) {
        submitTaskReportWithSuccess([weak] {
            if (auto screen = weak.lock())
                screen->returnAfterSaving();
        });
        return;
    }
    // One operation is queued per field with new photos. With 2 photos in row 1 and 1 in row 3,
    // row 1 runs and suspends the queue, its second answer resumes it, row 3 runs, and its answer
    // brings completedFields_ to 2 of 2, which submits the form.
    uploadQueue_ = foundation::OperationQueue::onMain(kUploadQueueLabel);
    const unsigned attempt = attempt_;
    for (std::size_t row = 0; row < images_.size(); ++row) {
        if (images_[row].empty())
            continue;
        uploadQueue_->addOperation([weak, attempt, row, files = images_[row]](foundation::OperationQueue& queue) {
            auto screen = weak.lock();
            if (screen && screen->attempt_ == attempt)
                screen->operationQueue(long(row), files, queue);
        });
    }
}

void LumoMixTaskViewController::operationQueue(
    long row, const std::vector<graphics::Image>& files, foundation::OperationQueue& queue)
{
    // The next field waits until this one's last answer.
    queue.setSuspended(true);
    std::weak_ptr<LumoMixTaskViewController> weak = self();
    uploadFiles(files, row, [weak](long done, const std::vector<std::string>& addresses) {
        if (auto screen = weak.lock())
            screen->fieldUploaded(done, addresses);
    });
}

std::optional<std::string> LumoMixTaskViewController::uploadedAddress(const foundation::Json& answer)
{
    // Only a non-empty text under "result" counts; a number, a missing entry or "" gives nullopt,
    // which uploadFiles treats as a failed upload.
    const auto result = foundation::JsonReader(answer)["result"];
    if (!result.isText())
        return std::nullopt;
    auto address = result.stringValue();
    if (address.empty())
        return std::nullopt;
    return address;
}

void LumoMixTaskViewController::uploadFiles(const std::vector<graphics::Image>& files, long row,
    std::function<void(long row, const std::vector<std::string>& results)> result)
{
    if (files.empty()) {
        result(row, results_);
        return;
    }
    std::weak_ptr<LumoMixTaskViewController> weak = self();
    const unsigned attempt = attempt_;
    const std::size_t expected = files.size();
    roundTransfers_ = uploadFileToFiles(
        files,
        [weak, attempt, expected, row, result](const foundation::Json& answer) {
            auto screen = weak.lock();
            if (!screen || screen->attempt_ != attempt)
                return;
            const auto address = uploadedAddress(answer);
            // An answer without an address would leave the field waiting for ever.
            if (!address) {
                screen->uploadFailed();
                return;
            }
            // Addresses collect in the order the answers arrive, which need not be the order of
            // the files. With 2 files the first answer makes the count 1 and returns; the second
            // makes it 2 and goes on.
            screen->results_.push_back(*address);
            if (++screen->uploadedCount_ < expected)
                return;
            // results_ and uploadedCount_ are shared by the fields, so they are emptied before the
            // queue resumes and the next field starts to fill them.
            const auto addresses = std::exchange(screen->results_, {});
            screen->uploadedCount_ = 0;
            screen->roundTransfers_.clear();
            result(row, addresses);
            // Resumed after result has stored the addresses, and only if that call did not end the
            // attempt or drop the queue.
            if (screen->attempt_ == attempt && screen->uploadQueue_)
                screen->uploadQueue_->setSuspended(false);
        },
        [weak, attempt](const net::Error&) {
            auto screen = weak.lock();
            if (screen && screen->attempt_ == attempt)
                screen->uploadFailed();
        });
}

void LumoMixTaskViewController::fieldUploaded(long row, const std::vector<std::string>& addresses)
{
    const auto container = containerAt(row);
    if (addresses.empty() || !container || !container->field)
        return;
    ++completedFields_;
    auto& selected = container->field->selectedItems.mutableJson();
    for (const auto& address : addresses)
        selected.push_back(address);
    jsons_.emplace_back(row, container);
    // Counts the fields that had new photos to upload; rows with an empty list were not queued and
    // must not be waited for.
    const auto fields = std::size_t(std::count_if(images_.begin(), images_.end(), [](const auto& list) { return !list.empty(); }));
    if (completedFields_ < fields)
        return;
    completedFields_ = 0;
    if (auto* all = containers())
        for (const auto& [at, updated] : jsons_)
            if (at >= 0 && std::size_t(at) < all->size())
                (*all)[std::size_t(at)] = updated;
    std::weak_ptr<LumoMixTaskViewController> weak = self();
    submitTaskReportWithSuccess([weak] {
        if (auto screen = weak.lock())
            screen->returnAfterSaving();
    });
}

void LumoMixTaskViewController::uploadFailed()
{
    // Raised first, so that late answers, and errors caused by the cancelling below, no longer
    // match and do not come back here.
    ++attempt_;
    uploadedCount_ = 0;
    completedFields_ = 0;
    results_.clear();
    dropUploadQueue();
    // The list is taken out of the member before the walk, so a callback during cancel cannot
    // change it underfoot.
    for (const auto& transfer : std::exchange(roundTransfers_, {}))
        if (transfer)
            transfer->cancel();
    jsons_.clear();
    UIViewControllerAlertMessage::hud_hide();
    UIViewControllerAlertMessage::hud_AlertMessage(kUploadFailedText);
}

void LumoMixTaskViewController::dropUploadQueue()
{
    if (const auto queue = std::exchange(uploadQueue_, nullptr)) {
        queue->setSuspended(true);
        queue->cancelAllOperations();
    }
}

void LumoMixTaskViewController::submitTaskReportWithSuccess(std::function<void()> completion)
{
    if (!dataJSONModel) {
        UIViewControllerAlertMessage::hud_hide();
        return;
    }
    std::weak_ptr<LumoMixTaskViewController> weak = self();
    keepTransfer(LumoSharedRequestForMixTask::SubmitMixTaskWithMixTaskJSONModel(
        *dataJSONModel,
        [weak, completion](const foundation::Json& answer) {
            auto screen = weak.lock();
            if (!screen)
                return;
            UIViewControllerAlertMessage::hud_hide();
            const foundation::JsonReader reader(answer);
            const std::string message = reader["msg"].stringValue();
            // The request succeeded, but the server may still refuse the form through "flag"; its
            // "msg" is shown if there is one. The screen then stays open with its data for another
            // try.
            if (!reader["flag"].boolValue()) {
                UIViewControllerAlertMessage::hud_AlertMessage(message.empty() ? kSubmitFailedText : message);
                return;
            }
            UIViewControllerAlertMessage::hud_AlertMessage(message.empty() ? kSubmittedText : message);
            screen->jsons_.clear();
            // submitSuccess runs before the completion, because the completion given by
            // queueRequest and fieldUploaded takes the screen off the navigation stack.
            if (screen->submitSuccess)
                screen->submitSuccess(*screen);
            if (completion)
                completion();
        },
        [weak](const net::Error&, bool) {
            auto screen = weak.lock();
            if (!screen)
                return;
            UIViewControllerAlertMessage::hud_hide();
            UIViewControllerAlertMessage::hud_AlertMessage(kSubmitFailedText);
            screen->failureResultIsLoadMore(false);
        }));
}

void LumoMixTaskViewController::returnAfterSaving()
{
    auto* navigation = navigationController();
    // target holds the screen to return to for the whole block. The notification goes out before
    // the pop, so it is posted while this screen is still on the stack; without a target only this
    // screen is popped, and nothing is posted.
    if (const auto target = popVC()) {
        foundation::NotificationCenter::defaultCenter().post(kUpdateResultNotification);
        if (navigation)
            navigation->popToViewController(target.get(), true);
        return;
    }
    if (navigation)
        navigation->popViewController(true);
}
