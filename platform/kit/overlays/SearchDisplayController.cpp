/*
 * Puts itself between a search bar and the bar's earlier delegate, and lays a results table or a
 * dim over the contents while a search is active. Bar events arrive here first, drive setActive
 * and showResultsFor, and are then passed on to the earlier delegate. active_ guards both:
 * repeated activations do nothing, and text changes outside a search leave the overlay views
 * alone. Controllers are made through create(), since hooking up the bar needs a shared pointer to
 * the finished object.
 */
#include "platform/kit/overlays/SearchDisplayController.h"

#include "platform/kit/Button.h"
#include "platform/kit/TapGestureRecognizer.h"
#include "platform/kit/ViewController.h"

namespace kit {

std::shared_ptr<SearchDisplayController> SearchDisplayController::create(
    const std::shared_ptr<SearchBar>& searchBar, const std::shared_ptr<ViewController>& contentsController)
{
    std::shared_ptr<SearchDisplayController> controller(new SearchDisplayController(searchBar, contentsController));
    // The earlier delegate has to be saved before the next line replaces it, or the bar's events
    // could not be passed on.
    controller->barDelegate_ = searchBar->delegate();
    searchBar->setDelegate(controller);
    // Weak, because the controller owns the dimming view, which keeps the recognizer and this
    // closure; a strong pointer would close a cycle.
    std::weak_ptr<SearchDisplayController> weak = controller;
    auto tap = std::make_shared<TapGestureRecognizer>([weak](GestureRecognizer& recognizer) {
        if (recognizer.state() != GestureRecognizer::Recognized)
            return;
        if (auto self = weak.lock())
            self->setActive(false, true);
    });
    controller->dimmingView_->addGestureRecognizer(tap);
    return controller;
}

SearchDisplayController::SearchDisplayController(std::shared_ptr<SearchBar> searchBar, std::weak_ptr<ViewController> contents)
    : searchBar_(std::move(searchBar))
    , contents_(std::move(contents))
    , resultsTable_(std::make_shared<TableView>(TableViewStyle::Plain))
    , dimmingView_(std::make_shared<View>())
{
    resultsTable_->setBackgroundColor(Color::white());
    dimmingView_->setBackgroundColor(Color::white(0, 0.4));
}

SearchDisplayController::~SearchDisplayController()
{
    // A superview holds its own references to these views, so without this they would stay on
    // screen after the controller is gone.
    resultsTable_->removeFromSuperview();
    dimmingView_->removeFromSuperview();
}

const std::shared_ptr<Button>& SearchDisplayController::cancelButton() const { return searchBar_->cancelButton(); }

void SearchDisplayController::setSearchResultsDataSource(const std::shared_ptr<TableViewDataSource>& dataSource)
{
    resultsTable_->setDataSource(dataSource);
}

void SearchDisplayController::setSearchResultsDelegate(const std::shared_ptr<TableViewDelegate>& delegate)
{
    resultsTable_->setDelegate(delegate);
}

void SearchDisplayController::setActive(bool active, bool animated)
{
    // Makes repeated calls harmless: the delegate hears one begin and one end for each search,
    // even when both a tap on the dim and the cancel button ask to end it.
    if (active == active_)
        return;
    if (active) {
        // The will call is made while active_ still has its old value, the did call once the
        // change is complete; ending follows the same pattern.
        if (auto d = delegate())
            d->searchDisplayControllerWillBeginSearch(*this);
        active_ = true;
        searchBar_->setShowsCancelButton(true, animated);
        searchBar_->layoutIfNeeded();
        // A bar that already holds text shows the table at once instead of the dim.
        showResultsFor(searchBar_->text());
        if (auto d = delegate())
            d->searchDisplayControllerDidBeginSearch(*this);
        return;
    }
    if (auto d = delegate())
        d->searchDisplayControllerWillEndSearch(*this);
    // Cleared before the bar is emptied, so a text change reported from here on does not put the
    // overlay views back.
    active_ = false;
    searchBar_->setText({});
    searchBar_->resignFirstResponder();
    searchBar_->setShowsCancelButton(false, animated);
    resultsTable_->removeFromSuperview();
    dimmingView_->removeFromSuperview();
    if (auto d = delegate())
        d->searchDisplayControllerDidEndSearch(*this);
}

// Puts the table or the dim over the contents below the bar, in front of everything else.
void SearchDisplayController::layOver()
{
    auto contents = contents_.lock();
    if (!contents)
        return;
    const auto& view = contents->view();
    const Rect bar = searchBar_->convertRectTo(searchBar_->bounds(), view.get());
    // A bar ending at y 108 in a view 480 high leaves an area 372 high. A bar scrolled off the top
    // gives a negative edge, which becomes 0 so that the whole view is covered.
    const double top = std::max(0.0, bar.maxY());
    const Rect below{0, top, view->bounds().width(), std::max(0.0, view->bounds().height() - top)};
    for (const std::shared_ptr<View>& v : {std::shared_ptr<View>(resultsTable_), dimmingView_}) {
        v->setFrame(below);
        // Added only when missing, since this runs again for each text change; the frame and the
        // front position are renewed every time.
        if (v->superview() != view.get())
            view->addSubview(v);
        view->bringSubviewToFront(v.get());
    }
}

void SearchDisplayController::showResultsFor(const std::string& text)
{
    layOver();
    // Exactly one of the two is visible: the dim for empty text, the table otherwise.
    resultsTable_->setHidden(text.empty());
    dimmingView_->setHidden(!text.empty());
}

bool SearchDisplayController::searchBarShouldBeginEditing(SearchBar& bar)
{
    // With no earlier delegate, or one that is gone, editing is allowed.
    auto d = barDelegate_.lock();
    return !d || d->searchBarShouldBeginEditing(bar);
}

void SearchDisplayController::searchBarTextDidBeginEditing(SearchBar& bar)
{
    // Activates before passing the event on, so the earlier delegate already finds the search
    // running. When the search is active already this does nothing.
    setActive(true, true);
    if (auto d = barDelegate_.lock())
        d->searchBarTextDidBeginEditing(bar);
}

bool SearchDisplayController::searchBarShouldEndEditing(SearchBar& bar)
{
    auto d = barDelegate_.lock();
    return !d || d->searchBarShouldEndEditing(bar);
}

void SearchDisplayController::searchBarTextDidEndEditing(SearchBar& bar)
{
    if (auto d = barDelegate_.lock())
        d->searchBarTextDidEndEditing(bar);
}

void SearchDisplayController::searchBarTextDidChange(SearchBar& bar, const std::string& text)
{
    if (active_) {
        showResultsFor(text);
        auto d = delegate();
        // Without a delegate the table reloads on each change; a delegate can answer false to keep
        // the current rows.
        if (!d || d->shouldReloadTableForSearchString(*this, text))
            resultsTable_->reloadData();
    }
    // Passed on whether or not a search is active.
    if (auto d = barDelegate_.lock())
        d->searchBarTextDidChange(bar, text);
}

void SearchDisplayController::searchBarSearchButtonClicked(SearchBar& bar)
{
    if (auto d = barDelegate_.lock())
        d->searchBarSearchButtonClicked(bar);
}

void SearchDisplayController::searchBarCancelButtonClicked(SearchBar& bar)
{
    // Ends the search first, so after an active search the earlier delegate hears the cancel with
    // the bar's text already cleared.
    setActive(false, true);
    if (auto d = barDelegate_.lock())
        d->searchBarCancelButtonClicked(bar);
}

} // namespace kit
