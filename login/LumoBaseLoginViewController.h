#pragma once

// The base of the two login pages (password and verification code). It knows the page's own
// layout switch, isKestrum: made with initKestrum the page has the Kestrum layout (no picture,
// no logo; the subclass builds its kestrumView), made with init the standard one, whose
// background picture and organisation logo it adds here. The switch decides layout only; texts,
// checks and request fields follow the edition of the local settings.
//
// A tab container that owns the page sets updateSelectIndex; the page calls it with its own tab
// number (0 password, 1 code) when the container must show it again.
//
// In the Kestrum layout the page carries the school field at its top: a tap opens the school
// choice screen with the page as its delegate; a school chosen there (after its first-page
// configuration loaded) becomes the application code and the cached organisation name, and the
// field shows its name.
#include "foundations/login/LumoBaseLoginRegisterController.h"
#include "login/LumoChooseSchoolViewController.h"
#include "login/LumoKestrumChooseSchoolView.h"

#include "platform/foundation/values/Text.h"
#include "platform/kit/ImageView.h"

#include <functional>
#include <memory>

class LumoBaseLoginViewController : public LumoBaseLoginRegisterController,
                                    public LumoKestrumChooseSchoolViewDelegate,
                                    public LumoChooseSchoolViewControllerDelegate {
    LUMO_OBJECT_WITH_BASE(LumoBaseLoginViewController, "LumoBaseLoginViewController", LumoBaseLoginRegisterController)
public:
    using UpdateSelectIndex = std::function<void(long index)>;

    static constexpr double kLogoHeaderHeight = 162;
    static constexpr kit::Size kLogoSize{233, 87};
    static constexpr double kLogoTop = 48;
    // The rows of the two login pages, and where they start: below the logo header, or in the
    // Kestrum layout below the school chooser field (31 + 47) and its gap.
    static constexpr double kPageRowHeight = 56;
    static constexpr double kKestrumRowsTop = 31 + 47 + 31;
    static constexpr kit::Rect kChooseSchoolFrame{0, 31, 0, 47};
    static constexpr const char* kChooseSchoolScreen = "LumoKestrumChooseSchoolViewController";

    // Turns the navigation's swipe-back of the screen off while a container is locked, and on
    // again as it leaves.
    static void setSwipeBackEnabled(kit::ViewController& screen, bool enabled);

    LumoBaseLoginViewController() = default;

    bool isKestrum() const { return isKestrum_; }
    // Makes the page use the Kestrum layout; before its view loads.
    void initKestrum() { isKestrum_ = true; }

    void viewDidLoad() override;

    // The login picture of the screen's size, bottom-left at (0, page height - 64): the first
    // address of the first page's login background list, else "login_bg".
    std::shared_ptr<kit::ImageView> backgroundImageView();
    // A header 0 wide and 162 high with the 233 x 87 logo centred at its top (48): the first
    // page's loginLogoUrl, else the organisation's logoUrl, else "login_logo".
    std::shared_ptr<kit::View> logoView();
    // A hairline picture (a one-pixel fill of RGB 204,204,204) with the frame, added to the view.
    std::shared_ptr<kit::ImageView> addLineForFrame(const kit::Rect& frame, kit::View& view);

    // The page's tab number in a container: 0 password, 1 code.
    virtual long tabNumber() const { return 0; }
    // A school was chosen for the page: the container shows its selected tab again, the
    // school's code becomes the application code and its name the cached organisation name.
    // The school chooser passes its record's orgCode and orgName here.
    virtual void chooseSchool(const foundation::Text& orgCode, const foundation::Text& orgName);
    // The school screen is going away: the container shows its selected tab again.
    void didSelectSendSignal() override;

    // The school field, as the delegates of the field and of the school screen see it.
    void didSelectView(LumoKestrumChooseSchoolView& view, const foundation::Text& app_CODE) override;
    bool answers(Operation operation) const override;
    void didSelectRowPassOrgInfo(const std::shared_ptr<SchoolInfo>& info) override;

    // The school field of the Kestrum layout (none in the standard one) and the school last
    // chosen on this page.
    const std::shared_ptr<LumoKestrumChooseSchoolView>& chooseSchoolView() const { return chooseSchoolView_; }
    const std::shared_ptr<SchoolInfo>& org() const { return org_; }

    const UpdateSelectIndex& updateSelectIndex() const { return updateSelectIndex_; }
    void setUpdateSelectIndex(UpdateSelectIndex callback) { updateSelectIndex_ = std::move(callback); }

protected:
    // Adds the school field across the page at its place in the Kestrum layout.
    void addChooseSchoolView();

private:
    bool isKestrum_ = false;
    std::shared_ptr<LumoKestrumChooseSchoolView> chooseSchoolView_;
    std::shared_ptr<SchoolInfo> org_;
    UpdateSelectIndex updateSelectIndex_;
};
