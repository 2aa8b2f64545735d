#pragma once

// The choice picker: a full-screen list of the texts a choice field offers, each with a mark
// of whether it is chosen. A tap toggles a text (single choice: choosing one clears the others);
// the bar's right button hands the chosen texts, in list order, to the delegate and closes the
// list, "取消" closes it without a choice.
//
// Two modes: the form's (isMixTask, the default: "保存", saveTypeForSelectItems with the row's
// index path, closing animated) and the workbench chooser's (isMixTask false: "确定", backDatas,
// closing without animation; "取消" first tells backUpdateConstraintsForObject). Every delegate
// operation is optional: one the delegate does not answer is not called, and without an
// answering delegate "保存" and "确定" leave the list open.
//
// The choice list is the one the field makes for the picker (getSelectItemDataSources): a list
// of single-key dictionaries {text: chosen}. The picker changes its truth values in place; the
// form stays untouched until the delegate stores the handed-back texts. Main thread only.
#include "ui/controls/LumoBarButtonItem.h"
#include "ui/lists/RefreshTableViewController.h"

#include "platform/foundation/values/Json.h"
#include "platform/kit/lists/IndexPath.h"

#include <memory>
#include <string>
#include <vector>

class LumoMixTaskChangeTypeViewController;

class LumoMixTaskChangeTypeViewControllerDelegate {
public:
    virtual ~LumoMixTaskChangeTypeViewControllerDelegate() = default;
    // "保存" in form mode: the chosen texts and the index path the picker was given.
    virtual bool answersSaveTypeForSelectItems() const { return false; }
    virtual void saveTypeForSelectItems(const std::vector<std::string>& /*items*/, const kit::IndexPath& /*indexPath*/)
    {
    }
    // "确定" in chooser mode: the chosen texts.
    virtual bool answersBackDatas() const { return false; }
    virtual void backDatas(const std::vector<std::string>& /*items*/) {}
    // "取消" in chooser mode, before the picker closes.
    virtual bool answersBackUpdateConstraintsForObject() const { return false; }
    virtual void backUpdateConstraintsForObject(LumoMixTaskChangeTypeViewController& /*picker*/) {}
};

class LumoMixTaskChangeTypeViewController : public RefreshTableViewController, public LumoBarButtonItemDelegate {
    LUMO_OBJECT_WITH_BASE(
        LumoMixTaskChangeTypeViewController, "LumoMixTaskChangeTypeViewController", RefreshTableViewController)

public:
    static constexpr long kCancelItemType = 5;
    static constexpr long kConfirmItemType = 6;
    static constexpr long kSaveItemType = 16;
    static constexpr double kRowHeight = 44;
    static constexpr const char* kSingleChoiceTitle = "单项选择";
    static constexpr const char* kMultipleChoiceTitle = "多项选择";

    LumoMixTaskChangeTypeViewController() = default;
    // Keeps the choice list and the display type, and titles the screen for types 3 and 4.
    LumoMixTaskChangeTypeViewController(foundation::Json datas, unsigned long containersType);
    static std::shared_ptr<LumoMixTaskChangeTypeViewController> initWithDatas(
        foundation::Json datas, unsigned long containersType)
    {
        return std::make_shared<LumoMixTaskChangeTypeViewController>(std::move(datas), containersType);
    }

    std::shared_ptr<LumoMixTaskChangeTypeViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<LumoMixTaskChangeTypeViewControllerDelegate>& delegate)
    {
        delegate_ = delegate;
    }
    const kit::IndexPath& indexPath() const { return indexPath_; }
    void setIndexPath(const kit::IndexPath& indexPath) { indexPath_ = indexPath; }
    bool isMixTask() const { return isMixTask_; }
    void setIsMixTask(bool isMixTask) { isMixTask_ = isMixTask; }
    // The choice list: single-key dictionaries {text: chosen}, in display order.
    const foundation::Json& dataSourses() const { return dataSourses_; }
    void setDataSourses(foundation::Json datas);
    unsigned long containersType() const { return containersType_; }

    // The texts of the chosen entries, in list order.
    std::vector<std::string> checkOnDatasSelectItems() const;
    // A tap on a list row: toggles its entry; a single choice clears every entry of another text.
    void selectItemForIndexPath(const kit::IndexPath& indexPath);

    void viewDidLoad() override;
    void clickBarButtonItem(kit::Button& item, unsigned long type) override;

    long numberOfSections(kit::TableView& table) override;
    long numberOfRows(kit::TableView& table, long section) override;
    std::optional<double> heightForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    void didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) override;

protected:
    // Pops the picker from its stack, or dismisses it when it is alone there.
    void close(bool animated);

private:
    std::shared_ptr<LumoMixTaskChangeTypeViewController> self();

    std::weak_ptr<LumoMixTaskChangeTypeViewControllerDelegate> delegate_;
    kit::IndexPath indexPath_;
    bool isMixTask_ = true;
    foundation::Json dataSourses_ = foundation::Json::array();
    unsigned long containersType_ = 0;
};
