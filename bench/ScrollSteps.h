#pragma once

// The loop of a scroll benchmark: each iteration moves the table down by `step` points (back to
// the top past its end), lays the screen out and draws it.
#include "platform/graphics/BitmapContext.h"
#include "platform/kit/View.h"
#include "platform/kit/lists/TableView.h"

#include <benchmark/benchmark.h>

inline void runScrollSteps(benchmark::State& state, kit::View& screen, kit::TableView& table,
    graphics::BitmapContext& context, double step)
{
    screen.layoutIfNeeded();
    const double bottom = table.contentSize().height - table.frame().height();
    const kit::Rect area{{0, 0}, screen.frame().size};
    double offset = 0;
    for (auto _ : state) {
        offset += step;
        if (offset > bottom)
            offset = 0;
        table.setContentOffset({0, offset});
        screen.layoutIfNeeded();
        context.clearRect(area);
        screen.render(context);
    }
}
