// Draws the kit's pictures at 2x into a folder, as "<name>@2x.png" where <name> is the name the
// screens look the picture up by. The pictures come in sets that share their pen:
// - bar: white line icons for the theme-coloured navigation bar, and the red reminder dot;
// - kit: the grey "more" and open/close arrows of section headers, the confirmation dialog's
//   icon and the close cross of panel title bars;
// - list: the empty-list picture, the back-to-top button (normal and pressed), the pull-down
//   spinner's windmill and the fade at the right end of the scroll menu;
// - answer: the option list's letter badges and right/wrong marks, the check box, and the
//   favourite and thumb-up pictures of the animated buttons;
// - image: what a remote picture shows while it loads and when it fails (a mountain and sun on
//   grey; the same crossed out for a failed download; a broken frame for an unusable picture),
//   and a teacher's head while it loads;
// - media: the picture strips' marks, overlays and add button, and the share sheet's and share
//   button's pictures;
// - player: the inline audio bar's round play and pause buttons, its loading ring and slider
//   thumb, and the white glyphs of the video player's dark overlay (play, pause, full screen in
//   and out, the seek thumb, the back button, and the brightness, volume, mute, rewind and
//   fast-forward pictures of its indicators);
// - emoji: the emoticons the emoji label draws over its codes and the expression keyboard shows
//   on its keys ("emoji_001" on), and the keyboard's delete key, normal and pressed;
// - guide: the five full-screen guide pages for each screen size (a pale page with a round
//   emblem and two text bars) and the older guide's closing button, normal and pressed;
// - launch: the full-screen launch picture for each screen size (a calm pale page with the
//   client's emblem and its name in the pinned font);
// - browse: the photo browser's delete button (a white bin on a dark disc) and the photo grid's
//   marks, empty (a white ring on a shade) and chosen (a blue disc with a white tick);
// - picker: the multi-image picker's check mark (open and ticked) and its camera cell's camera;
// - login: the sign-in pages' backgrounds, logo, row icons, row backgrounds and school arrow;
// - personal: the personal centre header's white disclosure arrow and its study buttons' pictures
//   (studied courses, points, ranking, statistics) in the default theme blue;
// - teacher: the placeholder avatar of a teacher (a pale disc with a grey head and shoulders);
// - course lists: the reply, select, rank-badge, ranking-count and new-tag pictures of course rows;
// - download pages: the round progress button's ring and its pause and start glyphs;
// - circles: the praise thumbs of topics and comment rows, the "post what?" pop-up's topic and
//   vote buttons and close cross, the floating post button, a vote's stand-in picture, the
//   picked-pictures grid's add tile and delete mark, the mention button and the add-invitee
//   button;
// - composer: the comment composer's tool buttons (expressions, pictures, course links and the
//   anonymity switch), grey and, selected, blue;
// - comments: the pressed praise thumb of courses and materials and the winning comment's medal;
// - points pages: the level badge of the points overview's band (white, for the theme colour).
// - ranking: the ranking rows' medals and the department filter's marks (rankingIcons).
// - lottery: the lottery board's frame with its chasing bulbs (two pictures), title banner,
//   start button, cell tiles (normal and lit), placeholder cell and result frame, the overlay's
//   close button and the history row's icon (lotteryIcons), and the floating entry's animation
//   "cjdh.gif" (a gift whose lid hops, 8 frames of 0.1 s, looping).
// - course details: the header's marks over a course's cover (play, and a picture for picture and
//   document courses: white on a dark disc), the activity row's grey chevron and the course
//   remark box's icon (courseDetailsIcons).
// - exams: the picture of a question without a type, the light rule, the survey bar's track, the
//   introduction's row icons and the practice answer switch (examIcons); the result pictures, the
//   completion tick, the analysis marks, the survey header's person and result bars, the cards'
//   clock, recommended corner and arrow, and the survey detail's buttons (examResultIcons).
// - assessments: the report cards' title ribbon (clear in the middle: the title shows through),
//   the recommendation strip's arrow and the average marker's bubble (assessmentIcons).
// - form rows: the required mark of a field's title and the location row's relocate pin, grey
//   and, pressed, blue; the choice list's single-choice mark; the heading rows' description and
//   edit icons; and the completion rate's balloon, slider thumb and scale (formIcons).
// - level game: the home header's more button (a pale pill with "更多关卡" and an arrow), the
//   level buttons' star strips for 0 to 3 stars, and the start pop-up's panel (a white card
//   with a warm glow at its top that stretches between 50-point caps) and its close cross, the
//   discussion header's unfold button, and the rules page's title markers (two kinds), title
//   line (a strip that stretches to the box's width) and rule bullet (gameIcons).
// Given a second folder, it also draws the demo's photo library there, as
// "<album folder>/<name>.png" at 2x: the camera roll's shop photos (ShopPhotos.cpp) and the travel
// album's sea, town and flowers in flat colours (albums.json is kept by hand; the camera roll's
// video is phone-scene.mp4 of lumo-media --phone, copied in by hand).
//   lumo-icons --demo-pictures <folder>
// draws only the demo service's pictures, at build time (tools/lumo-demo-pictures runs it): the
// demo teachers' avatars as "teacher-N.png" (the surname on a disc), the demo courses' covers as
// "cover-<topic>.png", the organisation's coin as "coin.png", the lottery's prizes as
// "prize-<name>.png" (flat product pictures on a pale warm page), and per cover topic the level
// game's badge "level-<topic>.png" and square poster "poster-<topic>.png", and the discussion
// cases' banners "case-<name>.png".
#include "tools/lumo-icons/Icons.h"

#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/GifEncoder.h"
#include "platform/graphics/Path.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using graphics::BitmapContext;
using graphics::Color;
using graphics::Point;
using graphics::Rect;
using graphics::Size;

constexpr double kScale = kIconScale;
constexpr Color kGrey = Color::rgb(153, 153, 153);
constexpr Color kLightGrey = Color::rgb(204, 204, 204);
constexpr Color kPaleGrey = Color::rgb(238, 238, 238);

} // namespace

void line(BitmapContext& c, std::vector<Point> points)
{
    c.beginPath();
    c.moveTo(points.front());
    for (std::size_t i = 1; i < points.size(); ++i)
        c.addLineTo(points[i]);
    c.strokePath();
}

void dots(BitmapContext& c, Point first, Point step, double radius)
{
    for (int i = 0; i < 3; ++i)
        c.fillEllipse({first.x + step.x * i - radius, first.y + step.y * i - radius, radius * 2, radius * 2});
}

void roundPen(BitmapContext& c)
{
    c.setLineCap(graphics::LineCap::Round);
    c.setLineJoin(graphics::LineJoin::Round);
}

namespace {

IconSet barIcons()
{
    auto prepare = [](BitmapContext& c) {
        c.setStrokeColor(Color::white());
        c.setFillColor(Color::white());
        c.setLineWidth(2);
        roundPen(c);
    };
    return {prepare,
        {
            {"form_back", {12, 20}, [](BitmapContext& c) { line(c, {{10, 2}, {2, 10}, {10, 18}}); }},
            {"form_close", {18, 18},
                [](BitmapContext& c) {
                    line(c, {{3, 3}, {15, 15}});
                    line(c, {{15, 3}, {3, 15}});
                }},
            {"icon_close", {20, 20},
                [](BitmapContext& c) {
                    c.strokeEllipse({1, 1, 18, 18});
                    line(c, {{7, 7}, {13, 13}});
                    line(c, {{13, 7}, {7, 13}});
                }},
            {"course_search", {20, 20},
                [](BitmapContext& c) {
                    c.strokeEllipse({2, 2, 12, 12});
                    line(c, {{12.5, 12.5}, {18, 18}});
                }},
            {"details_bk", {22, 22},
                [](BitmapContext& c) {
                    c.strokeEllipse({1, 1, 20, 20});
                    line(c, {{12.5, 6}, {7.5, 11}, {12.5, 16}});
                }},
            {"group_open", {20, 20},
                [](BitmapContext& c) {
                    line(c, {{10, 2}, {10, 18}});
                    line(c, {{2, 10}, {18, 10}});
                }},
            {"editMore", {20, 20}, [](BitmapContext& c) { dots(c, {10, 3.5}, {0, 6.5}, 1.8); }},
            {"work_icon_more", {22, 22}, [](BitmapContext& c) { dots(c, {4, 11}, {7, 0}, 2); }},
            {"ranking_sorting", {20, 20},
                [](BitmapContext& c) {
                    line(c, {{2, 4}, {18, 4}});
                    line(c, {{2, 10}, {14, 10}});
                    line(c, {{2, 16}, {10, 16}});
                }},
            {"btn_scan_bg", {20, 20},
                [](BitmapContext& c) {
                    line(c, {{2, 7}, {2, 2}, {7, 2}});
                    line(c, {{13, 2}, {18, 2}, {18, 7}});
                    line(c, {{18, 13}, {18, 18}, {13, 18}});
                    line(c, {{7, 18}, {2, 18}, {2, 13}});
                    line(c, {{5, 10}, {15, 10}});
                }},
            {"Alumni-Circle_Remind_", {6, 6},
                [](BitmapContext& c) {
                    c.setFillColor(Color::rgb(254, 60, 46));
                    c.fillEllipse({0, 0, 6, 6});
                }},
        }};
}

IconSet kitIcons()
{
    return {roundPen,
        {
            {"course_more", {12, 12},
                [](BitmapContext& c) {
                    c.setStrokeColor(kGrey);
                    c.setLineWidth(1.5);
                    line(c, {{4, 1.5}, {8.5, 6}, {4, 10.5}});
                }},
            {"jt_open", {11, 6.5},
                [](BitmapContext& c) {
                    c.setStrokeColor(kGrey);
                    c.setLineWidth(1.2);
                    line(c, {{1, 1}, {5.5, 5.5}, {10, 1}});
                }},
            {"jt_hide", {11, 6.5},
                [](BitmapContext& c) {
                    c.setStrokeColor(kGrey);
                    c.setLineWidth(1.2);
                    line(c, {{1, 5.5}, {5.5, 1}, {10, 5.5}});
                }},
            {"deleteTopic", {30, 30},
                [](BitmapContext& c) {
                    c.setFillColor(Color::rgb(246, 114, 74));
                    c.fillEllipse({1, 1, 28, 28});
                    c.setStrokeColor(Color::white());
                    c.setLineWidth(3);
                    line(c, {{15, 7.5}, {15, 17.5}});
                    c.setFillColor(Color::white());
                    c.fillEllipse({13.2, 20.3, 3.6, 3.6});
                }},
            {"sign_close", {35, 35},
                [](BitmapContext& c) {
                    c.setStrokeColor(kGrey);
                    c.setLineWidth(1.6);
                    line(c, {{11, 11}, {24, 24}});
                    line(c, {{24, 11}, {11, 24}});
                }},
        }};
}

// The back-to-top button: a round shade with a white arrow up to a bar.
void topButton(BitmapContext& c, double shade)
{
    c.setFillColor(Color::rgb(0, 0, 0, shade));
    c.fillEllipse({0, 0, 50, 50});
    c.setStrokeColor(Color::white());
    c.setLineWidth(2.5);
    line(c, {{16, 15}, {34, 15}});
    line(c, {{25, 36}, {25, 21}});
    line(c, {{18, 28}, {25, 21}, {32, 28}});
}

IconSet listIcons()
{
    return {roundPen,
        {
            // An empty sheet over its shadow, for a list without rows (70 x 102).
            {"tableview_no_content", {70, 102},
                [](BitmapContext& c) {
                    c.setFillColor(kPaleGrey);
                    c.fillEllipse({8, 86, 54, 10});
                    c.setFillColor(Color::white());
                    c.setStrokeColor(kLightGrey);
                    c.setLineWidth(1.5);
                    const std::vector<Point> sheet{{14, 14}, {44, 14}, {56, 26}, {56, 78}, {14, 78}};
                    c.beginPath();
                    c.moveTo(sheet.front());
                    for (std::size_t i = 1; i < sheet.size(); ++i)
                        c.addLineTo(sheet[i]);
                    c.closePath();
                    c.fillPath();
                    line(c, {sheet[0], sheet[1], sheet[2], sheet[3], sheet[4], sheet[0]});
                    line(c, {{44, 14}, {44, 26}, {56, 26}});
                    for (double y : {38.0, 48.0, 58.0})
                        line(c, {{22, y}, {y == 58 ? 38.0 : 48.0, y}});
                }},
            {"btn_top", {50, 50}, [](BitmapContext& c) { topButton(c, 0.4); }},
            {"btn_top_", {50, 50}, [](BitmapContext& c) { topButton(c, 0.6); }},
            // Four blades around the centre, turning clockwise.
            {"windmill", {20, 20},
                [](BitmapContext& c) {
                    c.translate(10, 10);
                    for (int blade = 0; blade < 4; ++blade) {
                        c.setFillColor(blade % 2 == 0 ? kGrey : kLightGrey);
                        c.beginPath();
                        c.moveTo({0, 0});
                        c.addLineTo({0, -9});
                        c.addCurveTo({4, -9}, {7, -6}, {7, -3});
                        c.closePath();
                        c.fillPath();
                        c.rotate(std::numbers::pi / 2);
                    }
                    c.setFillColor(Color::white());
                    c.fillEllipse({-1.5, -1.5, 3, 3});
                }},
            // The right end of the scroll menu: the items fade into white, and a small arrow
            // says that more follow.
            {"form_tab", {15, 38},
                [](BitmapContext& c) {
                    const graphics::Gradient fade{{Color::white().withAlpha(0), Color::white()}, {0, 1}};
                    c.clipToRect({0, 0, 15, 37.5});
                    c.drawLinearGradient(fade, {0, 0}, {9, 0}, false, true);
                    c.setStrokeColor(kGrey);
                    c.setLineWidth(1.2);
                    line(c, {{8, 15}, {11, 19}, {8, 23}});
                }},
        }};
}


} // namespace

// A five-pointed star of the outer radius around a centre, as a path to fill or stroke.
void starPath(BitmapContext& c, Point centre, double radius)
{
    c.beginPath();
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 == 0 ? radius : radius * 0.45;
        const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        const Point p{centre.x + r * std::cos(angle), centre.y + r * std::sin(angle)};
        if (i == 0)
            c.moveTo(p);
        else
            c.addLineTo(p);
    }
    c.closePath();
}

namespace {

// A raised thumb: the cuff on the left and the hand with its thumb up.
void thumbPath(BitmapContext& c)
{
    c.beginPath();
    c.addRect({1.5, 7, 3, 7.5});
    c.moveTo({6, 7});
    c.addLineTo({8.5, 1.5});
    c.addCurveTo({10, 1.5}, {10.5, 2.5}, {10, 4.5});
    c.addLineTo({9.5, 6});
    c.addLineTo({13.5, 6});
    c.addCurveTo({14.8, 6}, {15, 7.2}, {14.6, 8});
    c.addLineTo({12.8, 13.6});
    c.addCurveTo({12.5, 14.3}, {12, 14.5}, {11.2, 14.5});
    c.addLineTo({6, 14.5});
    c.closePath();
}

IconSet answerIcons()
{
    constexpr Color kBadgeGrey = Color::rgb(76, 76, 76);
    constexpr Color kAnswerBlue = Color::rgb(22, 138, 225);
    constexpr Color kWrongRed = Color::rgb(246, 93, 44);
    constexpr Color kRightGreen = Color::rgb(49, 175, 5);
    constexpr Color kFavoriteYellow = Color::rgb(255, 186, 38);
    return {roundPen,
        {
            // Letter badges: an open ring, and a filled disc once the option is chosen.
            {"rush_learn_bg_abc01", {25, 25},
                [=](BitmapContext& c) {
                    c.setFillColor(Color::white());
                    c.fillEllipse({1, 1, 23, 23});
                    c.setStrokeColor(kBadgeGrey.withAlpha(0.6));
                    c.setLineWidth(1);
                    c.strokeEllipse({1, 1, 23, 23});
                }},
            {"rush_learn_bg_abc02", {25, 25},
                [=](BitmapContext& c) {
                    c.setFillColor(kAnswerBlue);
                    c.fillEllipse({0.5, 0.5, 24, 24});
                }},
            {"rush_icon_right", {25, 25},
                [=](BitmapContext& c) {
                    c.setFillColor(kRightGreen);
                    c.fillEllipse({0.5, 0.5, 24, 24});
                    c.setStrokeColor(Color::white());
                    c.setLineWidth(2.2);
                    line(c, {{7, 12.5}, {11, 16.5}, {18, 8.5}});
                }},
            {"rush_icon_wrong", {25, 25},
                [=](BitmapContext& c) {
                    c.setFillColor(kWrongRed);
                    c.fillEllipse({0.5, 0.5, 24, 24});
                    c.setStrokeColor(Color::white());
                    c.setLineWidth(2.2);
                    line(c, {{8, 8}, {17, 17}});
                    line(c, {{17, 8}, {8, 17}});
                }},
            // The check box: an empty square, and a filled one with a tick.
            {"check_pub", {18, 18},
                [](BitmapContext& c) {
                    c.setFillColor(Color::white());
                    c.fillRect({1.5, 1.5, 15, 15});
                    c.setStrokeColor(kGrey);
                    c.setLineWidth(1);
                    c.strokeRect({1.5, 1.5, 15, 15});
                }},
            {"check_pub_pre", {18, 18},
                [=](BitmapContext& c) {
                    c.setFillColor(kAnswerBlue);
                    c.fillRect({1, 1, 16, 16});
                    c.setStrokeColor(Color::white());
                    c.setLineWidth(1.8);
                    line(c, {{4.5, 9}, {7.5, 12}, {13.5, 5.5}});
                }},
            // The favourite star over the action bar's title: outline, filled, pressed.
            {"details_favorite", {48, 48},
                [](BitmapContext& c) {
                    c.setStrokeColor(Color::rgb(102, 102, 102));
                    c.setLineWidth(1.6);
                    starPath(c, {24, 26}, 12);
                    c.strokePath();
                }},
            {"details_favorite_hl", {48, 48},
                [=](BitmapContext& c) {
                    c.setFillColor(kFavoriteYellow);
                    starPath(c, {24, 26}, 12);
                    c.fillPath();
                }},
            {"details_favorite_pre", {48, 48},
                [](BitmapContext& c) {
                    c.setFillColor(kLightGrey);
                    starPath(c, {24, 26}, 12);
                    c.fillPath();
                }},
            // The thumb-up of praise buttons: outline, and filled once praised.
            {"ThumbUp", {16, 16},
                [](BitmapContext& c) {
                    c.setStrokeColor(kGrey);
                    c.setLineWidth(1.1);
                    thumbPath(c);
                    c.strokePath();
                }},
            {"ThumbUp2", {16, 16},
                [=](BitmapContext& c) {
                    c.setFillColor(kWrongRed);
                    thumbPath(c);
                    c.fillPath();
                }},
        }};
}

// A landscape in a frame: the shared base of the remote-picture stand-ins (120 x 90).
void landscape(BitmapContext& c, Color ink)
{
    c.setFillColor(kPaleGrey);
    c.fillRect({0, 0, 120, 90});
    c.setFillColor(ink);
    c.fillEllipse({74, 20, 16, 16});
    c.beginPath();
    c.moveTo({22, 68});
    c.addLineTo({48, 36});
    c.addLineTo({64, 54});
    c.addLineTo({74, 44});
    c.addLineTo({98, 68});
    c.closePath();
    c.fillPath();
}

IconSet imageIcons()
{
    return {roundPen,
        {
            {"image_placeholder", {120, 90}, [](BitmapContext& c) { landscape(c, kLightGrey); }},
            {"pic_load_failed", {120, 90},
                [](BitmapContext& c) {
                    landscape(c, kLightGrey);
                    c.setStrokeColor(kGrey);
                    c.setLineWidth(3);
                    line(c, {{46, 31}, {74, 59}});
                    line(c, {{74, 31}, {46, 59}});
                }},
            {"pic_compress_error", {120, 90},
                [](BitmapContext& c) {
                    landscape(c, kLightGrey);
                    c.setStrokeColor(kGrey);
                    c.setLineWidth(2);
                    line(c, {{30, 22}, {56, 22}, {50, 45}, {64, 45}, {58, 68}, {30, 68}, {30, 22}});
                    line(c, {{66, 22}, {90, 22}, {90, 68}, {70, 68}, {76, 45}, {62, 45}, {66, 22}});
                }},
        }};
}

// The add button of a picture strip: a dashed square with a plus (pressed: a shade darker).
void addImageButton(BitmapContext& c, Color tone)
{
    c.setFillColor(Color::white());
    c.fillRect({0, 0, 75, 75});
    c.setStrokeColor(tone);
    c.setLineWidth(1.5);
    c.setLineDash(0, {5, 4});
    c.strokeRect({1, 1, 73, 73});
    c.setLineDash(0, {});
    c.setLineWidth(2.5);
    line(c, {{37.5, 24}, {37.5, 51}});
    line(c, {{24, 37.5}, {51, 37.5}});
}

// The share button's picture: a box with an arrow leaving it up and to the right.
void shareIcon(BitmapContext& c, Color tone)
{
    c.setStrokeColor(tone);
    c.setLineWidth(2.5);
    line(c, {{20, 14}, {12, 14}, {12, 36}, {34, 36}, {34, 28}});
    line(c, {{22, 26}, {36, 12}});
    line(c, {{27, 12}, {36, 12}, {36, 21}});
}

// A speech bubble with two eyes, for sending to a chat.
void bubble(BitmapContext& c, Rect r, Color fill)
{
    c.setFillColor(fill);
    c.fillEllipse(r);
    c.beginPath();
    c.moveTo({r.x() + r.width() * 0.22, r.y() + r.height() * 0.8});
    c.addLineTo({r.x() + r.width() * 0.12, r.y() + r.height() * 1.05});
    c.addLineTo({r.x() + r.width() * 0.42, r.y() + r.height() * 0.9});
    c.closePath();
    c.fillPath();
    c.setFillColor(Color::white());
    const double d = r.height() * 0.14;
    c.fillEllipse({r.x() + r.width() * 0.3 - d / 2, r.y() + r.height() * 0.4 - d / 2, d, d});
    c.fillEllipse({r.x() + r.width() * 0.62 - d / 2, r.y() + r.height() * 0.4 - d / 2, d, d});
}

// Media strips and sharing: the strip's delete mark, the video and timer overlays, the add
// button, the two targets of the share sheet and the share button.
IconSet mediaIcons()
{
    return {roundPen,
        {
            {"btn_delete_image", {15, 15},
                [](BitmapContext& c) {
                    c.setFillColor(Color::rgb(0, 0, 0, 0.55));
                    c.fillEllipse({0, 0, 15, 15});
                    c.setStrokeColor(Color::white());
                    c.setLineWidth(1.5);
                    line(c, {{4.8, 4.8}, {10.2, 10.2}});
                    line(c, {{10.2, 4.8}, {4.8, 10.2}});
                }},
            {"play", {75, 75},
                [](BitmapContext& c) {
                    c.setFillColor(Color::rgb(0, 0, 0, 0.4));
                    c.fillEllipse({22.5, 22.5, 30, 30});
                    c.setFillColor(Color::white());
                    c.beginPath();
                    c.moveTo({33, 30});
                    c.addLineTo({45, 37.5});
                    c.addLineTo({33, 45});
                    c.closePath();
                    c.fillPath();
                }},
            {"time", {75, 75},
                [](BitmapContext& c) {
                    c.setFillColor(Color::rgb(0, 0, 0, 0.4));
                    c.fillEllipse({22.5, 22.5, 30, 30});
                    c.setStrokeColor(Color::white());
                    c.setLineWidth(2);
                    c.strokeEllipse({28.5, 28.5, 18, 18});
                    line(c, {{37.5, 32}, {37.5, 37.5}, {42, 40}});
                }},
            {"btn_addImage", {75, 75}, [](BitmapContext& c) { addImageButton(c, kLightGrey); }},
            {"btn_addImage_pre", {75, 75}, [](BitmapContext& c) { addImageButton(c, kGrey); }},
            // Two bubbles: a chat.
            {"wechat", {58, 58},
                [](BitmapContext& c) {
                    bubble(c, {10, 14, 26, 21}, Color::rgb(46, 190, 96));
                    bubble(c, {25, 25, 23, 19}, Color::rgb(98, 210, 130));
                }},
            // Six petals round a centre: the timeline.
            {"wx_friends", {58, 58},
                [](BitmapContext& c) {
                    const Color petals[] = {Color::rgb(246, 114, 74), Color::rgb(250, 190, 60),
                        Color::rgb(120, 200, 80), Color::rgb(60, 180, 230), Color::rgb(90, 110, 220),
                        Color::rgb(200, 90, 200)};
                    c.translate(29, 29);
                    for (const Color& petal : petals) {
                        c.setFillColor(petal);
                        c.fillEllipse({-5.5, -18, 11, 15});
                        c.rotate(std::numbers::pi / 3);
                    }
                }},
            {"details_share", {48, 48}, [](BitmapContext& c) { shareIcon(c, kGrey); }},
            {"details_share_pre", {48, 48}, [](BitmapContext& c) { shareIcon(c, Color::rgb(102, 102, 102)); }},
        }};
}

// --- player ---------------------------------------------------------------------------------

constexpr Color kPlayerBlue = Color::rgb(21, 139, 224);

void fillPolygon(BitmapContext& c, std::vector<Point> points)
{
    c.beginPath();
    c.moveTo(points.front());
    for (std::size_t i = 1; i < points.size(); ++i)
        c.addLineTo(points[i]);
    c.closePath();
    c.fillPath();
}

// A play triangle whose bounding box is centred on (cx, cy), pointing right.
void playTriangle(BitmapContext& c, double cx, double cy, double height)
{
    const double width = height * 0.87;
    fillPolygon(c, {{cx - width * 0.4, cy - height / 2}, {cx + width * 0.6, cy}, {cx - width * 0.4, cy + height / 2}});
}

void pauseBars(BitmapContext& c, double cx, double cy, double height)
{
    const double bar = height * 0.28;
    const double gap = height * 0.26;
    c.fillRect({cx - gap / 2 - bar, cy - height / 2, bar, height});
    c.fillRect({cx + gap / 2, cy - height / 2, bar, height});
}

// Four corner brackets of a square of side `side` at (x, y); pointing out or in.
void corners(BitmapContext& c, double x, double y, double side, bool out)
{
    const double arm = side * 0.34;
    const double x1 = x + side;
    const double y1 = y + side;
    if (out) {
        line(c, {{x, y + arm}, {x, y}, {x + arm, y}});
        line(c, {{x1 - arm, y}, {x1, y}, {x1, y + arm}});
        line(c, {{x1, y1 - arm}, {x1, y1}, {x1 - arm, y1}});
        line(c, {{x + arm, y1}, {x, y1}, {x, y1 - arm}});
        return;
    }
    const double m = side * 0.36;
    line(c, {{x, y + m}, {x + m, y + m}, {x + m, y}});
    line(c, {{x1 - m, y}, {x1 - m, y + m}, {x1, y + m}});
    line(c, {{x1, y1 - m}, {x1 - m, y1 - m}, {x1 - m, y1}});
    line(c, {{x + m, y1}, {x + m, y1 - m}, {x, y1 - m}});
}

// A loudspeaker facing right within 50 x 50.
void speaker(BitmapContext& c)
{
    fillPolygon(c, {{9, 19}, {17, 19}, {27, 10}, {27, 40}, {17, 31}, {9, 31}});
}

// Two triangles side by side, pointing left (rewind) or right (fast forward), in 44 x 24.
void doubleArrow(BitmapContext& c, bool forward)
{
    c.saveGState();
    if (!forward) {
        c.translate(44, 0);
        c.scale(-1, 1);
    }
    fillPolygon(c, {{4, 2}, {22, 12}, {4, 22}});
    fillPolygon(c, {{22, 2}, {40, 12}, {22, 22}});
    c.restoreGState();
}

IconSet playerIcons()
{
    auto prepare = [](BitmapContext& c) {
        roundPen(c);
        c.setFillColor(Color::white());
        c.setStrokeColor(Color::white());
    };
    return {prepare,
        {
            // The audio bar: a blue disc with a white glyph, a ring that spins over it while
            // the media opens, and the slider's thumb.
            {"course_play", {50, 50},
                [](BitmapContext& c) {
                    c.setFillColor(kPlayerBlue);
                    c.fillEllipse({0, 0, 50, 50});
                    c.setFillColor(Color::white());
                    playTriangle(c, 25, 25, 20);
                }},
            {"course_pause", {50, 50},
                [](BitmapContext& c) {
                    c.setFillColor(kPlayerBlue);
                    c.fillEllipse({0, 0, 50, 50});
                    c.setFillColor(Color::white());
                    pauseBars(c, 25, 25, 18);
                }},
            {"loading", {50, 50},
                [](BitmapContext& c) {
                    c.setLineWidth(3);
                    c.setStrokeColor(Color::white(1, 0.35));
                    c.strokeEllipse({2.5, 2.5, 45, 45});
                    c.setStrokeColor(Color::white());
                    c.beginPath();
                    c.addArc({25, 25}, 22.5, -std::numbers::pi / 2, std::numbers::pi / 3, false);
                    c.strokePath();
                }},
            {"grassroots_slider", {16, 16},
                [](BitmapContext& c) {
                    c.setFillColor(Color::white());
                    c.fillEllipse({1, 1, 14, 14});
                    c.setLineWidth(2);
                    c.setStrokeColor(kPlayerBlue);
                    c.strokeEllipse({2, 2, 12, 12});
                }},
            // The video overlay's control bar (a black band at alpha 0.8).
            {"course_icon_pause", {24, 24}, [](BitmapContext& c) { pauseBars(c, 12, 12, 14); }},
            {"course_icon_start", {24, 24}, [](BitmapContext& c) { playTriangle(c, 12, 12, 16); }},
            {"course_icon_screen", {24, 24},
                [](BitmapContext& c) {
                    c.setLineWidth(2);
                    corners(c, 5, 5, 14, true);
                }},
            {"course_icon_shrink", {24, 24},
                [](BitmapContext& c) {
                    c.setLineWidth(2);
                    corners(c, 5, 5, 14, false);
                }},
            {"course_icon_point", {14, 14},
                [](BitmapContext& c) {
                    c.setFillColor(Color::rgb(0, 0, 0, 0.25));
                    c.fillEllipse({0, 0, 14, 14});
                    c.setFillColor(Color::white());
                    c.fillEllipse({1.5, 1.5, 11, 11});
                }},
            {"video_player_return", {42, 42},
                [](BitmapContext& c) {
                    c.setFillColor(Color::rgb(0, 0, 0, 0.45));
                    c.fillEllipse({0, 0, 42, 42});
                    c.setLineWidth(2.5);
                    line(c, {{24, 12}, {15, 21}, {24, 30}});
                }},
            // The indicators' pictures, white on their dark panel.
            {"bg_video_player_brightness", {50, 50},
                [](BitmapContext& c) {
                    c.fillEllipse({16, 16, 18, 18});
                    c.setLineWidth(2.5);
                    for (int i = 0; i < 8; ++i) {
                        const double a = i * std::numbers::pi / 4;
                        line(c, {{25 + 14 * std::cos(a), 25 + 14 * std::sin(a)}, {25 + 20 * std::cos(a), 25 + 20 * std::sin(a)}});
                    }
                }},
            {"bg_video_player_volume", {50, 50},
                [](BitmapContext& c) {
                    speaker(c);
                    c.setLineWidth(2.5);
                    for (double r : {7.0, 13.0}) {
                        c.beginPath();
                        c.addArc({28, 25}, r, -std::numbers::pi / 4, std::numbers::pi / 4, true);
                        c.strokePath();
                    }
                }},
            {"bg_video_player_volumeMute", {50, 50},
                [](BitmapContext& c) {
                    speaker(c);
                    c.setLineWidth(2.5);
                    line(c, {{32, 19}, {42, 31}});
                    line(c, {{42, 19}, {32, 31}});
                }},
            {"bg_video_player_rewind", {44, 24}, [](BitmapContext& c) { doubleArrow(c, false); }},
            {"bg_video_player_fastForward", {44, 24}, [](BitmapContext& c) { doubleArrow(c, true); }},
        }};
}

// A round face of the emoticon pictures: a yellow disc with a darker rim, the ink set for the
// features.
constexpr Color kFaceInk = Color::rgb(102, 51, 0);
constexpr Color kSkin = Color::rgb(255, 214, 102);
constexpr Color kSkinRim = Color::rgb(204, 136, 0);

void face(BitmapContext& c, Color fill = Color::rgb(255, 204, 51), Color rim = Color::rgb(230, 153, 0))
{
    c.setFillColor(fill);
    c.fillEllipse({1, 1, 22, 22});
    c.setStrokeColor(rim);
    c.setLineWidth(1);
    c.strokeEllipse({1.5, 1.5, 21, 21});
    c.setFillColor(kFaceInk);
    c.setStrokeColor(kFaceInk);
    c.setLineWidth(1.6);
}

void eyes(BitmapContext& c)
{
    c.fillEllipse({7, 8, 3, 4});
    c.fillEllipse({14, 8, 3, 4});
}

// Eyes closed in a smile: two small arches.
void happyEyes(BitmapContext& c)
{
    line(c, {{6.5, 10.5}, {8.5, 8.5}, {10.5, 10.5}});
    line(c, {{13.5, 10.5}, {15.5, 8.5}, {17.5, 10.5}});
}

void smile(BitmapContext& c, double radius = 6)
{
    c.beginPath();
    c.addArc({12, 18 - radius}, radius, 0.2 * std::numbers::pi, 0.8 * std::numbers::pi, true);
    c.strokePath();
}

void frown(BitmapContext& c)
{
    c.beginPath();
    c.addArc({12, 20.5}, 5, 1.25 * std::numbers::pi, 1.75 * std::numbers::pi, true);
    c.strokePath();
}

// A drop hanging from its tip.
void drop(BitmapContext& c, Point tip, double height)
{
    const double w = height * 0.45;
    c.beginPath();
    c.moveTo(tip);
    c.addCurveTo({tip.x + w, tip.y + height * 0.55}, {tip.x + w, tip.y + height}, {tip.x, tip.y + height});
    c.addCurveTo({tip.x - w, tip.y + height}, {tip.x - w, tip.y + height * 0.55}, tip);
    c.closePath();
    c.fillPath();
}

// Round-ended strokes with a rim: each polyline drawn wide in the rim colour, then narrower in
// the fill. Hands are built from them.
void rimmedStrokes(BitmapContext& c, const std::vector<std::pair<std::vector<Point>, double>>& strokes)
{
    c.setStrokeColor(kSkinRim);
    for (const auto& [points, width] : strokes) {
        c.setLineWidth(width + 1.4);
        line(c, points);
    }
    c.setStrokeColor(kSkin);
    for (const auto& [points, width] : strokes) {
        c.setLineWidth(width);
        line(c, points);
    }
}

// Emoticons of the emoji label and the expression keyboard, 24 points square, numbered in the
// keyboard's order: faces first, then hands, then hearts and things.
IconSet emojiIcons()
{
    const auto smileFace = [](BitmapContext& c) {
        face(c);
        eyes(c);
        smile(c);
    };
    const auto heart = [](BitmapContext& c) {
        c.setFillColor(Color::rgb(240, 60, 80));
        c.beginPath();
        c.moveTo({12, 21});
        c.addCurveTo({2, 14}, {1, 6}, {7, 4.5});
        c.addCurveTo({10, 4}, {11.5, 6}, {12, 7.5});
        c.addCurveTo({12.5, 6}, {14, 4}, {17, 4.5});
        c.addCurveTo({23, 6}, {22, 14}, {12, 21});
        c.closePath();
        c.fillPath();
        c.setFillColor(Color::white(1, 0.6));
        c.fillEllipse({5.5, 7, 3, 3});
    };
    const auto thumbUp = [](BitmapContext& c) {
        auto outline = [&c] {
            c.beginPath();
            c.moveTo({8, 11});
            c.addLineTo({11, 4});
            c.addCurveTo({13, 3}, {14.5, 4.5}, {13.5, 7});
            c.addLineTo({13, 9.5});
            c.addLineTo({19, 9.5});
            c.addCurveTo({21, 9.5}, {21, 12}, {19.5, 12.5});
            c.addCurveTo({20.5, 13.5}, {20, 15.5}, {19, 15.5});
            c.addCurveTo({19.5, 16.5}, {19, 18.5}, {18, 18.5});
            c.addCurveTo({18, 20}, {17, 21}, {16, 21});
            c.addLineTo({8, 21});
            c.closePath();
        };
        c.setFillColor(Color::rgb(255, 204, 51));
        c.setStrokeColor(kSkinRim);
        c.setLineWidth(1.2);
        outline();
        c.fillPath();
        outline();
        c.strokePath();
        c.setFillColor(Color::rgb(21, 139, 224));
        c.fillRect({3, 10.5, 4.5, 11});
    };
    const auto deleteKey = [](Color fill, Color ink) {
        return [fill, ink](BitmapContext& c) {
            c.beginPath();
            c.moveTo({1.5, 11});
            c.addLineTo({9, 2.5});
            c.addLineTo({27, 2.5});
            c.addCurveTo({28, 2.5}, {28.5, 3}, {28.5, 4});
            c.addLineTo({28.5, 18});
            c.addCurveTo({28.5, 19}, {28, 19.5}, {27, 19.5});
            c.addLineTo({9, 19.5});
            c.closePath();
            c.setFillColor(fill);
            c.fillPath();
            c.beginPath();
            c.moveTo({1.5, 11});
            c.addLineTo({9, 2.5});
            c.addLineTo({27, 2.5});
            c.addCurveTo({28, 2.5}, {28.5, 3}, {28.5, 4});
            c.addLineTo({28.5, 18});
            c.addCurveTo({28.5, 19}, {28, 19.5}, {27, 19.5});
            c.addLineTo({9, 19.5});
            c.closePath();
            c.setStrokeColor(ink);
            c.setLineWidth(1.5);
            c.strokePath();
            c.setLineWidth(2);
            line(c, {{13.5, 7}, {21.5, 15}});
            line(c, {{21.5, 7}, {13.5, 15}});
        };
    };

    return {roundPen,
        {
            // [微笑]
            {"emoji_001", {24, 24}, smileFace},
            // [大笑]
            {"emoji_002", {24, 24},
                [](BitmapContext& c) {
                    face(c);
                    happyEyes(c);
                    c.beginPath();
                    c.moveTo({6, 13});
                    c.addArc({12, 13}, 6, 0, std::numbers::pi, true);
                    c.closePath();
                    c.fillPath();
                    c.setFillColor(Color::rgb(240, 90, 90));
                    c.fillEllipse({9, 16, 6, 2.6});
                }},
            // [眨眼]
            {"emoji_003", {24, 24},
                [](BitmapContext& c) {
                    face(c);
                    c.fillEllipse({7, 8, 3, 4});
                    line(c, {{13.5, 10}, {17.5, 10}});
                    smile(c);
                }},
            // [害羞]
            {"emoji_004", {24, 24},
                [](BitmapContext& c) {
                    face(c);
                    happyEyes(c);
                    c.setFillColor(Color::rgb(255, 120, 130, 0.85));
                    c.fillEllipse({3.5, 12, 5, 3});
                    c.fillEllipse({15.5, 12, 5, 3});
                    c.setStrokeColor(kFaceInk);
                    smile(c, 3);
                }},
            // [酷]
            {"emoji_005", {24, 24},
                [](BitmapContext& c) {
                    face(c);
                    c.setFillColor(Color::rgb(40, 40, 48));
                    c.setStrokeColor(Color::rgb(40, 40, 48));
                    c.beginPath();
                    c.moveTo({4, 8});
                    c.addLineTo({11, 8});
                    c.addCurveTo({11, 11}, {10, 12.5}, {7.5, 12.5});
                    c.addCurveTo({5, 12.5}, {4, 11}, {4, 8});
                    c.moveTo({13, 8});
                    c.addLineTo({20, 8});
                    c.addCurveTo({20, 11}, {19, 12.5}, {16.5, 12.5});
                    c.addCurveTo({14, 12.5}, {13, 11}, {13, 8});
                    c.fillPath();
                    c.setLineWidth(1.2);
                    line(c, {{3, 8}, {21, 8}});
                    c.setStrokeColor(kFaceInk);
                    c.setLineWidth(1.6);
                    line(c, {{9, 16.5}, {12, 17}, {15.5, 15.5}});
                }},
            // [惊讶]
            {"emoji_006", {24, 24},
                [](BitmapContext& c) {
                    face(c);
                    eyes(c);
                    c.strokeEllipse({9.5, 14, 5, 6});
                }},
            // [疑问]
            {"emoji_007", {24, 24},
                [](BitmapContext& c) {
                    face(c);
                    eyes(c);
                    line(c, {{6.5, 6}, {10, 6.5}});
                    line(c, {{13.5, 5.5}, {17, 4.5}});
                    line(c, {{8.5, 17}, {15.5, 16}});
                    c.setStrokeColor(Color::rgb(21, 139, 224));
                    c.setFillColor(Color::rgb(21, 139, 224));
                    c.setLineWidth(1.8);
                    c.beginPath();
                    c.addArc({20, 4}, 2.2, std::numbers::pi, 0.5 * std::numbers::pi, false);
                    c.addLineTo({20, 8});
                    c.strokePath();
                    c.fillEllipse({19, 9.6, 2, 2});
                }},
            // [难过]
            {"emoji_008", {24, 24},
                [](BitmapContext& c) {
                    face(c);
                    eyes(c);
                    line(c, {{6.5, 6.5}, {10, 5.5}});
                    line(c, {{14, 5.5}, {17.5, 6.5}});
                    frown(c);
                }},
            // [哭]
            {"emoji_009", {24, 24},
                [](BitmapContext& c) {
                    face(c);
                    line(c, {{6.5, 9}, {8.5, 11}, {10.5, 9}});
                    line(c, {{13.5, 9}, {15.5, 11}, {17.5, 9}});
                    frown(c);
                    c.setFillColor(Color::rgb(70, 160, 245));
                    drop(c, {7.5, 11.5}, 6);
                    drop(c, {16.5, 11.5}, 6);
                }},
            // [生气]
            {"emoji_010", {24, 24},
                [](BitmapContext& c) {
                    face(c, Color::rgb(255, 102, 51), Color::rgb(204, 51, 0));
                    c.setStrokeColor(Color::rgb(102, 0, 0));
                    c.setFillColor(Color::rgb(102, 0, 0));
                    line(c, {{6, 6.5}, {10.5, 8.5}});
                    line(c, {{18, 6.5}, {13.5, 8.5}});
                    c.fillEllipse({7, 9, 3, 3});
                    c.fillEllipse({14, 9, 3, 3});
                    frown(c);
                }},
            // [晕]
            {"emoji_011", {24, 24},
                [](BitmapContext& c) {
                    face(c);
                    c.setLineWidth(1.4);
                    for (const double x : {8.5, 15.5}) {
                        line(c, {{x - 2, 7.5}, {x + 2, 11.5}});
                        line(c, {{x + 2, 7.5}, {x - 2, 11.5}});
                    }
                    c.beginPath();
                    c.moveTo({7, 17});
                    c.addCurveTo({8.5, 15}, {9.5, 15}, {10.5, 17});
                    c.addCurveTo({11.5, 19}, {12.5, 19}, {13.5, 17});
                    c.addCurveTo({14.5, 15}, {15.5, 15}, {17, 17});
                    c.strokePath();
                }},
            // [睡觉]
            {"emoji_012", {24, 24},
                [](BitmapContext& c) {
                    face(c);
                    c.beginPath();
                    c.addArc({8.5, 9}, 2, 0.1 * std::numbers::pi, 0.9 * std::numbers::pi, true);
                    c.strokePath();
                    c.beginPath();
                    c.addArc({15.5, 9}, 2, 0.1 * std::numbers::pi, 0.9 * std::numbers::pi, true);
                    c.strokePath();
                    c.fillEllipse({10.5, 15, 3, 3.5});
                    c.setStrokeColor(Color::rgb(21, 139, 224));
                    c.setLineWidth(1.5);
                    c.setLineJoin(graphics::LineJoin::Miter);
                    line(c, {{16, 1.5}, {21, 1.5}, {16, 6.5}, {21, 6.5}});
                }},
            // [再见]: a waving hand.
            {"emoji_013", {24, 24},
                [](BitmapContext& c) {
                    rimmedStrokes(c,
                        {{{{12.5, 15.5}, {12.5, 18}}, 9}, {{{8.5, 14}, {6.8, 6.5}}, 2.8},
                            {{{11, 12.5}, {10.6, 3.8}}, 2.8}, {{{13.8, 12.5}, {14.6, 4.2}}, 2.8},
                            {{{16.2, 14}, {18, 7.5}}, 2.8}, {{{16, 18}, {20.5, 14}}, 2.8}});
                    c.setStrokeColor(Color::rgb(21, 139, 224));
                    c.setLineWidth(1.4);
                    line(c, {{2.5, 8}, {3.2, 11.5}});
                    line(c, {{4, 14}, {5, 16.5}});
                    line(c, {{21.5, 4}, {20.8, 7}});
                }},
            // [smile]
            {"emoji_014", {24, 24}, smileFace},
            // [鼓掌]
            {"emoji_015", {24, 24},
                [](BitmapContext& c) {
                    rimmedStrokes(c, {{{{7.5, 20}, {11, 7.5}}, 6}, {{{16.5, 20}, {13, 7.5}}, 6}});
                    c.setStrokeColor(kSkinRim);
                    c.setLineWidth(0.8);
                    line(c, {{12, 8}, {12, 16}});
                    c.setStrokeColor(Color::rgb(21, 139, 224));
                    c.setLineWidth(1.4);
                    line(c, {{3, 4}, {5, 6.5}});
                    line(c, {{1.5, 10}, {4.5, 10.5}});
                    line(c, {{21, 4}, {19, 6.5}});
                    line(c, {{22.5, 10}, {19.5, 10.5}});
                }},
            // [握手]: two hands meeting over their sleeves.
            {"emoji_016", {24, 24},
                [](BitmapContext& c) {
                    c.setLineWidth(6);
                    c.setStrokeColor(Color::rgb(21, 139, 224));
                    line(c, {{1.5, 21.5}, {4.5, 17.5}});
                    c.setStrokeColor(Color::rgb(60, 170, 110));
                    line(c, {{22.5, 21.5}, {19.5, 17.5}});
                    rimmedStrokes(c, {{{{6.5, 15.5}, {13, 10}}, 6.5}, {{{17.5, 15.5}, {11, 10}}, 6.5}});
                    c.setStrokeColor(kSkinRim);
                    c.setLineWidth(1);
                    for (const double x : {10.0, 12.5, 15.0})
                        line(c, {{x - 1.5, 9.5 + (x - 10) * 0.5}, {x, 13 + (x - 10) * 0.4}});
                    line(c, {{5, 12.5}, {9, 10}});
                }},
            // [赞]
            {"emoji_017", {24, 24}, thumbUp},
            // [ok]
            {"emoji_018", {24, 24},
                [](BitmapContext& c) {
                    c.setFillColor(Color::rgb(60, 180, 100));
                    c.fillEllipse({1, 1, 22, 22});
                    c.drawText("OK", graphics::Font::boldSystem(10), Color::white(), {0, 5, 24, 14},
                        graphics::TextAlignment::Center);
                }},
            // [胜利]
            {"emoji_019", {24, 24},
                [](BitmapContext& c) {
                    const Color gold = Color::rgb(255, 190, 30);
                    c.setStrokeColor(kSkinRim);
                    c.setLineWidth(1.8);
                    c.strokeEllipse({2, 5, 6, 6});
                    c.strokeEllipse({16, 5, 6, 6});
                    c.setFillColor(gold);
                    c.beginPath();
                    c.moveTo({5.5, 3});
                    c.addLineTo({18.5, 3});
                    c.addCurveTo({18.5, 10}, {16, 14.5}, {12, 14.5});
                    c.addCurveTo({8, 14.5}, {5.5, 10}, {5.5, 3});
                    c.closePath();
                    c.fillPath();
                    c.fillRect({10.5, 14, 3, 4});
                    c.fillRect({7, 18, 10, 3.5});
                    c.setFillColor(Color::white(1, 0.7));
                    starPath(c, {12, 8}, 3);
                    c.fillPath();
                }},
            // [加油]
            {"emoji_020", {24, 24},
                [](BitmapContext& c) {
                    c.setFillColor(Color::rgb(250, 90, 40));
                    c.beginPath();
                    c.moveTo({12, 1.5});
                    c.addCurveTo({17, 6}, {20, 10}, {19.5, 14.5});
                    c.addCurveTo({19, 19.5}, {16, 22.5}, {12, 22.5});
                    c.addCurveTo({8, 22.5}, {4.5, 19.5}, {4.5, 15});
                    c.addCurveTo({4.5, 11}, {7, 9}, {8.5, 6});
                    c.addCurveTo({9.5, 8}, {10, 9}, {10.5, 10});
                    c.addCurveTo({11.5, 7}, {12.5, 5}, {12, 1.5});
                    c.closePath();
                    c.fillPath();
                    c.setFillColor(Color::rgb(255, 210, 60));
                    c.beginPath();
                    c.moveTo({12, 10});
                    c.addCurveTo({15, 13}, {16, 15.5}, {16, 17.5});
                    c.addCurveTo({16, 20}, {14.2, 21.5}, {12, 21.5});
                    c.addCurveTo({9.8, 21.5}, {8, 20}, {8, 17.5});
                    c.addCurveTo({8, 15}, {10.5, 13}, {12, 10});
                    c.closePath();
                    c.fillPath();
                }},
            // [爱心]
            {"emoji_021", {24, 24}, heart},
            // [heart]
            {"emoji_022", {24, 24}, heart},
            // [玫瑰]
            {"emoji_023", {24, 24},
                [](BitmapContext& c) {
                    c.setStrokeColor(Color::rgb(50, 150, 70));
                    c.setLineWidth(1.8);
                    line(c, {{12, 11}, {12, 22.5}});
                    c.setFillColor(Color::rgb(60, 170, 80));
                    c.beginPath();
                    c.moveTo({12, 18});
                    c.addCurveTo({13, 14.5}, {16, 13.5}, {19, 14});
                    c.addCurveTo({17.5, 17}, {15, 18.5}, {12, 18});
                    c.closePath();
                    c.fillPath();
                    c.setFillColor(Color::rgb(225, 35, 60));
                    c.beginPath();
                    c.moveTo({5.5, 3});
                    c.addLineTo({8.5, 5});
                    c.addLineTo({12, 1.5});
                    c.addLineTo({15.5, 5});
                    c.addLineTo({18.5, 3});
                    c.addCurveTo({19.5, 9}, {17, 12.5}, {12, 12.5});
                    c.addCurveTo({7, 12.5}, {4.5, 9}, {5.5, 3});
                    c.closePath();
                    c.fillPath();
                    c.setStrokeColor(Color::rgb(150, 15, 40));
                    c.setLineWidth(1);
                    c.beginPath();
                    c.addArc({12, 7.5}, 2.5, 0, 1.5 * std::numbers::pi, false);
                    c.strokePath();
                }},
            // [蛋糕]
            {"emoji_024", {24, 24},
                [](BitmapContext& c) {
                    c.setFillColor(Color::rgb(170, 110, 70));
                    c.fillRect({3.5, 12, 17, 9});
                    c.setFillColor(Color::rgb(255, 160, 190));
                    c.fillRect({3.5, 15.5, 17, 2});
                    c.setFillColor(Color::white());
                    c.beginPath();
                    c.moveTo({3.5, 11});
                    c.addLineTo({20.5, 11});
                    c.addLineTo({20.5, 13.5});
                    for (double x = 20.5; x > 4; x -= 4.25) {
                        c.addCurveTo({x - 0.5, 15.5}, {x - 1.75, 15.5}, {x - 2.1, 13.5});
                        c.addLineTo({x - 4.25, 13.5});
                    }
                    c.closePath();
                    c.fillPath();
                    c.setStrokeColor(Color::rgb(200, 200, 200));
                    c.setLineWidth(1);
                    line(c, {{1.5, 21.5}, {22.5, 21.5}});
                    c.setFillColor(Color::rgb(21, 139, 224));
                    c.fillRect({11, 5, 2, 6});
                    c.setFillColor(Color::rgb(255, 170, 30));
                    drop(c, {12, 1}, 3.5);
                }},
            // [礼物]
            {"emoji_025", {24, 24},
                [](BitmapContext& c) {
                    c.setFillColor(Color::rgb(230, 50, 70));
                    c.fillRect({3, 11, 18, 11});
                    c.setFillColor(Color::rgb(200, 30, 55));
                    c.fillRect({2, 7.5, 20, 4});
                    c.setFillColor(Color::rgb(255, 210, 60));
                    c.fillRect({10.5, 7.5, 3, 14.5});
                    c.setStrokeColor(Color::rgb(255, 210, 60));
                    c.setLineWidth(1.8);
                    c.strokeEllipse({5.5, 3, 6, 4.5});
                    c.strokeEllipse({12.5, 3, 6, 4.5});
                }},
            // [咖啡]
            {"emoji_026", {24, 24},
                [](BitmapContext& c) {
                    const Color brown = Color::rgb(120, 70, 40);
                    c.setStrokeColor(Color::rgb(170, 170, 170));
                    c.setLineWidth(1.2);
                    for (const double x : {8.0, 12.0}) {
                        c.beginPath();
                        c.moveTo({x, 7});
                        c.addCurveTo({x - 1.5, 5.5}, {x + 1.5, 4}, {x, 2});
                        c.strokePath();
                    }
                    c.setStrokeColor(brown);
                    c.setLineWidth(1.8);
                    c.strokeEllipse({14.5, 11, 6, 6});
                    c.setFillColor(Color::white());
                    c.beginPath();
                    c.moveTo({3, 9});
                    c.addLineTo({17, 9});
                    c.addLineTo({16, 18});
                    c.addCurveTo({15.8, 19.5}, {14.5, 20.5}, {13, 20.5});
                    c.addLineTo({7, 20.5});
                    c.addCurveTo({5.5, 20.5}, {4.2, 19.5}, {4, 18});
                    c.closePath();
                    c.fillPath();
                    c.setLineWidth(1.4);
                    c.beginPath();
                    c.moveTo({3, 9});
                    c.addLineTo({17, 9});
                    c.addLineTo({16, 18});
                    c.addCurveTo({15.8, 19.5}, {14.5, 20.5}, {13, 20.5});
                    c.addLineTo({7, 20.5});
                    c.addCurveTo({5.5, 20.5}, {4.2, 19.5}, {4, 18});
                    c.closePath();
                    c.strokePath();
                    c.setFillColor(brown);
                    c.fillRect({4.5, 10, 11, 2});
                    line(c, {{1.5, 22.5}, {20.5, 22.5}});
                }},
            // [太阳]
            {"emoji_027", {24, 24},
                [](BitmapContext& c) {
                    c.setStrokeColor(Color::rgb(255, 150, 20));
                    c.setLineWidth(2);
                    for (int i = 0; i < 8; ++i) {
                        const double a = i * std::numbers::pi / 4;
                        line(c, {{12 + 8 * std::cos(a), 12 + 8 * std::sin(a)},
                                    {12 + 10.5 * std::cos(a), 12 + 10.5 * std::sin(a)}});
                    }
                    c.setFillColor(Color::rgb(255, 190, 30));
                    c.fillEllipse({6, 6, 12, 12});
                }},
            // [月亮]
            {"emoji_028", {24, 24},
                [](BitmapContext& c) {
                    c.setFillColor(Color::rgb(255, 205, 60));
                    c.fillEllipse({2.5, 2.5, 19, 19});
                    c.setBlendMode(graphics::BlendMode::Clear);
                    c.fillEllipse({8, 0, 16, 16});
                    c.setBlendMode(graphics::BlendMode::Normal);
                }},
            // [星星]
            {"emoji_029", {24, 24},
                [](BitmapContext& c) {
                    c.setFillColor(Color::rgb(255, 190, 30));
                    starPath(c, {12, 12.8}, 11);
                    c.fillPath();
                    c.setStrokeColor(kSkinRim);
                    c.setLineWidth(1);
                    starPath(c, {12, 12.8}, 11);
                    c.strokePath();
                }},
            // [学习]
            {"emoji_030", {24, 24},
                [](BitmapContext& c) {
                    const Color cover = Color::rgb(21, 139, 224);
                    c.setFillColor(cover);
                    c.beginPath();
                    c.moveTo({12, 7});
                    c.addLineTo({1.5, 5});
                    c.addLineTo({1.5, 20.5});
                    c.addLineTo({12, 22});
                    c.addLineTo({22.5, 20.5});
                    c.addLineTo({22.5, 5});
                    c.closePath();
                    c.fillPath();
                    c.setFillColor(Color::white());
                    for (const double side : {-1.0, 1.0}) {
                        c.beginPath();
                        c.moveTo({12, 6});
                        c.addCurveTo({12 + side * 4, 3.5}, {12 + side * 7, 3.5}, {12 + side * 9.5, 4});
                        c.addLineTo({12 + side * 9.5, 19});
                        c.addCurveTo({12 + side * 7, 18.5}, {12 + side * 4, 18.5}, {12, 20.5});
                        c.closePath();
                        c.fillPath();
                    }
                    c.setStrokeColor(Color::rgb(170, 190, 210));
                    c.setLineWidth(1);
                    for (const double y : {8.5, 11.5, 14.5}) {
                        line(c, {{4.5, y - 1}, {10, y}});
                        line(c, {{14, y}, {19.5, y - 1}});
                    }
                }},
            {"emoji_delete", {30, 22}, deleteKey(Color::white(), Color::rgb(128, 128, 128))},
            {"emoji_delete_pressed", {30, 22}, deleteKey(Color::rgb(200, 200, 200), Color::rgb(80, 80, 80))},
        }};
}

// One guide page: a pale page of its own colour, a white disc with the page's emblem, and two
// grey bars standing for its text. The fifth page has a start button outline.
void guidePage(BitmapContext& c, Size size, int page)
{
    const Color pages[] = {Color::rgb(232, 244, 250), Color::rgb(236, 248, 238), Color::rgb(252, 244, 230),
        Color::rgb(244, 238, 250), Color::rgb(250, 236, 238)};
    const Color inks[] = {Color::rgb(52, 152, 219), Color::rgb(46, 174, 96), Color::rgb(230, 150, 40),
        Color::rgb(142, 92, 196), Color::rgb(220, 80, 90)};
    const Color ink = inks[page - 1];
    c.setFillColor(pages[page - 1]);
    c.fillRect({0, 0, size.width, size.height});

    const double d = size.width * 0.55;
    const Point centre{size.width / 2, size.height * 0.34};
    c.setFillColor(Color::white());
    c.fillEllipse({centre.x - d / 2, centre.y - d / 2, d, d});

    const double u = d / 10;
    c.setFillColor(ink);
    c.setStrokeColor(ink);
    c.setLineWidth(u * 0.6);
    switch (page) {
    case 1: // an open book
        line(c, {{centre.x, centre.y - 2 * u}, {centre.x - 3 * u, centre.y - 2.6 * u}, {centre.x - 3 * u, centre.y + 2 * u},
                    {centre.x, centre.y + 2.6 * u}, {centre.x + 3 * u, centre.y + 2 * u}, {centre.x + 3 * u, centre.y - 2.6 * u},
                    {centre.x, centre.y - 2 * u}, {centre.x, centre.y + 2.6 * u}});
        break;
    case 2: // a play mark
        c.beginPath();
        c.moveTo({centre.x - 1.6 * u, centre.y - 2.4 * u});
        c.addLineTo({centre.x + 2.4 * u, centre.y});
        c.addLineTo({centre.x - 1.6 * u, centre.y + 2.4 * u});
        c.closePath();
        c.fillPath();
        break;
    case 3: // two speech bubbles
        c.fillEllipse({centre.x - 3.2 * u, centre.y - 2.4 * u, 4 * u, 3 * u});
        c.fillEllipse({centre.x - 0.6 * u, centre.y - 0.4 * u, 3.8 * u, 2.8 * u});
        break;
    case 4: // a five-pointed star
        c.beginPath();
        for (int i = 0; i < 10; ++i) {
            const double r = (i % 2 ? 1.2 : 3) * u;
            const double a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
            const Point p{centre.x + r * std::cos(a), centre.y + r * std::sin(a)};
            if (i == 0)
                c.moveTo(p);
            else
                c.addLineTo(p);
        }
        c.closePath();
        c.fillPath();
        break;
    default: // a tick
        line(c, {{centre.x - 2.4 * u, centre.y}, {centre.x - 0.6 * u, centre.y + 1.8 * u}, {centre.x + 2.6 * u, centre.y - 1.8 * u}});
        break;
    }

    c.setFillColor(kLightGrey);
    c.fillRect({size.width * 0.2, size.height * 0.62, size.width * 0.6, 8});
    c.fillRect({size.width * 0.3, size.height * 0.62 + 22, size.width * 0.4, 8});
    if (page == 5) {
        c.setLineWidth(2);
        c.strokeRect({size.width / 2 - 60, size.height * 0.76, 120, 36});
    }
}

// The older guide's closing button: a filled bar with a right arrow.
void guideButton(BitmapContext& c, Color fill)
{
    c.setFillColor(fill);
    c.fillRect({0, 0, 165, 45});
    c.setStrokeColor(Color::white());
    c.setLineWidth(3);
    line(c, {{70, 22.5}, {95, 22.5}});
    line(c, {{86, 14}, {95, 22.5}, {86, 31}});
}

IconSet guideIcons()
{
    static std::deque<std::string> names;
    IconSet set{roundPen, {}};
    const std::pair<const char*, Size> sizes[] = {{"3_5", {320, 480}}, {"4_0", {320, 568}}, {"4_7", {375, 667}},
        {"5_5", {414, 736}}};
    for (const auto& [inch, size] : sizes) {
        for (int page = 1; page <= 5; ++page) {
            names.push_back(std::string("IntroPage_") + inch + "_inch_" + std::to_string(page));
            set.icons.push_back({names.back().c_str(), size, [size = size, page](BitmapContext& c) { guidePage(c, size, page); }});
        }
    }
    set.icons.push_back({"gp_btn", {165, 45}, [](BitmapContext& c) { guideButton(c, Color::rgb(0, 150, 136)); }});
    set.icons.push_back({"gp_btn_pre", {165, 45}, [](BitmapContext& c) { guideButton(c, Color::rgb(0, 110, 100)); }});
    return set;
}

// The launch picture: a flat pale page (flat colours keep the file small), the emblem a little
// above the middle, and the name under it.
// The client's emblem: a theme-blue disc of diameter d holding a white ring round a point of
// light, with four short rays.
void emblem(BitmapContext& c, Point centre, double d)
{
    constexpr Color kTheme = Color::rgb(21, 139, 224);
    c.setFillColor(kTheme);
    c.fillEllipse({centre.x - d / 2, centre.y - d / 2, d, d});
    const double u = d / 10;
    c.setStrokeColor(Color::white());
    c.setFillColor(Color::white());
    c.setLineWidth(u * 0.5);
    c.strokeEllipse({centre.x - 2.2 * u, centre.y - 2.2 * u, 4.4 * u, 4.4 * u});
    c.fillEllipse({centre.x - 0.9 * u, centre.y - 0.9 * u, 1.8 * u, 1.8 * u});
    for (int i = 0; i < 4; ++i) {
        const double a = std::numbers::pi / 4 + i * std::numbers::pi / 2;
        line(c, {{centre.x + 3 * u * std::cos(a), centre.y + 3 * u * std::sin(a)},
                    {centre.x + 3.8 * u * std::cos(a), centre.y + 3.8 * u * std::sin(a)}});
    }
}

void launchPage(BitmapContext& c, Size size)
{
    constexpr Color kPage = Color::rgb(244, 248, 252);
    c.setFillColor(kPage);
    c.fillRect({0, 0, size.width, size.height});
    const double d = std::round(size.width * 0.3);
    const Point centre{size.width / 2, std::round(size.height * 0.4)};
    emblem(c, centre, d);
    c.drawText("Lumo", graphics::Font::boldSystem(30), Color::rgb(51, 68, 85),
        {0, centre.y + d / 2 + 18, size.width, 44}, graphics::TextAlignment::Center);
}

IconSet launchIcons()
{
    return {roundPen,
        {
            {"Default_3_5_inch", {320, 480}, [](BitmapContext& c) { launchPage(c, {320, 480}); }},
            {"Default_4_0_inch", {320, 568}, [](BitmapContext& c) { launchPage(c, {320, 568}); }},
            {"Default_4_7_inch", {375, 667}, [](BitmapContext& c) { launchPage(c, {375, 667}); }},
            {"Default_5_5_inch", {414, 736}, [](BitmapContext& c) { launchPage(c, {414, 736}); }},
        }};
}

// The sign-in screens: the pale backgrounds of the login and entrance pages (flat bands of sky
// and hills), the logo (the emblem beside the name), the grey row icons (a person for the
// account, a lock for the password, a speech bubble for the text-message code), the white row
// backgrounds with hairlines at top and bottom, and the small arrow of the school row.
void hills(BitmapContext& c, Size size, Color sky, Color near, Color far)
{
    c.setFillColor(sky);
    c.fillRect({0, 0, size.width, size.height});
    const double base = size.height * 0.78;
    for (const auto& [colour, lift, phase] : {std::tuple{far, 40.0, 0.0}, std::tuple{near, 0.0, 1.7}}) {
        c.setFillColor(colour);
        c.beginPath();
        c.moveTo({0, size.height});
        for (double x = 0; x <= size.width; x += 5)
            c.addLineTo({x, base - lift + 18 * std::sin(x / size.width * 2 * std::numbers::pi + phase)});
        c.addLineTo({size.width, size.height});
        c.closePath();
        c.fillPath();
    }
}

void rowBackground(BitmapContext& c)
{
    c.setFillColor(Color::white());
    c.fillRect({0, 0, 30, 30});
    c.setFillColor(kLightGrey);
    c.fillRect({0, 0, 30, 0.5});
    c.fillRect({0, 29.5, 30, 0.5});
}

IconSet loginIcons()
{
    auto prepare = [](BitmapContext& c) {
        roundPen(c);
        c.setStrokeColor(kGrey);
        c.setFillColor(kGrey);
        c.setLineWidth(1.4);
    };
    return {prepare,
        {
            {"login_bg", {375, 667},
                [](BitmapContext& c) {
                    hills(c, {375, 667}, Color::rgb(248, 248, 248), Color::rgb(226, 238, 248), Color::rgb(236, 243, 250));
                }},
            {"img_entrance_bg", {375, 667},
                [](BitmapContext& c) {
                    hills(c, {375, 667}, Color::rgb(232, 242, 251), Color::rgb(196, 222, 244), Color::rgb(214, 232, 248));
                }},
            {"login_logo", {233, 87},
                [](BitmapContext& c) {
                    emblem(c, {58, 43.5}, 56);
                    c.drawText("Lumo", graphics::Font::boldSystem(34), Color::rgb(51, 68, 85), {96, 22, 130, 44},
                        graphics::TextAlignment::Left);
                }},
            {"pr_an", {15, 19},
                [](BitmapContext& c) {
                    c.strokeEllipse({4, 1.5, 7, 7});
                    c.beginPath();
                    c.moveTo({1.5, 17.5});
                    c.addCurveTo({1.5, 12}, {4.5, 10.5}, {7.5, 10.5});
                    c.addCurveTo({10.5, 10.5}, {13.5, 12}, {13.5, 17.5});
                    c.closePath();
                    c.strokePath();
                }},
            {"register_password", {15, 19},
                [](BitmapContext& c) {
                    c.strokeRect({1.5, 8.5, 12, 9});
                    c.beginPath();
                    c.moveTo({4, 8.5});
                    c.addLineTo({4, 5.5});
                    c.addCurveTo({4, 1.5}, {11, 1.5}, {11, 5.5});
                    c.addLineTo({11, 8.5});
                    c.strokePath();
                    c.fillEllipse({6.5, 11.5, 2, 2});
                    line(c, {{7.5, 13}, {7.5, 15}});
                }},
            {"pr_vc_icon", {15, 19},
                [](BitmapContext& c) {
                    c.beginPath();
                    c.moveTo({1.5, 4});
                    c.addLineTo({13.5, 4});
                    c.addLineTo({13.5, 13});
                    c.addLineTo({7, 13});
                    c.addLineTo({3.5, 16.5});
                    c.addLineTo({3.5, 13});
                    c.addLineTo({1.5, 13});
                    c.closePath();
                    c.strokePath();
                    dots(c, {4.5, 8.5}, {3, 0}, 0.9);
                }},
            {"pr_input", {30, 30}, rowBackground},
            {"pr_vc_input", {30, 30}, rowBackground},
            {"register_input", {30, 30}, rowBackground},
            {"login_aw", {8, 13}, [](BitmapContext& c) { line(c, {{1.5, 1.5}, {6.5, 6.5}, {1.5, 11.5}}); }},
        }};
}

// The voice recording panel: the level bars either side of the time (level 1 to 5 lights that
// many bars from the middle outwards), the microphone inside the idle button, and the stop and
// play marks inside the button while recording and while holding a recording.
void levelBars(BitmapContext& c, int level)
{
    constexpr Color kLit = Color::rgb(21, 139, 224);
    constexpr Color kDim = Color::rgb(204, 204, 204);
    for (int i = 0; i < 5; ++i) {
        const double h = 4 + 3 * i;
        c.setFillColor(i < level ? kLit : kDim);
        c.fillRect({47.0 - 8 * i, 10 - h / 2, 4, h});
        c.fillRect({99.0 + 8 * i, 10 - h / 2, 4, h});
    }
}

IconSet recordingIcons()
{
    static std::deque<std::string> names;
    IconSet set{roundPen, {}};
    for (int level = 1; level <= 5; ++level) {
        names.push_back("voice_0" + std::to_string(level));
        set.icons.push_back({names.back().c_str(), {150, 20}, [level](BitmapContext& c) { levelBars(c, level); }});
    }
    set.icons.push_back({"voice_btn", {30, 30}, [](BitmapContext& c) {
                             c.setFillColor(Color::white());
                             c.setStrokeColor(Color::white());
                             c.fillEllipse({11, 4, 8, 14});
                             c.fillRect({11, 8, 8, 6});
                             c.setLineWidth(2);
                             c.beginPath();
                             c.addArc({15, 13}, 8, 0, std::numbers::pi, false);
                             c.strokePath();
                             line(c, {{15, 21}, {15, 26}});
                             line(c, {{10, 26}, {20, 26}});
                         }});
    set.icons.push_back({"stop_btn", {30, 30}, [](BitmapContext& c) {
                             c.setFillColor(Color::rgb(21, 139, 224));
                             c.fillRect({8, 8, 14, 14});
                         }});
    set.icons.push_back({"start_btn", {30, 30}, [](BitmapContext& c) {
                             c.setFillColor(Color::rgb(21, 139, 224));
                             c.beginPath();
                             c.moveTo({10, 6});
                             c.addLineTo({24, 15});
                             c.addLineTo({10, 24});
                             c.closePath();
                             c.fillPath();
                         }});
    return set;
}

IconSet browseIcons()
{
    IconSet set{roundPen, {}};
    set.icons.push_back({"pic_delet", {40, 40}, [](BitmapContext& c) {
                             c.setFillColor(Color::rgb(0, 0, 0, 0.45));
                             c.fillEllipse({6, 6, 28, 28});
                             c.setStrokeColor(Color::white());
                             c.setLineWidth(1.6);
                             line(c, {{13, 14}, {27, 14}});
                             line(c, {{17.5, 14}, {18, 11.5}, {22, 11.5}, {22.5, 14}});
                             line(c, {{14.5, 14}, {15.5, 28}, {24.5, 28}, {25.5, 14}});
                             line(c, {{18.3, 17.5}, {18.6, 24.5}});
                             line(c, {{21.7, 17.5}, {21.4, 24.5}});
                         }});
    set.icons.push_back({"work_icon_select", {22, 22}, [](BitmapContext& c) {
                             c.setFillColor(Color::rgb(0, 0, 0, 0.25));
                             c.fillEllipse({1, 1, 20, 20});
                             c.setStrokeColor(Color::white());
                             c.setLineWidth(1.5);
                             c.strokeEllipse({1.5, 1.5, 19, 19});
                         }});
    set.icons.push_back({"work_icon_selected", {22, 22}, [](BitmapContext& c) {
                             c.setFillColor(Color::rgb(21, 139, 224));
                             c.fillEllipse({1, 1, 20, 20});
                             c.setStrokeColor(Color::white());
                             c.setLineWidth(2);
                             line(c, {{6, 11.5}, {9.5, 15}, {16, 7.5}});
                         }});
    return set;
}

// The avatar of a teacher without a picture: a pale disc with a grey head and shoulders.
IconSet teacherIcons()
{
    return {roundPen,
        {
            {"teacher_head", {50, 50},
                [](BitmapContext& c) {
                    c.setFillColor(kPaleGrey);
                    c.fillEllipse({0, 0, 50, 50});
                    c.setFillColor(kLightGrey);
                    c.fillEllipse({17, 9, 16, 16});
                    c.fillEllipse({8, 28, 34, 30});
                }},
        }};
}

// The multi-image picker: an open ring on a faint shade (not chosen), a blue disc with a white
// tick (chosen), and a grey camera for the grid's first cell.
IconSet pickerIcons()
{
    static constexpr Color kChosen = Color::rgb(21, 138, 223);
    return {roundPen,
        {
            {"photo", {24, 24},
                [](BitmapContext& c) {
                    c.setFillColor(Color::rgb(0, 0, 0, 0.25));
                    c.fillEllipse({2, 2, 20, 20});
                    c.setStrokeColor(Color::white());
                    c.setLineWidth(1.5);
                    c.strokeEllipse({2, 2, 20, 20});
                }},
            {"photo_pre", {24, 24},
                [](BitmapContext& c) {
                    c.setFillColor(kChosen);
                    c.fillEllipse({2, 2, 20, 20});
                    c.setStrokeColor(Color::white());
                    c.setLineWidth(2);
                    line(c, {{7, 12.5}, {10.5, 16}, {17, 8.5}});
                }},
            {"photo_camera", {40, 32},
                [](BitmapContext& c) {
                    constexpr Color kBody = Color::rgb(150, 150, 150);
                    c.setFillColor(kBody);
                    fillPolygon(c, {{13, 6}, {16, 2}, {24, 2}, {27, 6}});
                    c.fillRect({3, 6, 34, 23});
                    c.setFillColor(Color::rgb(228, 228, 228));
                    c.fillEllipse({12, 9, 16, 16});
                    c.setFillColor(kBody);
                    c.fillEllipse({15, 12, 10, 10});
                    c.setFillColor(Color::rgb(228, 228, 228));
                    c.fillRect({30, 9, 4, 3});
                }},
        }};
}

// The personal centre header: a white chevron on the theme colour, and the study buttons' line
// pictures on white: a course page with a play mark, a coin, a podium and a chart.
IconSet personalIcons()
{
    auto prepare = [](BitmapContext& c) {
        constexpr Color kBlue = Color::rgb(21, 139, 224);
        c.setStrokeColor(kBlue);
        c.setFillColor(kBlue);
        c.setLineWidth(1.5);
        roundPen(c);
    };
    return {prepare,
        {
            {"pc_aw", {8, 13},
                [](BitmapContext& c) {
                    c.setStrokeColor(Color::white());
                    line(c, {{1.5, 1.5}, {6.5, 6.5}, {1.5, 11.5}});
                }},
            {"pc_htl", {19, 19},
                [](BitmapContext& c) {
                    c.strokeRect({2.5, 2.5, 14, 14});
                    fillPolygon(c, {{7.5, 6}, {13.5, 9.5}, {7.5, 13}});
                }},
            {"pc_Intergral", {19, 19},
                [](BitmapContext& c) {
                    c.strokeEllipse({1.5, 1.5, 16, 16});
                    c.strokeEllipse({5.5, 5.5, 8, 8});
                }},
            {"pc_ranking", {19, 19},
                [](BitmapContext& c) {
                    c.fillRect({7, 3, 5, 14});
                    c.fillRect({1.5, 8, 5, 9});
                    c.fillRect({12.5, 11, 5, 6});
                }},
            {"pc_statistics", {19, 19},
                [](BitmapContext& c) {
                    line(c, {{2, 2}, {2, 17}, {17, 17}});
                    line(c, {{5, 13}, {9, 8}, {12, 11}, {16, 5}});
                }},
        }};
}

// The travel album's pictures: flat scenes of 320 x 240 points, each from a palette.
struct Scene {
    Color sky;
    Color far;
    Color near;
    Color sun;
    int kind; // 1 sea with a sail, 2 town, 3 flowers
};

void hills(BitmapContext& c, Color colour, double base, double height, double phase)
{
    c.setFillColor(colour);
    c.beginPath();
    c.moveTo({0, 240});
    for (int x = 0; x <= 320; x += 8)
        c.addLineTo({double(x), base - height * (0.5 + 0.5 * std::sin(x / 60.0 + phase))});
    c.addLineTo({320, 240});
    c.closePath();
    c.fillPath();
}

void drawScene(BitmapContext& c, const Scene& s)
{
    c.setFillColor(s.sky);
    c.fillRect({0, 0, 320, 240});
    c.setFillColor(s.sun);
    c.fillEllipse({64, 30, 46, 46});
    switch (s.kind) {
    case 1:
        c.setFillColor(s.far);
        c.fillRect({0, 150, 320, 90});
        c.setFillColor(s.near);
        for (int row = 0; row < 4; ++row)
            c.fillRect({20.0 + 37 * row, 170.0 + 16 * row, 90, 3});
        c.setFillColor(Color::white());
        fillPolygon(c, {{120, 142}, {120, 86}, {155, 142}});
        c.setFillColor(Color::rgb(120, 72, 40));
        fillPolygon(c, {{100, 146}, {170, 146}, {160, 158}, {110, 158}});
        break;
    case 2:
        hills(c, s.far, 170, 20, 1.0);
        c.setFillColor(s.near);
        for (int i = 0; i < 9; ++i) {
            const double h = 40 + 23 * ((i * 5) % 7);
            c.fillRect({6.0 + 35 * i, 240 - h, 30, h});
        }
        c.setFillColor(s.sun.withAlpha(0.9));
        for (int i = 0; i < 9; ++i)
            for (int f = 0; f < 3; ++f)
                c.fillRect({13.0 + 35 * i + 7 * (f % 2), 215.0 - 14 * f, 5, 6});
        break;
    default:
        c.setFillColor(s.far);
        c.fillRect({0, 160, 320, 80});
        for (int i = 0; i < 7; ++i) {
            const double x = 25 + 45 * i;
            const double y = 150 + 18 * ((i * 3) % 4);
            c.setStrokeColor(Color::rgb(60, 140, 60));
            c.setLineWidth(3);
            line(c, {{x, y}, {x, 240}});
            c.setFillColor(s.near);
            for (int petal = 0; petal < 6; ++petal) {
                const double a = petal * std::numbers::pi / 3;
                c.fillEllipse({x + 11 * std::cos(a) - 8, y + 11 * std::sin(a) - 8, 16, 16});
            }
            c.setFillColor(s.sun);
            c.fillEllipse({x - 7, y - 7, 14, 14});
        }
        break;
    }
}

// The photo library's pictures: the shop photos, then the travel scenes.
std::vector<Icon> demoPhotos()
{
    std::vector<Icon> photos = shopPhotos();
    const std::pair<const char*, Scene> travel[] = {
        {"travel/beach", {Color::rgb(140, 200, 245), Color::rgb(20, 140, 180), Color::rgb(200, 240, 250),
                             Color::rgb(255, 240, 120), 1}},
        {"travel/old-town", {Color::rgb(250, 170, 110), Color::rgb(150, 100, 90), Color::rgb(110, 60, 60),
                                Color::rgb(255, 240, 170), 2}},
        {"travel/meadow", {Color::rgb(180, 220, 250), Color::rgb(140, 200, 100), Color::rgb(250, 250, 250),
                              Color::rgb(250, 200, 60), 3}},
    };
    for (const auto& entry : travel)
        photos.push_back({entry.first, {320, 240}, [scene = entry.second](BitmapContext& c) { drawScene(c, scene); }});
    return photos;
}

// The demo teachers' avatars: the surname in white on a disc of the teacher's colour, on a
// pale square (the list shows them round).
struct DemoAvatar {
    const char* name;
    const char* surname;
    Color tone;
};

std::vector<DemoAvatar> demoAvatars()
{
    return {
        {"teacher-1", "王", Color::rgb(21, 139, 224)},
        {"teacher-2", "李", Color::rgb(240, 140, 50)},
        {"teacher-3", "张", Color::rgb(60, 170, 110)},
        {"teacher-4", "陈", Color::rgb(140, 90, 200)},
        {"teacher-5", "刘", Color::rgb(30, 160, 170)},
        {"teacher-6", "林", Color::rgb(220, 90, 120)},
        {"teacher-7", "赵", Color::rgb(100, 120, 140)},
        {"teacher-8", "安", Color::rgb(200, 60, 50)},
    };
}

void drawAvatar(BitmapContext& c, const DemoAvatar& avatar)
{
    c.setFillColor(Color::rgb(244, 248, 252));
    c.fillRect({0, 0, 60, 60});
    c.setFillColor(avatar.tone);
    c.fillEllipse({2, 2, 56, 56});
    c.drawText(avatar.surname, graphics::Font::boldSystem(28), Color::white(), {0, 12, 60, 36},
        graphics::TextAlignment::Center);
}

} // namespace

void polygon(BitmapContext& c, const std::vector<Point>& points)
{
    c.beginPath();
    c.moveTo(points.front());
    for (std::size_t i = 1; i < points.size(); ++i)
        c.addLineTo(points[i]);
    c.closePath();
    c.fillPath();
}

namespace {

// Course lists and rankings: the reply count mark, the picking ticks, the rank ribbons (gold,
// silver, bronze and a plain one for the rest), the three ranking count marks and the "new" tag.
void rankRibbon(BitmapContext& c, Color colour)
{
    c.setFillColor(colour);
    polygon(c, {{0, 0}, {32, 0}, {32, 18.5}, {16, 22.5}, {0, 18.5}});
}

void speechBubble(BitmapContext& c, Color colour)
{
    c.setStrokeColor(colour);
    c.setLineWidth(1.4);
    c.stroke(graphics::Path::roundedRect({3, 4, 14, 10}, 2.5));
    line(c, {{7, 14}, {6.5, 17}, {10.5, 14}});
}

// The favourites count: a star outline, the mark of a course kept among the favourites.
void starOutline(BitmapContext& c, Color colour)
{
    c.setStrokeColor(colour);
    c.setLineWidth(1.4);
    starPath(c, {10, 10.6}, 7.6);
    c.strokePath();
}

void thumb(BitmapContext& c, Color colour)
{
    c.setStrokeColor(colour);
    c.setLineWidth(1.4);
    c.strokeRect({3.5, 9, 3, 8});
    line(c, {{6.5, 9.5}, {9.5, 4}, {11, 4}, {11, 8}, {16, 8}, {16.5, 9.5}, {15, 16.5}, {6.5, 16.5}});
}

IconSet courseListIcons()
{
    IconSet set{roundPen, {}};
    const Color grey = Color::rgb(153, 153, 153);
    const Color blue = Color::rgb(21, 139, 224);
    set.icons.push_back({"details_reply", {20, 20}, [grey](BitmapContext& c) { speechBubble(c, grey); }});
    set.icons.push_back({"icon_data_noselect", {20, 20}, [](BitmapContext& c) {
                             c.setStrokeColor(Color::rgb(187, 187, 187));
                             c.setLineWidth(1.2);
                             c.strokeEllipse({1.5, 1.5, 17, 17});
                         }});
    set.icons.push_back({"icon_data_select", {20, 20}, [blue](BitmapContext& c) {
                             c.setFillColor(blue);
                             c.fillEllipse({1, 1, 18, 18});
                             c.setStrokeColor(Color::white());
                             c.setLineWidth(1.8);
                             line(c, {{5.5, 10.5}, {8.8, 13.6}, {14.5, 6.8}});
                         }});
    set.icons.push_back({"ranking_first", {32, 22.5}, [](BitmapContext& c) { rankRibbon(c, Color::rgb(240, 180, 30)); }});
    set.icons.push_back({"ranking_second", {32, 22.5}, [](BitmapContext& c) { rankRibbon(c, Color::rgb(165, 175, 190)); }});
    set.icons.push_back({"ranking_third", {32, 22.5}, [](BitmapContext& c) { rankRibbon(c, Color::rgb(205, 130, 75)); }});
    set.icons.push_back({"ranking_other", {32, 22.5}, [](BitmapContext& c) { rankRibbon(c, Color::rgb(120, 170, 220)); }});
    set.icons.push_back({"ranking_reply", {20, 20}, [grey](BitmapContext& c) { speechBubble(c, grey); }});
    set.icons.push_back({"ranking_collection", {20, 20}, [grey](BitmapContext& c) { starOutline(c, grey); }});
    set.icons.push_back({"ranking_consent", {20, 20}, [grey](BitmapContext& c) { thumb(c, grey); }});
    set.icons.push_back({"tag_new", {26, 14}, [](BitmapContext& c) {
                             c.setFillColor(Color::rgb(240, 80, 60));
                             c.fill(graphics::Path::roundedRect({0, 0, 26, 14}, 3));
                             c.setFillColor(Color::white());
                             // N, E, W as bars.
                             polygon(c, {{3, 3.5}, {4.5, 3.5}, {4.5, 10.5}, {3, 10.5}});
                             polygon(c, {{4.5, 3.5}, {6, 3.5}, {9, 10.5}, {7.5, 10.5}});
                             polygon(c, {{7.5, 3.5}, {9, 3.5}, {9, 10.5}, {7.5, 10.5}});
                             polygon(c, {{10.5, 3.5}, {15, 3.5}, {15, 4.8}, {12, 4.8}, {12, 6.4}, {14.5, 6.4}, {14.5, 7.6},
                                 {12, 7.6}, {12, 9.2}, {15, 9.2}, {15, 10.5}, {10.5, 10.5}});
                             polygon(c, {{16, 3.5}, {17.4, 3.5}, {18.4, 8}, {19.4, 3.5}, {20.4, 3.5}, {21.4, 8}, {22.4, 3.5},
                                 {23.8, 3.5}, {22.2, 10.5}, {20.8, 10.5}, {19.9, 6.6}, {19, 10.5}, {17.6, 10.5}});
                         }});
    return set;
}

IconSet downloadPageIcons()
{
    IconSet set{roundPen, {}};
    const Color glyph = Color::rgb(111, 111, 111);
    set.icons.push_back({"download_icon_progress_bg", {37.5, 37.5}, [](BitmapContext& c) {
                             c.setFillColor(Color::white());
                             c.fillEllipse({2, 2, 33.5, 33.5});
                             c.setStrokeColor(Color::rgb(210, 218, 226));
                             c.setLineWidth(1.5);
                             c.strokeEllipse({2.75, 2.75, 32, 32});
                         }});
    set.icons.push_back({"download_icon_progress_pause", {14.5, 14.5}, [glyph](BitmapContext& c) {
                             c.setFillColor(glyph);
                             c.fill(graphics::Path::roundedRect({3, 2, 3, 10.5}, 1));
                             c.fill(graphics::Path::roundedRect({8.5, 2, 3, 10.5}, 1));
                         }});
    set.icons.push_back({"download_icon_progress_start", {14.5, 14.5}, [glyph](BitmapContext& c) {
                             // A downward arrow onto a bar: fetch the rest.
                             c.setFillColor(glyph);
                             polygon(c, {{6, 1.5}, {8.5, 1.5}, {8.5, 6.5}, {11, 6.5}, {7.25, 10.5}, {3.5, 6.5}, {6, 6.5}});
                             c.fill(graphics::Path::roundedRect({2.5, 11.5, 9.5, 1.6}, 0.8));
                         }});
    return set;
}

// Circles: the praise thumbs of topics (16 points) and of comment rows (14 points), grey and
// blue; the "post what?" pop-up's round topic and vote buttons and its close cross (a "+" the
// pop-up turns into an "x"); the floating post button, a blue disc over a soft shadow; the
// picture of a vote that has none; the picked-pictures grid's add tile and delete mark; the
// "@" mention button; and the invitee field's add button.
constexpr Color kCircleBlue = Color::rgb(21, 139, 224);

// The thumb of thumbPath (drawn for 16 points) at a side of `side` points: an outline, or filled.
void praiseThumb(BitmapContext& c, double side, Color colour, bool filled)
{
    c.scale(side / 16, side / 16);
    thumbPath(c);
    if (filled) {
        c.setFillColor(colour);
        c.fillPath();
    } else {
        c.setStrokeColor(colour);
        c.setLineWidth(1.2);
        c.strokePath();
    }
}

// The thumb of an action bar's praise: 24 points in a 48-point picture, where the favourite star
// stands in its own.
void actionBarThumb(BitmapContext& c, Color colour, bool filled)
{
    c.translate(12, 13);
    praiseThumb(c, 24, colour, filled);
}

// A shade that fades out around a disc, drawn as rings of rising alpha towards the disc.
void discShadow(BitmapContext& c, Point centre, double radius, double spread)
{
    constexpr int kSteps = 10;
    c.setFillColor(Color::rgb(0, 0, 0, 0.025));
    for (int i = 0; i < kSteps; ++i) {
        const double r = radius + spread * (kSteps - i) / kSteps;
        c.fillEllipse({centre.x - r, centre.y - r, r * 2, r * 2});
    }
}

// An empty picture tile to add one to: a light grey rounded square, a dashed border and a
// grey plus, `side` points square.
void addPictureTile(BitmapContext& c, double side)
{
    c.setFillColor(Color::rgb(240, 240, 240));
    c.fill(graphics::Path::roundedRect({0, 0, side, side}, 6));
    c.setStrokeColor(Color::rgb(190, 190, 190));
    c.setLineWidth(1.5);
    c.setLineDash(0, {4, 3});
    c.stroke(graphics::Path::roundedRect({0.75, 0.75, side - 1.5, side - 1.5}, 5.5));
    c.setLineDash(0, {});
    c.setStrokeColor(kGrey);
    c.setLineWidth(2.5);
    const double middle = side / 2;
    const double arm = side * 11 / 70;
    line(c, {{middle, middle - arm}, {middle, middle + arm}});
    line(c, {{middle - arm, middle}, {middle + arm, middle}});
}

IconSet circleIcons()
{
    IconSet set{roundPen, {}};
    constexpr Color kVoteOrange = Color::rgb(245, 166, 35);
    // The praise of an action bar, the size of its neighbours (the favourite star, the share box).
    set.icons.push_back({"details_agree", {48, 48}, [](BitmapContext& c) { actionBarThumb(c, kGrey, false); }});
    set.icons.push_back(
        {"details_agree_hl", {48, 48}, [](BitmapContext& c) { actionBarThumb(c, Color::rgb(255, 112, 76), true); }});
    set.icons.push_back({"details_reply_agree", {14, 14}, [](BitmapContext& c) { praiseThumb(c, 14, kGrey, false); }});
    set.icons.push_back(
        {"details_reply_agree_pre", {14, 14}, [](BitmapContext& c) { praiseThumb(c, 14, kCircleBlue, true); }});
    // A topic: a white speech bubble holding a "#".
    set.icons.push_back({"circle_icon_topic", {50, 50}, [](BitmapContext& c) {
                             c.setFillColor(kCircleBlue);
                             c.fillEllipse({0, 0, 50, 50});
                             c.setFillColor(Color::white());
                             c.fill(graphics::Path::roundedRect({12, 13, 26, 20}, 5));
                             polygon(c, {{17, 31}, {15.5, 38.5}, {24, 31}});
                             c.setStrokeColor(kCircleBlue);
                             c.setLineWidth(1.8);
                             line(c, {{23.3, 17.5}, {21.7, 28.5}});
                             line(c, {{28.3, 17.5}, {26.7, 28.5}});
                             line(c, {{19.5, 21.2}, {31, 21.2}});
                             line(c, {{19, 24.8}, {30.5, 24.8}});
                         }});
    // A vote: three white bars of a poll's results on a base line.
    set.icons.push_back({"circle_icon_vote", {50, 50}, [=](BitmapContext& c) {
                             c.setFillColor(kVoteOrange);
                             c.fillEllipse({0, 0, 50, 50});
                             c.setFillColor(Color::white());
                             c.fill(graphics::Path::roundedRect({14.5, 23, 5.5, 13}, 1.5));
                             c.fill(graphics::Path::roundedRect({22.25, 14, 5.5, 22}, 1.5));
                             c.fill(graphics::Path::roundedRect({30, 19, 5.5, 17}, 1.5));
                             c.fill(graphics::Path::roundedRect({12, 37, 26, 2}, 1));
                         }});
    set.icons.push_back({"circle_icon_post2", {30, 30}, [](BitmapContext& c) {
                             c.setStrokeColor(Color::rgb(85, 85, 85));
                             c.setLineWidth(2);
                             line(c, {{15, 5}, {15, 25}});
                             line(c, {{5, 15}, {25, 15}});
                         }});
    // The floating post button: a white pencil writing on a line, on a blue disc.
    set.icons.push_back({"myspace_icon_post1", {53, 53}, [](BitmapContext& c) {
                             discShadow(c, {26.5, 27}, 22, 4);
                             c.setFillColor(kCircleBlue);
                             c.fillEllipse({4.5, 4, 44, 44});
                             c.setFillColor(Color::white());
                             c.fill(graphics::Path::roundedRect({17, 34.5, 19, 2}, 1));
                             c.saveGState();
                             c.translate(25, 24);
                             c.rotate(-std::numbers::pi / 4);
                             // Along x from the tip (left, lower) to the end (right, upper).
                             polygon(c, {{-11, 0}, {-6.5, -2.6}, {-6.5, 2.6}});
                             c.fill(graphics::Path::roundedRect({-5.3, -2.6, 12.3, 5.2}, 0.6));
                             c.fill(graphics::Path::roundedRect({8.2, -2.6, 3.3, 5.2}, 1.2));
                             c.restoreGState();
                         }});
    // A vote without a picture of its own: a white ballot card with three options and their
    // result bars, the first chosen, on a soft blue field (the strip scales it).
    set.icons.push_back({"bg_vote", {265, 130}, [](BitmapContext& c) {
                             c.setFillColor(Color::rgb(226, 240, 252));
                             c.fillRect({0, 0, 265, 130});
                             c.setFillColor(Color::white().withAlpha(0.35));
                             polygon(c, {{0, 130}, {265, 40}, {265, 130}});
                             c.setFillColor(Color::white().withAlpha(0.4));
                             c.fillEllipse({87.5, 20, 90, 90});
                             c.setFillColor(Color::rgb(21, 139, 224, 0.08));
                             c.fill(graphics::Path::roundedRect({99, 34, 71, 66}, 7));
                             c.setFillColor(Color::white());
                             c.fill(graphics::Path::roundedRect({97, 31, 71, 66}, 7));
                             const Color paleBlue = Color::rgb(160, 206, 242);
                             const double lengths[] = {36, 24, 14};
                             for (int i = 0; i < 3; ++i) {
                                 const double y = 46 + 18 * i;
                                 c.setFillColor(i == 0 ? kCircleBlue : paleBlue);
                                 c.fill(graphics::Path::roundedRect({120, y - 3.5, lengths[i], 7}, 3.5));
                                 if (i == 0) {
                                     c.fillEllipse({105, y - 5, 10, 10});
                                     c.setStrokeColor(Color::white());
                                     c.setLineWidth(1.6);
                                     line(c, {{107.4, y + 0.2}, {109.4, y + 2.1}, {112.6, y - 1.9}});
                                 } else {
                                     c.setStrokeColor(paleBlue);
                                     c.setLineWidth(1.6);
                                     c.strokeEllipse({105.8, y - 4.2, 8.4, 8.4});
                                 }
                             }
                         }});
    // The add tile of the picked-pictures grid: a dashed rounded square with a grey plus.
    set.icons.push_back({"circle_icon_imgadd", {70, 70}, [](BitmapContext& c) { addPictureTile(c, 70); }});
    // The delete mark on a picked tile's corner: a white cross on a red disc.
    set.icons.push_back({"release_delete", {22, 22}, [](BitmapContext& c) {
                             c.setFillColor(Color::rgb(235, 80, 70));
                             c.fillEllipse({1, 1, 20, 20});
                             c.setStrokeColor(Color::white());
                             c.setLineWidth(2);
                             line(c, {{7.5, 7.5}, {14.5, 14.5}});
                             line(c, {{14.5, 7.5}, {7.5, 14.5}});
                         }});
    // The add tile of a picked-pictures grid and a form's picture button.
    set.icons.push_back({"release_at", {60, 60}, [](BitmapContext& c) { addPictureTile(c, 60); }});
    // The add-invitee button: a blue ring with a plus.
    set.icons.push_back({"inbutton", {24, 24}, [](BitmapContext& c) {
                             c.setStrokeColor(kCircleBlue);
                             c.setLineWidth(1.5);
                             c.strokeEllipse({1.75, 1.75, 20.5, 20.5});
                             c.setLineWidth(2);
                             line(c, {{12, 7}, {12, 17}});
                             line(c, {{7, 12}, {17, 12}});
                         }});
    return set;
}

// The comment composer's tool buttons: thin grey line glyphs, the same in the theme blue while
// selected: a smiling face (expressions), a framed landscape (pictures), two chain links (course
// links), and a wider masquerade mask with its ties (anonymous posting), filled when selected.
void composerMask(BitmapContext& c)
{
    c.beginPath();
    c.moveTo({13, 6.5});
    c.addCurveTo({18, 4.5}, {22, 5}, {25, 7.5});
    c.addCurveTo({28, 5}, {32, 4.5}, {37, 6.5});
    c.addCurveTo({38.5, 11}, {36, 15.5}, {31, 15.5});
    c.addCurveTo({28, 15.5}, {26.5, 12.5}, {25, 12.5});
    c.addCurveTo({23.5, 12.5}, {22, 15.5}, {19, 15.5});
    c.addCurveTo({14, 15.5}, {11.5, 11}, {13, 6.5});
    c.closePath();
}

IconSet composerIcons()
{
    constexpr Color kComposerBlue = Color::rgb(21, 139, 224);
    auto expression = [](Color ink) {
        return [ink](BitmapContext& c) {
            c.setStrokeColor(ink);
            c.setFillColor(ink);
            c.strokeEllipse({2.75, 2.75, 19.5, 19.5});
            c.fillEllipse({8, 8.5, 2.6, 2.6});
            c.fillEllipse({14.4, 8.5, 2.6, 2.6});
            c.beginPath();
            c.addArc({12.5, 12.5}, 5.5, 0.2 * std::numbers::pi, 0.8 * std::numbers::pi, true);
            c.strokePath();
        };
    };
    auto picture = [](Color ink) {
        return [ink](BitmapContext& c) {
            c.setStrokeColor(ink);
            c.stroke(graphics::Path::roundedRect({2.75, 4.25, 19.5, 16.5}, 2));
            c.strokeEllipse({6.5, 7.5, 4, 4});
            line(c, {{3.5, 18.5}, {9.5, 12.5}, {13, 16}, {16.5, 12}, {21.5, 17}});
        };
    };
    auto courseLink = [](Color ink) {
        return [ink](BitmapContext& c) {
            c.setStrokeColor(ink);
            c.saveGState();
            c.translate(12.5, 12.5);
            c.rotate(-std::numbers::pi / 4);
            c.stroke(graphics::Path::roundedRect({-10.5, -3.75, 12.5, 7.5}, 3.75));
            c.stroke(graphics::Path::roundedRect({-2, -3.75, 12.5, 7.5}, 3.75));
            c.restoreGState();
        };
    };
    auto anonymous = [](Color ink, bool filled) {
        return [ink, filled](BitmapContext& c) {
            c.setStrokeColor(ink);
            c.setFillColor(ink);
            line(c, {{13, 7.5}, {8, 5}});
            line(c, {{37, 7.5}, {42, 5}});
            composerMask(c);
            if (filled) {
                c.fillPath();
                c.setFillColor(Color::white());
                c.fillEllipse({16.5, 8.25, 5.5, 3.5});
                c.fillEllipse({28, 8.25, 5.5, 3.5});
            } else {
                c.strokePath();
                c.strokeEllipse({16.5, 8.25, 5.5, 3.5});
                c.strokeEllipse({28, 8.25, 5.5, 3.5});
            }
        };
    };
    auto prepare = [](BitmapContext& c) {
        c.setLineWidth(1.5);
        roundPen(c);
    };
    return {prepare,
        {
            {"expression", {25, 25}, expression(kGrey)},
            {"expression_pressed", {25, 25}, expression(kComposerBlue)},
            {"picture", {25, 25}, picture(kGrey)},
            {"picture_pressed", {25, 25}, picture(kComposerBlue)},
            {"courselink", {25, 25}, courseLink(kGrey)},
            {"courselink_pressed", {25, 25}, courseLink(kComposerBlue)},
            {"anonymous", {50, 20}, anonymous(kGrey, false)},
            {"anonymous_pressed", {50, 20}, anonymous(kComposerBlue, true)},
        }};
}

// The demo courses' covers: 180 x 136 points, the shape of a course row's picture (90 x 68), at
// 2x. Each is a colour field with a lighter slope, a scene of the topic in faint white around a
// pale disc that holds the course's pictogram in white, and no words: the client shows covers in
// rows, 2:1 tiles and square cells and prints the title itself. So that every cut still shows the
// pictogram, it sits in the middle, inside the square (22..158) and the 2:1 band (23..113) alike.
// The pictograms are drawn around (90, 54); the covers move them to the middle, (90, 68).
constexpr Size kCoverSize{180, 136};
// Covers fill a course's details at the screen's width: drawn at twice the icons' scale, so they
// stay sharp there as in the lists' thumbnails.
constexpr double kCoverScale = 2 * kScale;

struct DemoCover {
    const char* name;
    Color field;
    std::function<void(BitmapContext&, Color)> pictogram; // white on the field colour
    void (*scene)(BitmapContext&);                         // faint white, behind the disc
};

// A filled outline through points on a half ellipse and more points, for domes and bowls.
void fillDome(BitmapContext& c, Point centre, double rx, double ry)
{
    std::vector<Point> points;
    for (int step = 0; step <= 24; ++step) {
        const double a = std::numbers::pi * step / 24;
        points.push_back({centre.x - rx * std::cos(a), centre.y - ry * std::sin(a)});
    }
    polygon(c, points);
}

// Law: a shield with a tick.
void shieldPictogram(BitmapContext& c, Color field)
{
    c.setFillColor(Color::white());
    polygon(c, {{90, 25}, {113, 33}, {113, 53}, {109, 65}, {100, 75}, {90, 81}, {80, 75}, {71, 65}, {67, 53}, {67, 33}});
    c.setStrokeColor(field);
    c.setLineWidth(5);
    line(c, {{79, 53}, {87, 61}, {102, 44}});
}

// Emergency: a warning triangle with an exclamation mark.
void warningPictogram(BitmapContext& c, Color field)
{
    c.setFillColor(Color::white());
    c.setStrokeColor(Color::white());
    c.setLineWidth(6);
    polygon(c, {{90, 28}, {117, 76}, {63, 76}});
    // Stroked over its fill with the round pen, so its corners are soft.
    line(c, {{90, 28}, {117, 76}, {63, 76}, {90, 28}});
    c.setFillColor(field);
    c.fill(graphics::Path::roundedRect({87, 44, 6, 19}, 3));
    c.fillEllipse({86.5, 66, 7, 7});
}

// Team leading: a safety helmet.
void helmetPictogram(BitmapContext& c, Color field)
{
    c.setFillColor(Color::white());
    fillDome(c, {90, 64}, 25, 27);
    c.fill(graphics::Path::roundedRect({60, 62, 60, 9}, 4.5));
    c.setFillColor(field);
    c.fill(graphics::Path::roundedRect({86.5, 37, 7, 22}, 3.5));
}

// Communication: two speech bubbles, one answering the other.
void talkPictogram(BitmapContext& c, Color field)
{
    c.setFillColor(Color::white().withAlpha(0.75));
    c.fill(graphics::Path::roundedRect({88, 46, 40, 27}, 9));
    polygon(c, {{114, 70}, {122, 82}, {106, 72}});
    c.setFillColor(Color::white());
    c.fill(graphics::Path::roundedRect({55, 28, 46, 31}, 10));
    polygon(c, {{64, 56}, {58, 69}, {76, 58}});
    c.setFillColor(field);
    for (int i = 0; i < 3; ++i)
        c.fillEllipse({66.5 + 10 * i, 40.5, 6, 6});
}

// Fire equipment: an extinguisher with its hose.
void extinguisherPictogram(BitmapContext& c, Color field)
{
    c.setFillColor(Color::white());
    c.fill(graphics::Path::roundedRect({77, 40, 24, 42}, 7));
    c.fillRect({84, 32, 10, 9});
    c.setStrokeColor(Color::white());
    c.setLineWidth(4);
    line(c, {{80, 30}, {97, 26}});
    line(c, {{94, 34}, {109, 37}, {113, 48}, {112, 60}});
    c.setFillColor(field);
    c.fillRect({77, 54, 24, 9});
}

// Occupational health: a heart with a cross.
void healthPictogram(BitmapContext& c, Color field)
{
    c.setFillColor(Color::white());
    c.beginPath();
    c.moveTo({90, 81});
    c.addCurveTo({58, 60}, {60, 26}, {90, 38});
    c.addCurveTo({120, 26}, {122, 60}, {90, 81});
    c.closePath();
    c.fillPath();
    c.setFillColor(field);
    c.fillRect({86, 44, 8, 24});
    c.fillRect({78, 52, 24, 8});
}

// The covers' scenes, in faint white on the field, around the middle's disc.
constexpr Color kSceneInk = Color::white().withAlpha(0.28);

// Law: the columns and pediment of a court.
void courtScene(BitmapContext& c)
{
    c.setFillColor(kSceneInk);
    polygon(c, {{16, 44}, {90, 14}, {164, 44}});
    for (const double x : {22.0, 40.0, 126.0, 144.0})
        c.fill(graphics::Path::roundedRect({x, 50, 12, 56}, 2));
    c.fill(graphics::Path::roundedRect({12, 108, 156, 8}, 2));
}

// Emergency: the alarm's rays round the warning sign.
void alarmScene(BitmapContext& c)
{
    c.setStrokeColor(kSceneInk);
    c.setLineWidth(5);
    for (const double side : {-1.0, 1.0}) {
        line(c, {{90 + side * 52, 50}, {90 + side * 66, 42}});
        line(c, {{90 + side * 54, 70}, {90 + side * 70, 70}});
        line(c, {{90 + side * 52, 90}, {90 + side * 66, 98}});
    }
}

// Team leading: the team's helmets in a row on either side.
void crewScene(BitmapContext& c)
{
    c.setFillColor(kSceneInk);
    for (const double x : {30.0, 150.0}) {
        fillDome(c, {x, 100}, 14, 15);
        c.fill(graphics::Path::roundedRect({x - 17, 99, 34, 5}, 2.5));
        c.fillEllipse({x - 9, 104, 18, 18});
    }
}

// Communication: two people facing each other.
void peopleScene(BitmapContext& c)
{
    c.setFillColor(kSceneInk);
    for (const double x : {32.0, 148.0}) {
        c.fillEllipse({x - 9, 70, 18, 18});
        fillDome(c, {x, 112}, 17, 20);
    }
}

// Fire equipment: flames at the foot of the picture.
void flameScene(BitmapContext& c)
{
    c.setFillColor(kSceneInk);
    for (const double x : {34.0, 146.0}) {
        c.beginPath();
        c.moveTo({x, 70});
        c.addCurveTo({x + 16, 88}, {x + 14, 108}, {x, 112});
        c.addCurveTo({x - 14, 108}, {x - 16, 92}, {x - 4, 82});
        c.addCurveTo({x - 2, 92}, {x + 2, 92}, {x, 70});
        c.closePath();
        c.fillPath();
    }
}

// Occupational health: a heartbeat across the picture.
void pulseScene(BitmapContext& c)
{
    c.setStrokeColor(kSceneInk);
    c.setLineWidth(4);
    line(c, {{0, 70}, {30, 70}, {38, 56}, {46, 86}, {52, 70}, {128, 70}, {134, 56}, {142, 86}, {150, 70}, {180, 70}});
}

std::vector<DemoCover> demoCovers()
{
    return {
        {"cover-law", Color::rgb(33, 118, 196), shieldPictogram, courtScene},
        {"cover-emergency", Color::rgb(92, 96, 196), warningPictogram, alarmScene},
        {"cover-team", Color::rgb(232, 136, 30), helmetPictogram, crewScene},
        {"cover-talk", Color::rgb(24, 150, 140), talkPictogram, peopleScene},
        {"cover-fire", Color::rgb(196, 48, 40), extinguisherPictogram, flameScene},
        {"cover-health", Color::rgb(60, 160, 90), healthPictogram, pulseScene},
    };
}

void drawCover(BitmapContext& c, const DemoCover& cover)
{
    c.setFillColor(cover.field);
    c.fillRect({0, 0, kCoverSize.width, kCoverSize.height});
    c.setFillColor(Color::white().withAlpha(0.1));
    polygon(c, {{0, 136}, {180, 30}, {180, 136}});
    cover.scene(c);
    c.setFillColor(Color::white().withAlpha(0.18));
    c.fillEllipse({48, 26, 84, 84});
    c.saveGState();
    c.translate(90 - 90 * 1.1, 68 - 54 * 1.1);
    c.scale(1.1, 1.1);
    cover.pictogram(c, cover.field);
    c.restoreGState();
}

// A level's badge: the topic's pictogram on a disc of its colour with a white ring, 64 x 64
// points (the level buttons and game rows show it round).
void drawLevelBadge(BitmapContext& c, const DemoCover& cover)
{
    c.setFillColor(cover.field);
    c.fillEllipse({1, 1, 62, 62});
    c.setStrokeColor(Color::white());
    c.setLineWidth(2.5);
    c.strokeEllipse({3, 3, 58, 58});
    c.saveGState();
    c.translate(32 - 90 * 0.62, 32 - 55 * 0.62);
    c.scale(0.62, 0.62);
    cover.pictogram(c, cover.field);
    c.restoreGState();
}

// A level's poster: the topic's pictogram large in the middle of its colour over the topic's
// scene, 240 x 240 points (the level summary shows it square, under the level's own title), and,
// like the covers, no words.
void drawLevelPoster(BitmapContext& c, const DemoCover& cover)
{
    c.setFillColor(cover.field);
    c.fillRect({0, 0, 240, 240});
    c.setFillColor(Color::white().withAlpha(0.1));
    polygon(c, {{0, 240}, {240, 40}, {240, 240}});
    c.saveGState();
    c.translate(120 - 90 * 1.3, 120 - 68 * 1.3);
    c.scale(1.3, 1.3);
    cover.scene(c);
    c.restoreGState();
    c.setFillColor(Color::white().withAlpha(0.18));
    c.fillEllipse({50, 50, 140, 140});
    c.saveGState();
    c.translate(120 - 90 * 1.6, 120 - 54 * 1.6);
    c.scale(1.6, 1.6);
    cover.pictogram(c, cover.field);
    c.restoreGState();
}

// A discussion case's banner, 360 x 82 points (the case list stretches its picture to that
// shape): the pictogram of a cover topic at the left on the topic's colour, the case's short title
// beside it.
void drawCaseBanner(BitmapContext& c, const DemoCover& cover, const char* title)
{
    c.setFillColor(cover.field);
    c.fillRect({0, 0, 360, 82});
    c.setFillColor(Color::white().withAlpha(0.1));
    polygon(c, {{120, 82}, {360, 10}, {360, 82}});
    c.setFillColor(Color::white().withAlpha(0.18));
    c.fillEllipse({22, 7, 68, 68});
    c.saveGState();
    c.translate(56 - 90 * 0.72, 41 - 55 * 0.72);
    c.scale(0.72, 0.72);
    cover.pictogram(c, cover.field);
    c.restoreGState();
    c.drawText(title, graphics::Font::boldSystem(24), Color::white(), {110, 26, 240, 32}, graphics::TextAlignment::Left);
}

// The organisation's coin: a gold disc with a rim and a star, 16 x 17 points (the price view's
// picture) at 3x.
void drawCoin(BitmapContext& c)
{
    c.setFillColor(Color::rgb(240, 184, 40));
    c.fillEllipse({0.5, 1, 15, 15});
    c.setStrokeColor(Color::rgb(200, 140, 20));
    c.setLineWidth(1);
    c.strokeEllipse({2.5, 3, 11, 11});
    c.setFillColor(Color::rgb(255, 236, 160));
    starPath(c, {8, 8.7}, 3.8);
    c.fillPath();
}

} // namespace

// The comment pieces: the pressed praise thumb of courses and materials, and the badge of a
// winning comment (a gold medal on a red ribbon).
IconSet commentIcons()
{
    IconSet set{roundPen, {}};
    set.icons.push_back(
        {"details_agree_pre", {48, 48}, [](BitmapContext& c) { actionBarThumb(c, Color::rgb(120, 180, 230), true); }});
    set.icons.push_back({"winning_medal", {14, 18}, [](BitmapContext& c) {
                             c.setFillColor(Color::rgb(226, 62, 62));
                             polygon(c, {{3, 0}, {6.5, 0}, {7, 8}, {4.5, 9}});
                             polygon(c, {{11, 0}, {7.5, 0}, {7, 8}, {9.5, 9}});
                             c.setFillColor(Color::rgb(245, 180, 35));
                             c.fillEllipse({1.5, 6, 11, 11});
                             c.setFillColor(Color::rgb(255, 215, 90));
                             c.fillEllipse({4, 8.5, 6, 6});
                         }});
    return set;
}

// The coin reward pieces: the reward sheet's warm header background (a tile of a vertical
// gradient with soft sparkles, seamless side by side), the reward button's ring before and after
// a reward, and the small coin of the "other amount" button and the amount field.
IconSet rewardIcons()
{
    IconSet set{roundPen, {}};
    set.icons.push_back({"ds_bg", {75, 250}, [](BitmapContext& c) {
                             const graphics::Gradient warm{
                                 {Color::rgb(255, 138, 76), Color::rgb(242, 92, 64)}, {0, 1}};
                             c.clipToRect({0, 0, 75, 250});
                             c.drawLinearGradient(warm, {0, 0}, {0, 250}, true, true);
                             c.setFillColor(Color::white().withAlpha(0.16));
                             for (const auto& [x, y, r] : {std::tuple{12.0, 30.0, 2.5}, {52.0, 78.0, 1.5},
                                      {24.0, 130.0, 3.0}, {63.0, 182.0, 2.0}, {8.0, 226.0, 1.5}})
                             {
                                 starPath(c, {x, y}, r * 2);
                                 c.fillPath();
                             }
                         }});
    const auto ring = [](Color fill, Color rim) {
        return [fill, rim](BitmapContext& c) {
            c.setFillColor(fill);
            c.fillEllipse({5, 6, 38, 38});
            c.setStrokeColor(rim);
            c.setLineWidth(1.5);
            c.strokeEllipse({5, 6, 38, 38});
        };
    };
    set.icons.push_back({"ds_before", {48, 48}, ring(Color::rgb(245, 245, 245), kLightGrey)});
    set.icons.push_back({"da_after", {48, 48}, ring(Color::rgb(255, 236, 200), Color::rgb(248, 141, 16))});
    set.icons.push_back({"jb_icon", {18, 20}, [](BitmapContext& c) {
                             c.translate(1, 1.5);
                             drawCoin(c);
                         }});
    return set;
}

// The points overview band's level badge: a white ring holding a white star, for the theme colour.
IconSet pointsPageIcons()
{
    auto prepare = [](BitmapContext& c) {
        c.setStrokeColor(Color::white());
        c.setFillColor(Color::white());
        c.setLineWidth(1.4);
        roundPen(c);
    };
    return {prepare,
        {
            {"pc_intergral_Icon", {18, 18},
                [](BitmapContext& c) {
                    c.strokeEllipse({1.2, 1.2, 15.6, 15.6});
                    starPath(c, {9, 9.6}, 5.2);
                    c.fillPath();
                }},
        }};
}

// The ranking rows' medals (gold, silver and bronze discs on a red and a blue ribbon, a star on
// each) and the department filter's marks (a grey ring; a blue disc with a white tick).
IconSet rankingIcons()
{
    IconSet set{roundPen, {}};
    struct Medal {
        const char* name;
        Color outer;
        Color inner;
    };
    for (const Medal& medal : {Medal{"ranking_tgm", Color::rgb(240, 178, 30), Color::rgb(255, 214, 90)},
             Medal{"ranking_tsm", Color::rgb(160, 170, 182), Color::rgb(214, 221, 229)},
             Medal{"ranking_tsb", Color::rgb(196, 120, 62), Color::rgb(232, 164, 110)}}) {
        set.icons.push_back({medal.name, {24, 24}, [medal](BitmapContext& c) {
                                 c.setFillColor(Color::rgb(226, 62, 62));
                                 fillPolygon(c, {{5, 0}, {10, 0}, {13, 9}, {9, 10}});
                                 c.setFillColor(Color::rgb(52, 120, 214));
                                 fillPolygon(c, {{19, 0}, {14, 0}, {11, 9}, {15, 10}});
                                 c.setFillColor(medal.outer);
                                 c.fillEllipse({4, 7, 16, 16});
                                 c.setFillColor(medal.inner);
                                 c.fillEllipse({6.5, 9.5, 11, 11});
                                 // A five-pointed star in the middle.
                                 std::vector<Point> star;
                                 for (int i = 0; i < 10; ++i) {
                                     const double radius = i % 2 == 0 ? 4.2 : 1.8;
                                     const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
                                     star.push_back({12 + radius * std::cos(angle), 15 + radius * std::sin(angle)});
                                 }
                                 c.setFillColor(medal.outer);
                                 fillPolygon(c, star);
                             }});
    }
    set.icons.push_back({"evaluation", {15, 15}, [](BitmapContext& c) {
                             c.setStrokeColor(kLightGrey);
                             c.setLineWidth(1);
                             c.strokeEllipse({1, 1, 13, 13});
                         }});
    set.icons.push_back({"evaluation_pre", {15, 15}, [](BitmapContext& c) {
                             c.setFillColor(Color::rgb(21, 139, 224));
                             c.fillEllipse({0.5, 0.5, 14, 14});
                             c.setStrokeColor(Color::white());
                             c.setLineWidth(1.6);
                             line(c, {{4, 7.8}, {6.6, 10.2}, {11, 5}});
                         }});
    return set;
}

namespace {

// The lottery pictures' palette: festive reds and oranges with gold.
constexpr Color kLotteryRed = Color::rgb(233, 58, 48);
constexpr Color kLotteryOrange = Color::rgb(255, 118, 62);
constexpr Color kLotteryDeepRed = Color::rgb(168, 22, 34);
constexpr Color kLotteryGold = Color::rgb(255, 206, 84);
constexpr Color kLotteryDarkGold = Color::rgb(214, 146, 36);
constexpr Color kLotteryCream = Color::rgb(255, 248, 232);
// The frame pictures' size: the board's frame, W - 24 by H x 0.679 on a 375 x 667 screen.
constexpr Size kLotteryFrameSize{351, 453};
// The ring of bulbs along the frame's rim; an even count, so alternate bulbs make two sets.
constexpr int kLotteryBulbCount = 56;

void lotteryRoundedRect(BitmapContext& c, const Rect& r, double radius)
{
    graphics::Path path;
    path.addRoundedRect(r, radius);
    c.beginPath();
    c.addPath(path);
}

// `count` points spread evenly along the outline of a rounded rectangle, clockwise from the
// middle of its top side.
std::vector<Point> lotteryBulbPoints(const Rect& r, double radius, int count)
{
    const double left = r.origin.x;
    const double top = r.origin.y;
    const double right = left + r.size.width;
    const double bottom = top + r.size.height;
    const double across = r.size.width - 2 * radius;
    const double down = r.size.height - 2 * radius;
    const double quarter = std::numbers::pi * radius / 2;
    // The outline as a corner arc and the straight side after it, clockwise from the top right.
    struct Stretch {
        Point centre;
        Point sideStart;
        Point sideDirection;
        double sideLength;
    };
    const Stretch stretches[4] = {{{right - radius, top + radius}, {right, top + radius}, {0, 1}, down},
        {{right - radius, bottom - radius}, {right - radius, bottom}, {-1, 0}, across},
        {{left + radius, bottom - radius}, {left, bottom - radius}, {0, -1}, down},
        {{left + radius, top + radius}, {left + radius, top}, {1, 0}, across}};
    const double perimeter = 2 * across + 2 * down + 4 * quarter;
    std::vector<Point> points;
    for (int i = 0; i < count; ++i) {
        // Measured from the top right corner's start; the first point sits mid-top.
        double s = std::fmod(perimeter * i / count + perimeter - across / 2, perimeter);
        for (int k = 0; k < 4; ++k) {
            const Stretch& stretch = stretches[k];
            if (s < quarter) {
                const double angle = -std::numbers::pi / 2 + k * std::numbers::pi / 2 + s / radius;
                points.push_back({stretch.centre.x + radius * std::cos(angle), stretch.centre.y + radius * std::sin(angle)});
                break;
            }
            s -= quarter;
            if (s < stretch.sideLength || k == 3) {
                points.push_back({stretch.sideStart.x + stretch.sideDirection.x * s,
                    stretch.sideStart.y + stretch.sideDirection.y * s});
                break;
            }
            s -= stretch.sideLength;
        }
    }
    return points;
}

void lotteryBulb(BitmapContext& c, Point p, bool lit)
{
    if (lit) {
        for (const auto& [radius, alpha] : {std::pair{8.0, 0.18}, {6.2, 0.3}})
        {
            c.setFillColor(Color::rgb(255, 244, 160).withAlpha(alpha));
            c.fillEllipse({p.x - radius, p.y - radius, radius * 2, radius * 2});
        }
        c.setFillColor(Color::rgb(255, 226, 90));
        c.fillEllipse({p.x - 4.4, p.y - 4.4, 8.8, 8.8});
        c.setFillColor(Color::rgb(255, 253, 230));
        c.fillEllipse({p.x - 2.8, p.y - 2.8, 5.6, 5.6});
    } else {
        c.setFillColor(Color::rgb(150, 30, 30));
        c.fillEllipse({p.x - 4.4, p.y - 4.4, 8.8, 8.8});
        c.setFillColor(Color::rgb(214, 112, 72));
        c.fillEllipse({p.x - 3.4, p.y - 3.4, 6.8, 6.8});
        c.setFillColor(Color::white().withAlpha(0.45));
        c.fillEllipse({p.x - 2.2, p.y - 2.4, 2.2, 2.2});
    }
}

// Confetti for the result panel: small tilted bars and dots in party colours.
void lotteryConfetti(BitmapContext& c, const std::vector<std::tuple<double, double, double>>& pieces)
{
    const Color colours[] = {Color::rgb(255, 118, 62), Color::rgb(255, 196, 40), Color::rgb(91, 146, 245),
        Color::rgb(236, 84, 120), Color::rgb(80, 190, 130)};
    int n = 0;
    for (const auto& [x, y, angle] : pieces) {
        c.setFillColor(colours[n % 5].withAlpha(0.8));
        ++n;
        BitmapContext::StateGuard guard(c);
        c.translate(x, y);
        c.rotate(angle);
        if (n % 3 == 0)
            c.fillEllipse({-2.5, -2.5, 5, 5});
        else
            c.fillRect({-4.5, -1.6, 9, 3.2});
    }
}

// The board's frame: a rounded orange-red panel with a gold rim, a deep red well for the cells
// and a ring of bulbs between rim and well. `litSet` 0 or 1 lights alternate bulbs; `result`
// gives the well the result side's cream with confetti at its edges.
void lotteryFrame(BitmapContext& c, int litSet, bool result)
{
    const Size size = kLotteryFrameSize;
    const Rect outer{3, 3, size.width - 6, size.height - 6};
    lotteryRoundedRect(c, outer, 30);
    c.setFillColor(kLotteryGold);
    c.fillPath();
    const Rect body{7, 7, size.width - 14, size.height - 14};
    {
        BitmapContext::StateGuard guard(c);
        lotteryRoundedRect(c, body, 26);
        c.clip();
        c.drawLinearGradient({{kLotteryOrange, kLotteryRed}, {0, 1}}, {0, 0}, {0, size.height});
    }
    c.setStrokeColor(kLotteryDarkGold);
    c.setLineWidth(1);
    lotteryRoundedRect(c, body, 26);
    c.strokePath();

    // The well: the cell grid sits at (38.5, 70) and is 274 x 335 on the reference screen.
    const Rect well{27, 56, size.width - 54, size.height - 56 - 30};
    lotteryRoundedRect(c, well, 16);
    c.setFillColor(kLotteryGold);
    c.fillPath();
    const Rect inner{30, 59, well.size.width - 6, well.size.height - 6};
    {
        BitmapContext::StateGuard guard(c);
        lotteryRoundedRect(c, inner, 13);
        c.clip();
        if (result) {
            c.drawLinearGradient({{Color::rgb(255, 252, 242), Color::rgb(255, 236, 206)}, {0, 1}}, {0, inner.origin.y},
                {0, inner.origin.y + inner.size.height});
            lotteryConfetti(c, {{44, 82, 0.5}, {58, 120, -0.7}, {42, 170, 1.2}, {60, 232, 0.2}, {46, 290, -0.4},
                                   {62, 352, 0.9}, {48, 398, -1.1}, {306, 84, -0.5}, {292, 128, 0.8},
                                   {310, 186, -1.0}, {290, 244, 0.3}, {306, 302, -0.2}, {292, 360, 1.1},
                                   {308, 400, 0.6}, {120, 400, 0.4}, {176, 406, -0.8}, {232, 398, 1.3}});
        } else {
            c.drawLinearGradient({{Color::rgb(190, 30, 40), kLotteryDeepRed}, {0, 1}}, {0, inner.origin.y},
                {0, inner.origin.y + inner.size.height});
            // A faint lattice of diamonds gives the well some texture.
            c.setStrokeColor(Color::white().withAlpha(0.06));
            c.setLineWidth(1);
            for (double d = -size.height; d < size.width + size.height; d += 24) {
                c.strokeLine({d, inner.origin.y}, {d + size.height, inner.origin.y + size.height});
                c.strokeLine({d, inner.origin.y}, {d - size.height, inner.origin.y + size.height});
            }
        }
    }

    // The bulbs run along the middle of the band between rim and well.
    const Rect track{17, 17, size.width - 34, size.height - 34};
    const auto bulbs = lotteryBulbPoints(track, 20, kLotteryBulbCount);
    for (std::size_t i = 0; i < bulbs.size(); ++i)
        lotteryBulb(c, bulbs[i], static_cast<int>(i % 2) == litSet);
}

// A gift box: a body with a vertical ribbon, a lid lifted by `lift` and a bow on top.
void lotteryGift(BitmapContext& c, const Rect& box, double lift, Color body, Color lid, Color ribbon)
{
    const double x = box.origin.x;
    const double y = box.origin.y;
    const double w = box.size.width;
    const double h = box.size.height;
    const double lidHeight = h * 0.26;
    const double ribbonWidth = w * 0.18;
    c.setFillColor(body);
    c.fillRect({x + w * 0.06, y + lidHeight, w * 0.88, h - lidHeight});
    c.setFillColor(ribbon);
    c.fillRect({x + (w - ribbonWidth) / 2, y + lidHeight, ribbonWidth, h - lidHeight});
    // The lid, a little wider than the body, with the ribbon across it.
    const double lidTop = y - lift;
    c.setFillColor(lid);
    lotteryRoundedRect(c, {x, lidTop, w, lidHeight}, lidHeight * 0.18);
    c.fillPath();
    c.setFillColor(ribbon);
    c.fillRect({x + (w - ribbonWidth) / 2, lidTop, ribbonWidth, lidHeight});
    // The bow: two loops tilted up from a knot on the lid.
    const double cx = x + w / 2;
    const double loop = w * 0.24;
    c.setFillColor(ribbon);
    for (const double side : {-1.0, 1.0}) {
        BitmapContext::StateGuard guard(c);
        c.translate(cx, lidTop);
        c.rotate(side * -0.45);
        c.beginPath();
        c.moveTo({0, 0});
        c.addCurveTo({side * loop * 0.4, -loop * 1.3}, {side * loop * 1.5, -loop * 1.0}, {side * loop * 1.1, -loop * 0.2});
        c.addCurveTo({side * loop * 0.9, 0}, {side * loop * 0.4, 0}, {0, 0});
        c.fillPath();
    }
    c.fillEllipse({cx - loop * 0.3, lidTop - loop * 0.42, loop * 0.6, loop * 0.6});
}

// A star burst: `rays` wedges round a centre with equal gaps between them.
void lotteryBurst(BitmapContext& c, Point centre, double radius, int rays, double turn, Color colour)
{
    for (int i = 0; i < rays; ++i) {
        const double a0 = turn + 2 * std::numbers::pi * i / rays;
        const double a1 = a0 + std::numbers::pi / rays;
        c.setFillColor(colour);
        fillPolygon(c, {centre, {centre.x + radius * std::cos(a0), centre.y + radius * std::sin(a0)},
                           {centre.x + radius * std::cos(a1), centre.y + radius * std::sin(a1)}});
    }
}

// A four-pointed sparkle.
void lotterySparkle(BitmapContext& c, Point p, double radius, double turn)
{
    std::vector<Point> points;
    for (int i = 0; i < 8; ++i) {
        const double r = i % 2 == 0 ? radius : radius * 0.28;
        const double angle = turn + i * std::numbers::pi / 4;
        points.push_back({p.x + r * std::cos(angle), p.y + r * std::sin(angle)});
    }
    fillPolygon(c, points);
}

// A line of text centred across `width` from `left`, its line box centred on `middle`.
void lotteryText(BitmapContext& c, std::string_view text, const graphics::Font& font, Color colour, double left,
    double width, double middle)
{
    const double height = font.lineHeight();
    c.drawText(text, font, colour, {left, middle - height / 2, width, height}, graphics::TextAlignment::Center);
}

// The title: a star burst and a gift behind a red ribbon banner reading the draw's name.
void lotteryTitle(BitmapContext& c)
{
    const Size size{275, 153};
    const Point centre{size.width / 2, 62};
    {
        BitmapContext::StateGuard guard(c);
        c.clipToRect({0, 0, size.width, 94});
        c.setAlpha(0.85);
        lotteryBurst(c, centre, 74, 18, -std::numbers::pi / 2, Color::rgb(255, 196, 72));
    }
    c.setFillColor(Color::rgb(255, 214, 110));
    c.fillEllipse({centre.x - 40, centre.y - 40, 80, 80});
    c.setFillColor(Color::rgb(255, 244, 208));
    c.fillEllipse({centre.x - 32, centre.y - 32, 64, 64});
    lotteryGift(c, {centre.x - 30, 44, 60, 50}, 0, Color::rgb(255, 98, 70), Color::rgb(240, 66, 56),
        Color::rgb(250, 176, 30));
    c.setFillColor(Color::white());
    lotterySparkle(c, {centre.x - 52, 30}, 7, 0);
    lotterySparkle(c, {centre.x + 50, 22}, 5, 0);
    lotterySparkle(c, {centre.x + 60, 56}, 4, 0);

    // The banner: tails folded behind each end, then the band with a gold edge.
    const double bandTop = 84;
    const double bandHeight = 42;
    c.setFillColor(Color::rgb(178, 28, 36));
    fillPolygon(c, {{6, bandTop + 12}, {42, bandTop + 12}, {42, bandTop + bandHeight + 12}, {6, bandTop + bandHeight + 12},
                       {18, bandTop + 12 + bandHeight / 2}});
    fillPolygon(c, {{size.width - 6, bandTop + 12}, {size.width - 42, bandTop + 12},
                       {size.width - 42, bandTop + bandHeight + 12}, {size.width - 6, bandTop + bandHeight + 12},
                       {size.width - 18, bandTop + 12 + bandHeight / 2}});
    c.setFillColor(Color::rgb(120, 14, 24));
    fillPolygon(c, {{30, bandTop + bandHeight}, {42, bandTop + bandHeight}, {42, bandTop + bandHeight + 12}});
    fillPolygon(c, {{size.width - 30, bandTop + bandHeight}, {size.width - 42, bandTop + bandHeight},
                       {size.width - 42, bandTop + bandHeight + 12}});
    {
        BitmapContext::StateGuard guard(c);
        lotteryRoundedRect(c, {30, bandTop, size.width - 60, bandHeight}, 6);
        c.clip();
        c.drawLinearGradient({{Color::rgb(255, 92, 64), Color::rgb(220, 36, 44)}, {0, 1}}, {0, bandTop},
            {0, bandTop + bandHeight});
    }
    c.setStrokeColor(kLotteryGold);
    c.setLineWidth(2);
    lotteryRoundedRect(c, {31, bandTop + 1, size.width - 62, bandHeight - 2}, 5);
    c.strokePath();
    lotteryText(c, "幸运抽奖", graphics::Font::boldSystem(26), Color::rgb(255, 240, 180), 30, size.width - 60,
        bandTop + bandHeight / 2);
}

// The start button: a round gold button with a red face reading "抽奖", on a clear cell.
void lotteryStartButton(BitmapContext& c)
{
    const Size size{88, 105};
    const Point centre{size.width / 2, size.height / 2};
    const double r = 41;
    c.setFillColor(Color::rgb(150, 20, 30).withAlpha(0.35));
    c.fillEllipse({centre.x - r, centre.y - r + 3, r * 2, r * 2});
    {
        BitmapContext::StateGuard guard(c);
        c.beginPath();
        c.addArc(centre, r, 0, 2 * std::numbers::pi, true);
        c.clip();
        c.drawLinearGradient({{Color::rgb(255, 236, 140), Color::rgb(232, 160, 30)}, {0, 1}}, {0, centre.y - r},
            {0, centre.y + r});
    }
    const double face = r - 7;
    {
        BitmapContext::StateGuard guard(c);
        c.beginPath();
        c.addArc(centre, face, 0, 2 * std::numbers::pi, true);
        c.clip();
        c.drawLinearGradient({{Color::rgb(255, 104, 72), Color::rgb(214, 30, 40)}, {0, 1}}, {0, centre.y - face},
            {0, centre.y + face});
    }
    c.setStrokeColor(Color::rgb(255, 244, 200));
    c.setLineWidth(1.2);
    c.strokeEllipse({centre.x - face, centre.y - face, face * 2, face * 2});
    // A soft shine on the upper half of the face.
    c.setFillColor(Color::white().withAlpha(0.16));
    c.fillEllipse({centre.x - face * 0.78, centre.y - face * 0.92, face * 1.56, face * 0.9});
    lotteryText(c, "抽奖", graphics::Font::boldSystem(22), Color::rgb(255, 240, 170), 0, size.width, centre.y + 1);
}

// An award cell's tile: pale cream with a soft edge; lit, the same tile in a glowing gold rim.
void lotteryTile(BitmapContext& c, bool lit)
{
    const Size size{88, 105};
    if (lit) {
        lotteryRoundedRect(c, {0, 0, size.width, size.height}, 8);
        c.setFillColor(Color::rgb(255, 150, 20));
        c.fillPath();
        lotteryRoundedRect(c, {1.2, 1.2, size.width - 2.4, size.height - 2.4}, 7);
        c.setFillColor(Color::rgb(255, 222, 60));
        c.fillPath();
        lotteryRoundedRect(c, {3.4, 3.4, size.width - 6.8, size.height - 6.8}, 5);
        c.setFillColor(Color::rgb(255, 250, 200));
        c.fillPath();
        lotteryRoundedRect(c, {4.6, 4.6, size.width - 9.2, size.height - 9.2}, 4.5);
        c.setFillColor(kLotteryCream);
        c.fillPath();
        return;
    }
    lotteryRoundedRect(c, {0, 0, size.width, size.height}, 8);
    c.setFillColor(Color::rgb(242, 214, 170));
    c.fillPath();
    lotteryRoundedRect(c, {1, 1, size.width - 2, size.height - 3}, 7);
    c.setFillColor(kLotteryCream);
    c.fillPath();
}

// What a cell shows before the awards arrive: a grey gift on a pale ground.
void lotteryPlaceholder(BitmapContext& c)
{
    c.setFillColor(Color::rgb(246, 243, 238));
    c.fillRect({0, 0, 84, 84});
    const Color shape = Color::rgb(214, 208, 200);
    lotteryGift(c, {22, 34, 40, 34}, 0, shape, shape, Color::rgb(196, 188, 178));
}

// The overlay's close button: a white cross in a thin white ring, on clear.
void lotteryClose(BitmapContext& c)
{
    c.setStrokeColor(Color::white());
    c.setLineWidth(1.2);
    c.strokeEllipse({18.5, 3.5, 23, 23});
    c.setLineWidth(1.6);
    line(c, {{25.5, 10.5}, {34.5, 19.5}});
    line(c, {{34.5, 10.5}, {25.5, 19.5}});
}

// The lottery history row: a red gift with a small blue clock at its foot.
void lotteryHistoryIcon(BitmapContext& c)
{
    lotteryGift(c, {2, 7, 16, 13}, 0, Color::rgb(250, 96, 72), Color::rgb(236, 62, 54), kLotteryGold);
    c.setFillColor(Color::white());
    c.fillEllipse({11, 11, 11, 11});
    c.setFillColor(Color::rgb(21, 139, 224));
    c.fillEllipse({12, 12, 9, 9});
    c.setStrokeColor(Color::white());
    c.setLineWidth(1.1);
    line(c, {{16.5, 13.8}, {16.5, 16.5}, {18.6, 17.6}});
}

// The floating entry's animation, 80 x 80 points at 2x: a gift whose lid hops while sparkles
// turn round it, one frame per tenth of a second.
std::vector<graphics::Image::Frame> lotteryGifFrames()
{
    constexpr int kFrames = 8;
    std::vector<graphics::Image::Frame> frames;
    for (int i = 0; i < kFrames; ++i) {
        BitmapContext c({80, 80}, kScale);
        roundPen(c);
        const double phase = 2 * std::numbers::pi * i / kFrames;
        const double lift = std::max(0.0, std::sin(phase)) * 7;
        c.setFillColor(Color::rgb(255, 214, 110));
        c.fillEllipse({8, 8, 64, 64});
        c.setFillColor(Color::rgb(255, 236, 170));
        c.fillEllipse({14, 14, 52, 52});
        c.setFillColor(Color::rgb(120, 20, 20).withAlpha(0.2));
        c.fillEllipse({24, 61, 32, 5});
        lotteryGift(c, {24, 36, 32, 28}, lift, Color::rgb(250, 96, 72), Color::rgb(236, 62, 54), kLotteryGold);
        c.setFillColor(Color::rgb(255, 140, 40));
        lotterySparkle(c, {20, 22}, 5 + 2 * std::sin(phase), phase / 4);
        lotterySparkle(c, {61, 20}, 4 + 1.5 * std::cos(phase), -phase / 4);
        lotterySparkle(c, {64, 50}, 3 + 1.5 * std::sin(phase + 2), phase / 4);
        frames.push_back({c.makeImage(), 0.1});
    }
    return frames;
}

} // namespace

// The lottery board's pictures: the frame with its ring of bulbs (two pictures lighting
// alternate bulbs, so the lights chase), the title banner, the start button, the award cells'
// tiles (normal and lit), the placeholder cell, the result side's frame, the overlay's close
// button and the history row's icon. The floating entry's animation is drawn by lotteryGifFrames.
IconSet lotteryIcons()
{
    IconSet set{roundPen, {}};
    set.icons.push_back({"cj_bottom1", kLotteryFrameSize, [](BitmapContext& c) { lotteryFrame(c, 0, false); }});
    set.icons.push_back({"cj_bottom2", kLotteryFrameSize, [](BitmapContext& c) { lotteryFrame(c, 1, false); }});
    set.icons.push_back({"cjjg", kLotteryFrameSize, [](BitmapContext& c) { lotteryFrame(c, 0, true); }});
    set.icons.push_back({"cjjg1", kLotteryFrameSize, [](BitmapContext& c) { lotteryFrame(c, 0, true); }});
    set.icons.push_back({"cjjg2", kLotteryFrameSize, [](BitmapContext& c) { lotteryFrame(c, 1, true); }});
    set.icons.push_back({"cj_top", {275, 153}, lotteryTitle});
    set.icons.push_back({"cj_btn", {88, 105}, lotteryStartButton});
    set.icons.push_back({"cj_borad2", {88, 105}, [](BitmapContext& c) { lotteryTile(c, false); }});
    set.icons.push_back({"cj_borad", {88, 105}, [](BitmapContext& c) { lotteryTile(c, true); }});
    set.icons.push_back({"cjmrt", {84, 84}, lotteryPlaceholder});
    set.icons.push_back({"close", {60, 30}, lotteryClose});
    set.icons.push_back({"cjls", {22, 22}, lotteryHistoryIcon});
    return set;
}

namespace {

// The course details header's cover marks: 58.5 points square, a translucent dark disc with a
// white ring, readable over any cover; the glyph goes inside the ring.
constexpr double kDetailsMarkSide = 58.5;
constexpr double kDetailsMarkMiddle = kDetailsMarkSide / 2;

void detailsCoverDisc(BitmapContext& c)
{
    c.setFillColor(Color::rgb(0, 0, 0, 0.4));
    c.fillEllipse({0.5, 0.5, kDetailsMarkSide - 1, kDetailsMarkSide - 1});
    c.setStrokeColor(Color::white());
    c.setLineWidth(2);
    c.strokeEllipse({6.25, 6.25, kDetailsMarkSide - 12.5, kDetailsMarkSide - 12.5});
}

// A picture: a rounded frame holding a mountain and a sun.
void detailsPictureGlyph(BitmapContext& c)
{
    constexpr double width = 24;
    constexpr double height = 19;
    constexpr double x = kDetailsMarkMiddle - width / 2;
    constexpr double y = kDetailsMarkMiddle - height / 2;
    c.setStrokeColor(Color::white());
    c.setLineWidth(2);
    c.stroke(graphics::Path::roundedRect({x, y, width, height}, 2.5));
    c.setFillColor(Color::white());
    c.fillEllipse({x + 15, y + 3.5, 4.5, 4.5});
    fillPolygon(c, {{x + 3.5, y + 15.5}, {x + 9.5, y + 8}, {x + 14, y + 13}, {x + 16.5, y + 10.5},
                       {x + 20.5, y + 15.5}});
}

} // namespace

// The course details header: the marks laid over a course's cover (play for a video course, a
// picture for picture and document courses), the grey chevron ending an activity row and the
// course remark box's icon (a theme-blue speech bubble holding a white star).
IconSet courseDetailsIcons()
{
    IconSet set{roundPen, {}};
    set.icons.push_back({"details_play", {kDetailsMarkSide, kDetailsMarkSide}, [](BitmapContext& c) {
                             detailsCoverDisc(c);
                             c.setFillColor(Color::white());
                             playTriangle(c, kDetailsMarkMiddle, kDetailsMarkMiddle, 20);
                         }});
    set.icons.push_back({"details_picture", {kDetailsMarkSide, kDetailsMarkSide}, [](BitmapContext& c) {
                             detailsCoverDisc(c);
                             detailsPictureGlyph(c);
                         }});
    set.icons.push_back({"details_arrow", {10, 20}, [](BitmapContext& c) {
                             c.setStrokeColor(kLightGrey);
                             c.setLineWidth(1.5);
                             line(c, {{3, 4.5}, {8, 10}, {3, 15.5}});
                         }});
    set.icons.push_back({"details_remark", {22, 22}, [](BitmapContext& c) {
                             c.setFillColor(Color::rgb(22, 138, 225));
                             c.fill(graphics::Path::roundedRect({1.5, 2.5, 19, 14}, 3.5));
                             fillPolygon(c, {{5.5, 15.5}, {5, 20}, {10.5, 16}});
                             c.setFillColor(Color::white());
                             starPath(c, {11, 9.9}, 4.8);
                             c.fillPath();
                         }});
    return set;
}

// The competency search: the chevron ending a competency's title bar and title button, and the
// fold marks of a category's section header (a chevron down while folded, up while open).
IconSet courseSearchIcons()
{
    IconSet set{roundPen, {}};
    set.icons.push_back({"search_enter", {8, 14}, [](BitmapContext& c) {
                             c.setStrokeColor(Color::rgb(170, 170, 170));
                             c.setLineWidth(1.5);
                             line(c, {{1.5, 1.5}, {6.5, 7}, {1.5, 12.5}});
                         }});
    set.icons.push_back({"search_arrow", {11, 11}, [](BitmapContext& c) {
                             c.setStrokeColor(Color::rgb(170, 170, 170));
                             c.setLineWidth(1.5);
                             line(c, {{3.5, 1.5}, {8, 5.5}, {3.5, 9.5}});
                         }});
    set.icons.push_back({"icon_fold", {17, 17}, [](BitmapContext& c) {
                             c.setStrokeColor(Color::rgb(153, 153, 153));
                             c.setLineWidth(1.5);
                             line(c, {{3.5, 6}, {8.5, 11}, {13.5, 6}});
                         }});
    set.icons.push_back({"icon_unfold", {17, 17}, [](BitmapContext& c) {
                             c.setStrokeColor(Color::rgb(153, 153, 153));
                             c.setLineWidth(1.5);
                             line(c, {{3.5, 11}, {8.5, 6}, {13.5, 11}});
                         }});
    return set;
}

// A famous teacher's detail header: the theme blue deepening to the right, with two pale rings
// behind the teacher's name and tags (white text reads on every part of it).
IconSet teacherPageIcons()
{
    IconSet set{roundPen, {}};
    set.icons.push_back({"teacher_bg", {320, 151}, [](BitmapContext& c) {
                             c.drawLinearGradient({{Color::rgb(33, 150, 232), Color::rgb(18, 104, 196)}, {0, 1}},
                                 {0, 0}, {320, 151});
                             c.setStrokeColor(Color::rgb(255, 255, 255, 0.12));
                             c.setLineWidth(18);
                             c.strokeEllipse({214, -46, 150, 150});
                             c.setLineWidth(10);
                             c.strokeEllipse({-40, 96, 110, 110});
                         }});
    return set;
}

// Exams: the picture of a question without a type (a sheet with a question mark), the light rule
// under a stem and between directory rows, the survey result bar's track, the introduction's row
// icons (time, pass mark, participants, attempts) in the theme blue, and the practice answer
// switch, closed (a grey closed eye) and open (a blue open eye).
IconSet examIcons()
{
    const Color blue = Color::rgb(22, 138, 225);
    IconSet set{roundPen, {}};
    set.icons.push_back({"No_topic", {70, 102}, [](BitmapContext& c) {
                             c.setFillColor(kPaleGrey);
                             c.fill(graphics::Path::roundedRect({6, 10, 58, 76}, 6));
                             c.setStrokeColor(kLightGrey);
                             c.setLineWidth(2);
                             line(c, {{16, 26}, {54, 26}});
                             line(c, {{16, 36}, {44, 36}});
                             c.setStrokeColor(kGrey);
                             c.setLineWidth(4);
                             c.beginPath();
                             c.moveTo({27, 53});
                             c.addCurveTo({27, 42}, {43, 42}, {43, 52});
                             c.addCurveTo({43, 59}, {35, 58}, {35, 66});
                             c.strokePath();
                             c.setFillColor(kGrey);
                             c.fillEllipse({32.5, 72, 5, 5});
                         }});
    set.icons.push_back({"btn_line_qian_", {4, 1}, [](BitmapContext& c) {
                             c.setFillColor(Color::rgb(229, 229, 229));
                             c.fillRect({0, 0, 4, 1});
                         }});
    set.icons.push_back({"Research_bg_results1_", {20, 5}, [](BitmapContext& c) {
                             // Square ends: the bar stretches it, and its own rounded corners clip it.
                             c.setFillColor(Color::rgb(236, 236, 236));
                             c.fillRect({0, 0, 20, 5});
                         }});
    set.icons.push_back({"icon_Time_", {22, 22}, [blue](BitmapContext& c) {
                             c.setStrokeColor(blue);
                             c.setLineWidth(1.8);
                             c.strokeEllipse({2, 2, 18, 18});
                             line(c, {{11, 6}, {11, 11}, {15, 13}});
                         }});
    set.icons.push_back({"icon_fraction_", {22, 22}, [blue](BitmapContext& c) {
                             c.setStrokeColor(blue);
                             c.setLineWidth(1.8);
                             line(c, {{5, 20}, {5, 3}});
                             c.setFillColor(blue);
                             fillPolygon(c, {{5, 3}, {18, 6.5}, {5, 10}});
                             line(c, {{3, 20}, {10, 20}});
                         }});
    set.icons.push_back({"icon_People_", {22, 22}, [blue](BitmapContext& c) {
                             c.setStrokeColor(blue);
                             c.setLineWidth(1.8);
                             c.strokeEllipse({7, 2.5, 8, 8});
                             c.beginPath();
                             c.addArc({11, 21}, 7.5, std::numbers::pi, 2 * std::numbers::pi, true);
                             c.strokePath();
                         }});
    set.icons.push_back({"icon_joinTimes_", {22, 22}, [blue](BitmapContext& c) {
                             c.setStrokeColor(blue);
                             c.setLineWidth(1.8);
                             c.beginPath();
                             c.addArc({11, 11}, 8, 1.25 * std::numbers::pi, 2.75 * std::numbers::pi, true);
                             c.strokePath();
                             c.setFillColor(blue);
                             fillPolygon(c, {{2.5, 2.5}, {9, 4.5}, {4, 9}});
                         }});
    // Open: the whole eye with its pupil. Closed: the shut lid, a downward curve, with its lashes
    // hanging below it; both sit on the middle of the 26-point height.
    const auto eye = [](BitmapContext& c, Color ink, bool open) {
        c.setStrokeColor(ink);
        c.setLineWidth(2);
        c.beginPath();
        if (open) {
            c.moveTo({6, 13});
            c.addCurveTo({12, 4}, {28, 4}, {34, 13});
            c.addCurveTo({28, 22}, {12, 22}, {6, 13});
        } else {
            c.moveTo({6, 9});
            c.addCurveTo({12, 18}, {28, 18}, {34, 9});
        }
        c.strokePath();
        if (open) {
            c.setFillColor(ink);
            c.fillEllipse({16, 9, 8, 8});
        } else {
            line(c, {{12, 14}, {9.5, 17.5}});
            line(c, {{20, 15.75}, {20, 20}});
            line(c, {{28, 14}, {30.5, 17.5}});
        }
    };
    set.icons.push_back({"icon_Answers-close_", {40, 26}, [eye](BitmapContext& c) { eye(c, kGrey, false); }});
    set.icons.push_back({"icon_Answers-Open_", {40, 26}, [blue, eye](BitmapContext& c) { eye(c, blue, true); }});
    return set;
}

// Exam results: the result pictures of a passed and a failed paper (a medal in the upper half, the
// score is written over the lower half) and of a result not yet published, the completion card's
// tick, the analysis marks (wrong; awaiting marking), the survey header's person, its result bars
// (track and fill), the practice and survey cards' clock, recommended corner and arrow, and the
// survey detail's start and vote buttons.
IconSet examResultIcons()
{
    const Color green = Color::rgb(110, 194, 43);
    const Color blue = Color::rgb(22, 138, 225);
    IconSet set{roundPen, {}};
    const auto medal = [](BitmapContext& c, Color ribbon, Color disc, Color rim, const char* word) {
        c.setFillColor(Color::rgb(246, 250, 242));
        c.fillEllipse({62, 18, 240, 240});
        c.setFillColor(ribbon);
        fillPolygon(c, {{150, 96}, {128, 176}, {146, 168}, {156, 186}, {170, 110}});
        fillPolygon(c, {{214, 96}, {236, 176}, {218, 168}, {208, 186}, {194, 110}});
        c.setFillColor(rim);
        c.fillEllipse({127, 38, 110, 110});
        c.setFillColor(disc);
        c.fillEllipse({137, 48, 90, 90});
        c.setStrokeColor(Color::white().withAlpha(0.8));
        c.setLineWidth(3);
        c.strokeEllipse({147, 58, 70, 70});
        c.drawText(word, graphics::Font::boldSystem(24), Color::white(), {137, 78, 90, 30},
            graphics::TextAlignment::Center);
    };
    set.icons.push_back({"jg", {365, 375}, [medal](BitmapContext& c) {
                             medal(c, Color::rgb(236, 96, 64), Color::rgb(250, 186, 48), Color::rgb(240, 160, 30),
                                 "合格");
                         }});
    set.icons.push_back({"bjg", {365, 375}, [medal](BitmapContext& c) {
                             medal(c, Color::rgb(150, 170, 190), Color::rgb(176, 190, 204), Color::rgb(150, 166, 182),
                                 "加油");
                         }});
    set.icons.push_back({"exam_img_npublished", {365, 375}, [](BitmapContext& c) {
                             c.setFillColor(Color::rgb(244, 246, 249));
                             c.fillEllipse({62, 30, 240, 240});
                             c.setFillColor(Color::white());
                             c.fill(graphics::Path::roundedRect({132, 70, 100, 130}, 8));
                             c.setStrokeColor(kLightGrey);
                             c.setLineWidth(2);
                             c.stroke(graphics::Path::roundedRect({132, 70, 100, 130}, 8));
                             for (double y : {96.0, 114.0, 132.0})
                                 line(c, {{148, y}, {216, y}});
                             c.setFillColor(Color::rgb(250, 186, 48));
                             c.fillEllipse({196, 150, 50, 50});
                             c.setStrokeColor(Color::white());
                             c.setLineWidth(3);
                             line(c, {{221, 160}, {221, 176}, {232, 182}});
                             c.drawText("成绩暂未公布", graphics::Font::system(20), kGrey, {62, 292, 240, 28},
                                 graphics::TextAlignment::Center);
                         }});
    set.icons.push_back({"finish_Invest", {80, 80}, [](BitmapContext& c) {
                             c.setFillColor(Color::rgb(82, 183, 14));
                             c.fillEllipse({4, 4, 72, 72});
                             c.setStrokeColor(Color::white());
                             c.setLineWidth(7);
                             line(c, {{22, 41}, {35, 54}, {58, 28}});
                         }});
    set.icons.push_back({"exam_icon_wrong", {20, 20}, [](BitmapContext& c) {
                             c.setFillColor(Color::rgb(246, 93, 44));
                             c.fillEllipse({1, 1, 18, 18});
                             c.setStrokeColor(Color::white());
                             c.setLineWidth(2);
                             line(c, {{6.5, 6.5}, {13.5, 13.5}});
                             line(c, {{13.5, 6.5}, {6.5, 13.5}});
                         }});
    set.icons.push_back({"exam_icon_ap", {20, 20}, [](BitmapContext& c) {
                             c.setFillColor(Color::rgb(250, 176, 40));
                             c.fillEllipse({1, 1, 18, 18});
                             c.setStrokeColor(Color::white());
                             c.setLineWidth(1.8);
                             line(c, {{10, 5}, {10, 10.5}, {14, 13}});
                         }});
    set.icons.push_back({"person-flat", {50, 50}, [blue](BitmapContext& c) {
                             c.setFillColor(Color::rgb(228, 240, 252));
                             c.fillRect({0, 0, 50, 50});
                             c.setFillColor(blue);
                             c.fillEllipse({17, 9, 16, 16});
                             c.fill(graphics::Path::roundedRect({9, 29, 32, 26}, 13));
                         }});
    set.icons.push_back({"Research_bg_results2_", {20, 5}, [](BitmapContext& c) {
                             // Square ends: the bar stretches it, and its own rounded corners clip it.
                             c.setFillColor(Color::rgb(236, 236, 236));
                             c.fillRect({0, 0, 20, 5});
                         }});
    set.icons.push_back({"Research_bg_results3_", {20, 5}, [green](BitmapContext& c) {
                             // Square ends: the bar stretches it, and its own rounded corners clip it.
                             c.setFillColor(green);
                             c.fillRect({0, 0, 20, 5});
                         }});
    set.icons.push_back({"icon_time2_", {15, 15}, [](BitmapContext& c) {
                             c.setStrokeColor(kGrey);
                             c.setLineWidth(1.3);
                             c.strokeEllipse({1.5, 1.5, 12, 12});
                             line(c, {{7.5, 4.5}, {7.5, 7.5}, {10, 9}});
                         }});
    set.icons.push_back({"icon_Recommended_", {32, 32}, [](BitmapContext& c) {
                             c.setFillColor(Color::rgb(246, 93, 44));
                             fillPolygon(c, {{0, 0}, {32, 0}, {32, 32}});
                             c.saveGState();
                             c.translate(21, 11);
                             c.rotate(std::numbers::pi / 4);
                             c.drawText("荐", graphics::Font::boldSystem(11), Color::white(), {-7, -7, 14, 14},
                                 graphics::TextAlignment::Center);
                             c.restoreGState();
                         }});
    set.icons.push_back({"icon_Enter_", {27, 27}, [](BitmapContext& c) {
                             c.setStrokeColor(kLightGrey);
                             c.setLineWidth(2);
                             line(c, {{11, 7}, {17, 13.5}, {11, 20}});
                         }});
    set.icons.push_back({"bg_start_", {40, 42}, [blue](BitmapContext& c) {
                             c.setFillColor(blue);
                             c.fill(graphics::Path::roundedRect({0, 0, 40, 42}, 10));
                         }});
    set.icons.push_back({"download_btn_alldown", {40, 30}, [blue](BitmapContext& c) {
                             c.setFillColor(blue);
                             c.fill(graphics::Path::roundedRect({0, 0, 40, 30}, 5));
                         }});
    return set;
}

namespace {

// The lottery's demo prizes: 173 x 173 points at 2x, flat product pictures on a pale warm page.
// The board's cells clip and round them, and lay the award's name over their foot, so each
// product sits a little above the middle.
constexpr Size kPrizeSize{173, 173};
constexpr double kPrizeMiddle = 86.5;

struct DemoPrize {
    const char* name;
    std::function<void(BitmapContext&)> draw;
};

void prizePage(BitmapContext& c)
{
    c.setFillColor(Color::rgb(255, 246, 234));
    c.fillRect({0, 0, kPrizeSize.width, kPrizeSize.height});
    c.setFillColor(Color::white().withAlpha(0.65));
    c.fillEllipse({kPrizeMiddle - 68, 14, 136, 136});
}

// The soft shadow the product stands on.
void prizeFloor(BitmapContext& c, double y, double halfWidth)
{
    c.setFillColor(Color::rgb(150, 90, 40).withAlpha(0.13));
    c.fillEllipse({kPrizeMiddle - halfWidth, y - 5, halfWidth * 2, 10});
}

// A spiral notebook with a label on its cover and a pen across its right side.
void prizeNotebook(BitmapContext& c)
{
    prizePage(c);
    prizeFloor(c, 140, 50);
    c.setFillColor(Color::rgb(236, 232, 222));
    c.fill(graphics::Path::roundedRect({52, 32, 74, 104}, 6));
    c.setFillColor(Color::white());
    c.fill(graphics::Path::roundedRect({49, 30, 74, 104}, 6));
    c.setFillColor(Color::rgb(64, 132, 230));
    c.fill(graphics::Path::roundedRect({44, 28, 74, 104}, 6));
    c.setFillColor(Color::rgb(44, 106, 200));
    c.fillRect({44, 118, 74, 8});
    c.setFillColor(Color::white());
    c.fill(graphics::Path::roundedRect({64, 46, 40, 22}, 4));
    c.setStrokeColor(Color::rgb(170, 196, 236));
    c.setLineWidth(2.5);
    line(c, {{70, 53}, {98, 53}});
    line(c, {{70, 61}, {90, 61}});
    // The spiral: rings through holes along the left edge.
    for (int i = 0; i < 8; ++i) {
        const double y = 38 + i * 11.5;
        c.setFillColor(Color::rgb(30, 70, 140));
        c.fillEllipse({51, y - 2, 5, 5});
        c.setStrokeColor(Color::rgb(120, 130, 145));
        c.setLineWidth(3);
        c.beginPath();
        c.moveTo({53.5, y + 0.5});
        c.addCurveTo({48, y - 6}, {38, y - 5}, {38, y + 0.5});
        c.strokePath();
    }
    // The pen, tilted over the notebook's right edge.
    BitmapContext::StateGuard guard(c);
    c.translate(124, 84);
    c.rotate(0.32);
    c.setFillColor(Color::rgb(255, 140, 60));
    c.fill(graphics::Path::roundedRect({-5.5, -46, 11, 78}, 4));
    c.setFillColor(Color::rgb(232, 108, 40));
    c.fillRect({-5.5, -24, 11, 4});
    c.setFillColor(Color::rgb(238, 212, 176));
    fillPolygon(c, {{-5.5, 31}, {5.5, 31}, {0, 45}});
    c.setFillColor(Color::rgb(60, 60, 70));
    fillPolygon(c, {{-2, 40}, {2, 40}, {0, 45}});
    c.setFillColor(Color::rgb(120, 130, 145));
    c.fill(graphics::Path::roundedRect({-1.5, -44, 5, 26}, 2.5));
}

// An insulated mug: a steel lid over a tall coloured body with a handle.
void prizeMug(BitmapContext& c)
{
    prizePage(c);
    prizeFloor(c, 140, 40);
    const Color body = Color::rgb(34, 168, 150);
    c.setStrokeColor(Color::rgb(24, 138, 122));
    c.setLineWidth(9);
    c.stroke(graphics::Path::roundedRect({96, 64, 28, 42}, 12));
    c.setFillColor(body);
    c.fill(graphics::Path::roundedRect({54, 44, 54, 94}, 12));
    c.setFillColor(Color::rgb(24, 138, 122));
    c.fill(graphics::Path::roundedRect({54, 124, 54, 14}, 7));
    c.fillRect({54, 124, 54, 6});
    // The lid: a steel collar and a cap.
    c.setFillColor(Color::rgb(196, 204, 212));
    c.fill(graphics::Path::roundedRect({51, 36, 60, 14}, 4));
    c.setFillColor(Color::rgb(150, 160, 172));
    c.fill(graphics::Path::roundedRect({58, 26, 46, 13}, 4));
    c.setFillColor(Color::white().withAlpha(0.5));
    c.fillRect({58, 41, 48, 2.5});
    // A shine down the body and a leaf badge.
    c.setFillColor(Color::white().withAlpha(0.28));
    c.fill(graphics::Path::roundedRect({63, 56, 8, 60}, 4));
    c.setFillColor(Color::white());
    c.fillEllipse({74, 76, 24, 24});
    c.setFillColor(body);
    c.beginPath();
    c.moveTo({80, 94});
    c.addCurveTo({78, 84}, {86, 79}, {94, 80});
    c.addCurveTo({94, 90}, {88, 95}, {80, 94});
    c.closePath();
    c.fillPath();
}

// A gold points badge: a scalloped rosette reading "100" over two red ribbon tails.
void prizePoints(BitmapContext& c)
{
    prizePage(c);
    prizeFloor(c, 146, 34);
    const Point centre{kPrizeMiddle, 74};
    c.setFillColor(Color::rgb(226, 62, 62));
    polygon(c, {{70, 100}, {88, 108}, {78, 146}, {70, 136}, {60, 140}});
    c.setFillColor(Color::rgb(196, 40, 44));
    polygon(c, {{103, 100}, {85, 108}, {95, 146}, {103, 136}, {113, 140}});
    std::vector<Point> rim;
    for (int i = 0; i < 48; ++i) {
        const double r = i % 2 == 0 ? 54 : 49;
        const double a = 2 * std::numbers::pi * i / 48;
        rim.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
    }
    c.setFillColor(kLotteryDarkGold);
    fillPolygon(c, rim);
    c.setFillColor(Color::rgb(245, 180, 35));
    c.fillEllipse({centre.x - 45, centre.y - 45, 90, 90});
    c.setFillColor(kLotteryGold);
    c.fillEllipse({centre.x - 38, centre.y - 38, 76, 76});
    c.setStrokeColor(Color::rgb(255, 236, 160));
    c.setLineWidth(2);
    c.strokeEllipse({centre.x - 33, centre.y - 33, 66, 66});
    c.setFillColor(Color::rgb(255, 250, 220));
    starPath(c, {centre.x, centre.y - 20}, 8);
    c.fillPath();
    lotteryText(c, "100", graphics::Font::boldSystem(30), Color::rgb(170, 90, 10), centre.x - 40, 80, centre.y + 6);
}

// Headphones: a padded band over two round cups.
void prizeHeadset(BitmapContext& c)
{
    prizePage(c);
    prizeFloor(c, 140, 52);
    const Color shell = Color::rgb(91, 146, 245);
    const Color dark = Color::rgb(52, 62, 84);
    c.setStrokeColor(dark);
    c.setLineWidth(10);
    c.beginPath();
    c.moveTo({40, 100});
    c.addCurveTo({34, 20}, {139, 20}, {133, 100});
    c.strokePath();
    {
        // The pad: the band's crown, wider and in the cups' colour.
        BitmapContext::StateGuard guard(c);
        c.clipToRect({0, 0, kPrizeSize.width, 54});
        c.setStrokeColor(shell);
        c.setLineWidth(13);
        c.beginPath();
        c.moveTo({40, 100});
        c.addCurveTo({34, 20}, {139, 20}, {133, 100});
        c.strokePath();
    }
    for (const double side : {-1.0, 1.0}) {
        const double x = kPrizeMiddle + side * 47;
        c.setFillColor(dark);
        c.fill(graphics::Path::roundedRect({x - 6, 78, 12, 20}, 4));
        c.setFillColor(Color::rgb(70, 80, 104));
        c.fill(graphics::Path::roundedRect({x - side * 4 - 10, 86, 20, 46}, 10));
        c.setFillColor(shell);
        c.fill(graphics::Path::roundedRect({x + side * 6 - 13, 84, 26, 50}, 13));
        c.setFillColor(Color::white().withAlpha(0.35));
        c.fillEllipse({x + side * 6 - 5, 94, 10, 10});
    }
}

// A power bank with a lightning glyph and charge lights, its cable curling out of the bottom.
void prizePowerbank(BitmapContext& c)
{
    prizePage(c);
    prizeFloor(c, 144, 48);
    c.setStrokeColor(Color::rgb(110, 120, 134));
    c.setLineWidth(5);
    c.beginPath();
    c.moveTo({80, 136});
    c.addCurveTo({80, 156}, {136, 158}, {134, 116});
    c.strokePath();
    c.setFillColor(Color::rgb(110, 120, 134));
    c.fill(graphics::Path::roundedRect({127, 96, 14, 24}, 4));
    c.setFillColor(Color::rgb(196, 204, 212));
    c.fillRect({130.5, 88, 7, 9});
    c.setFillColor(Color::rgb(52, 62, 84));
    c.fill(graphics::Path::roundedRect({50, 28, 62, 110}, 13));
    c.setFillColor(Color::rgb(72, 84, 110));
    c.fill(graphics::Path::roundedRect({55, 33, 52, 100}, 10));
    c.setFillColor(Color::rgb(255, 206, 60));
    polygon(c, {{86, 46}, {66, 84}, {80, 84}, {74, 112}, {97, 70}, {83, 70}, {92, 46}});
    c.setFillColor(Color::rgb(90, 220, 140));
    for (int i = 0; i < 4; ++i)
        c.fillEllipse({66 + i * 8.5, 120, 5, 5});
}

// A pile of the organisation's gold coins: a short stack and two coins standing in front.
void prizeCoins(BitmapContext& c)
{
    prizePage(c);
    prizeFloor(c, 140, 56);
    const Color gold = Color::rgb(240, 184, 40);
    const Color rim = Color::rgb(200, 140, 20);
    for (int i = 0; i < 5; ++i) {
        const double y = 126 - i * 9;
        c.setFillColor(rim);
        c.fillEllipse({34, y - 6, 60, 18});
        c.fillRect({34, y - 4, 60, 7});
        c.setFillColor(gold);
        c.fillEllipse({34, y - 13, 60, 18});
        c.setStrokeColor(rim);
        c.setLineWidth(1.5);
        c.strokeEllipse({40, y - 10.5, 48, 13});
    }
    const auto standing = [&c](double x, double y, double scale) {
        BitmapContext::StateGuard guard(c);
        c.translate(x, y);
        c.scale(scale, scale);
        c.setFillColor(Color::rgb(200, 140, 20));
        c.fillEllipse({1.3, 1, 15, 15});
        drawCoin(c);
    };
    standing(70, 52, 4.2);
    standing(104, 88, 3.2);
    c.setFillColor(Color::rgb(255, 196, 40));
    lotterySparkle(c, {40, 48}, 9, 0);
    lotterySparkle(c, {146, 70}, 7, 0);
}

// An open umbrella with striped panels, a scalloped hem and a hooked handle. The hem has an odd
// number of scallops, so the stripes sit evenly about the shaft.
void prizeUmbrella(BitmapContext& c)
{
    prizePage(c);
    prizeFloor(c, 148, 30);
    const Point apex{kPrizeMiddle, 30};
    const double left = 24;
    const double hem = 88;
    constexpr int kPanels = 5;
    const double panel = (kPrizeSize.width - 2 * left) / kPanels;
    graphics::Path canopy;
    canopy.moveTo({left, hem});
    canopy.curveTo({left, 48}, {52, apex.y}, apex);
    canopy.curveTo({121, apex.y}, {kPrizeSize.width - left, 48}, {kPrizeSize.width - left, hem});
    for (int k = kPanels - 1; k >= 0; --k) {
        const double x0 = left + panel * (k + 1);
        const double x1 = left + panel * k;
        canopy.curveTo({x0 - panel * 0.2, hem - 9}, {x1 + panel * 0.2, hem - 9}, {x1, hem});
    }
    canopy.close();
    c.setStrokeColor(Color::rgb(70, 76, 90));
    c.setLineWidth(4);
    line(c, {{kPrizeMiddle, hem - 4}, {kPrizeMiddle, 134}});
    c.beginPath();
    c.moveTo({kPrizeMiddle, 134});
    c.addCurveTo({kPrizeMiddle, 148}, {72, 148}, {72, 136});
    c.strokePath();
    c.setFillColor(Color::rgb(236, 72, 84));
    c.fill(canopy);
    {
        BitmapContext::StateGuard guard(c);
        c.clip(canopy);
        c.setFillColor(Color::rgb(255, 214, 96));
        for (const int k : {1, 3})
            fillPolygon(c, {apex, {left + panel * k, hem + 2}, {left + panel * (k + 1), hem + 2}});
        c.setFillColor(Color::white().withAlpha(0.18));
        c.fillEllipse({44, 40, 30, 22});
    }
    c.setFillColor(Color::rgb(70, 76, 90));
    c.fill(graphics::Path::roundedRect({kPrizeMiddle - 2.5, apex.y - 9, 5, 11}, 2.5));
}

// "谢谢参与": a smiling heart with sparkles over the words, on a warmer page of its own; the
// board shows it as the whole cell, without a title.
void prizeThanks(BitmapContext& c)
{
    c.drawLinearGradient({{Color::rgb(255, 238, 216), Color::rgb(255, 214, 186)}, {0, 1}}, {0, 0},
        {0, kPrizeSize.height});
    c.setFillColor(Color::white().withAlpha(0.5));
    c.fillEllipse({kPrizeMiddle - 46, 14, 92, 92});
    c.setFillColor(Color::rgb(240, 84, 84));
    c.beginPath();
    c.moveTo({kPrizeMiddle, 104});
    c.addCurveTo({40, 76}, {46, 16}, {kPrizeMiddle, 38});
    c.addCurveTo({127, 16}, {133, 76}, {kPrizeMiddle, 104});
    c.closePath();
    c.fillPath();
    c.setFillColor(Color::rgb(255, 150, 150));
    c.fillEllipse({60, 64, 12, 8});
    c.fillEllipse({101, 64, 12, 8});
    c.setStrokeColor(Color::white());
    c.setLineWidth(4);
    line(c, {{66, 58}, {71, 52}, {76, 58}});
    line(c, {{97, 58}, {102, 52}, {107, 58}});
    c.beginPath();
    c.moveTo({76, 70});
    c.addCurveTo({80, 80}, {93, 80}, {97, 70});
    c.strokePath();
    c.setFillColor(Color::rgb(255, 170, 40));
    lotterySparkle(c, {34, 36}, 9, 0);
    lotterySparkle(c, {142, 46}, 7, 0);
    lotterySparkle(c, {138, 100}, 5, 0);
    lotteryText(c, "谢谢参与", graphics::Font::boldSystem(32), Color::rgb(214, 64, 48), 0, kPrizeSize.width, 136);
}

std::vector<DemoPrize> demoPrizes()
{
    return {
        {"prize-notebook", prizeNotebook},
        {"prize-mug", prizeMug},
        {"prize-points", prizePoints},
        {"prize-headset", prizeHeadset},
        {"prize-powerbank", prizePowerbank},
        {"prize-coins", prizeCoins},
        {"prize-umbrella", prizeUmbrella},
        {"prize-thanks", prizeThanks},
    };
}

} // namespace

IconSet assessmentIcons()
{
    IconSet set{roundPen, {}};
    set.icons.push_back({"result_title_bg", {113, 38}, [](BitmapContext& c) {
                             // Folds at both ends and a shade along the bottom; the middle stays clear.
                             c.setFillColor(Color::black().withAlpha(0.18));
                             fillPolygon(c, {{0, 0}, {10, 0}, {4, 19}, {10, 38}, {0, 38}});
                             fillPolygon(c, {{113, 0}, {103, 0}, {109, 19}, {103, 38}, {113, 38}});
                             c.setFillColor(Color::black().withAlpha(0.1));
                             c.fillRect({10, 34, 93, 4});
                             c.setStrokeColor(Color::white().withAlpha(0.45));
                             c.setLineWidth(1);
                             line(c, {{14, 4}, {99, 4}});
                         }});
    set.icons.push_back({"recommend_more", {10, 15}, [](BitmapContext& c) {
                             c.setStrokeColor(kLightGrey);
                             c.setLineWidth(1.6);
                             line(c, {{2.5, 1.5}, {8, 7.5}, {2.5, 13.5}});
                         }});
    set.icons.push_back({"result_average_bg", {80, 35}, [](BitmapContext& c) {
                             c.setFillColor(Color::rgb(255, 245, 222));
                             c.setStrokeColor(Color::rgb(236, 196, 120));
                             c.setLineWidth(1);
                             c.fill(graphics::Path::roundedRect({1, 8, 78, 26}, 5));
                             c.stroke(graphics::Path::roundedRect({1, 8, 78, 26}, 5));
                             fillPolygon(c, {{10, 9}, {16, 1}, {22, 9}});
                             line(c, {{10, 8.5}, {16, 1}, {22, 8.5}});
                         }});
    return set;
}

// The form rows' pictures: the required mark left of a field's title (a small red star), the
// location row's relocate button (a map pin in grey and, pressed, in the theme blue), the chosen
// mark of a single-choice list (a blue radio button), the 14-point icons of the heading rows
// (white on a blue tile), and the completion rate's green balloon, its slider thumb and the
// scale under the slider.
constexpr Color kFormBlue = Color::rgb(21, 139, 224);
constexpr Color kFormGreen = Color::rgb(46, 199, 27); // the rate slider's filled track
constexpr Size kFormScaleSize{302, 10};

void formLocationPin(BitmapContext& c, Color color)
{
    // A drop-shaped pin whose point sits on a flat ellipse, with a hole in its head.
    c.setFillColor(color);
    c.beginPath();
    c.moveTo({11.5, 19.5});
    c.addCurveTo({7, 14.5}, {4.5, 11.5}, {4.5, 8.5});
    c.addArc({11.5, 8.5}, 7, std::numbers::pi, 0, true);
    c.addCurveTo({18.5, 11.5}, {16, 14.5}, {11.5, 19.5});
    c.closePath();
    c.fillPath();
    c.setFillColor(Color::white());
    c.fillEllipse({8.5, 5.5, 6, 6});
    c.setStrokeColor(color);
    c.setLineWidth(1.2);
    c.strokeEllipse({5.5, 18.5, 12, 3.5});
}

// The heading rows' icons stand on a small rounded tile in the theme blue.
void formHeadingTile(BitmapContext& c)
{
    c.setFillColor(kFormBlue);
    c.fill(graphics::Path::roundedRect({0.5, 0.5, 13, 13}, 3));
}

IconSet formIcons()
{
    IconSet set{roundPen, {}};
    set.icons.push_back({"img_task_required", {5, 5}, [](BitmapContext& c) {
                             c.setStrokeColor(Color::rgb(240, 60, 50));
                             c.setLineWidth(1);
                             line(c, {{2.5, 0.6}, {2.5, 4.4}});
                             line(c, {{0.7, 1.6}, {4.3, 3.4}});
                             line(c, {{0.7, 3.4}, {4.3, 1.6}});
                         }});
    set.icons.push_back(
        {"work_icon_location", {23, 23}, [](BitmapContext& c) { formLocationPin(c, Color::rgb(102, 102, 102)); }});
    set.icons.push_back(
        {"work_icon_locationed", {23, 23}, [](BitmapContext& c) { formLocationPin(c, kFormBlue); }});
    // A chosen single-choice row; a row not chosen shows no mark. The row clips it to a circle.
    set.icons.push_back({"radio", {20, 20}, [](BitmapContext& c) {
                             c.setStrokeColor(kFormBlue);
                             c.setLineWidth(1.5);
                             c.strokeEllipse({1.75, 1.75, 16.5, 16.5});
                             c.setFillColor(kFormBlue);
                             c.fillEllipse({5.5, 5.5, 9, 9});
                         }});
    // "任务描述": a page of text lines.
    set.icons.push_back({"img_more_image", {14, 14}, [](BitmapContext& c) {
                             formHeadingTile(c);
                             c.setStrokeColor(Color::white());
                             c.setLineWidth(1.2);
                             line(c, {{3.8, 4.5}, {10.2, 4.5}});
                             line(c, {{3.8, 7}, {10.2, 7}});
                             line(c, {{3.8, 9.5}, {7.8, 9.5}});
                         }});
    // "任务反馈": a pencil writing on a line.
    set.icons.push_back({"img_editor", {14, 14}, [](BitmapContext& c) {
                             formHeadingTile(c);
                             c.setFillColor(Color::white());
                             {
                                 BitmapContext::StateGuard guard(c);
                                 c.translate(7.6, 6.4);
                                 c.rotate(-std::numbers::pi / 4);
                                 // Along x: the point at -4.6, the body up to 3, the cap after a gap.
                                 fillPolygon(c, {{-4.6, 0}, {-2.6, -1.3}, {-2.6, 1.3}});
                                 c.fillRect({-2.1, -1.3, 4.4, 2.6});
                                 c.fillRect({2.9, -1.3, 1.5, 2.6});
                             }
                             c.setStrokeColor(Color::white());
                             c.setLineWidth(1);
                             line(c, {{7.5, 10.8}, {10.8, 10.8}});
                         }});
    // The rate's balloon: the text sits in the top 16 points, the pointer below it is centred.
    set.icons.push_back({"img_float", {42, 19}, [](BitmapContext& c) {
                             c.setFillColor(kFormGreen);
                             c.fill(graphics::Path::roundedRect({0, 0, 42, 16}, 3));
                             fillPolygon(c, {{17, 15.5}, {21, 19}, {25, 15.5}});
                         }});
    // The slider's thumb: a white knob with a green rim over a soft shadow.
    set.icons.push_back({"img_slider", {20, 20}, [](BitmapContext& c) {
                             c.setFillColor(Color::black().withAlpha(0.12));
                             c.fillEllipse({1, 1.5, 18, 18});
                             c.setFillColor(Color::white());
                             c.fillEllipse({1, 1, 18, 18});
                             c.setStrokeColor(kFormGreen);
                             c.setLineWidth(2);
                             c.strokeEllipse({2, 2, 16, 16});
                             c.setFillColor(kFormGreen);
                             c.fillEllipse({7.5, 7.5, 5, 5});
                         }});
    // The scale under the slider: a tick every 5 %, longer every 10 %, longest at 0, 50 and 100 %.
    // The thumb's centre runs from the left edge (0 %) to the right edge (100 %).
    set.icons.push_back({"bg_progress_image", kFormScaleSize, [](BitmapContext& c) {
                             c.setLineCap(graphics::LineCap::Butt);
                             c.setLineWidth(1);
                             constexpr int kSteps = 20;
                             for (int step = 0; step <= kSteps; ++step) {
                                 // On the half-point grid, so that each tick is two whole pixels.
                                 const double centre = std::round(kFormScaleSize.width * step / kSteps * 2) / 2;
                                 const double x = std::clamp(centre, 0.5, kFormScaleSize.width - 0.5);
                                 const bool major = step % 10 == 0;
                                 const bool ten = step % 2 == 0;
                                 c.setStrokeColor(major ? kGrey : kLightGrey);
                                 line(c, {{x, 0}, {x, major ? 10.0 : ten ? 7.0 : 4.0}});
                             }
                         }});
    return set;
}

// The level game's pictures: the more button of the home's header, the star strips under the
// level buttons (three stars, gold for each one earned, pale for the rest, drawn 0.355 times as
// high as wide), the start pop-up's panel and close button, the discussion header's unfold
// button, and the rules page's title markers, title line and rule bullet.
constexpr Color kGameGold = Color::rgb(255, 198, 41);
constexpr Color kGameGoldRim = Color::rgb(232, 146, 20);
constexpr Color kGamePaleStar = Color::rgb(225, 230, 236);
constexpr Color kGameWarmPale = Color::rgb(255, 241, 214); // the pop-up's top glow
constexpr Color kGameWarmEdge = Color::rgb(240, 200, 120); // the pop-up's rim
constexpr Size kGameStarsSize{80, 28.4};
// The rules boxes' title markers cover the height of the title band at the box's left edge.
constexpr Size kGameRuleMarkerSize{6.5, 37.5};

void gameStars(BitmapContext& c, int earned)
{
    // The middle star sits a little higher and larger, like a podium.
    const Point centres[] = {{15, 16.4}, {40, 13.2}, {65, 16.4}};
    const double radii[] = {11, 13, 11};
    for (int i = 0; i < 3; ++i) {
        starPath(c, centres[i], radii[i]);
        c.setFillColor(i < earned ? kGameGold : kGamePaleStar);
        c.fillPath();
        starPath(c, centres[i], radii[i]);
        c.setStrokeColor(i < earned ? kGameGoldRim : Color::rgb(196, 204, 214));
        c.setLineWidth(1.2);
        c.strokePath();
    }
}

IconSet gameIcons()
{
    IconSet set{roundPen, {}};
    set.icons.push_back({"pt_banner_more", {78, 25}, [](BitmapContext& c) {
                             c.setFillColor(Color::white().withAlpha(0.22));
                             c.fill(graphics::Path::roundedRect({0.5, 0.5, 77, 24}, 12));
                             c.setStrokeColor(Color::white().withAlpha(0.8));
                             c.setLineWidth(1);
                             c.stroke(graphics::Path::roundedRect({0.5, 0.5, 77, 24}, 12));
                             c.drawText("更多关卡", graphics::Font::system(12), Color::white(), {8, 5, 54, 15},
                                 graphics::TextAlignment::Center);
                             c.setLineWidth(1.4);
                             line(c, {{63, 8.5}, {67, 12.5}, {63, 16.5}});
                         }});
    const char* starNames[] = {"pt_round", "pt_round1", "pt_round2", "pt_round3"};
    for (int earned = 0; earned < 4; ++earned)
        set.icons.push_back({starNames[earned], kGameStarsSize, [earned](BitmapContext& c) { gameStars(c, earned); }});
    // A white card whose top glows warm and fades to white before the title line, so the panel
    // has no empty band of its own; the glow lies inside the top cap and keeps its height.
    set.icons.push_back({"pt_pub_bg", {120, 120}, [](BitmapContext& c) {
                             const auto card = graphics::Path::roundedRect({0, 0, 120, 120}, 10);
                             c.setFillColor(Color::white());
                             c.fill(card);
                             {
                                 graphics::Context::StateGuard guard(c);
                                 c.clip(card);
                                 c.drawLinearGradient({{kGameWarmPale, Color::white()}, {}}, {0, 0}, {0, 44});
                             }
                             c.setStrokeColor(kGameWarmEdge);
                             c.setLineWidth(1);
                             c.stroke(graphics::Path::roundedRect({0.5, 0.5, 119, 119}, 10));
                         }});
    set.icons.push_back({"pt_pub_close", {40, 40}, [](BitmapContext& c) {
                             c.setFillColor(Color::rgb(90, 90, 90));
                             c.fillEllipse({8, 8, 24, 24});
                             c.setStrokeColor(Color::white());
                             c.setLineWidth(2);
                             c.strokeEllipse({8, 8, 24, 24});
                             line(c, {{15, 15}, {25, 25}});
                             line(c, {{25, 15}, {15, 25}});
                         }});
    // The unfold button under a folded level description, on the white discussion page: a warm
    // pill with "展开" and a down chevron, centred in the button's 52 x 32.
    set.icons.push_back({"discussion_open", {52, 32}, [](BitmapContext& c) {
                             const Rect pill{4.5, 6.5, 43, 19};
                             c.setFillColor(kGameWarmPale);
                             c.fill(graphics::Path::roundedRect(pill, 9.5));
                             c.setStrokeColor(kGameWarmEdge);
                             c.setLineWidth(1);
                             c.stroke(graphics::Path::roundedRect(pill, 9.5));
                             c.drawText("展开", graphics::Font::system(12), kGameGoldRim, {8, 8.5, 27, 15},
                                 graphics::TextAlignment::Center);
                             c.setStrokeColor(kGameGoldRim);
                             c.setLineWidth(1.4);
                             line(c, {{35.5, 14}, {38.5, 17}, {41.5, 14}});
                         }});
    // The rules boxes' title markers: a strip down the left of the title band, gold for the
    // first box (the introduction) and orange for the second (the rules), with a lighter edge
    // towards the title.
    const std::pair<const char*, Color> markers[] = {
        {"rush_bg_title01", kGameGold}, {"rush_bg_title02", kGameGoldRim}};
    for (const auto& marker : markers)
        set.icons.push_back({marker.first, kGameRuleMarkerSize, [markerColor = marker.second](BitmapContext& c) {
                                 c.setFillColor(markerColor);
                                 c.fillRect({0, 0, 5, kGameRuleMarkerSize.height});
                                 c.setFillColor(markerColor.withAlpha(0.4));
                                 c.fillRect({5, 0, 1.5, kGameRuleMarkerSize.height});
                             }});
    // The line under a rules box's title band. Every column is the same, so it stretches to
    // the box's width without change.
    set.icons.push_back({"rush_line_title01", {4, 1.5}, [](BitmapContext& c) {
                             c.setFillColor(kGameWarmEdge.withAlpha(0.7));
                             c.fillRect({0, 0, 4, 1.5});
                         }});
    // The bullet before a rule: a small gold star, like the stars the levels earn.
    set.icons.push_back({"rush_rule_point", {14, 14}, [](BitmapContext& c) {
                             starPath(c, {7, 7.6}, 6.2);
                             c.setFillColor(kGameGold);
                             c.fillPath();
                             starPath(c, {7, 7.6}, 6.2);
                             c.setStrokeColor(kGameGoldRim);
                             c.setLineWidth(1);
                             c.strokePath();
                         }});
    return set;
}

std::vector<IconSet (*)()>& IconSetRegistration::all()
{
    static std::vector<IconSet (*)()> sets;
    return sets;
}

namespace {

// Draws the demo's pictures into the folder: the teachers' avatars, the courses' covers, the level
// game's badges and posters, the discussion cases' banners, the coin and the lottery's prizes.
bool drawDemoPictures(const std::filesystem::path& pictures)
{
    std::filesystem::create_directories(pictures);
    for (const DemoAvatar& avatar : demoAvatars()) {
        BitmapContext context({60, 60}, kScale);
        roundPen(context);
        drawAvatar(context, avatar);
        const auto path = pictures / (std::string(avatar.name) + ".png");
        if (!context.writePng(path)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return false;
        }
    }
    for (const DemoCover& cover : demoCovers()) {
        BitmapContext context(kCoverSize, kCoverScale);
        roundPen(context);
        drawCover(context, cover);
        const auto path = pictures / (std::string(cover.name) + ".png");
        if (!context.writePng(path)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return false;
        }
    }
    // The level game's badges and posters, one per cover topic ("level-law", "poster-law").
    for (const DemoCover& cover : demoCovers()) {
        const std::string topic = std::string(cover.name).substr(std::string("cover-").size());
        BitmapContext badge({64, 64}, kScale);
        roundPen(badge);
        drawLevelBadge(badge, cover);
        // The summary shows the poster across the screen: drawn at 3x, it stays sharp there.
    BitmapContext poster({240, 240}, 3);
        roundPen(poster);
        drawLevelPoster(poster, cover);
        if (!badge.writePng(pictures / ("level-" + topic + ".png"))
            || !poster.writePng(pictures / ("poster-" + topic + ".png"))) {
            std::fprintf(stderr, "cannot write the level pictures of %s\n", topic.c_str());
            return false;
        }
    }
    // The discussion cases' banners.
    const std::vector<std::tuple<const char*, const char*, const char*>> cases{
        {"case-confined-space", "cover-emergency", "受限空间作业案例"},
        {"case-lifting", "cover-team", "起重吊装作业案例"}};
    for (const auto& [name, coverName, title] : cases) {
        const auto covers = demoCovers();
        const std::string wanted = coverName;
        const auto cover = std::find_if(covers.begin(), covers.end(),
            [&wanted](const DemoCover& candidate) { return candidate.name == wanted; });
        BitmapContext banner({360, 82}, kScale);
        roundPen(banner);
        drawCaseBanner(banner, *cover, title);
        if (!banner.writePng(pictures / (std::string(name) + ".png"))) {
            std::fprintf(stderr, "cannot write %s\n", name);
            return false;
        }
    }
    BitmapContext coin({16, 17}, 3);
    drawCoin(coin);
    if (!coin.writePng(pictures / "coin.png")) {
        std::fprintf(stderr, "cannot write the coin\n");
        return false;
    }
    for (const DemoPrize& prize : demoPrizes()) {
        BitmapContext context(kPrizeSize, kScale);
        roundPen(context);
        prize.draw(context);
        const auto path = pictures / (std::string(prize.name) + ".png");
        if (!context.writePng(path)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "--demo-pictures")
        return drawDemoPictures(argv[2]) ? 0 : 1;
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s <output folder> [<photo library folder>]\n       %s --demo-pictures <folder>\n",
            argv[0], argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    std::vector<IconSet> sets{barIcons(), kitIcons(), listIcons(), answerIcons(), imageIcons(), mediaIcons(),
        playerIcons(), emojiIcons(), guideIcons(), launchIcons(), recordingIcons(), browseIcons(), pickerIcons(),
        loginIcons(), personalIcons(), teacherIcons(), courseListIcons(), downloadPageIcons(), circleIcons(),
        composerIcons(), commentIcons(), rewardIcons(), pointsPageIcons(), rankingIcons(), lotteryIcons(),
        courseDetailsIcons(), courseSearchIcons(), teacherPageIcons(), examIcons(), examResultIcons(),
        assessmentIcons(), formIcons(), gameIcons()};
    for (const auto make : IconSetRegistration::all())
        sets.push_back(make());
    for (const IconSet& set : sets) {
        for (const Icon& icon : set.icons) {
            BitmapContext context(icon.size, kScale);
            set.prepare(context);
            icon.draw(context);
            const auto path = folder / (std::string(icon.name) + "@2x.png");
            if (!context.writePng(path)) {
                std::fprintf(stderr, "cannot write %s\n", path.c_str());
                return 1;
            }
        }
    }
    // The floating entry's animation is read as a file of type gif, so it keeps its own name.
    {
        const graphics::Bytes gif = graphics::encodeGif(lotteryGifFrames());
        const auto path = folder / "cjdh.gif";
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(gif.data()), static_cast<std::streamsize>(gif.size()));
        if (gif.empty() || !file.flush()) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    if (argc >= 3) {
        const std::filesystem::path library = argv[2];
        for (const Icon& photo : demoPhotos()) {
            BitmapContext context(photo.size, kScale);
            roundPen(context);
            photo.draw(context);
            const auto path = library / (std::string(photo.name) + ".png");
            std::filesystem::create_directories(path.parent_path());
            if (!context.writePng(path)) {
                std::fprintf(stderr, "cannot write %s\n", path.c_str());
                return 1;
            }
        }
    }
    return 0;
}
