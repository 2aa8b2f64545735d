// The choice field's form row and its picker: single and multiple choice, what "保存" hands
// back (the chosen texts in the order of the field's items), and the three bar buttons in the
// form's mode and the workbench chooser's mode with their delegate calls and how the picker
// closes.
#include "foundations/form/LumoMixTaskChangeTypeCell.h"
#include "foundations/form/LumoMixTaskChangeTypeViewController.h"
#include "tests/task/FormRowTesting.h"

#include "ui/screens/LumoBaseNavigationController.h"

#include "platform/foundation/values/Json.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/controls/ActivityIndicator.h"
#include "platform/kit/lists/TableView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using foundation::Json;

// The form screen as the picker sees it: it answers what it is told to, records every call and,
// as the form does, stores the handed-back texts in the field.
class ChoiceForm : public kit::ViewController, public LumoMixTaskChangeTypeViewControllerDelegate {
public:
    // The three answers flags stand for a delegate that does or does not take a call. They start
    // out true, and BarButtonsInBothModes sets all three at once to the answer its case needs.
    bool answersSave = true;
    bool answersBack = true;
    bool answersCancel = true;
    // open() sets this before the picker is pushed. The save callback dereferences it without a
    // check, so a form built by hand needs a container before "保存" is tapped.
    std::shared_ptr<MixTaskContainersJSONModel> container;
    // The tests compare the whole list, so a repeated or an additional callback fails a case just
    // as a missing one does.
    std::vector<std::string> calls;
    std::vector<std::string> handedBack;
    // Only the save callback fills this in; the chooser's backDatas has no index path to hand
    // over.
    kit::IndexPath handedIndexPath;
    // The picker was still on top when it told about its cancel.
    bool pickerShownAtCancel = false;

    bool answersSaveTypeForSelectItems() const override { return answersSave; }
    // Besides recording the call, this writes the texts into the container that the test also
    // holds. That is how a test can read the result from the field, and how a form row built later
    // from the same container shows it.
    void saveTypeForSelectItems(const std::vector<std::string>& items, const kit::IndexPath& indexPath) override
    {
        calls.push_back("save");
        handedBack = items;
        handedIndexPath = indexPath;
        container->field->selectedItems = foundation::JsonList(Json(items));
    }
    bool answersBackDatas() const override { return answersBack; }
    // Unlike the save callback, this leaves the field alone, so a chooser case can still expect
    // the selection it began with.
    void backDatas(const std::vector<std::string>& items) override
    {
        calls.push_back("back");
        handedBack = items;
    }
    bool answersBackUpdateConstraintsForObject() const override { return answersCancel; }
    // The stack has to be inspected during the call itself: once the picker has closed, the form
    // is on top and the order of the two steps can no longer be told. The comparison is by
    // address, and a form outside a navigation stack yields false.
    void backUpdateConstraintsForObject(LumoMixTaskChangeTypeViewController& picker) override
    {
        calls.push_back("cancel");
        pickerShownAtCancel = navigationController() && navigationController()->topViewController().get() == &picker;
    }
};

// The picker, noting whether it left animated.
class RecordingPicker : public LumoMixTaskChangeTypeViewController {
public:
    using LumoMixTaskChangeTypeViewController::LumoMixTaskChangeTypeViewController;
    // One entry per disappearance, holding its animated flag. An empty list therefore means that
    // the picker stayed, and {true} that it left once, with animation.
    std::vector<bool> disappearances;
    void viewWillDisappear(bool animated) override
    {
        LumoMixTaskChangeTypeViewController::viewWillDisappear(animated);
        disappearances.push_back(animated);
    }
};

// A null Json and an empty array mean different things here. Null leaves the list as
// fieldContainer made it, while an empty array is stored as a list without entries. The cases "no
// items" and "no list at all" depend on that difference.
std::shared_ptr<MixTaskContainersJSONModel> choiceField(const std::string& type, const Json& items,
    const Json& selected, const std::string& required = "0")
{
    auto container = formrowtest::fieldContainer(type, "评级", {}, required);
    if (!items.is_null())
        container->field->items = foundation::JsonList(items);
    if (!selected.is_null())
        container->field->selectedItems = foundation::JsonList(selected);
    return container;
}

// Each open() replaces form, navigation and picker together, so cases looping inside one test
// don't see the calls or disappearances of the case before.
class FormChoiceTest : public formrowtest::FormRowTest {
protected:
    void SetUp() override
    {
        FormRowTest::SetUp();
        // Every picture has a colour of its own, so that marks() can tell the three selection
        // marks from each other and from any other picture in the row.
        usePictures({{"radio", graphics::Color::rgb(255, 0, 0)}, {"icon_data_select", graphics::Color::rgb(0, 255, 0)},
            {"icon_data_noselect", graphics::Color::rgb(0, 0, 255)}, {"search_enter", graphics::Color::rgb(9, 9, 9)},
            {"img_task_required", graphics::Color::rgb(255, 0, 255)}});
    }

    // The form in a navigation stack with the picker of its field pushed over it, as the form
    // screen opens it; returns once the picker's first load has run.
    void open(const std::shared_ptr<MixTaskContainersJSONModel>& container, unsigned long type, bool isMixTask)
    {
        form_ = std::make_shared<ChoiceForm>();
        form_->container = container;
        navigation_ = std::make_shared<LumoBaseNavigationController>(form_);
        show(navigation_, {375, 667});
        // A field that gives no list of items opens the picker with an empty array, which is the
        // path the "no items" case takes.
        picker_ = std::make_shared<RecordingPicker>(
            container->field->getSelectItemDataSources().value_or(Json::array()), type);
        // Mode, delegate and index path are in place before the push brings the picker on screen.
        picker_->setIsMixTask(isMixTask);
        picker_->setDelegate(form_);
        // The save case expects exactly this pair back, which shows that the picker passes on the
        // path it was given and not the position of a tapped row.
        picker_->setIndexPath({2, 5});
        navigation_->pushViewController(picker_, true);
        advance(kit::ViewController::kTransitionDuration);
        kit::testing::settle();
        // The first load runs off the main thread and then starts the indicator there.
        ASSERT_TRUE(runUntil([&] { return picker_->activityIndicatorView()->isAnimating(); }, 5));
        kit::testing::settle();
    }

    // Taps the list row at the position, as a finger would.
    void tapRow(long row)
    {
        // The tap goes to the centre of the row's rectangle in the table's own coordinates. The
        // row number counts from 0 in section 0 and is checked against the row count first, so a
        // wrong number in a case is reported as such and not as a missed tap.
        auto& table = *picker_->tableView();
        ASSERT_LT(row, table.numberOfRows(0));
        ASSERT_TRUE(kit::testing::tap(table, table.rectForRow({0, row}).center())) << row;
        kit::testing::settle();
    }

    // The search starts at the navigation controller's view, which holds the bar as well as the
    // picker. The predicate accepts only a kit::Button or a class derived from it, so a label
    // showing the same text is passed over.
    void tapBarButton(const std::string& title)
    {
        kit::testing::Query query;
        query.text = title;
        query.predicate = [](const kit::View& view) { return dynamic_cast<const kit::Button*>(&view) != nullptr; };
        auto* button = kit::testing::find(query, navigation_->view().get());
        ASSERT_NE(button, nullptr) << title << "\n" << kit::testing::dumpScreen();
        ASSERT_TRUE(kit::testing::tap(*button)) << title;
        // A closing picker may leave with an animation. Running the clock for a full transition
        // lets the caller check the top controller and the recorded disappearances straight after
        // this returns.
        advance(kit::ViewController::kTransitionDuration);
        kit::testing::settle();
    }

    // The mark each list row shows, top to bottom: the picture's name, or "" for none.
    std::vector<std::string> marks()
    {
        auto cells = kit::testing::findAllOf<LumoMixTaskChangeTypeCell>(picker_->tableView().get());
        // Sorting by vertical position makes the result independent of the order in which the
        // search returns the cells, so entry 0 belongs to the topmost row.
        std::sort(cells.begin(), cells.end(), [](auto* a, auto* b) { return a->frame().y() < b->frame().y(); });
        std::vector<std::string> names;
        for (auto* cell : cells) {
            const auto& image = cell->selectImageView()->image();
            std::string name;
            for (const char* candidate : {"radio", "icon_data_select", "icon_data_noselect"})
                if (showsPicture(image, candidate))
                    name = candidate;
            // "?" stands for a picture that is none of the three candidates. It keeps an
            // unexpected picture from passing as an unmarked row, which is "".
            names.push_back(image.isNull() ? "" : name.empty() ? "?" : name);
        }
        return names;
    }

    // This compares the pointers, so it stays meaningful after the picker has closed: picker_
    // still holds the object and the form is then on top.
    bool pickerOnTop() const { return navigation_->topViewController() == picker_; }

    std::shared_ptr<ChoiceForm> form_;
    std::shared_ptr<LumoBaseNavigationController> navigation_;
    // Holding the picker here keeps it alive after it has left the stack, which the checks on
    // disappearances after a close rely on.
    std::shared_ptr<RecordingPicker> picker_;
};

TEST_F(FormChoiceTest, TapsChooseTextsAndSaveHandsThemBackInItemOrder)
{
    struct Case {
        std::string name;
        // The same number goes to the field as a string and to the picker as an integer. In the
        // cases below, 3 allows one choice, while 4 and 5 allow several.
        unsigned long type;
        Json items;
        Json selected;
        std::vector<long> taps;
        std::vector<std::string> marks;
        std::vector<std::string> saved;
    };
    // Single choice marks only the chosen row and leaves the others without a picture. Multiple
    // choice gives every row a picture, chosen or not.
    const std::string R = "radio", S = "icon_data_select", N = "icon_data_noselect";
    // Two cases worth tracing: with items A, B, A and A chosen, the tap on row 1 moves the choice
    // to B and the tap on row 0 back to the first A. Row 2 stays unmarked despite its equal text,
    // and A is saved once. In the first multiple case the taps go to C and then A, yet {"A", "C"}
    // is saved.
    const std::vector<Case> cases = {
        {"single: the last tap wins", 3, {"A", "B", "C"}, Json::array(), {0, 1}, {"", R, ""}, {"B"}},
        {"single: tapping the chosen text again leaves none", 3, {"A", "B", "C"}, Json::array(), {0, 1, 1},
            {"", "", ""}, {}},
        {"single: a chosen text shows as chosen", 3, {"A", "B"}, {"B"}, {}, {"", R}, {"B"}},
        {"single: entries of the tapped text keep their state", 3, {"A", "B", "A"}, {"A"}, {1, 0},
            {R, "", ""}, {"A"}},
        {"multiple: item order, not tap order", 4, {"A", "B", "C"}, Json::array(), {2, 0}, {S, N, S},
            {"A", "C"}},
        {"multiple: a tap takes a choice back", 4, {"A", "B", "C"}, {"A", "B"}, {1}, {S, N, N}, {"A"}},
        {"multiple: a text not among the items is dropped", 4, {"A", "B"}, {"X", "B"}, {}, {N, S}, {"B"}},
        {"check marks", 5, {"A", "B", "C"}, Json::array(), {1, 0}, {S, S, N}, {"A", "B"}},
        {"no items: an empty list saves nothing", 4, nullptr, {"A"}, {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto container = choiceField(std::to_string(c.type), c.items, c.selected);
        open(container, c.type, true);
        for (const auto& tap : c.taps)
            tapRow(tap);
        // The marks are read before "保存", while the picker's table is still on screen.
        EXPECT_EQ(marks(), c.marks);

        tapBarButton("保存");
        EXPECT_EQ(form_->calls, std::vector<std::string>{"save"});
        EXPECT_EQ(form_->handedBack, c.saved);
        EXPECT_EQ(form_->handedIndexPath, (kit::IndexPath{2, 5}));
        // The field must equal the saved texts even when there are none. In the last case the A it
        // started with has to be gone.
        EXPECT_EQ(container->field->selectedItems.json(), Json(c.saved));
        EXPECT_FALSE(pickerOnTop());
        EXPECT_EQ(picker_->disappearances, std::vector<bool>{true});
    }
}

TEST_F(FormChoiceTest, TitlesNameTheKindOfChoice)
{
    struct Case {
        unsigned long type;
        std::string title;
    };
    for (const auto& c : std::vector<Case>{{3, "单项选择"}, {4, "多项选择"}, {5, ""}}) {
        SCOPED_TRACE(c.type);
        // The picker is not pushed or shown here, so title, mode and type must be readable right
        // after creation.
        const auto picker = LumoMixTaskChangeTypeViewController::initWithDatas(Json::array(), c.type);
        EXPECT_EQ(picker->navigationItem().title(), c.title);
        // The form's mode is the default. A chooser has to turn it off, as the next test does
        // through setIsMixTask(false).
        EXPECT_TRUE(picker->isMixTask());
        EXPECT_EQ(picker->containersType(), c.type);
    }
}

TEST_F(FormChoiceTest, BarButtonsInBothModes)
{
    struct Case {
        std::string name;
        bool isMixTask;
        std::string button;
        bool answers;
        std::vector<std::string> calls;
        bool closes;
        // Only read for a case that closes; where the picker stays, no disappearance is expected
        // at all.
        bool animated;
    };
    const std::vector<Case> cases = {
        {"form: save", true, "保存", true, {"save"}, true, true},
        {"form: save without an answering delegate stays", true, "保存", false, {}, false, false},
        {"form: cancel reports nothing", true, "取消", true, {}, true, true},
        {"chooser: confirm", false, "确定", true, {"back"}, true, false},
        {"chooser: confirm without an answering delegate stays", false, "确定", false, {}, false, false},
        {"chooser: cancel tells the delegate first", false, "取消", true, {"cancel"}, true, false},
        {"chooser: cancel without an answering delegate", false, "取消", false, {}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto container = choiceField("4", {"A", "B"}, {"A"});
        open(container, 4, c.isMixTask);
        // The flags change after open() has already set the delegate. The cases without an
        // answering delegate therefore pass only if the picker asks at the moment of the tap and
        // doesn't keep an earlier answer.
        form_->answersSave = form_->answersBack = form_->answersCancel = c.answers;
        // The other mode's right button is not there.
        EXPECT_EQ(kit::testing::findText(c.isMixTask ? "确定" : "保存", navigation_->view().get()), nullptr);
        // The field starts with A, and this tap adds B. A handed-back list or a written field then
        // differs from the starting value, so an unchanged {"A"} shows that nothing was saved.
        tapRow(1);

        tapBarButton(c.button);
        EXPECT_EQ(form_->calls, c.calls);
        if (c.calls == std::vector<std::string>{"back"}) {
            EXPECT_EQ(form_->handedBack, (std::vector<std::string>{"A", "B"}));
        }
        if (c.calls == std::vector<std::string>{"cancel"}) {
            EXPECT_TRUE(form_->pickerShownAtCancel);
        }
        EXPECT_EQ(pickerOnTop(), !c.closes);
        EXPECT_EQ(picker_->disappearances, c.closes ? std::vector<bool>{c.animated} : std::vector<bool>{});
        // Only "保存" writes the field.
        const Json expected = c.calls == std::vector<std::string>{"save"} ? Json{"A", "B"} : Json{"A"};
        EXPECT_EQ(container->field->selectedItems.json(), expected);
    }
}

TEST_F(FormChoiceTest, FormRowShowsTheChosenTextsOrThePlaceholder)
{
    struct Case {
        std::string name;
        // An empty array and null both have to lead to the placeholder: the first is a list
        // without entries, the second leaves the field's list unset.
        Json selected;
        std::string required;
        std::string text;
        graphics::TextAlignment alignment;
    };
    const std::vector<Case> cases = {
        {"chosen texts", {"A", "B"}, "1", "A,B", graphics::TextAlignment::Left},
        {"none chosen", Json::array(), "0", "点击选择", graphics::TextAlignment::Right},
        {"no list at all", nullptr, "0", "点击选择", graphics::TextAlignment::Right},
    };
    for (const double width : {320.0, 375.0}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name + " at " + std::to_string(width));
            showScreen(width);
            const auto container = choiceField("4", {"A", "B", "C"}, c.selected, c.required);
            auto& row = place(LumoMixTaskChangeTypeCell::initWithTaskContainersTypeAndMixTaskJSONModel(4, container));

            // The value band begins where the title background ends. Taking its start from the row
            // keeps the checks below independent of the title's height.
            const double band = row.titleBackground()->frame().maxY();
            const auto& value = *row.contentLabel();
            EXPECT_EQ(value.text(), c.text);
            EXPECT_EQ(value.textAlignment(), c.alignment);
            EXPECT_EQ(value.textColor(), graphics::Color::white(0.6));
            // The arrow (a 4-point test picture) 15 from the right edge, centred in the value band;
            // the value ends 10 points before it.
            EXPECT_EQ(formrowtest::dumpedFrame(*row.arrowImageView()),
                formrowtest::frameText(width - 19, band + 22.5 - 2, 4, 4));
            // On 375 points the arrow starts at 356 and the value is 331 wide, so it ends at 346.
            // On 320 points these are 301, 276 and 291.
            EXPECT_EQ(formrowtest::dumpedFrame(value), formrowtest::frameText(15, band, width - 19 - 10 - 15, 45));
            EXPECT_EQ(formrowtest::dumpedFrame(row), formrowtest::frameText(0, 0, width, band + 45));
            // The same cell class serves the picker's list, where marks() reads this view. In the
            // form row it must not exist.
            EXPECT_EQ(row.selectImageView(), nullptr);
            EXPECT_EQ(kit::testing::findIdentifier("img_task_required", &row) != nullptr, c.required == "1");
            row.removeFromSuperview();
        }
    }
}

// The picker and both rows share one container, so the saved choice reaches a row through the
// field alone. Each time a new row is built; the test doesn't ask an existing one to refresh.
TEST_F(FormChoiceTest, SavedChoiceRedrawsTheFormRow)
{
    const auto container = choiceField("3", {"A", "B"}, Json::array());
    open(container, 3, true);
    tapRow(1);
    tapBarButton("保存");
    showScreen(375);
    auto& row = place(LumoMixTaskChangeTypeCell::initWithTaskContainersTypeAndMixTaskJSONModel(3, container));
    EXPECT_EQ(row.contentLabel()->text(), "B");

    // Saving an empty choice brings the placeholder back.
    open(container, 3, true);
    // The field still holds B from the first round, so the picker opens with row 1 chosen. In
    // single choice, tapping it again takes the choice back and an empty list is saved.
    tapRow(1);
    tapBarButton("保存");
    showScreen(375);
    auto& cleared = place(LumoMixTaskChangeTypeCell::initWithTaskContainersTypeAndMixTaskJSONModel(3, container));
    EXPECT_EQ(cleared.contentLabel()->text(), "点击选择");
}

} // namespace
