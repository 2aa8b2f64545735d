#pragma once

// The gender editor: two rows, "男" and "女", the one equal to the current gender checked. A tap
// on the checked row pops without a request; a tap on the other sends that label as `gender`.
// The shared profile record's `gender` takes the label only after an answer carrying `flag`,
// and then the editor pops; any other answer or a failure keeps it. The numeric `sex` is never
// touched.
#include "ui/lists/RefreshTableViewController.h"

#include "platform/foundation/values/Text.h"
#include "platform/kit/Label.h"

#include <memory>
#include <string>

class ChangeSexViewController : public RefreshTableViewController {
    LUMO_OBJECT_WITH_BASE(ChangeSexViewController, "ChangeSexViewController", RefreshTableViewController)
public:
    static constexpr double kHeaderHeight = 12;
    static constexpr double kRowHeight = 44;
    static constexpr const char* kMale = "男";
    static constexpr const char* kFemale = "女";

    ChangeSexViewController() = default;
    static std::shared_ptr<ChangeSexViewController> initWithSex(const foundation::Text& sex);

    const std::string& sex() const { return sex_; }
    const std::shared_ptr<kit::Label>& maleLabel() const { return maleLabel_; }
    const std::shared_ptr<kit::Label>& femaleLabel() const { return femaleLabel_; }

    void viewDidLoad() override;
    // Nothing to ask for: the list base gets an empty answer, which ends its first load.
    void queryDataSourceIsLoadMore(bool isLoadMore) override;

    long numberOfSections(kit::TableView& table) override;
    long numberOfRows(kit::TableView& table, long section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForHeader(kit::TableView& table, long section) override;
    std::shared_ptr<kit::View> viewForHeader(kit::TableView& table, long section) override;
    void didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) override;

private:
    void save(const std::string& gender);

    std::string sex_;
    std::shared_ptr<kit::Label> maleLabel_;
    std::shared_ptr<kit::Label> femaleLabel_;
};
