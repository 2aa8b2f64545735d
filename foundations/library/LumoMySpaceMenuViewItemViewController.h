#pragma once

// One list of the drop-down menu: a white table of 44-point rows without separators, the row of
// selectedItemIndex marked. A tap marks the tapped row alone, tells the delegate its index and
// remembers it, so each list keeps its last choice for the life of its page. Main thread only.
#include "foundations/library/LumoMySpaceMenuViewItemCell.h"

#include "platform/kit/ViewController.h"
#include "platform/kit/lists/TableView.h"

#include <memory>
#include <string>
#include <vector>

class LumoMySpaceMenuViewItemViewControllerDelegate {
public:
    virtual ~LumoMySpaceMenuViewItemViewControllerDelegate() = default;
    virtual void didSelectItemWithIndex(long index) = 0;
};

class LumoMySpaceMenuViewItemViewController : public kit::ViewController,
                                              public kit::TableViewDataSource,
                                              public kit::TableViewDelegate {
public:
    static constexpr double kRowHeight = 44;

    static std::shared_ptr<LumoMySpaceMenuViewItemViewController> initWithMenuItem(std::vector<std::string> items);

    const std::vector<std::string>& menuItems() const { return menuItems_; }
    long selectedItemIndex() const { return selectedItemIndex_; }
    std::weak_ptr<LumoMySpaceMenuViewItemViewControllerDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<LumoMySpaceMenuViewItemViewControllerDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    const std::shared_ptr<kit::TableView>& tableView() const { return tableView_; }

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    long numberOfRows(kit::TableView& table, long section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    void didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) override;

private:
    std::vector<std::string> menuItems_;
    long selectedItemIndex_ = 0;
    std::weak_ptr<LumoMySpaceMenuViewItemViewControllerDelegate> delegate_;
    std::shared_ptr<kit::TableView> tableView_;
};
