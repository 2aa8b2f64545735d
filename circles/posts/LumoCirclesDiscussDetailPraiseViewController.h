/*
 * Declares the praise list screen as a set of overrides on RefreshTableViewController: one sets up
 * the view, two request and parse a page, and the rest answer the table. Screens are meant to come
 * from initWithSubjectId, which gives them the id that the page request sends. The transfers a
 * screen starts are handed to a keeper of its own.
 */
#pragma once

// "已赞用户": the paged list of the users who praised a topic, ten a page; a row opens the
// user's profile. Main thread only.
#include "api/LumoTransferKeeper.h"

#include "ui/lists/RefreshTableViewController.h"

#include "platform/foundation/values/Number.h"

#include <memory>

class LumoCirclesDiscussDetailPraiseViewController : public RefreshTableViewController {
    LUMO_OBJECT_WITH_BASE(LumoCirclesDiscussDetailPraiseViewController, "LumoCirclesDiscussDetailPraiseViewController",
        RefreshTableViewController)
public:
    static std::shared_ptr<LumoCirclesDiscussDetailPraiseViewController> initWithSubjectId(
        const foundation::Number& subjectId);

    const foundation::Number& subejctId() const { return subejctId_; }

    void viewDidLoad() override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;
    long numberOfSections(kit::TableView& table) override;
    long numberOfRows(kit::TableView& table, long section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    void didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) override;

private:
    // Stays empty in a screen made without initWithSubjectId, since nothing else sets it.
    foundation::Number subejctId_;
    LumoTransferKeeper transfers_;
};
