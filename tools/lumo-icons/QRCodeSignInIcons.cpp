// The QR sign-in of the training classes.
// - class_scanning_bg: the frame of the scanner's square window (200 x 200, stretched to the
//   window): four blue corner brackets on a clear ground, so the camera picture shows through;
// - scanning_line: the moving line of the window (200 x 2): blue, fading out to both ends;
// - sign_success: the mark of the "signed in" toast (18 x 18): a white tick in a green disc.
#include "tools/lumo-icons/Icons.h"

#include <cmath>

namespace {

using graphics::BitmapContext;
using graphics::Color;

constexpr graphics::Size kWindowFrameSize{200, 200};
constexpr graphics::Size kScanLineSize{200, 2};
constexpr graphics::Size kSignSuccessSize{18, 18};
constexpr double kBracket = 22;
constexpr double kBracketWidth = 4;

IconSet qrCodeSignInIcons()
{
    IconSet set{roundPen, {}};
    set.icons.push_back({"class_scanning_bg", kWindowFrameSize, [](BitmapContext& c) {
                             const double w = kWindowFrameSize.width;
                             const double h = kWindowFrameSize.height;
                             const double e = kBracketWidth / 2;
                             c.setStrokeColor(Color::rgb(21, 139, 224));
                             c.setLineWidth(kBracketWidth);
                             line(c, {{e, kBracket}, {e, e}, {kBracket, e}});
                             line(c, {{w - kBracket, e}, {w - e, e}, {w - e, kBracket}});
                             line(c, {{e, h - kBracket}, {e, h - e}, {kBracket, h - e}});
                             line(c, {{w - kBracket, h - e}, {w - e, h - e}, {w - e, h - kBracket}});
                         }});
    set.icons.push_back({"scanning_line", kScanLineSize, [](BitmapContext& c) {
                             const double w = kScanLineSize.width;
                             // Steps of strength rising from the ends to the middle.
                             constexpr int kSteps = 20;
                             for (int k = 0; k < kSteps; ++k) {
                                 const double middle = (k + 0.5) / kSteps;
                                 const double strength = 1 - std::abs(middle - 0.5) * 2;
                                 c.setFillColor(Color::rgb(21, 139, 224, 0.15 + 0.85 * strength));
                                 c.fillRect({w * k / kSteps, 0, w / kSteps, kScanLineSize.height});
                             }
                         }});
    set.icons.push_back({"sign_success", kSignSuccessSize, [](BitmapContext& c) {
                             c.setFillColor(Color::rgb(5, 181, 113));
                             c.fillEllipse({0, 0, kSignSuccessSize.width, kSignSuccessSize.height});
                             c.setStrokeColor(Color::white());
                             c.setLineWidth(2);
                             line(c, {{4.5, 9.5}, {7.8, 12.6}, {13.5, 6}});
                         }});
    return set;
}

const IconSetRegistration qrCodeSignInIconsRegistered(&qrCodeSignInIcons);

} // namespace
