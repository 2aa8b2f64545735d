#pragma once

// Rounds of opening and leaving the composers of a screen that comments, each ending where a
// user would try again: open, cancel, open again; a refused send, open again; a publish, open
// again; reply, cancel, reply again; the comment composer after the reply composer. Every
// opening must show the keyboard, lift the composer in use over it and give that composer's text
// view the focus; every leaving takes the keyboard and the focus away and lowers the composer.
#include "foundations/comment/LumoBaseCommentInputViewController.h"
#include "foundations/comment/LumoCommentCell.h"
#include "foundations/comment/LumoCommentInputView.h"

#include "platform/foundation/loop/RunLoop.h"
#include "platform/kit/Keyboard.h"
#include "platform/kit/Window.h"
#include "platform/kit/testing/Driver.h"
#include "platform/kit/text/TextField.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace commenttest {

struct ComposerScreen {
    // The bottom bar's field: tapping it opens the comment composer.
    std::shared_ptr<kit::TextField> bar;
    std::shared_ptr<LumoCommentInputView> comment;
    // Null when the screen has no replies.
    std::shared_ptr<LumoCommentInputView> reply;
    // Taps a row's reply button.
    std::function<void()> startReply;
    // Lets a post of the composer succeed and waits until the screen has heard; empty: the
    // screen is not asked to publish.
    std::function<void(LumoCommentInputView&)> publish;
};

// Taps the reply button of the screen's first comment row, after settling (the list may be
// reloading under it); true once the screen is replying.
inline bool tapFirstReplyButton(const std::shared_ptr<LumoBaseCommentInputViewController>& screen)
{
    kit::testing::settle();
    if (!screen)
        return false;
    const auto rows = kit::testing::findAllOf<LumoCommentCell>(screen->tableView().get());
    return !rows.empty() && kit::testing::tap(*rows.front()->replyButton()) && screen->isReply();
}

inline double composerParentHeight(const LumoCommentInputView& composer)
{
    return composer.superview() ? composer.superview()->bounds().height() : 0;
}

inline void expectComposerOpen(const LumoCommentInputView& composer, const LumoCommentInputView* other)
{
    kit::testing::settle();
    EXPECT_TRUE(kit::Keyboard::shared().isVisible()) << "the keyboard shows";
    EXPECT_FALSE(composer.isHidden());
    EXPECT_LT(composer.frame().y(), composerParentHeight(composer)) << "the composer is lifted";
    EXPECT_TRUE(composer.textView()->isFirstResponder()) << "the composer's text view holds the focus";
    EXPECT_TRUE(composer.textView()->isEditing());
    if (other)
        EXPECT_GE(other->frame().y(), composerParentHeight(*other)) << "the other composer stays down";
}

inline void expectComposersClosed(const ComposerScreen& screen)
{
    kit::testing::settle();
    EXPECT_FALSE(kit::Keyboard::shared().isVisible()) << "the keyboard is gone";
    EXPECT_FALSE(screen.bar->isEditing());
    for (const auto* composer : {screen.comment.get(), screen.reply.get()}) {
        if (!composer)
            continue;
        EXPECT_FALSE(composer->textView()->isEditing());
        EXPECT_GE(composer->frame().y(), composerParentHeight(*composer)) << "the composer is down";
    }
    if (const auto window = kit::Application::shared().keyWindow())
        EXPECT_EQ(window->firstResponder(), nullptr);
}

// A toast lies over the screen until it has faded; a user waits for it to go.
inline void waitForToasts()
{
    for (int i = 0; i < 40 && !kit::testing::overlays().empty(); ++i)
        foundation::RunLoop::main().runFor(0.25);
    ASSERT_TRUE(kit::testing::overlays().empty()) << "a toast stays";
}

inline void openComment(const ComposerScreen& screen)
{
    waitForToasts();
    ASSERT_TRUE(kit::testing::tap(*screen.bar));
    expectComposerOpen(*screen.comment, screen.reply.get());
}

inline void openReply(const ComposerScreen& screen)
{
    waitForToasts();
    screen.startReply();
    expectComposerOpen(*screen.reply, screen.comment.get());
}

inline void cancel(const ComposerScreen& screen, LumoCommentInputView& composer)
{
    ASSERT_TRUE(kit::testing::tap(*composer.cancelButton()));
    expectComposersClosed(screen);
}

// Runs every round that the screen offers, in order, on the same screen.
inline void expectComposersOpenEveryTime(const ComposerScreen& screen)
{
    struct Round {
        const char* name;
        bool needsReply;
        bool needsPublish;
        std::function<void()> run;
    };
    auto& comment = *screen.comment;
    const Round rounds[] = {
        {"open, cancel, open again", false, false,
            [&] {
                openComment(screen);
                cancel(screen, comment);
                openComment(screen);
                cancel(screen, comment);
            }},
        {"a refused send, open again", false, false,
            [&] {
                openComment(screen);
                ASSERT_TRUE(kit::testing::type("短"));
                comment.clickSendButton();
                expectComposersClosed(screen);
                openComment(screen);
                comment.setText("");
                cancel(screen, comment);
            }},
        {"a publish, open again", false, true,
            [&] {
                openComment(screen);
                ASSERT_TRUE(kit::testing::type("这一段写得很清楚"));
                screen.publish(comment);
                expectComposersClosed(screen);
                openComment(screen);
                comment.setText("");
                cancel(screen, comment);
            }},
        {"reply, cancel, reply again", true, false,
            [&] {
                openReply(screen);
                cancel(screen, *screen.reply);
                openReply(screen);
                cancel(screen, *screen.reply);
            }},
        {"reply, then the comment composer, then reply", true, false,
            [&] {
                openReply(screen);
                cancel(screen, *screen.reply);
                openComment(screen);
                cancel(screen, comment);
                openReply(screen);
                cancel(screen, *screen.reply);
            }},
    };
    for (const Round& round : rounds) {
        if ((round.needsReply && !screen.reply) || (round.needsPublish && !screen.publish))
            continue;
        SCOPED_TRACE(round.name);
        round.run();
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

} // namespace commenttest
