/*
 * Shows a list of texts with marks and keeps the selection solely in the truth values inside
 * dataSourses_. Rows are built from that array; a tap goes from didSelectRow to
 * selectItemForIndexPath, which changes the array and reloads the affected rows. A bar button ends
 * in clickBarButtonItem, which collects the chosen texts, hands them to the delegate and closes
 * the screen. isMixTask_ picks the right button when the view loads and is read again on cancel,
 * so it has to be set before the view loads.
 */
#include "foundations/form/LumoMixTaskChangeTypeViewController.h"

#include "foundations/form/LumoMixTaskChangeTypeCell.h"

#include "app/helpers/LumoLocalizedString.h"

#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/controls/ActivityIndicator.h"
#include "platform/kit/lists/TableView.h"

namespace {

// An entry of the choice list: its one key is the text, its value whether the text is chosen.
// Anything else reads as an unchosen empty text.
std::string changeTypeEntryText(const foundation::Json& entry)
{
    // Only the first key counts: {"A": true} reads as "A". The emptiness test must come before
    // begin(), which has no element to give in an empty object.
    return entry.is_object() && !entry.empty() ? entry.begin().key() : std::string();
}

bool changeTypeEntryChosen(const foundation::Json& entry)
{
    return entry.is_object() && !entry.empty() && foundation::JsonReader(entry.begin().value()).boolValue();
}

void changeTypeSetEntryChosen(foundation::Json& entry, bool chosen)
{
    // A malformed entry is left as it is, so tapping its row never makes it chosen.
    if (entry.is_object() && !entry.empty())
        entry.begin().value() = chosen;
}

} // namespace

LumoMixTaskChangeTypeViewController::LumoMixTaskChangeTypeViewController(
    foundation::Json datas, unsigned long containersType)
    : containersType_(containersType)
{
    setDataSourses(std::move(datas));
    if (containersType == LumoMixTaskChangeTypeCell::kTypeSingleChoice)
        navigationItem().setTitle(LumoLocalizedString::localized(kSingleChoiceTitle));
    else if (containersType == LumoMixTaskChangeTypeCell::kTypeMultipleChoice)
        navigationItem().setTitle(LumoLocalizedString::localized(kMultipleChoiceTitle));
}

std::shared_ptr<LumoMixTaskChangeTypeViewController> LumoMixTaskChangeTypeViewController::self()
{
    // shared_from_this needs an object already owned by a shared_ptr, so this cannot be called
    // from the constructor; initWithDatas provides such an owner.
    return std::static_pointer_cast<LumoMixTaskChangeTypeViewController>(shared_from_this());
}

// Keeps dataSourses_ an array whatever is passed in. The row count and the lookups by row number
// depend on that.
void LumoMixTaskChangeTypeViewController::setDataSourses(foundation::Json datas)
{
    // A field without choices hands over nothing: the list is then empty.
    dataSourses_ = datas.is_array() ? std::move(datas) : foundation::Json::array();
}

std::vector<std::string> LumoMixTaskChangeTypeViewController::checkOnDatasSelectItems() const
{
    std::vector<std::string> chosen;
    for (const auto& entry : dataSourses_)
        if (changeTypeEntryChosen(entry))
            chosen.push_back(changeTypeEntryText(entry));
    return chosen;
}

void LumoMixTaskChangeTypeViewController::viewDidLoad()
{
    // The base class loads first, since the lines below adjust its table and indicator.
    RefreshTableViewController::viewDidLoad();
    selectStyleNone(false);
    if (const auto& indicator = activityIndicatorView())
        indicator->removeFromSuperview();
    tableView()->setTableFooterView(std::make_shared<kit::View>());

    const LumoBarButtonItem::DelegateRef target(self());
    // Both buttons report to this screen, and their type number comes back in clickBarButtonItem.
    // The right one is 16 in form mode and 6 otherwise.
    navigationItem().setLeftBarButtonItems(LumoBarButtonItem::barButtonItemsWithTypes({kCancelItemType}, target));
    navigationItem().setRightBarButtonItems(
        LumoBarButtonItem::barButtonItemsWithTypes({isMixTask_ ? kSaveItemType : kConfirmItemType}, target));
}

long LumoMixTaskChangeTypeViewController::numberOfSections(kit::TableView&) { return 1; }

long LumoMixTaskChangeTypeViewController::numberOfRows(kit::TableView&, long)
{
    return static_cast<long>(dataSourses_.size());
}

std::optional<double> LumoMixTaskChangeTypeViewController::heightForRow(kit::TableView&, const kit::IndexPath&)
{
    return kRowHeight;
}

std::shared_ptr<kit::TableViewCell> LumoMixTaskChangeTypeViewController::cellForRow(
    kit::TableView&, const kit::IndexPath& indexPath)
{
    // Each call makes a new cell instead of reusing one, so no text or mark of another row can
    // linger. A row outside the list gets a blank cell rather than a read past the end.
    auto cell = LumoMixTaskChangeTypeCell::initWithStyle(kit::TableViewCellStyle::Default, {}, containersType_);
    if (indexPath.row >= 0 && indexPath.row < static_cast<long>(dataSourses_.size())) {
        const auto& entry = dataSourses_[static_cast<std::size_t>(indexPath.row)];
        cell->setContent(changeTypeEntryText(entry));
        cell->selectImage(changeTypeEntryChosen(entry));
    }
    return cell;
}

void LumoMixTaskChangeTypeViewController::didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath)
{
    table.deselectRow(indexPath, true);
    selectItemForIndexPath(indexPath);
}

void LumoMixTaskChangeTypeViewController::selectItemForIndexPath(const kit::IndexPath& indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= static_cast<long>(dataSourses_.size()))
        return;
    auto& tapped = dataSourses_[static_cast<std::size_t>(indexPath.row)];
    // This is a toggle in single choice too: tapping the chosen entry again leaves nothing chosen.
    // With A chosen, a tap on B sets B here and the loop below clears A.
    changeTypeSetEntryChosen(tapped, !changeTypeEntryChosen(tapped));
    const auto& table = tableView();
    if (containersType_ != LumoMixTaskChangeTypeCell::kTypeSingleChoice) {
        // Only the tapped entry changed, so reloading its row is enough.
        if (table)
            table->reloadRows({indexPath});
        return;
    }
    // Entries of the same text as the tapped one keep their state.
    const std::string text = changeTypeEntryText(tapped);
    for (auto& entry : dataSourses_)
        if (changeTypeEntryText(entry) != text)
            changeTypeSetEntryChosen(entry, false);
    // Other rows may have lost their mark, so the whole table is reloaded.
    if (table)
        table->reloadData();
}

void LumoMixTaskChangeTypeViewController::clickBarButtonItem(kit::Button&, unsigned long type)
{
    // The weak delegate is locked once, which keeps it alive through both the question and the
    // call that follows.
    const auto target = delegate();
    switch (static_cast<long>(type)) {
    case kSaveItemType:
        if (!target || !target->answersSaveTypeForSelectItems())
            return;
        // The texts are collected and handed over before the screen closes, together with the
        // index path it was given.
        target->saveTypeForSelectItems(checkOnDatasSelectItems(), indexPath_);
        close(true);
        return;
    case kConfirmItemType:
        if (!target || !target->answersBackDatas())
            return;
        target->backDatas(checkOnDatasSelectItems());
        close(false);
        return;
    case kCancelItemType:
        // Unlike the other two buttons, cancel closes the screen even when no delegate answers,
        // and it hands over no texts.
        if (!isMixTask_ && target && target->answersBackUpdateConstraintsForObject())
            target->backUpdateConstraintsForObject(*this);
        close(isMixTask_);
        return;
    default:
        return;
    }
}

void LumoMixTaskChangeTypeViewController::close(bool animated)
{
    // The delegate may have let the screen go; it stays alive until it has closed.
    const auto keep = self();
    auto* navigation = navigationController();
    // Popping needs a screen beneath this one and this one on top. As the root of its stack it is
    // dismissed instead, through itself or its navigation controller, whichever was presented; if
    // neither was, nothing happens.
    if (navigation && navigation->viewControllers().size() > 1 && navigation->topViewController().get() == this) {
        navigation->popViewController(animated);
        return;
    }
    if (presentingViewController())
        dismissViewController(animated);
    else if (navigation && navigation->presentingViewController())
        navigation->dismissViewController(animated);
}
