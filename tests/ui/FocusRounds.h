#pragma once

// Rounds of focusing the text inputs of a screen as a user does: tap an input, leave it in each
// of the screen's ways, tap it again; tap one input, then another, then the first again. Every
// tap must show the keyboard and give the tapped input the focus (and no other input); every
// leaving takes both away.
#include "platform/kit/Application.h"
#include "platform/kit/Keyboard.h"
#include "platform/kit/Window.h"
#include "platform/kit/testing/Driver.h"
#include "platform/kit/text/TextField.h"
#include "platform/kit/text/TextView.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace uitest {

struct FocusInput {
    std::string name;
    // What the user taps, and what then holds the focus (a search bar's field, say).
    kit::View* tapped = nullptr;
    kit::View* holder = nullptr;
};

struct FocusLeaving {
    std::string name;
    std::function<void()> leave;
};

inline bool isEditingInput(const kit::View& view)
{
    if (const auto* field = dynamic_cast<const kit::TextField*>(&view))
        return field->isEditing();
    if (const auto* text = dynamic_cast<const kit::TextView*>(&view))
        return text->isEditing();
    return false;
}

inline void expectFocusOn(const std::vector<FocusInput>& inputs, const FocusInput* focused)
{
    kit::testing::settle();
    const auto window = kit::Application::shared().keyWindow();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->firstResponder(), focused ? focused->holder : nullptr);
    EXPECT_EQ(kit::Keyboard::shared().isVisible(), focused != nullptr);
    for (const FocusInput& input : inputs)
        EXPECT_EQ(isEditingInput(*input.holder), &input == focused) << input.name;
}

inline void tapInput(const std::vector<FocusInput>& inputs, const FocusInput& input)
{
    SCOPED_TRACE("tapping " + input.name);
    ASSERT_TRUE(kit::testing::tap(*input.tapped));
    expectFocusOn(inputs, &input);
}

inline void expectFocusEveryTime(const std::vector<FocusInput>& inputs, const std::vector<FocusLeaving>& leavings)
{
    for (const FocusLeaving& way : leavings) {
        for (const FocusInput& input : inputs) {
            SCOPED_TRACE(input.name + ", left by " + way.name);
            tapInput(inputs, input);
            way.leave();
            expectFocusOn(inputs, nullptr);
            tapInput(inputs, input);
            way.leave();
            expectFocusOn(inputs, nullptr);
            if (::testing::Test::HasFatalFailure())
                return;
        }
    }
    if (inputs.size() < 2 || leavings.empty())
        return;
    SCOPED_TRACE("from one input to the next and back");
    for (const FocusInput& input : inputs)
        tapInput(inputs, input);
    tapInput(inputs, inputs.front());
    leavings.front().leave();
    expectFocusOn(inputs, nullptr);
}

} // namespace uitest
