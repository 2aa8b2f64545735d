#pragma once

// The introduction page of a famous teacher: one row with the teacher's description, under the
// "名师介绍" title (or a plain 20-point gap on the column moderator's page). It fetches the
// teacher itself.
#include "foundations/themes/LumoFamousTeacherInfo.h"

#include "api/LumoNetworkRequest.h"
#include "ui/lists/RefreshTableViewController.h"

#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/kit/Label.h"
#include "platform/kit/lists/TableViewCell.h"

#include <memory>
#include <mutex>
#include <string_view>

// The row of the description: 15 points in from each side, 10 points of air below.
class LumoFamousTeacherIntroCell : public kit::TableViewCell {
public:
    static constexpr graphics::Color kTextColor = graphics::Color::rgb(102, 102, 102);
    static std::shared_ptr<LumoFamousTeacherIntroCell> initWithDesc(std::string_view desc);
    const std::shared_ptr<kit::Label>& descLabel() const { return descLabel_; }

private:
    std::shared_ptr<kit::Label> descLabel_;
};

class LumoFamousTeacherIntroViewController : public RefreshTableViewController {
    LUMO_OBJECT_WITH_BASE(
        LumoFamousTeacherIntroViewController, "LumoFamousTeacherIntroViewController", RefreshTableViewController)
public:
    LumoFamousTeacherIntroViewController() = default;
    ~LumoFamousTeacherIntroViewController() override;

    foundation::Number teacherId;
    bool isColumnTeacher = false;
    std::shared_ptr<LumoFamousTeacherInfo> teacherInfo;

    void viewDidLoad() override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;
    long numberOfRows(kit::TableView& table, long section) override;
    std::optional<double> heightForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;

private:
    std::mutex transferMutex_;
    LumoNetworkRequest::Transfer transfer_;
};
BOOST_DESCRIBE_STRUCT(LumoFamousTeacherIntroViewController, (), (teacherId, isColumnTeacher))
