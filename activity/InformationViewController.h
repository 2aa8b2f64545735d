#pragma once

// The company news (module page MODEL_CONFIG_COMPANY_MESSAGE_PAGE): a paged list of news items
// and announcements, ten to a page, each row (InfoCell) with its title, a row of pictures when
// it has any, its "新闻" or "公告" tag and its relative publish time. A tap opens the item once,
// titled "新闻" or "公告", with the tab bar hidden: type 1 the service's news page with the
// user's token, type 2 the text page (infoDetailViewController), any other type its web address
// without the token. Nothing is stored or marked read. Requests end with the list.
#include "activity/Information.h"

#include "api/LumoTransferKeeper.h"
#include "ui/lists/RefreshTableViewController.h"

#include "platform/graphics/Color.h"
#include "platform/kit/lists/TableViewCell.h"

#include <memory>
#include <vector>

namespace kit {
class Label;
class ScrollView;
} // namespace kit

// One row, built for one item and never refilled; its height is set when it is made.
class InfoCell : public kit::TableViewCell {
public:
    static constexpr double kInset = 14;
    static constexpr double kPictureSide = 74;
    static constexpr double kPictureStep = 82;
    static constexpr double kPictureRowHeight = 88;
    static constexpr graphics::Color kTitleColor = graphics::Color::rgb(51, 51, 51);

    InfoCell();
    // initWithEnterpriseInformation:
    static std::shared_ptr<InfoCell> initWithEnterpriseInformation(const std::shared_ptr<Information>& information);

    double height() const { return height_; }
    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<kit::Label>& tagLabel() const { return tagLabel_; }
    const std::shared_ptr<kit::Label>& timeLabel() const { return timeLabel_; }
    const std::vector<std::shared_ptr<kit::View>>& pictures() const { return pictures_; }

private:
    void build(const Information& information);

    double height_ = 0;
    std::shared_ptr<kit::Label> titleLabel_;
    std::shared_ptr<kit::Label> tagLabel_;
    std::shared_ptr<kit::Label> timeLabel_;
    std::vector<std::shared_ptr<kit::View>> pictures_;
};

// The text of a type-2 item: title, time and text in sizes that follow the user's font size.
// The page scrolls, so a text longer than the screen can be read to its end.
class infoDetailViewController : public kit::ViewController, public foundation::Object {
    LUMO_OBJECT(infoDetailViewController)
public:
    static constexpr double kInset = 16;
    static constexpr double kTitleSize = 20;
    static constexpr double kTextSize = 15;
    static constexpr double kTimeWidth = 50;

    infoDetailViewController() = default;
    // initWithInformation:
    static std::shared_ptr<infoDetailViewController> initWithInformation(std::shared_ptr<Information> information);

    std::shared_ptr<Information> information;

    void viewDidLoad() override;

    const std::shared_ptr<kit::ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<kit::Label>& textLabel() const { return textLabel_; }

private:
    std::shared_ptr<kit::ScrollView> scrollView_;
    std::shared_ptr<kit::Label> titleLabel_;
    std::shared_ptr<kit::Label> timeLabel_;
    std::shared_ptr<kit::Label> textLabel_;
};

class InformationViewController : public RefreshTableViewController {
    LUMO_OBJECT_WITH_BASE(InformationViewController, "InformationViewController", RefreshTableViewController)
public:
    static constexpr const char* kNewsTitle = "新闻";
    static constexpr const char* kNoticeTitle = "公告";

    InformationViewController();
    ~InformationViewController() override;

    // The rows, in server order.
    std::vector<std::shared_ptr<Information>> Informations;

    void viewDidLoad() override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;

    long numberOfSections(kit::TableView& table) override;
    long numberOfRows(kit::TableView& table, long section) override;
    std::optional<double> heightForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    void didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) override;

    // The page an item opens (see above).
    static std::shared_ptr<kit::ViewController> pageForInformation(const std::shared_ptr<Information>& information);

private:
    std::shared_ptr<LumoTransferKeeper> transfers_;
};
