#pragma once

// The introduction of one survey or vote of the older paper list: its topic, its time range and
// its description on two white cards, with a start button below that opens the answering
// screen. Made with the default constructor; the opener sets `surveyDetail` and pushes it. Main
// thread only.
#include "platform/foundation/values/Reflection.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/lists/TableView.h"

#include <memory>
#include <optional>

namespace kit {
class Button;
class Control;
class View;
} // namespace kit

class Exam;

class SurveyDetailViewController : public kit::ViewController,
                                   public foundation::Object,
                                   public kit::TableViewDelegate,
                                   public kit::TableViewDataSource {
    LUMO_OBJECT(SurveyDetailViewController)
public:
    // `examType` of a survey; any other value is a vote.
    static constexpr long long kSurveyType = 3;
    static constexpr double kStartButtonWidth = 188;
    static constexpr double kStartButtonHeight = 42;

    SurveyDetailViewController() = default;

    // The survey or vote shown.
    std::shared_ptr<Exam> surveyDetail;

    void viewDidLoad() override;

    // The detail view: the head card with the topic and the time range, and the description card.
    // The row index is not used.
    std::shared_ptr<kit::View> creatTheSurveyDetailViewWithIndex(long index);
    // The start button's action: the answering screen, in answering mode.
    void StartingToWork(kit::Control& sender);

    const std::shared_ptr<kit::TableView>& tableView() const { return tableView_; }
    // The parts of the row last built.
    const std::shared_ptr<kit::View>& detailView() const { return detailView_; }
    const std::shared_ptr<kit::Button>& startButton() const { return startButton_; }

    long numberOfRows(kit::TableView& tableView, long section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView& tableView, const kit::IndexPath& indexPath) override;

private:
    bool isSurvey() const;

    std::shared_ptr<kit::TableView> tableView_;
    std::shared_ptr<kit::View> detailView_;
    std::shared_ptr<kit::Button> startButton_;
};
