/*
 * Keeps the selection and the judgement of every option in radios_ and paints the rows from it.
 * Options are appended first; the first call of view() then builds the rows and paints whatever
 * was restored or judged before. From then on a tap goes through clickRadioButton to
 * setRadioSelected, which changes the state and repaints that row. The changing calls also work
 * before the rows exist: they store the state, and drawing is skipped until there is a row.
 */
#include "ui/controls/RadioButtonView.h"

#include "ui/controls/LumoOptionLetters.h"
#include "ui/views/UIViewFrame.h"

#include "app/common/LumoCommonMethod.h"
#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoLocalizedString.h"

#include "platform/foundation/values/Class.h"
#include "platform/foundation/values/Object.h"

#include <algorithm>
#include <cmath>

namespace {

// The text colour of a label found by tag within a view (the view itself included).
void colourTagged(kit::View* in, int tag, graphics::Color color)
{
    if (!in)
        return;
    // A match of another kind, such as a picture, is left as it is.
    if (auto* label = dynamic_cast<kit::Label*>(in->viewWithTag(tag)))
        label->setTextColor(color);
}

// A part of a row found by tag among the row's subviews: the row's own tag is its option index,
// which may equal a part's tag.
kit::View* rowPart(const kit::View& row, int tag)
{
    for (const auto& part : row.subviews())
        if (auto* found = part->viewWithTag(tag))
            return found;
    return nullptr;
}

} // namespace

RadioButtonView::RadioButtonView() = default;

long RadioButtonView::selectCount() const
{
    // Counted afresh on each call, so there is no separate counter to keep in step with radios_.
    return std::count_if(radios_.begin(), radios_.end(), [](const auto& state) { return state.selected; });
}

void RadioButtonView::addRadioButtonWithInfo(OptionInfo info)
{
    LumoRadioOptionState state;
    // The text is copied out before the record is moved into optionInfos_ below. Both lists grow
    // together, so one index names the same option in each.
    if (info)
        state.text = info->optionContent().str();
    optionInfos_.push_back(std::move(info));
    radios_.push_back(std::move(state));
}

// Replaces the whole state of the option, so an earlier judgement is dropped and a null record
// leaves the text empty. Other options keep their selection, even in single choice.
void RadioButtonView::setSelected(bool flag, long idx, const OptionInfo& info)
{
    if (!flag || !validIndex(idx))
        return;
    // Counted through the state list (selectCount), so the same option restored twice counts once.
    radios_[idx] = {info ? info->optionContent().str() : std::string(), true, LumoRadioOptionState::kNotJudged};
}

std::shared_ptr<kit::View> RadioButtonView::view()
{
    if (!view_) {
        // Width is read just this once; a later setRadioWidth does not resize a container already
        // built. The height starts at 0 and is set by buildRows.
        view_ = std::make_shared<kit::View>(kit::Rect{0, 0, static_cast<double>(radioWidth_), 0});
        view_->setBackgroundColor(graphics::Color::clear());
        view_->setUserInteractionEnabled(true);
        buildRows();
    }
    return view_;
}

// The row class is looked up by name at run time. An unregistered class, one that cannot create,
// or an object that is not a button all give null, which ends buildRows.
std::shared_ptr<kit::Button> RadioButtonView::makeOptionRow() const
{
    const foundation::Class* cls = foundation::Class::named(LumoRadioOptionRow::kClassName);
    if (!cls || !cls->canCreate())
        return nullptr;
    return std::dynamic_pointer_cast<kit::Button>(cls->create());
}

void RadioButtonView::buildRows()
{
    double y = 0;
    const double width = view_->bounds().width();
    // The rows are owned by this object and hold the tap closure, so a strong pointer in it would
    // form a cycle and neither would be freed.
    std::weak_ptr<RadioButtonView> weak = weak_from_this();
    for (std::size_t i = 0; i < radios_.size(); ++i) {
        auto row = makeOptionRow();
        auto* parts = dynamic_cast<LumoRadioOptionRow*>(row.get());
        // Stops at the first row that cannot be made. Rows built so far stay in use, and the
        // remaining options keep their state without a row.
        if (!parts)
            break;
        // The 100 is just the height handed in; the step to the next row reads the height back
        // from the row's frame.
        parts->initWithSize({width, 100}, optionInfos_[i], radios_[i]);
        UIViewFrame::setOrigin(*row, {0, y});
        // Letters past "Z" go on with "AA" rather than punctuation and "?".
        parts->setAlphabetText(LumoOptionLetters::letterAtIndex(static_cast<long>(i)));
        // clickRadioButton reads this tag back to know which option was tapped.
        row->setTag(static_cast<int>(i));
        row->addAction(kit::ControlEvent::TouchUpInside, [weak](kit::Control& control) {
            if (auto self = weak.lock())
                self->clickRadioButton(control);
        });
        view_->addSubview(row);

        // One entry per option in every list, null where the row lacks the part.
        std::shared_ptr<kit::View> label = parts->optionLabel();
        if (!label)
            label = parts->optionViewImageView();
        selectedLabels_.push_back(std::move(label));
        selectedImageViews_.push_back(parts->selectedImageView());
        selectedOptionLabels_.push_back(parts->alphabetLabel());
        optionViews_.push_back(row);

        // Cuts the fraction so that each row starts on a whole point: a height of 44.5 with
        // spacing 10 puts the second row at 54, not 54.5, and the third at 108.
        y = std::trunc(y + row->frame().height() + radioSpacing_);
    }
    UIViewFrame::setHeight(*view_, y);
    // The list's own look for what the state already says, whatever the row drew.
    for (std::size_t i = 0; i < optionViews_.size(); ++i) {
        if (radios_[i].selected)
            drawSelected(static_cast<long>(i));
        // Judged comes after selected because both colour the option label, and the later colour
        // is the one that stays.
        if (radios_[i].right != LumoRadioOptionState::kNotJudged)
            drawJudged(static_cast<long>(i));
    }
}

// Rows can be fewer than options, before view() or after a row failed to be made, so drawing asks
// this rather than validIndex. The part lists grow in the same loop pass as optionViews_, so the
// answer holds for them too.
bool RadioButtonView::hasRow(long index) const
{
    return index >= 0 && static_cast<std::size_t>(index) < optionViews_.size();
}

// Changes this one option; clearing the others in single choice is left to clickRadioButton.
void RadioButtonView::setRadioSelected(bool selected, long index)
{
    if (!validIndex(index))
        return;
    radios_[index].selected = selected;
    drawSelected(index);
}

void RadioButtonView::drawSelected(long index)
{
    if (!hasRow(index))
        return;
    // Picks the entry in the look arrays: 0 for cleared, 1 for selected.
    const int flag = radios_[index].selected ? 1 : 0;
    if (const auto& badge = selectedImageViews_[index]) {
        badge->setImage(LumoBundleImage::named(selectedImageNames_[flag]));
        colourTagged(badge.get(), LumoRadioOptionRow::kAlphabetLabelTag, selectedColors_[flag]);
    }
    colourTagged(selectedLabels_[index].get(), LumoRadioOptionRow::kOptionLabelTag, selectedLabelColors_[flag]);
    colourTagged(selectedOptionLabels_[index].get(), LumoRadioOptionRow::kAlphabetLabelTag, selectedColors_[flag]);
}

void RadioButtonView::setRightOrWrong(long right, long index)
{
    if (!validIndex(index))
        return;
    // Any non-zero value folds to 1, so passing 2 means right, not "not judged"; setSelected is
    // what takes a judgement back.
    radios_[index].right = right != 0 ? 1 : 0;
    drawJudged(index);
}

void RadioButtonView::drawJudged(long index)
{
    if (!hasRow(index))
        return;
    // Keeps the value a valid index into the three-entry look arrays.
    const auto right = static_cast<std::size_t>(std::clamp(radios_[index].right, 0L, LumoRadioOptionState::kNotJudged));
    const auto& row = optionViews_[index];
    if (auto* mark = dynamic_cast<kit::ImageView*>(rowPart(*row, LumoRadioOptionRow::kJudgeImageTag)))
        mark->setImage(
            judgeImageNames_[right].empty() ? graphics::Image() : LumoBundleImage::named(judgeImageNames_[right]));
    if (auto* label = dynamic_cast<kit::Label*>(rowPart(*row, LumoRadioOptionRow::kOptionLabelTag)))
        label->setTextColor(optionLabelColors_[right]);
}

std::vector<long> RadioButtonView::getCheckRadios() const
{
    std::vector<long> checked;
    for (std::size_t i = 0; i < radios_.size(); ++i)
        if (radios_[i].selected)
            checked.push_back(static_cast<long>(i));
    return checked;
}

bool RadioButtonView::isLimited() const
{
    // The null test comes first, so a list without a question has no limit. clickRadioButton
    // relies on this when it reads questionInfo_ after a true result.
    return questionInfo_ && questionInfo_->questionType() == 2 && questionInfo_->questionLimitSelect() == 2;
}

void RadioButtonView::showLimitReached(unsigned long limitCount) const
{
    // The placeholder is filled by hand: its three characters give way to the number, so a limit
    // of 3 reads "最多不能超过3项". A translation without it is shown unchanged.
    std::string text = LumoLocalizedString::localized("最多不能超过%ld项");
    if (const auto at = text.find("%ld"); at != std::string::npos)
        text.replace(at, 3, std::to_string(limitCount));
    LumoCommonMethod::alertDisappearMessage(text);
}

void RadioButtonView::clickRadioButton(kit::Control& row)
{
    if (!canTouch_)
        return;
    const long tapped = row.tag();
    if (!validIndex(tapped))
        return;
    // Walks all options so that just the tapped one ends up selected; tapping the selected one
    // again keeps it selected.
    if (isSingleChoice()) {
        for (long i = 0; i < static_cast<long>(radios_.size()); ++i)
            setRadioSelected(i == tapped, i);
    } else {
        // The limit is tested only when a tap would add a selection. With a limit of 2 and two
        // selected, a third is refused, while clearing one still works.
        const bool selected = radios_[tapped].selected;
        // The count is that of the state list, so restored answers count and nothing twice.
        if (!selected && isLimited()
            && static_cast<unsigned long>(selectCount()) >= questionInfo_->questionLimitCount()) {
            showLimitReached(questionInfo_->questionLimitCount());
            return;
        }
        setRadioSelected(!selected, tapped);
    }
    // Told last, so a delegate calling getCheckRadios sees the new selection. Refused taps return
    // earlier and are not reported.
    if (auto delegate = delegate_.lock())
        if (auto* button = dynamic_cast<kit::Button*>(&row))
            delegate->didClickRadioButton(*button);
}
