#pragma once

// The introduction of one assessment ("测评简介"): a table of two rows, the details of the record
// and the start row whose button "开始测试" opens the answering screen with the assessment id and
// its paper id. The start row fills the rest of the visible table, so a short description leaves
// the button at the bottom; after a long one the row is 74 high, reached by scrolling. The opener
// sets `model` before the screen is pushed; the screen sends no request.
#include "assessment/records/LumoAssessmentHomeListInfo.h"

#include "platform/foundation/values/Reflection.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/lists/TableView.h"

#include <memory>

namespace kit {
class Button;
class Control;
} // namespace kit

class LumoAssessmentIntroductionViewController : public kit::ViewController,
                                                 public foundation::Object,
                                                 public kit::TableViewDataSource,
                                                 public kit::TableViewDelegate {
    LUMO_OBJECT(LumoAssessmentIntroductionViewController)
public:
    static constexpr double kBarsHeight = 64;
    static constexpr double kStartRowHeight = 74;
    static constexpr double kButtonInset = 15;
    static constexpr double kButtonHeight = 44;
    static constexpr double kButtonCornerRadius = 3;
    static constexpr const char* kDetailsCellIdentifier = "LumoAssessmentIntroductionCell";
    static constexpr const char* kStartCellIdentifier = "LumoAssessmentIntroductionStartCell";

    LumoAssessmentIntroductionViewController() = default;

    std::shared_ptr<LumoAssessmentHomeListInfo> model;

    void viewDidLoad() override;
    // Pushes the answering screen of the record.
    void clickBtnToBegin(kit::Control& sender);

    const std::shared_ptr<kit::TableView>& tableView() const { return tableView_; }
    // The start button of the start row last built.
    const std::shared_ptr<kit::Button>& startButton() const { return startButton_; }

    long numberOfSections(kit::TableView&) override { return 1; }
    long numberOfRows(kit::TableView& table, long section) override;
    std::optional<double> heightForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;

private:
    std::shared_ptr<kit::TableViewCell> startCell(double height);

    std::shared_ptr<kit::TableView> tableView_;
    std::shared_ptr<kit::Button> startButton_;
};
