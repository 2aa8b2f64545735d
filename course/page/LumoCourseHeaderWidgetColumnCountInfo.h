#pragma once

// One candidate layout of the widget grid: n widgets in `count` columns need `lines` rows and
// leave `spaces` empty places in the last row.
struct LumoCourseHeaderWidgetColumnCountInfo {
    long count = 0;
    long lines = 0;
    long spaces = 0;

    // A candidate for `number` widgets in `columns` columns (columns must be positive).
    static LumoCourseHeaderWidgetColumnCountInfo initWithNumber(long number, long columns)
    {
        LumoCourseHeaderWidgetColumnCountInfo info;
        info.count = columns;
        info.lines = (number + columns - 1) / columns;
        info.spaces = (columns - number % columns) % columns;
        return info;
    }
};
