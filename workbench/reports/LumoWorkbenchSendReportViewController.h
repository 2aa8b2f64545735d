#pragma once

// "发<title>": a new workbench report of one type filled in and sent to chosen colleagues. It is
// the form screen in workbench mode: the service's form of the type (its system form type),
// an editable, required "标题" row on top, the report-to persons in the footer (a tap opens the
// chooser), and "发送" in the navigation bar, which checks the form and the persons, uploads the
// new photos one field at a time and saves the report.
//
// It is also the base of the other report screens (send task, editing, received and sent
// details), which replace the load, the rows and the save.
//
// What it guarantees:
// - The chooser's persons replace the form's persons, in the chosen order, and the footer
//   shows the form's persons after every choice, also an empty one; a form that came without a
//   person list gets one.
// - The save body's `objType` is the form's own.
// - A failed save keeps every input; requests end with the screen. Main thread only.
#include "foundations/form/LumoMixTaskViewController.h"

#include "api/LumoNetworkRequest.h"
#include "ui/controls/LumoBarButtonItem.h"

#include "platform/foundation/values/Json.h"

#include <functional>
#include <memory>
#include <string>

class LumoWorkbenchSendReportViewController : public LumoMixTaskViewController, public LumoBarButtonItemDelegate {
    LUMO_OBJECT_WITH_BASE(
        LumoWorkbenchSendReportViewController, "LumoWorkbenchSendReportViewController", LumoMixTaskViewController)
public:
    using SendReportSuccess = std::function<void(const foundation::Json& answer)>;

    static constexpr unsigned long kSendItemType = 13;
    static constexpr const char* kTitleFormat = "发%@";
    static constexpr const char* kSentText = "发送成功！";

    LumoWorkbenchSendReportViewController() = default;
    // The screen for the workbench type, titled "发<title>".
    static std::shared_ptr<LumoWorkbenchSendReportViewController> initWithTitle(const std::string& title, long long type);

    long long type() const { return type_; }
    // Runs with the save answer after a successful send.
    SendReportSuccess sendReportSuccess;
    // The screen starts locating by itself when its form holds a location field.
    bool isCanLocation = true;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // One section, one row per container of the form.
    long numberOfSections(kit::TableView& table) override;
    long numberOfRows(kit::TableView& table, long section) override;
    std::optional<double> heightForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForHeader(kit::TableView& table, long section) override;
    std::shared_ptr<kit::View> viewForHeader(kit::TableView& table, long section) override;
    std::shared_ptr<kit::TableViewCell> createCellByTable(kit::TableView& table, const kit::IndexPath& indexPath) override;

    // GET task/getFormBySysFormType for the type.
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    // The form engine's adoption, then the footer, the title row and a new untouched copy.
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;
    // POST task/saveFormBySysFormType.
    void submitTaskReportWithSuccess(std::function<void()> completion) override;
    // The chosen persons become the form's persons.
    void saveReportObjects(const std::shared_ptr<Persons>& persons) override;
    // "发送" (type 13): ends editing and sends.
    void clickBarButtonItem(kit::Button& item, unsigned long type) override;
    void didEndEditingTextField(const std::string& text, LumoTaskConclusionCell& cell) override;
    void didEndEditingTextView(const std::string& text, LumoTaskConclusionCell& cell) override;

protected:
    void setType(long long type) { type_ = type; }
    // The workbench type the rows are built with.
    virtual unsigned long rowWorkbenchType() const;
    // Starts the location service when the form holds a location field and `force` or
    // isCanLocation says so.
    void startLocationIfNeeded(bool force);
    // The table fills the screen less the bars.
    void resetTableHeight();
    // The form's person list, made when the form came without one; null without a form.
    MixTaskResultJSONModel::FeedbackUsers* feedbackUsersOfForm();

private:
    std::shared_ptr<LumoWorkbenchSendReportViewController> selfAsSend();

    long long type_ = 0;
};
