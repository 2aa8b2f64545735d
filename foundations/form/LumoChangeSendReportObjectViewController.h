#pragma once

// The recipient chooser of a report: the organisation's users, 100 a page, in the member
// picker's letter sections with its search and ticks, up to 100 chosen persons, and a strip
// of the chosen persons along the bottom. It starts from the persons the form holds; "确定"
// hands the chosen persons, in the order they were chosen (the starting persons first), to the
// save delegate and closes the chooser; the back button hands nothing over.
//
// The limit counts every chosen person, also the starting persons whose page has not been
// loaded yet. The chooser never changes the form: the delegate stores what it is handed. The
// page request's transfer is cancelled when the chooser goes. Main thread only.
#include "foundations/form/MixTaskFeedbackUsersJSONModel.h"

#include "foundations/circles/LumoCirclesFriendViewController.h"
#include "ui/controls/LumoBarButtonItem.h"

#include <memory>
#include <vector>

class LumoCreatorInfo;
class LumoCustomSendObjectView;

class LumoChangeSendReportObjectViewControllerDelegate {
public:
    using Persons = std::vector<std::shared_ptr<LumoCreatorInfo>>;
    virtual ~LumoChangeSendReportObjectViewControllerDelegate() = default;
    // Whether the delegate answers saveReportObjects; "确定" does nothing otherwise.
    virtual bool answersSaveReportObjects() const { return true; }
    // The chosen persons, a list of the delegate's own.
    virtual void saveReportObjects(const std::shared_ptr<Persons>& /*persons*/) {}
};

class LumoChangeSendReportObjectViewController : public LumoCirclesFriendViewController,
                                                 public LumoBarButtonItemDelegate {
    LUMO_OBJECT_WITH_BASE(LumoChangeSendReportObjectViewController, "LumoChangeSendReportObjectViewController",
        LumoCirclesFriendViewController)
public:
    using Users = std::vector<std::shared_ptr<MixTaskFeedbackUsersJSONModel>>;

    static constexpr long kMaxSelectNumber = 100;
    static constexpr long long kPageSize = 100;
    static constexpr unsigned long kConfirmItemType = 6;
    static constexpr double kObjectViewHeight = 64;
    static constexpr const char* kTitle = "搜索汇报对象";
    static constexpr const char* kOrgUsersPath = "personalCenter/getOrgUser";

    LumoChangeSendReportObjectViewController();
    ~LumoChangeSendReportObjectViewController() override;
    // The chooser starting from the persons (each as its person record, chosen), in order.
    static std::shared_ptr<LumoChangeSendReportObjectViewController> initWithUsers(const Users& users);

    std::shared_ptr<LumoChangeSendReportObjectViewControllerDelegate> saveDelegate() const
    {
        return saveDelegate_.lock();
    }
    void setSaveDelegate(const std::shared_ptr<LumoChangeSendReportObjectViewControllerDelegate>& delegate)
    {
        saveDelegate_ = delegate;
    }
    // The persons chosen so far: the picker's chosen list itself.
    const std::shared_ptr<Members>& users() { return memberHaveAdds(); }
    const std::shared_ptr<LumoCustomSendObjectView>& objectView() const { return objectView_; }
    // The page request last started.
    const LumoNetworkRequest::Transfer& transfer() const { return transfer_; }

    void viewDidLoad() override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    // "确定" (type 6); other types are ignored.
    void clickBarButtonItem(kit::Button& item, unsigned long type) override;

private:
    std::shared_ptr<LumoChangeSendReportObjectViewController> self();
    void chosenChanged(const std::shared_ptr<Members>& chosen);
    // GET personalCenter/getOrgUser: one page of the organisation's users, 100 a page.
    static LumoNetworkRequest::Transfer getOrgUsersByPage(
        long long page, LumoNetworkRequest::Success success, LumoNetworkRequest::Failure failure);

    std::weak_ptr<LumoChangeSendReportObjectViewControllerDelegate> saveDelegate_;
    std::shared_ptr<LumoCustomSendObjectView> objectView_;
    LumoNetworkRequest::Transfer transfer_;
};
