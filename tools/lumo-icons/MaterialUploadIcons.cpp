// The voice control of the material upload: its three state icons on the round button (88 x 88:
// a white microphone on the blue button before a recording, a blue microphone with a red dot
// while recording or playing, a blue play mark once a recording exists) and the still voice
// picture behind the time (150 x 20, a row of sound bars).
#include "tools/lumo-icons/Icons.h"

#include "platform/graphics/Path.h"

#include <cmath>

namespace {

using graphics::BitmapContext;
using graphics::Color;

constexpr graphics::Size kStateSize{88, 88};
constexpr graphics::Size kVoiceSize{150, 20};
constexpr Color kBlue = Color::rgb(21, 139, 224);

// A microphone: capsule, cradle and stand, centred in the 88-point square.
void microphone(BitmapContext& c, Color color)
{
    c.setFillColor(color);
    c.fill(graphics::Path::roundedRect({35, 20, 18, 32}, 9));
    c.setStrokeColor(color);
    c.setLineWidth(3);
    c.stroke(graphics::Path::arc({44, 42}, 15, 0, M_PI, true));
    line(c, {{44, 57}, {44, 66}});
    line(c, {{35, 67}, {53, 67}});
}

IconSet materialUploadIcons()
{
    IconSet set;
    set.prepare = [](BitmapContext& c) { roundPen(c); };
    set.icons.push_back({"myspace_start_record", kStateSize, [](BitmapContext& c) { microphone(c, Color::white()); }});
    set.icons.push_back({"myspace_recording", kStateSize, [](BitmapContext& c) {
                             microphone(c, kBlue);
                             c.setFillColor(Color::rgb(235, 85, 89));
                             c.fill(graphics::Path::ellipse({58, 18, 10, 10}));
                         }});
    set.icons.push_back({"myspace_stop_recording", kStateSize, [](BitmapContext& c) {
                             c.setFillColor(kBlue);
                             polygon(c, {{36, 26}, {36, 62}, {64, 44}});
                         }});
    set.icons.push_back({"myspace_voice_05", kVoiceSize, [](BitmapContext& c) {
                             c.setFillColor(Color::rgb(160, 200, 235));
                             const double heights[] = {4, 8, 12, 6, 16, 10, 18, 8, 12, 5};
                             for (int side = 0; side < 2; ++side)
                                 for (int i = 0; i < 10; ++i) {
                                     const double h = heights[i];
                                     const double x = side == 0 ? 4 + i * 5 : 146 - 3 - i * 5;
                                     c.fill(graphics::Path::roundedRect({x, 10 - h / 2, 3, h}, 1.5));
                                 }
                         }});
    return set;
}

const IconSetRegistration materialUploadIconsRegistered(&materialUploadIcons);

} // namespace
