// The start-up walk's part on the company tab's task page, once its tasks segment is chosen: the
// to-do tasks (a task not yet started answers a tap with its hint) and the done tasks; a started
// task's items; its form task filled as a user fills it (a text typed, an option chosen in the
// choice picker, a photo taken with the camera) and submitted; its feedback task (the slider moved,
// the summary typed, a photo taken) and submitted. After each submission the task's items come
// again with that item done.
#include "tools/demo/DemoService.h"
#include "tools/demo/DemoStartup.h"
#include "tools/demo/DemoSteps.h"

#include "shell/LumoConfigMainViewController.h"
#include "shell/LumoTabBarController.h"

#include "foundations/form/LumoCustomSlider.h"
#include "foundations/form/LumoFeedbackTaskProgressView.h"
#include "foundations/form/LumoMixTaskChangeTypeCell.h"
#include "foundations/form/LumoMixTaskChangeTypeViewController.h"
#include "foundations/form/LumoMixTaskViewController.h"
#include "foundations/form/LumoSubmitTaskView.h"
#include "foundations/form/LumoTaskConclusionCell.h"
#include "foundations/form/LumoTaskMediaTypeCell.h"
#include "task/LumoBaseTaskListViewController.h"
#include "task/LumoFeedbackTaskViewController.h"
#include "task/TaskDetailInfo.h"
#include "task/TaskDetailListViewController.h"
#include "task/TaskMainViewController.h"

#include "app/helpers/LumoLocalizedString.h"

#include "platform/devices/capture/Camera.h"
#include "platform/graphics/Image.h"
#include "platform/kit/Button.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/controls/ActivityIndicator.h"
#include "platform/kit/controls/SegmentedControl.h"
#include "platform/kit/lists/TableView.h"
#include "platform/kit/testing/Driver.h"
#include "platform/kit/text/TextField.h"
#include "platform/kit/text/TextView.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

namespace {

constexpr const char* kTasksPath = "task/getTasks";
constexpr const char* kTaskItemsPath = "task/getTaskItems";
constexpr const char* kFormPath = "task/getTaskItemForm";
constexpr const char* kFeedbackPath = "task/getTaskItemById";
constexpr const char* kUploadPath = "sys/uploadFile";
constexpr const char* kSaveFormPath = "task/saveTaskItemForm";
constexpr const char* kPostFeedbackPath = "task/postTaskItem";
// The started task with a form and a feedback item, and the one not yet started.
constexpr const char* kStartedTask = "门店安全月度巡检";
constexpr const char* kNotStartedTask = "观看《消防器材的正确使用》";
constexpr const char* kFormItem = "门店巡检表";
constexpr const char* kFeedbackItem = "门店拍照";
// The form's rows the walk fills: the shop's name, the hygiene rating and the site photos.
constexpr long kFormNameRow = 0;
constexpr long kFormRatingRow = 2;
constexpr long kFormPhotoRow = 5;
constexpr const char* kShopName = "人民广场店";
constexpr const char* kRating = "好";
constexpr const char* kFeedbackText = "门口也已补拍，陈列整齐。";
// What the camera stand-in sees: a photo of the demo photo library.
constexpr const char* kCameraPhoto = "photo-library/camera/IMG_0003.png";

bool tasksListLoaded(const RefreshTableViewController& list)
{
    return list.isViewLoaded() && !list.activityIndicatorView()->isAnimating();
}

// The row of a list whose cell shows the text, tapped; false when no such row shows.
bool tasksTapRow(kit::TableView& table, const std::string& text)
{
    for (long row = 0; row < table.numberOfRows(0); ++row) {
        const kit::IndexPath path{0, row};
        table.scrollToRow(path, kit::TableViewScrollPosition::Middle, false);
        kit::testing::settle();
        auto cell = table.cellForRow(path);
        if (cell && kit::testing::findText(text, cell.get()))
            return kit::testing::tap(*cell);
    }
    return false;
}

bool tasksOverlayShows(const std::string& text)
{
    const auto texts = kit::testing::overlayTexts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

graphics::Image tasksCameraPicture(const DemoService& service, const char* file)
{
    std::ifstream in(service.dataFolder() / file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return graphics::Image::decode(bytes.str());
}

net::testing::Reply tasksItemsAnswer(const DemoService& service, const char* file)
{
    std::ifstream in(service.dataFolder() / file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return net::testing::Reply::text(text.str(), "application/json; charset=utf-8");
}

// "GET /task/getTasks?..." of the last request for the tasks of a state; empty when none came.
std::string tasksRequestOfState(const DemoService& service, const char* state)
{
    const auto all = service.requests();
    for (auto request = all.rbegin(); request != all.rend(); ++request)
        if (request->path == std::string("/") + kTasksPath && request->param("state") == state)
            return DemoService::describe(*request);
    return {};
}

template <class T> T* tasksTopOf(kit::NavigationController& navigation)
{
    return dynamic_cast<T*>(navigation.topViewController().get());
}

} // namespace

bool DemoStartup::tasksPage()
{
    auto* bar = tabBar();
    auto navigation = bar ? std::dynamic_pointer_cast<kit::NavigationController>(bar->selectedViewController()) : nullptr;
    auto* company = navigation && !navigation->viewControllers().empty()
        ? dynamic_cast<LumoEnterpriseModuleViewController*>(navigation->viewControllers().front().get())
        : nullptr;
    auto* page = company ? dynamic_cast<TaskMainViewController*>(company->currentViewController().get()) : nullptr;
    if (!page || page->viewControllers().size() < 2)
        return step("tasks-to-do", "", false, "the tasks segment shows no task page");

    // 1. The to-do tasks; the one not yet started answers a tap with its hint.
    auto* toDo = dynamic_cast<LumoBaseTaskListViewController*>(page->viewControllers()[0].get());
    const bool listed = toDo && waitFor([toDo] { return tasksListLoaded(*toDo) && toDo->taskInfos.size() >= 3; });
    waited_ = tasksRequestOfState(*service_, "1");
    const bool hinted = listed && tasksTapRow(*toDo->tableView(), kNotStartedTask)
        && waitFor([] { return tasksOverlayShows(LumoLocalizedString::localized(LumoBaseTaskListViewController::kNotStartedMessage)); }, 2);
    notes_ = std::string("“待办任务”: a task in time, one past its end and one not yet started; “") + kNotStartedTask
        + "” tapped: its hint.";
    if (!step("tasks-to-do", "the company tab's task page: the to-do tasks, the hint of a task not yet started", hinted))
        return false;
    // The hint goes before the next step.
    waitForClock([] { return kit::testing::overlays().empty(); }, 5);

    // 2. "已办任务", loaded with the page.
    if (page->segmentedControl()) {
        auto& control = *page->segmentedControl();
        const kit::Rect bounds = control.bounds();
        kit::testing::tap(control, {bounds.width() * 0.75, bounds.height() / 2});
    }
    auto* done = dynamic_cast<LumoBaseTaskListViewController*>(page->viewControllers()[1].get());
    const bool doneListed = done && waitFor([done, page] {
        return page->currentViewController().get() == done && tasksListLoaded(*done) && !done->taskInfos.empty();
    });
    kit::testing::settle();
    waited_ = tasksRequestOfState(*service_, "2");
    notes_ = "The “已办任务” segment: a task completed in time and one completed late.";
    if (!step("tasks-done", "the done tasks: completed and completed late", doneListed))
        return false;
    if (page->segmentedControl()) {
        auto& control = *page->segmentedControl();
        const kit::Rect bounds = control.bounds();
        kit::testing::tap(control, {bounds.width() * 0.25, bounds.height() / 2});
    }
    waitFor([page, toDo] { return page->currentViewController().get() == toDo; }, 2);

    // 3. The started task's items.
    const std::size_t itemsAsked = service_->count(kTaskItemsPath);
    tasksTapRow(*toDo->tableView(), kStartedTask);
    TaskDetailListViewController* detail = nullptr;
    const bool detailed = waitForRequest(kTaskItemsPath, itemsAsked + 1) && waitFor([&detail, &navigation] {
        detail = tasksTopOf<TaskDetailListViewController>(*navigation);
        return detail && tasksListLoaded(*detail) && detail->taskDetailInfos.size() >= 3;
    });
    notes_ = std::string("Opened by the row of “") + kStartedTask + "”: a course done, a form and a feedback task open.";
    if (!step("task-detail", "a task's items: a course, a form task and a feedback task", detailed))
        return false;

    const bool walked = taskForm(*navigation) && taskFeedback(*navigation);
    // Leave the tab as it was found.
    navigation->popToRootViewController(false);
    kit::testing::settle();
    return walked;
}

bool DemoStartup::taskForm(kit::NavigationController& navigation)
{
    auto* detail = tasksTopOf<TaskDetailListViewController>(navigation);
    if (detail)
        tasksTapRow(*detail->tableView(), kFormItem);
    LumoMixTaskViewController* form = nullptr;
    const bool loaded = waitForRequest(kFormPath) && waitFor([&form, &navigation] {
        form = tasksTopOf<LumoMixTaskViewController>(navigation);
        return form && form->form() && form->submitView();
    });
    if (!loaded)
        return step("task-form-filled", "", false, "the form task did not load");
    // The image picker takes its pictures from the device stand-ins.
    auto& table = *form->tableView();
    auto rowOf = [&table](long row) -> kit::TableViewCell* {
        const kit::IndexPath path{LumoMixTaskViewController::kFieldSection, row};
        table.scrollToRow(path, kit::TableViewScrollPosition::Middle, false);
        kit::testing::settle();
        return table.cellForRow(path).get();
    };

    // The shop's name typed.
    auto* name = dynamic_cast<LumoTaskConclusionCell*>(rowOf(kFormNameRow));
    const bool typed = name && name->textField() && kit::testing::typeInto(*name->textField()->textField(), kShopName);
    form->inputEndEditing();
    kit::testing::settle();
    // The rating chosen in the choice picker.
    bool chosen = false;
    if (auto* rating = dynamic_cast<LumoMixTaskChangeTypeCell*>(rowOf(kFormRatingRow)); rating && kit::testing::tap(*rating)) {
        const bool picked = waitFor([&navigation] { return tasksTopOf<LumoMixTaskChangeTypeViewController>(navigation) != nullptr; }, 3)
            && kit::testing::tapText(kRating) && kit::testing::tapText(LumoLocalizedString::localized("保存"));
        chosen = picked && waitFor([&navigation, form] { return navigation.topViewController().get() == form; }, 3);
    }
    // A photo taken with the camera for the site photos.
    bool photographed = false;
    if (auto* photos = dynamic_cast<LumoTaskMediaTypeCell*>(rowOf(kFormPhotoRow));
        photos && kit::testing::tap(*photos->mediaView()->addImageButton())
        && waitFor([] { return kit::testing::alert() != nullptr; }, 2)
        && kit::testing::pressAlertButton(LumoLocalizedString::localized("拍照"))
        && waitFor([] { return kit::testing::imagePicker() != nullptr; }, 3)) {
        devices::Camera::shared().handIn(tasksCameraPicture(*service_, kCameraPhoto));
        photographed = kit::testing::pickImage() && waitFor([] { return kit::testing::imagePicker() == nullptr; }, 3);
    }
    // The choices from their first row's title down to the photos: a row the middle of the
    // photos would put at the top is cut under the navigation bar at the list's end.
    table.scrollToRow({LumoMixTaskViewController::kFieldSection, kFormRatingRow}, kit::TableViewScrollPosition::Top, false);
    kit::testing::settle();
    notes_ = std::string("Opened by the row of “") + kFormItem + "”: “" + kShopName + "” typed, “" + kRating
        + "” chosen in the picker, a photo taken with the camera.";
    if (!step("task-form-filled", "a form task filled in: a text typed, an option chosen, a photo taken",
            typed && chosen && photographed,
            std::string("the form could not be filled: ") + (!typed ? "no text typed" : !chosen ? "no option chosen" : "no photo taken")))
        return false;

    // "提交": the photo uploaded, the form saved, back on the items with the form done.
    service_->on("GET", kTaskItemsPath, tasksItemsAnswer(*service_, "tasks/items-9101-form-done.json"));
    const std::size_t saved = service_->count(kSaveFormPath);
    const std::size_t items = service_->count(kTaskItemsPath);
    kit::testing::tap(*form->submitView()->submitButton());
    const bool submitted = service_->waitForRequest(kUploadPath, 1, kStepTimeout)
        && waitForRequest(kSaveFormPath, saved + 1)
        && waitFor([] { return tasksOverlayShows(LumoLocalizedString::localized(LumoMixTaskViewController::kSubmittedText)); }, 5);
    const bool back = submitted && waitForRequest(kTaskItemsPath, items + 1) && waitFor([&navigation] {
        auto* list = tasksTopOf<TaskDetailListViewController>(navigation);
        return list && tasksListLoaded(*list) && list->taskDetailInfos.size() >= 2 && list->taskDetailInfos[1]->isFinished();
    });
    notes_ = "“提交”: the new photo uploaded, the form saved; “提交成功”, and the items again with the form done.";
    if (!step("task-form-submitted", "the form task submitted: “提交成功”, the items again with the form done", back))
        return false;
    waitForClock([] { return kit::testing::overlays().empty(); }, 5);
    return true;
}

bool DemoStartup::taskFeedback(kit::NavigationController& navigation)
{
    auto* detail = tasksTopOf<TaskDetailListViewController>(navigation);
    if (detail)
        tasksTapRow(*detail->tableView(), kFeedbackItem);
    LumoFeedbackTaskViewController* feedback = nullptr;
    const bool loaded = waitForRequest(kFeedbackPath) && waitFor([&feedback, &navigation] {
        feedback = tasksTopOf<LumoFeedbackTaskViewController>(navigation);
        return feedback && feedback->feedbackTaskModel() && feedback->submitView();
    });
    if (!loaded)
        return step("task-feedback", "", false, "the feedback task did not load");

    // The slider moved on to about nine tenths.
    bool moved = false;
    if (auto* progress = kit::testing::findOf<LumoFeedbackTaskProgressView>()) {
        auto& slider = *progress->slider();
        const kit::Rect thumb = slider.thumbRect();
        const double target = slider.bounds().width() * 0.9;
        kit::testing::drag(slider, {thumb.midX(), LumoCustomSlider::kTrackHeight / 2}, {target - thumb.midX(), 0});
        kit::testing::settle();
        moved = feedback->completions() > 40;
    }
    // A photo taken with the camera.
    bool photographed = false;
    feedback->scrollToRowAtIndexPath(LumoFeedbackTaskViewController::kPhotoRow);
    kit::testing::settle();
    if (auto* photos = kit::testing::findOf<LumoTaskMediaTypeCell>();
        photos && kit::testing::tap(*photos->mediaView()->addImageButton())
        && waitFor([] { return kit::testing::imagePicker() != nullptr; }, 3)) {
        devices::Camera::shared().handIn(tasksCameraPicture(*service_, kCameraPhoto));
        photographed = kit::testing::pickImage() && waitFor([] { return kit::testing::imagePicker() == nullptr; }, 3);
    }
    // The summary typed on.
    feedback->scrollToRowAtIndexPath(LumoFeedbackTaskViewController::kTextRow);
    kit::testing::settle();
    auto* text = kit::testing::findOf<LumoTaskConclusionCell>();
    const bool typed = text && text->textView() && kit::testing::typeInto(*text->textView(), kFeedbackText);
    feedback->inputEndEditing();
    // Back to the slider, the photos and the summary together.
    feedback->scrollToRowAtIndexPath(LumoFeedbackTaskViewController::kPhotoRow);
    kit::testing::settle();
    notes_ = "Opened by the row of “" + std::string(kFeedbackItem) + "”: the slider moved to "
        + std::to_string(feedback->completions()) + "%, a photo taken, “" + kFeedbackText + "” typed.";
    if (!step("task-feedback", "a feedback task: the slider moved, a photo taken, the summary typed",
            moved && photographed && typed,
            std::string("the feedback could not be filled: ") + (!moved ? "the slider did not move" : !photographed ? "no photo taken" : "no text typed")))
        return false;

    service_->on("GET", kTaskItemsPath, tasksItemsAnswer(*service_, "tasks/items-9101-done.json"));
    const std::size_t uploads = service_->count(kUploadPath);
    const std::size_t posted = service_->count(kPostFeedbackPath);
    const std::size_t items = service_->count(kTaskItemsPath);
    kit::testing::tap(*feedback->submitView()->submitButton());
    const bool submitted = service_->waitForRequest(kUploadPath, uploads + 1, kStepTimeout)
        && waitForRequest(kPostFeedbackPath, posted + 1)
        && waitFor([] { return tasksOverlayShows(LumoLocalizedString::localized(LumoFeedbackTaskViewController::kSubmittedText)); }, 5);
    const bool back = submitted && waitForRequest(kTaskItemsPath, items + 1) && waitFor([&navigation] {
        auto* list = tasksTopOf<TaskDetailListViewController>(navigation);
        return list && tasksListLoaded(*list) && list->taskDetailInfos.size() >= 3 && list->taskDetailInfos[2]->isFinished();
    });
    notes_ = "“提交”: the photo uploaded, the feedback sent; “提交成功”, and the items again, every one done.";
    if (!step("task-feedback-submitted", "the feedback task submitted: “提交成功”, every item done", back))
        return false;
    waitForClock([] { return kit::testing::overlays().empty(); }, 5);
    return true;
}
