#pragma once

// "班级详情": the home of a class the user has joined: the widget bar (sign-in, notices, questions
// and answers, introduction) as the table header above the class's stages, each a foldable
// section of learning items (classes/queryTrainingClassInfo). A tap on an item opens it through
// the task item launcher, unless its stage has not started yet or a compulsory item of a stage
// that started earlier is still open. The notices and questions buttons carry badges of what is
// new since the user last opened them (the counts seen are kept per class in the settings
// store). The "统计" item opens the class statistics, made by name.
//
// Three entry forms: pushed (initWithClassId), and the custom forms opened by a beacon sign-in
// (initWithIBeaconClassId) or from a QR sign-in payload (initWithQRCodeJSONModel), which carry
// their own back item (back to the stack's root, or closing the presented stack) and keep the
// swipe back off while they show.
//
// What it guarantees:
// - the stages are replaced only by an answer with a true `flag`; any other answer shows its
//   `msg` and leaves the stages as they were;
// - the first load folds every stage but the first; later loads keep what the user folded;
// - NotificationRefreshManageClassDetail (an item finished elsewhere) reloads the whole class;
// - requests and a running item opening end with the screen.
// Main thread only, but for the first request, which the list base starts on its own queue.
#include "training/LumoManageClassDetailSectionHeaderView.h"
#include "training/LumoManageClassDetailSectionInfo.h"
#include "training/LumoManageClassWidgetView.h"
#include "ui/controls/LumoBarButtonItem.h"
#include "ui/lists/RefreshTableViewController.h"

#include "api/LumoNetworkRequest.h"
#include "api/LumoTransferKeeper.h"
#include "foundations/activity/UIViewControllerTaskBusiness.h"

#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Number.h"

#include <map>
#include <memory>
#include <string_view>
#include <vector>

class LumoManageClassDetailViewController : public RefreshTableViewController,
                                            public LumoManageClassWidgetViewDelegate,
                                            public LumoManageClassDetailSectionHeaderViewDelegate,
                                            public LumoBarButtonItemDelegate {
    LUMO_OBJECT_WITH_BASE(LumoManageClassDetailViewController, "LumoManageClassDetailViewController",
        RefreshTableViewController)
public:
    static constexpr unsigned long kStatisticsItemType = 8;
    static constexpr unsigned long kCustomBackItemType = 35;
    static constexpr unsigned long kExamBackTypeTag = 2;
    static constexpr double kStageGap = 10;
    static constexpr const char* kStatisticsClassName = "LumoManageClassStatisticsViewController";
    static constexpr const char* kQRCodeSignInClassName = "LumoQRCodeClassSignInViewController";
    static constexpr const char* kStartTimeFormat = "yyyy年MM月dd日HH:mm";
    static constexpr const char* kNotStartedMessage = "此阶段要在%@才开始哦，到时再看吧";
    static constexpr const char* kCompulsoryOpenMessage = "您前面还有未完成的必修课，请先完成再继续";

    LumoManageClassDetailViewController() = default;
    ~LumoManageClassDetailViewController() override;
    // Pushed from a class list, or the root of a push message's stack.
    static std::shared_ptr<LumoManageClassDetailViewController> initWithClassId(const foundation::Number& classId);
    // Opened by a beacon sign-in: the custom form.
    static std::shared_ptr<LumoManageClassDetailViewController> initWithIBeaconClassId(const foundation::Number& classId);
    // Opened after a QR sign-in with the scanned payload's dictionary: the class is the integer
    // value of its otherParams.classId; the custom form.
    static std::shared_ptr<LumoManageClassDetailViewController> initWithQRCodeJSONModel(const foundation::Json& payload);

    foundation::Number classId;
    // Handed to the QR sign-in screen.
    bool isIBeacon = false;
    bool isCustomPush() const { return isCustomPush_; }
    const foundation::Json& qrCodeJSONModel() const { return qrCodeJSONModel_; }

    const std::shared_ptr<LumoManageClassWidgetView>& widgetView() const { return widgetView_; }
    const std::vector<std::shared_ptr<LumoManageClassDetailSectionInfo>>& classDetailSectionInfos() const
    {
        return classDetailSectionInfos_;
    }
    // Whether the stage is folded (absent: open).
    bool isSectionHidden(long section) const;
    // As last reported by the service; absent until then.
    const foundation::Number& noticeCount() const { return noticeCount_; }
    const foundation::Number& answerCount() const { return answerCount_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;

    long numberOfSections(kit::TableView& table) override;
    long numberOfRows(kit::TableView& table, long section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForHeader(kit::TableView& table, long section) override;
    std::shared_ptr<kit::View> viewForHeader(kit::TableView& table, long section) override;
    void didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) override;

    // Whether the compulsory items of every stage that started earlier than the item's are
    // learned.
    bool isCanLearningAtIndexPath(const kit::IndexPath& indexPath) const;

    void clickManageClassWidgetButton(LumoManageClassWidgetButton& button) override;
    void clickSectionHeaderViewAtSection(long section) override;
    void clickBarButtonItem(kit::Button& item, unsigned long type) override;
    // NotificationRefreshManageClassDetail: the whole class again.
    void NotificationRefreshManageClassDetailState();

private:
    void keep(LumoNetworkRequest::Transfer transfer);
    std::shared_ptr<LumoManageClassDetailInfo> itemAt(const kit::IndexPath& indexPath) const;
    // Shows what is new since the user last opened the list: the count stored under `key`.
    void applyBadge(const foundation::Number& count, std::string_view key, LumoManageClassWidgetButton& button);
    // Stores the count as seen under `key` and clears the badge; nothing before a count came.
    void markSeen(const foundation::Number& count, std::string_view key, LumoManageClassWidgetButton& button);
    void push(const std::shared_ptr<kit::ViewController>& screen);

    bool isCustomPush_ = false;
    bool isfirstLoad_ = true;
    foundation::Json qrCodeJSONModel_;
    std::shared_ptr<LumoManageClassWidgetView> widgetView_;
    std::vector<std::shared_ptr<LumoManageClassDetailSectionInfo>> classDetailSectionInfos_;
    std::map<long, bool> hidesSection_;
    foundation::Number noticeCount_;
    foundation::Number answerCount_;
    std::shared_ptr<UIViewControllerTaskBusiness::Opening> opening_;
    LumoTransferKeeper transfers_;
};
BOOST_DESCRIBE_STRUCT(LumoManageClassDetailViewController, (), (classId, isIBeacon))
