// The course details' download button (48 x 48, over its title): an arrow down into a tray, grey
// to offer the download, blue once downloaded, light grey while pressed.
#include "tools/lumo-icons/Icons.h"

namespace {

using graphics::BitmapContext;
using graphics::Color;

constexpr graphics::Size kDownloadSize{48, 48};

void downloadArrow(BitmapContext& c, Color tone)
{
    c.setStrokeColor(tone);
    c.setLineWidth(1.8);
    line(c, {{24, 13}, {24, 31}});
    line(c, {{17, 24.5}, {24, 31.5}, {31, 24.5}});
    line(c, {{13, 30}, {13, 37}, {35, 37}, {35, 30}});
}

IconSet courseDownloadIcons()
{
    IconSet set;
    set.prepare = [](BitmapContext& c) { roundPen(c); };
    set.icons.push_back({"details_download", kDownloadSize, [](BitmapContext& c) { downloadArrow(c, Color::rgb(102, 102, 102)); }});
    set.icons.push_back({"details_download_hl", kDownloadSize, [](BitmapContext& c) { downloadArrow(c, Color::rgb(21, 139, 224)); }});
    set.icons.push_back({"details_download_pre", kDownloadSize, [](BitmapContext& c) { downloadArrow(c, Color::rgb(204, 204, 204)); }});
    return set;
}

const IconSetRegistration courseDownloadIconsRegistered(&courseDownloadIcons);

} // namespace
