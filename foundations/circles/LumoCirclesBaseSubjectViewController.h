#pragma once

// The common topic list of the circles: a paged, refreshable table of topic cards
// (LumoCirclesSubjectsCell), each card's height measured once per row by the table's
// template-cell height calculator. A row tap opens the topic detail (by class name) with the
// topic; a card's comment button opens it with the topic id alone. Every live list reloads page
// 1 when "LumoCirclePostSubjectRefresh" is posted.
//
// Subclasses send their own request through loadPage, which keeps the list's offline copy: the
// answer to a first-page request is stored under the list's function code for the signed-in
// user, and a first-page request that fails while the network is unreachable shows the stored
// copy as a fresh first page. A further page never touches the copy, and a failed further page
// leaves the page number as it was (the list base). Requests are cancelled when the screen goes.
#include "foundations/circles/LumoCirclesSubjectsCell.h"

#include "api/LumoTransferKeeper.h"
#include "foundations/circles/LumoDiscussSubjectInfo.h"
#include "ui/lists/RefreshTableViewController.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class LumoCirclesBaseSubjectViewController : public RefreshTableViewController,
                                             public LumoCirclesSubjectsCellDelegate {
    LUMO_OBJECT_WITH_BASE(LumoCirclesBaseSubjectViewController, "LumoCirclesBaseSubjectViewController",
        RefreshTableViewController)
public:
    static constexpr const char* kCellIdentifier = "BaseSubjectsListTableView";
    static constexpr const char* kRefreshNotification = "LumoCirclePostSubjectRefresh";
    static constexpr const char* kDetailClassName = "LumoCirclesDiscussDetailViewController";
    static constexpr graphics::Color kBackgroundColor = graphics::Color::rgb(246, 246, 246);

    LumoCirclesBaseSubjectViewController();
    ~LumoCirclesBaseSubjectViewController() override;

    // The topics shown, in server order.
    std::size_t topicCount() const { return dataSources.size(); }
    // The topic of a row; null outside the rows.
    std::shared_ptr<LumoDiscussSubjectInfo> topicAt(long row) const;

    void viewDidLoad() override;
    // Reloads from page 1.
    void refreshNewTopicData();

    long numberOfSections(kit::TableView& table) override;
    long numberOfRows(kit::TableView& table, long section) override;
    std::optional<double> heightForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    void didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    void didClickedComment(kit::Button& button, const std::shared_ptr<LumoDiscussSubjectInfo>& info) override;

protected:
    using Request = std::function<std::shared_ptr<LumoTransfer>(long long page, PageSuccess success, PageFailure failure)>;
    // Sets the page number, sends the request and ends it in the success or failure step,
    // keeping the offline copy under `functionCode` when one is given (see above).
    void loadPage(bool isLoadMore, Request request, std::optional<std::string> functionCode);
    // Replaces (first page) or extends the rows with the page's topics, each passed through
    // `mark` first, then the list base's page step with the page's `result`.
    void takeTopics(const foundation::Json& json, bool isLoadMore,
        const std::function<void(LumoDiscussSubjectInfo&)>& mark);
    // Opens the topic detail; `info` is handed over when given.
    void openTopic(const foundation::Number& subjectId, const std::shared_ptr<LumoDiscussSubjectInfo>& info);

private:
    // Shared with the first-page request, which may be started from the list base's queue.
    std::shared_ptr<LumoTransferKeeper> transfers_;
};
