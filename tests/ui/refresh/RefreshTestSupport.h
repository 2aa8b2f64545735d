#pragma once

// What the footer and header tests share: a screen holding a plain table of 44-point rows, and
// a finger held on a scroll view so that offsets set while it rests count as dragged.
#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/process/Clock.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/Window.h"
#include "platform/kit/lists/TableView.h"
#include "platform/kit/testing/Driver.h"

#include <memory>

namespace refreshtest {

class ListScreen : public kit::ViewController, public kit::TableViewDataSource {
public:
    explicit ListScreen(long rowCount) : rows(rowCount) {}

    void viewDidLoad() override
    {
        table = std::make_shared<kit::TableView>(view()->bounds(), kit::TableViewStyle::Plain);
        table->setAutoresizingMask(kit::Autoresizing::FlexibleWidth | kit::Autoresizing::FlexibleHeight);
        table->setRowHeight(44);
        table->setAlwaysBounceVertical(true);
        view()->addSubview(table);
        table->setDataSource(std::static_pointer_cast<kit::TableViewDataSource>(
            std::dynamic_pointer_cast<ListScreen>(shared_from_this())));
        table->reloadData();
    }
    long numberOfRows(kit::TableView&, long) override { return rows; }

    long rows;
    std::shared_ptr<kit::TableView> table;
};

// Touches the middle of the scroll view and moves up until its drag has begun; lift() lets go
// without speed and runs one frame, returning the clock at release. Lifts on leaving scope if not yet.
class Finger {
public:
    explicit Finger(kit::ScrollView& scrollView) : window_(scrollView.window())
    {
        kit::testing::settle();
        at_ = scrollView.convertPointTo(scrollView.bounds().center(), nullptr);
        touch_ = window_->touchDown(at_);
        for (int step = 0; step < 4; ++step) {
            at_.y -= 6;
            window_->touchMove(touch_, at_);
        }
    }
    ~Finger()
    {
        if (touch_)
            lift();
    }
    Finger(const Finger&) = delete;
    Finger& operator=(const Finger&) = delete;

    double lift()
    {
        kit::testing::settle();
        window_->touchUp(touch_);
        touch_.reset();
        const double released = foundation::Clock::monotonic();
        // One frame: the list starts moving back, which is when a release is seen.
        foundation::RunLoop::main().runFor(1.0 / 60);
        return released;
    }

private:
    kit::Window* window_;
    kit::Point at_;
    std::shared_ptr<kit::Touch> touch_;
};

} // namespace refreshtest
