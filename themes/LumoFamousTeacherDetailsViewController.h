#pragma once

// A famous teacher's detail page: the teacher's header over a strip of sections and their pages
// (introduction, courses and messages). Made from a teacher record it shows the header at once;
// made from an id only (the column moderator's page) it starts with an empty header and puts the
// fetched teacher's header in its place.
#include "foundations/themes/LumoFamousTeacherInfo.h"
#include "themes/LumoFamousTeacherDetailsHeaderView.h"

#include "api/LumoNetworkRequest.h"
#include "ui/pagers/LumoBaseSlideViewController.h"

#include "platform/foundation/values/Number.h"

#include <memory>

class LumoFamousTeacherDetailsViewController : public LumoBaseSlideViewController {
    LUMO_OBJECT_WITH_BASE(
        LumoFamousTeacherDetailsViewController, "LumoFamousTeacherDetailsViewController", LumoBaseSlideViewController)
public:
    static constexpr double kSegmentHeight = 44;
    static constexpr double kBorderWidth = 0.5;
    static constexpr graphics::Color kBorderColor = graphics::Color::rgb(229, 229, 229);
    static constexpr graphics::Color kTitleColor = graphics::Color::rgb(102, 102, 102);

    LumoFamousTeacherDetailsViewController() = default;
    LumoFamousTeacherDetailsViewController(foundation::Number teacherId, foundation::Json configs);
    ~LumoFamousTeacherDetailsViewController() override;

    // The three pages of the teacher, the record kept.
    static std::shared_ptr<LumoFamousTeacherDetailsViewController> initWithTeacherInfo(
        const std::shared_ptr<LumoFamousTeacherInfo>& info);
    static std::shared_ptr<LumoFamousTeacherDetailsViewController> initWithTeacherId(
        foundation::Number teacherId, foundation::Json configs);

    foundation::Number teacherId;
    std::shared_ptr<LumoFamousTeacherInfo> teacherInfo;

    void viewDidLoad() override;
    void configSegmentedControl();
    // A header for teacherInfo in place of the one shown, and the strip moved below it.
    void createHeaderView();
    void requestTeacherInfo();

    const std::shared_ptr<LumoFamousTeacherDetailsHeaderView>& headerView() const { return headerView_; }

private:
    std::shared_ptr<LumoFamousTeacherDetailsHeaderView> headerView_;
    LumoNetworkRequest::Transfer detailTransfer_;
};
