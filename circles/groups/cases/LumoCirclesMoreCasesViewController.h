#pragma once

// "更多案例": discussion cases as picture cards, one section of one 116-point row per case under
// an empty 8-point header, pages of 10 with pull-down and load-more. With viewType 1 the cases
// of the circle groupId (discussCase/listCasesInGroup), otherwise those of the organisation of
// the first-page configuration (discussCase/list). A tap pushes a new case detail for the
// case's subjectId and issue number. No offline copy; requests end with the screen.

#include "api/LumoTransferKeeper.h"
#include "ui/lists/RefreshTableViewController.h"

#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Number.h"

#include <memory>
#include <vector>

class LumoCirclesMoreCasesViewController : public RefreshTableViewController {
    LUMO_OBJECT_WITH_BASE(
        LumoCirclesMoreCasesViewController, "LumoCirclesMoreCasesViewController", RefreshTableViewController)
public:
    static constexpr const char* kReuseIdentifier = "moreCasesIdentifier";
    static constexpr double kRowHeight = 116;
    static constexpr double kSectionHeaderHeight = 8;
    static constexpr long kCircleCasesType = 1;

    // The circle whose cases are listed when viewType is 1.
    foundation::Number groupId;
    // 1: the cases of groupId; any other value: the organisation's cases.
    long viewType = 0;

    // A list made by name: {"viewType", "groupId"}, both optional.
    static std::shared_ptr<LumoCirclesMoreCasesViewController> initWithArguments(const foundation::Json& arguments);

    // The organisation of the first-page configuration, whose cases the lists and details ask for.
    static foundation::Value organisationId();

    void viewDidLoad() override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;

    // The case dictionaries in answer order.
    const std::vector<foundation::Json>& caseDictionaries() const { return caseDictionaries_; }

    long numberOfSections(kit::TableView& table) override;
    long numberOfRows(kit::TableView& table, long section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForHeader(kit::TableView& table, long section) override;
    std::shared_ptr<kit::View> viewForHeader(kit::TableView& table, long section) override;
    void didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) override;

private:
    std::vector<foundation::Json> caseDictionaries_;
    LumoTransferKeeper transfers_;
};
BOOST_DESCRIBE_STRUCT(LumoCirclesMoreCasesViewController, (), (groupId, viewType))
