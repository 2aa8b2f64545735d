/*
 * Builds a date sheet and keeps three things in step: the wheel, the day text in the bar and
 * date_, the date handed back. showDatePickerInView makes the sheet, binds the caller's index path
 * and side type into its callback, adds it to the view and starts the slide. A wheel change writes
 * date_ and then the bar text; a bar button first starts the slide out, then runs its callback.
 * Button and wheel handlers hold the sheet weakly, because the sheet owns the controls that own
 * them, while the slide out holds it strongly until it has left its superview.
 */
#include "workbench/LumoWorkbenchPickerView.h"

#include "api/LumoClientInfo.h"
#include "ui/data/NSDateTimestamp.h"
#include "ui/views/LumoKitStyle.h"

#include "platform/kit/Screen.h"

namespace {

constexpr graphics::Color kPickerBarColor = graphics::Color::rgb(246, 246, 246);
constexpr double kPickerButtonWidth = 50;
// Share of the screen width used by both the bar and the sheet. The bar measures the screen and
// not its parent, so both need this one value to line up: on a screen 400 wide each is 328 wide.
constexpr double kPickerSheetShare = 0.82;

std::shared_ptr<kit::Button> pickerBarButton(const char* title, graphics::Color color)
{
    auto button = std::make_shared<kit::Button>();
    button->setTitle(std::string(title), kit::ControlStates::Normal);
    button->setTitle(std::string(title), kit::ControlStates::Highlighted);
    button->setTitleColor(color, kit::ControlStates::Normal);
    button->setTitleColor(color, kit::ControlStates::Highlighted);
    button->titleLabel()->setFont(graphics::Font::system(15));
    return button;
}

std::string firstPreferredLocale()
{
    const auto& languages = LumoClientInfo::current().preferredLanguages;
    // An empty list has no front element, hence the fixed fallback.
    return languages.empty() ? std::string("zh_CN") : languages.front();
}

} // namespace

std::shared_ptr<LumoWorkbenchPickerTitleView> LumoWorkbenchPickerTitleView::showPickerTitleViewByDateString(
    const std::string& dateString, Block selectCancelBlock, Block selectSubmitBlock)
{
    auto bar = std::make_shared<LumoWorkbenchPickerTitleView>();
    // The frame comes first because setupWithTitle places the buttons by its width; the actions
    // come last because setupWithTitle creates the buttons they attach to.
    bar->setFrame({0, 0, kit::Screen::main().size().width * kPickerSheetShare, kHeight});
    bar->setupWithTitle(dateString);
    bar->cancelButton_->addAction(kit::ControlEvent::TouchUpInside, [selectCancelBlock](kit::Control&) {
        if (selectCancelBlock)
            selectCancelBlock();
    });
    bar->submitButton_->addAction(kit::ControlEvent::TouchUpInside, [selectSubmitBlock](kit::Control&) {
        if (selectSubmitBlock)
            selectSubmitBlock();
    });
    return bar;
}

void LumoWorkbenchPickerTitleView::setupWithTitle(const std::string& title)
{
    setBackgroundColor(kPickerBarColor);
    const double width = frame().width();
    cancelButton_ = pickerBarButton("取消", graphics::Color::rgb(153, 153, 153));
    cancelButton_->setFrame({5, 0, kPickerButtonWidth, kHeight});
    submitButton_ = pickerBarButton("确定", LumoKitStyle::themeColor());
    submitButton_->setFrame({width - 5 - kPickerButtonWidth, 0, kPickerButtonWidth, kHeight});
    dateLabel_ = std::make_shared<kit::Label>();
    dateLabel_->setTextColor(graphics::Color::rgb(51, 51, 51));
    dateLabel_->setFont(graphics::Font::system(13));
    dateLabel_->setTextAlignment(kit::TextAlignment::Center);
    dateLabel_->setBackgroundColor(graphics::Color::clear());
    const double labelX = cancelButton_->frame().maxX() + 5;
    // The label fills the gap between the buttons, 5 points clear of each. In a bar 328 wide the
    // cancel button ends at 55 and the submit button starts at 273, so the label runs from 60 to
    // 268.
    dateLabel_->setFrame({labelX, 0, submitButton_->frame().minX() - 5 - labelX, kHeight});
    for (const auto& part : std::initializer_list<std::shared_ptr<kit::View>>{cancelButton_, submitButton_, dateLabel_})
        addSubview(part);
    setDate(title);
}

void LumoWorkbenchPickerTitleView::setDate(const std::string& date)
{
    date_ = date;
    dateLabel_->setText(date);
}

void LumoWorkbenchPickerView::showDatePickerInView(const std::shared_ptr<kit::View>& view, foundation::Date newDate,
    unsigned long sideType, const kit::IndexPath& indexPath, std::function<void()> cancel, Submit submit)
{
    auto sheet = initWithDate(newDate);
    // The buttons read these members when tapped, so setting them after initWithDate is early
    // enough.
    sheet->didSelectCancel = [cancel = std::move(cancel)] {
        if (cancel)
            cancel();
    };
    // The index path and side type are copied in, so a later tap still reports the row the sheet
    // was opened for.
    sheet->didSelectSubmit = [submit = std::move(submit), indexPath, sideType](foundation::Date date) {
        if (submit)
            submit(date, indexPath, sideType);
    };
    if (view)
        view->addSubview(sheet);
    sheet->showPickerView();
}

std::shared_ptr<LumoWorkbenchPickerView> LumoWorkbenchPickerView::initWithDate(foundation::Date date)
{
    auto sheet = std::make_shared<LumoWorkbenchPickerView>();
    sheet->date_ = date;
    // setup takes weak_from_this, which is empty until a shared_ptr owns the object, so it runs
    // after make_shared and not in a constructor.
    sheet->setup();
    return sheet;
}

std::string LumoWorkbenchPickerView::dayText(foundation::Date date) { return NSDateTimestamp::stringyyyyMMddWeek(date); }

void LumoWorkbenchPickerView::setup()
{
    const kit::Size screen = kit::Screen::main().size();
    setBackgroundColor(graphics::Color::clear());
    setFrame({0, 0, screen.width * kPickerSheetShare, screen.height});
    const double width = frame().width();
    const double height = frame().height();
    blackMask_ = std::make_shared<kit::View>(kit::Rect{0, 0, width, height});
    blackMask_->setBackgroundColor(graphics::Color::black());
    blackMask_->setAlpha(0);
    addSubview(blackMask_);
    // The white area starts at y = height, just below the sheet's bottom edge, which is where both
    // slides begin or end.
    pickerView_ = std::make_shared<kit::View>(kit::Rect{0, height, width, kPickerHeight});
    pickerView_->setBackgroundColor(graphics::Color::white());
    addSubview(pickerView_);
    std::weak_ptr<kit::View> weak = weak_from_this();
    auto sheet = [weak] { return std::static_pointer_cast<LumoWorkbenchPickerView>(weak.lock()); };
    titleView_ = LumoWorkbenchPickerTitleView::showPickerTitleViewByDateString(
        dayText(date_),
        [sheet] {
            auto self = sheet();
            if (!self)
                return;
            // A sheet without a callback still slides away.
            self->hidePickerView();
            if (self->didSelectCancel)
                self->didSelectCancel();
        },
        [sheet] {
            auto self = sheet();
            if (!self)
                return;
            self->hidePickerView();
            // date_ is read at the tap, so an untouched wheel hands back the date the sheet was
            // opened with.
            if (self->didSelectSubmit)
                self->didSelectSubmit(self->date_);
        });
    pickerView_->addSubview(titleView_);
    const double top = titleView_->frame().maxY();
    // The wheel takes what the bar leaves of the area: 202 less 40, so 162 points.
    datePicker_ = std::make_shared<kit::DatePicker>(kit::Rect{0, top, titleView_->frame().width(), kPickerHeight - top});
    datePicker_->setDatePickerMode(kit::DatePickerMode::Date);
    datePicker_->setLocale(firstPreferredLocale());
    datePicker_->setDate(date_);
    datePicker_->addAction(kit::ControlEvent::ValueChanged, [sheet](kit::Control& control) {
        auto self = sheet();
        if (!self)
            return;
        self->date_ = static_cast<kit::DatePicker&>(control).date();
        self->titleView_->setDate(dayText(self->date_));
    });
    pickerView_->addSubview(datePicker_);
}

void LumoWorkbenchPickerView::showPickerView()
{
    std::weak_ptr<kit::View> weak = weak_from_this();
    kit::View::animate(duration(), [weak] {
        auto self = std::static_pointer_cast<LumoWorkbenchPickerView>(weak.lock());
        if (!self)
            return;
        self->blackMask_->setAlpha(kShownMaskAlpha);
        auto frame = self->pickerView_->frame();
        // Only y changes: on a sheet 700 high the area moves from 700 up to 498.
        self->pickerView_->setFrame({frame.x(), self->frame().height() - kPickerHeight, frame.width(), frame.height()});
    });
}

void LumoWorkbenchPickerView::hidePickerView()
{
    std::weak_ptr<kit::View> weak = weak_from_this();
    // shared_from_this throws for an object that no shared_ptr owns, and the animation needs the
    // views from setup, so call this only on a sheet made by initWithDate.
    auto keep = shared_from_this();
    kit::View::animate(
        duration(),
        [weak] {
            auto self = std::static_pointer_cast<LumoWorkbenchPickerView>(weak.lock());
            if (!self)
                return;
            self->blackMask_->setAlpha(0);
            auto frame = self->pickerView_->frame();
            self->pickerView_->setFrame({frame.x(), self->frame().height(), frame.width(), frame.height()});
        },
        [keep](bool) { keep->removeFromSuperview(); });
}
