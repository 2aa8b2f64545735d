#pragma once

// The main screen as the size tables read it: its height in points, truncated to an integer,
// and the scale of the images the client renders for it.
class LumoScreenMetrics {
public:
    static int height();
    // 3 on 736-point-high screens, 2 on all others.
    static int imageScale();
};
