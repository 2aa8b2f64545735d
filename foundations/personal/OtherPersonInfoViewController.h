#pragma once

// Another user's public profile: the personal centre's header (another user's form) on a band
// in the theme colour, then the gender, e-mail, organisation, department and position rows.
// Every list of people opens it, by class name ("OtherPersonInfoViewController", made with the
// arguments {"userId": number, "userName": text}).
//
// What it guarantees:
// - The profile request sends only `userId`; until a successful answer the page shows the plain
//   band and empty values, and a failed answer leaves what shows (the network core shows its own
//   message; the loading ends).
// - The page keeps its own record; the signed-in user's shared record is never touched.
// - The navigation bar is hidden only while the page is on screen, and the bar's shadow image,
//   removed while the page shows, is put back when it goes away.
// - The list cannot be dragged down past its top.
#include "foundations/personal/PersonalHeaderView.h"
#include "foundations/personal/PersonalInfo.h"

#include "ui/lists/RefreshTableViewController.h"

#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Text.h"
#include "platform/graphics/Image.h"
#include "platform/kit/Button.h"

#include <memory>
#include <optional>

class OtherPersonInfoViewController : public RefreshTableViewController {
    LUMO_OBJECT_WITH_BASE(OtherPersonInfoViewController, "OtherPersonInfoViewController", RefreshTableViewController)
public:
    static constexpr double kBandHeight = 150;
    static constexpr double kSectionGap = 12;
    static constexpr graphics::Color kPageColor = graphics::Color::rgb(239, 239, 239);

    OtherPersonInfoViewController() = default;
    // initWithUserid:Username:
    static std::shared_ptr<OtherPersonInfoViewController> initWithUserid(
        const foundation::Number& userId, const foundation::Text& userName);

    const foundation::Number& userId() const { return userId_; }
    const foundation::Text& userName() const { return userName_; }
    const std::shared_ptr<PersonalInfo>& otherPersonalInfo() const { return otherPersonalInfo_; }
    const std::shared_ptr<PersonalHeaderView>& personView() const { return personView_; }
    const std::shared_ptr<kit::Button>& backButton() const { return backButton_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;

    long numberOfSections(kit::TableView& table) override;
    long numberOfRows(kit::TableView& table, long section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForFooter(kit::TableView& table, long section) override;
    std::shared_ptr<kit::View> viewForFooter(kit::TableView& table, long section) override;
    void didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    // Holds the list at its top.
    void scrollViewDidScroll(kit::ScrollView& scrollView) override;

private:
    void goBack();

    foundation::Number userId_;
    foundation::Text userName_;
    std::shared_ptr<PersonalInfo> otherPersonalInfo_;
    std::shared_ptr<PersonalHeaderView> personView_;
    std::shared_ptr<kit::Button> backButton_;
    // The bar's shadow image from before the page showed, while it shows.
    std::optional<std::optional<graphics::Image>> savedShadowImage_;
};
