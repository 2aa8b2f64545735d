#pragma once

// The answers of the user's latest attempt at an exam activity: one row per question with a mark
// for right, wrong, awaiting marking or the points given, and a footer explaining that written
// answers are scored by an administrator. A row opens the question in the analysis display.
//
// The list loads once (no pull-to-refresh, no further pages). Its request is bound to the
// screen: a screen that goes away cancels it and is never called back. Made with the default
// constructor; the opener sets the inputs. Main thread only.
#include "api/LumoSharedRequest.h"
#include "ui/lists/RefreshTableViewController.h"

#include "platform/foundation/values/Value.h"
#include "platform/kit/overlays/AlertController.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kit {
class Label;
class View;
} // namespace kit

class ExamInfo;
class ExamPaperQuestionInfo;
class ExamQuestionInfo;
class LumoArrtibutedLabel;

class AnalysisViewController : public RefreshTableViewController, public kit::AlertDelegate {
public:
    LUMO_OBJECT_WITH_BASE(AnalysisViewController, "AnalysisViewController", RefreshTableViewController)

    static constexpr double kRowHeight = 50;
    // The footer is this high at least, and higher when its tip needs more lines.
    static constexpr double kFooterHeight = 50;
    // Room above and below the tip's lines.
    static constexpr double kTipMargin = 8;
    static constexpr double kMarkSide = 20;
    static constexpr double kTipPictureSide = 14;
    static constexpr const char* kWrongImageName = "exam_icon_wrong";
    static constexpr const char* kRightImageName = "icon_data_select";
    static constexpr const char* kAwaitingImageName = "exam_icon_ap";
    static constexpr const char* kLineImageName = "btn_line_qian_";
    // The identifier of the score badge of a marked written answer.
    static constexpr const char* kBadgeIdentifier = "exam_score_badge";
    static constexpr const char* kEmptyTitle = "结果分析中...";
    static constexpr const char* kEmptyMessage = "稍后再来";
    static constexpr const char* kEmptyButton = "知道了";

    // The mark of a question's row.
    struct Mark {
        enum class Kind { None, Picture, Badge };
        Kind kind = Kind::None;
        // The picture's name, or the badge's text.
        std::string text;
    };
    static Mark markFor(const ExamQuestionInfo& question);

    AnalysisViewController() = default;
    ~AnalysisViewController() override;

    // Inputs, set by the opener before the push.
    std::shared_ptr<ExamInfo> examInfo;
    foundation::Value activityId;

    // The rows, in the order of the service's list.
    const std::vector<std::shared_ptr<ExamPaperQuestionInfo>>& paperQuestionInfos() const { return paperQuestionInfos_; }
    const std::shared_ptr<kit::View>& footerView() const { return footerView_; }
    const std::shared_ptr<LumoArrtibutedLabel>& tipLabel() const { return tipLabel_; }

    void viewDidLoad() override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;

    // The empty-result alert's button: the screen leaves the navigation stack.
    void alertViewClickedButtonAtIndex(long buttonIndex);
    void alertClickedButton(kit::AlertController& alert, long index) override;

    // The rows.
    long numberOfRows(kit::TableView& tableView, long section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
    void didSelectRow(kit::TableView& tableView, const kit::IndexPath& indexPath) override;

private:
    std::shared_ptr<AnalysisViewController> screenSelf();
    std::shared_ptr<kit::View> createFooterView(double width);

    std::vector<std::shared_ptr<ExamPaperQuestionInfo>> paperQuestionInfos_;
    LumoSharedRequest::Transfer transfer_;
    std::shared_ptr<kit::View> footerView_;
    std::shared_ptr<LumoArrtibutedLabel> tipLabel_;
};
