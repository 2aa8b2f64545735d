#pragma once

// What the teacher list and the search result list share: the teachers of the pages loaded so
// far (page 1 replaces them, a further page appends, in server order), one LumoFamousTeacherCell
// per teacher, and the tap that opens the teacher's detail page.
//
// The detail page is made by name, "LumoFamousTeacherDetailsViewController", through the
// screen makers with {"teacherInfo": the record's server dictionary}; until a maker for that
// name exists the tap opens the empty screen. A failed page leaves the rows as they were and
// shows nothing beyond the network core's own message.
#include "foundations/themes/LumoFamousTeacherInfo.h"

#include "api/LumoNetworkRequest.h"
#include "ui/lists/RefreshTableViewController.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class LumoFamousTeacherListPage : public RefreshTableViewController {
    LUMO_OBJECT_WITH_BASE(LumoFamousTeacherListPage, "LumoFamousTeacherListPage", RefreshTableViewController)
public:
    static constexpr const char* kDetailsClassName = "LumoFamousTeacherDetailsViewController";

    const std::vector<std::shared_ptr<LumoFamousTeacherInfo>>& teacherInfos() const { return teacherInfos_; }

    // Reads `result` into the teachers and tells the list base how many the page had.
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;

    long numberOfRows(kit::TableView& table, long section) override;
    std::optional<double> heightForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    void didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) override;

protected:
    // The list base's switches and a table without separators.
    void setUpList();

private:
    std::vector<std::shared_ptr<LumoFamousTeacherInfo>> teacherInfos_;
};
