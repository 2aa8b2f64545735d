// The form screen's table: the overview, the heading and one row per field, each cell built anew
// for every display and every height query.
#include "foundations/form/LumoMixTaskViewController.h"

#include "foundations/form/LumoMixTaskChangeTypeCell.h"
#include "foundations/form/LumoMixTaskDescriptionCell.h"
#include "foundations/form/LumoTaskOverviewCell.h"

#include "platform/kit/NavigationController.h"
#include "platform/kit/Screen.h"
#include "platform/kit/lists/TableView.h"

namespace {

// Of the overview section's two rows, only this one is tested for; the other one falls through to
// the description cell.
constexpr long kOverviewRow = 0;

} // namespace

// Until a form is held in either model the table has no sections, so the field rows are laid out
// only after a load has been adopted.
long LumoMixTaskViewController::numberOfSections(kit::TableView&) { return form() ? 3 : 0; }

long LumoMixTaskViewController::numberOfRows(kit::TableView&, long section)
{
    switch (section) {
    case kOverviewSection:
        return 2;
    case kHeadingSection:
        return 1;
    // The row number is the container's index, which the photo lists and location notes also use
    // as their key. A null container list counts as no rows.
    case kFieldSection: {
        const auto* all = containers();
        return all ? long(all->size()) : 0;
    }
    default:
        return 0;
    }
}

// Measures a row by building its whole cell and reading the frame height. It uses the same builder
// as cellForRow, so the measured and the displayed cell come from the same data. Building a cell
// must therefore stay free of side effects on the form. The heading has a fixed height and returns
// before anything is built.
std::optional<double> LumoMixTaskViewController::heightForRow(kit::TableView& table, const kit::IndexPath& indexPath)
{
    if (indexPath.section == kHeadingSection)
        return kFeedbackHeadingHeight;
    const auto cell = createCellByTable(table, indexPath);
    return cell ? cell->frame().size.height : kEmptyRowHeight;
}

std::optional<double> LumoMixTaskViewController::heightForHeader(kit::TableView&, long section)
{
    return section == kHeadingSection ? kSectionGap : 0;
}

std::shared_ptr<kit::TableViewCell> LumoMixTaskViewController::cellForRow(
    kit::TableView& table, const kit::IndexPath& indexPath)
{
    return createCellByTable(table, indexPath);
}

// Picks the cell by section. Field rows go on to the longer overload with workbench type 0 and not
// as received details; a derived screen can override this one and pass other values.
std::shared_ptr<kit::TableViewCell> LumoMixTaskViewController::createCellByTable(
    kit::TableView& table, const kit::IndexPath& indexPath)
{
    if (indexPath.section == kOverviewSection) {
        if (indexPath.row == kOverviewRow) {
            auto cell = std::make_shared<LumoTaskOverviewCell>();
            cell->initWithTaskOverviewType(LumoTaskOverviewCell::kTitleType, dataJSONModel);
            return cell;
        }
        auto cell = std::make_shared<LumoBaseTaskDescriptionCell>();
        const auto current = form();
        cell->initWithTaskDescriptionType(
            LumoBaseTaskDescriptionCell::kDescriptionType, current ? current->remarks.str() : std::string());
        return cell;
    }
    if (indexPath.section == kHeadingSection) {
        auto cell = std::make_shared<LumoMixTaskDescriptionCell>();
        cell->initWithTaskDescriptionType(LumoBaseTaskDescriptionCell::kMixTaskType, std::string());
        return cell;
    }
    // Read once and passed both ways: a timed-out form gives true for the timeout and false for
    // selectable, which is what the location cell receives.
    const bool timedOut = isTaskTimeOut();
    return createCellByTable(table, indexPath, containerAt(indexPath.row), timedOut, !timedOut, 0, false);
}

std::shared_ptr<kit::TableViewCell> LumoMixTaskViewController::createCellByTable(kit::TableView&,
    const kit::IndexPath& indexPath, const std::shared_ptr<MixTaskContainersJSONModel>& container, bool isTaskTimeOut,
    bool isCanSelected, unsigned long workbenchType, bool isMyReceivedDetails)
{
    // A null container gives a null field and so type 0, which ends in the default case. The
    // location case reads the field unchecked, so 0 must never become the number of a field type.
    const auto& field = container ? container->field : nullptr;
    const unsigned long type = field ? field->getDisplayType() : 0;
    std::shared_ptr<LumoBaseMixTaskCell> made;
    std::shared_ptr<LumoTaskMediaTypeCell> photos;
    switch (type) {
    case MixTaskFieldJSONModel::kTypeText:
    case MixTaskFieldJSONModel::kTypeMultilineText:
    case MixTaskFieldJSONModel::kTypeDigits: {
        auto cell = std::make_shared<LumoTaskConclusionCell>();
        cell->initWithTaskContainersType(type, container, isTaskTimeOut);
        cell->setContainerType(type);
        cell->setDelegate(self());
        made = cell;
        break;
    }
    case MixTaskFieldJSONModel::kTypeSingleChoice:
    case MixTaskFieldJSONModel::kTypeMultipleChoice:
    case MixTaskFieldJSONModel::kTypeCheckedChoice: {
        // Unlike the text, photo and location cells, a choice cell gets no delegate of its own
        // here, only the base delegate below. Its picker is opened through didSelectRow.
        auto cell = LumoMixTaskChangeTypeCell::initWithTaskContainersTypeAndMixTaskJSONModel(type, container);
        cell->setContainerType(type);
        made = cell;
        break;
    }
    case MixTaskFieldJSONModel::kTypePhotos: {
        photos = std::make_shared<LumoTaskMediaTypeCell>();
        photos->initWithTaskContainersType(type, container, isTaskTimeOut);
        photos->setContainerType(type);
        photos->setDelegate(self());
        made = photos;
        break;
    }
    case MixTaskFieldJSONModel::kTypeLocation: {
        auto cell = std::make_shared<LumoMixTaskLocationCell>();
        cell->initWithTitle(field->label.str(), isCanSelected);
        cell->setDelegate(self());
        cell->setContainerType(type);
        // A failed fix shows in the row; the field keeps what it held.
        const auto note = locationNotes_.find(indexPath.row);
        cell->setAddress(note != locationNotes_.end() ? note->second : field->defaultValue.str());
        made = cell;
        break;
    }
    // Returns directly because the plain cell is no LumoBaseMixTaskCell: `made` stays null here
    // and the shared settings below would dereference it.
    default: {
        auto cell = std::make_shared<kit::TableViewCell>();
        // The frame has to be set, since heightForRow takes the row's height from it.
        cell->setFrame({0, 0, kit::Screen::main().size().width, kEmptyRowHeight});
        return cell;
    }
    }
    made->setIsMyReceivedDetails(isMyReceivedDetails);
    made->setTaskType(workbenchType);
    made->setBaseDelegate(self());
    // Only the photo case sets `photos`. The row indexes the photo lists: with three lists, row 2
    // shows the last one and row 3 gets an empty list instead of reading past the end. With no
    // lists at all, the cell keeps what its initialiser gave it.
    if (photos && !imageCaches.empty()) {
        const auto row = std::size_t(indexPath.row);
        photos->addMediaDatas(row < imageCaches.size() ? mediaObjectsOf(imageCaches[row]) : std::vector<LumoMediaObject>());
    }
    return made;
}

void LumoMixTaskViewController::didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath)
{
    LumoBaseMixTaskViewController::didSelectRow(table, indexPath);
    if (isTaskTimeOut())
        return;
    const auto cell = table.cellForRow(indexPath);
    changeTypeForIndexPath(indexPath, cell.get());
}

// The cell's class decides whether the row is a choice row, so a null cell or any other kind does
// nothing. The field is checked again for null and read-only before the picker is made.
void LumoMixTaskViewController::changeTypeForIndexPath(const kit::IndexPath& indexPath, kit::TableViewCell* cell)
{
    if (!dynamic_cast<LumoMixTaskChangeTypeCell*>(cell) || indexPath.section != kFieldSection)
        return;
    const auto container = containerAt(indexPath.row);
    if (!container || !container->field || container->field->getReadonly())
        return;
    const auto& field = *container->field;
    // A field without a list of options opens the picker with an empty array.
    auto picker = LumoMixTaskChangeTypeViewController::initWithDatas(
        field.getSelectItemDataSources().value_or(foundation::Json::array()), field.getDisplayType());
    picker->setDelegate(self());
    // The picker hands its chosen texts to saveTypeForSelectItems together with an index path, so
    // the row has to be set before the picker is shown.
    picker->setIndexPath(indexPath);
    if (auto* navigation = navigationController())
        navigation->pushViewController(picker, true);
}

// Collects positions in container order, which are also the rows in the field section. Null
// containers and containers without a field are skipped but still counted: text, location, null,
// location gives 1 and 3.
std::vector<std::size_t> LumoMixTaskViewController::getLocationIndexByContainers(const Containers& containers)
{
    std::vector<std::size_t> indexes;
    for (std::size_t i = 0; i < containers.size(); ++i) {
        const auto& container = containers[i];
        if (container && container->field
            && container->field->getDisplayType() == MixTaskFieldJSONModel::kTypeLocation)
            indexes.push_back(i);
    }
    return indexes;
}

bool LumoMixTaskViewController::isContainLocationTypeByContainers(const Containers& containers)
{
    return !getLocationIndexByContainers(containers).empty();
}
