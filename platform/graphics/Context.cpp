/*
 * Turns drawing calls into cairo calls, keeping separate fill and stroke colours, alpha, blend
 * mode and text position in a state of its own beside cairo's. Colours reach cairo only at drawing
 * time, multiplied by the state's alpha. Saving and restoring must move both states together,
 * which is why each has its own stack entry. Shapes go through cairo's single current path, which
 * filling, stroking and clipping use up. Text comes from finished layouts and is drawn run by run,
 * with a flip of the y axis for single lines and frames.
 */
#include "platform/graphics/Context.h"

#include "platform/graphics/Image.h"
#include "platform/graphics/Path.h"
#include "platform/graphics/TextFrame.h"
#include "platform/graphics/TextLayout.h"
#include "platform/graphics/internal/CairoPath.h"
#include "platform/graphics/internal/ImageSurface.h"
#include "platform/graphics/internal/LayoutData.h"
#include "platform/graphics/internal/TextEngine.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

namespace graphics {

namespace {

cairo_operator_t cairoOperator(BlendMode mode)
{
    switch (mode) {
    case BlendMode::Normal:
        return CAIRO_OPERATOR_OVER;
    case BlendMode::Multiply:
        return CAIRO_OPERATOR_MULTIPLY;
    case BlendMode::Screen:
        return CAIRO_OPERATOR_SCREEN;
    case BlendMode::Overlay:
        return CAIRO_OPERATOR_OVERLAY;
    case BlendMode::Darken:
        return CAIRO_OPERATOR_DARKEN;
    case BlendMode::Lighten:
        return CAIRO_OPERATOR_LIGHTEN;
    case BlendMode::Clear:
        return CAIRO_OPERATOR_CLEAR;
    case BlendMode::Copy:
        return CAIRO_OPERATOR_SOURCE;
    case BlendMode::SourceIn:
        return CAIRO_OPERATOR_IN;
    case BlendMode::SourceOut:
        return CAIRO_OPERATOR_OUT;
    case BlendMode::SourceAtop:
        return CAIRO_OPERATOR_ATOP;
    case BlendMode::DestinationOver:
        return CAIRO_OPERATOR_DEST_OVER;
    case BlendMode::DestinationIn:
        return CAIRO_OPERATOR_DEST_IN;
    case BlendMode::DestinationOut:
        return CAIRO_OPERATOR_DEST_OUT;
    case BlendMode::DestinationAtop:
        return CAIRO_OPERATOR_DEST_ATOP;
    case BlendMode::Xor:
        return CAIRO_OPERATOR_XOR;
    }
    // Reached only by a value outside the enumeration, which then draws as Normal.
    return CAIRO_OPERATOR_OVER;
}

// Keeps only the side of the line through `at` (perpendicular to `direction`) that
// `direction` points away from.
void clipHalfPlane(cairo_t* cr, Point at, Point direction)
{
    // A zero direction names no side, so nothing is clipped.
    double length = std::hypot(direction.x, direction.y);
    if (length == 0)
        return;
    // The half plane is a very large rectangle in user units. For a direction of (2, 0) at (5, 0)
    // it spans x from -999995 to 5 and y from -1e6 to 1e6.
    constexpr double far = 1e6;
    Point d{direction.x / length * far, direction.y / length * far};
    Point n{-d.y, d.x};
    cairo_new_path(cr);
    cairo_move_to(cr, at.x + n.x, at.y + n.y);
    cairo_line_to(cr, at.x - n.x, at.y - n.y);
    cairo_line_to(cr, at.x - n.x - d.x, at.y - n.y - d.y);
    cairo_line_to(cr, at.x + n.x - d.x, at.y + n.y - d.y);
    cairo_close_path(cr);
    // Intersects with the clip already set, so two calls facing away from each other leave the
    // band between them.
    cairo_clip(cr);
}

} // namespace

Context::Context() = default;

Context::Context(cairo_t* cairo) { attach(cairo); }

Context::~Context()
{
    if (cr_)
        cairo_destroy(cr_);
}

// Takes a reference of its own, which the destructor drops; the caller still releases the one it
// holds.
void Context::attach(cairo_t* cairo)
{
    cr_ = cairo_reference(cairo);
    cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
}

void Context::saveGState()
{
    cairo_save(cr_);
    saved_.push_back(state_);
}

void Context::restoreGState()
{
    // An unmatched restore is ignored here, since cairo_restore without a save would put the cairo
    // context into an error state in which it stops drawing.
    if (saved_.empty())
        return;
    cairo_restore(cr_);
    // The blend operator needs no new call, because cairo_restore has already brought it back.
    state_ = saved_.back();
    saved_.pop_back();
}

void Context::translate(double dx, double dy) { cairo_translate(cr_, dx, dy); }

void Context::scale(double sx, double sy) { cairo_scale(cr_, sx, sy); }

void Context::rotate(double angle) { cairo_rotate(cr_, angle); }

void Context::concat(const AffineTransform& t)
{
    // cairo orders its fields xx, yx, xy, yy, x0, y0, so x' = a*x + c*y + tx. The new transform
    // acts on coordinates before the existing one.
    cairo_matrix_t m{t.a, t.b, t.c, t.d, t.tx, t.ty};
    cairo_transform(cr_, &m);
}

AffineTransform Context::ctm() const
{
    cairo_matrix_t m;
    cairo_get_matrix(cr_, &m);
    return {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0};
}

void Context::setFillColor(Color color) { state_.fill = color; }

void Context::setStrokeColor(Color color) { state_.stroke = color; }

Color Context::fillColor() const { return state_.fill; }

Color Context::strokeColor() const { return state_.stroke; }

void Context::setLineWidth(double width) { cairo_set_line_width(cr_, std::max(width, 0.0)); }

void Context::setLineCap(LineCap cap)
{
    // Indexed by the enumerator's value, so the entries must stay in LineCap's order; the join
    // table below depends on LineJoin in the same way.
    static constexpr cairo_line_cap_t caps[] = {CAIRO_LINE_CAP_BUTT, CAIRO_LINE_CAP_ROUND, CAIRO_LINE_CAP_SQUARE};
    cairo_set_line_cap(cr_, caps[static_cast<int>(cap)]);
}

void Context::setLineJoin(LineJoin join)
{
    static constexpr cairo_line_join_t joins[] = {CAIRO_LINE_JOIN_MITER, CAIRO_LINE_JOIN_ROUND, CAIRO_LINE_JOIN_BEVEL};
    cairo_set_line_join(cr_, joins[static_cast<int>(join)]);
}

void Context::setLineDash(double phase, const std::vector<double>& lengths)
{
    // An empty list turns dashing off. Lengths must not be negative or all zero, as cairo treats
    // those as an error.
    cairo_set_dash(cr_, lengths.data(), static_cast<int>(lengths.size()), phase);
}

void Context::setAlpha(double alpha) { state_.alpha = std::clamp(alpha, 0.0, 1.0); }

double Context::alpha() const { return state_.alpha; }

void Context::setBlendMode(BlendMode mode)
{
    state_.blend = mode;
    applyBlend();
}

void Context::applyBlend() { cairo_set_operator(cr_, cairoOperator(state_.blend)); }

void Context::setShouldAntialias(bool on)
{
    cairo_set_antialias(cr_, on ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
}

void Context::setSource(Color color)
{
    // A colour alpha of 0.5 under a state alpha of 0.5 draws at 0.25.
    cairo_set_source_rgba(cr_, color.red, color.green, color.blue, color.alpha * state_.alpha);
}

void Context::beginPath() { cairo_new_path(cr_); }

void Context::moveTo(Point p) { cairo_move_to(cr_, p.x, p.y); }

void Context::addLineTo(Point p) { cairo_line_to(cr_, p.x, p.y); }

void Context::addCurveTo(Point c1, Point c2, Point p) { cairo_curve_to(cr_, c1.x, c1.y, c2.x, c2.y, p.x, p.y); }

void Context::addArc(Point center, double radius, double startAngle, double endAngle, bool clockwise)
{
    // With y pointing down, growing angles run clockwise, as cairo_arc does. It raises a smaller
    // end angle by full turns: from 0 to -pi/2 it sweeps three quarters of a circle, the negative
    // form one quarter. An existing current point is joined to the arc's start by a line.
    if (clockwise)
        cairo_arc(cr_, center.x, center.y, radius, startAngle, endAngle);
    else
        cairo_arc_negative(cr_, center.x, center.y, radius, startAngle, endAngle);
}

void Context::addRect(const Rect& r) { cairo_rectangle(cr_, r.x(), r.y(), r.width(), r.height()); }

void Context::addPath(const Path& path) { internal::appendPath(cr_, path); }

void Context::closePath() { cairo_close_path(cr_); }

void Context::fillPath(bool evenOdd)
{
    setSource(state_.fill);
    // Set on each call because clipping changes the same cairo setting.
    cairo_set_fill_rule(cr_, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    // Uses up the path, so filling and then stroking one shape means building it twice.
    cairo_fill(cr_);
}

void Context::strokePath()
{
    setSource(state_.stroke);
    cairo_stroke(cr_);
}

void Context::clip(bool evenOdd)
{
    cairo_set_fill_rule(cr_, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    // Can only narrow the clip; restoreGState brings the wider one back.
    cairo_clip(cr_);
}

void Context::fillRect(const Rect& r)
{
    // Drops any path still being built, which would otherwise be painted along with the rectangle.
    // The other shape helpers start the same way.
    beginPath();
    addRect(r);
    fillPath();
}

void Context::strokeRect(const Rect& r)
{
    beginPath();
    addRect(r);
    strokePath();
}

void Context::clearRect(const Rect& r)
{
    // The save and restore bring back the current blend operator. The path is not part of cairo's
    // saved state, so a path being built is lost. No source is set, since CLEAR ignores it.
    cairo_save(cr_);
    cairo_set_operator(cr_, CAIRO_OPERATOR_CLEAR);
    cairo_new_path(cr_);
    addRect(r);
    cairo_fill(cr_);
    cairo_restore(cr_);
}

void Context::fillEllipse(const Rect& r) { fill(Path::ellipse(r)); }

void Context::strokeEllipse(const Rect& r) { stroke(Path::ellipse(r)); }

void Context::strokeLine(Point from, Point to) { stroke(Path::line(from, to)); }

void Context::fill(const Path& path, bool evenOdd)
{
    beginPath();
    addPath(path);
    fillPath(evenOdd);
}

void Context::stroke(const Path& path)
{
    beginPath();
    addPath(path);
    strokePath();
}

void Context::clip(const Path& path, bool evenOdd)
{
    beginPath();
    addPath(path);
    clip(evenOdd);
}

void Context::clipToRect(const Rect& r)
{
    beginPath();
    addRect(r);
    clip();
}

Rect Context::clipBoundingBox() const
{
    double x1, y1, x2, y2;
    // These extents are in the current user space, so under a rotation they give the box around
    // the clip, not its exact shape.
    cairo_clip_extents(cr_, &x1, &y1, &x2, &y2);
    return {x1, y1, x2 - x1, y2 - y1};
}

void Context::drawLinearGradient(const Gradient& gradient, Point start, Point end, bool extendBefore, bool extendAfter)
{
    if (gradient.colors.empty())
        return;
    cairo_pattern_t* pattern = cairo_pattern_create_linear(start.x, start.y, end.x, end.y);
    std::size_t n = gradient.colors.size();
    auto location = [&](std::size_t i) {
        // Colours without a location are spread evenly by index: three colours alone get 0, 0.5
        // and 1. A single colour is handled apart to avoid dividing by zero.
        double at = i < gradient.locations.size() ? gradient.locations[i]
                                                  : (n == 1 ? 0 : static_cast<double>(i) / static_cast<double>(n - 1));
        return std::clamp(at, 0.0, 1.0);
    };
    auto addStop = [&](double at, const Color& c) {
        cairo_pattern_add_color_stop_rgba(pattern, at, c.red, c.green, c.blue, c.alpha * state_.alpha);
    };
    // The end colours hold from the axis ends to the first and last stops.
    if (location(0) > 0)
        addStop(0, gradient.colors.front());
    // Stops at equal locations keep the order in which they are added, which produces a hard
    // colour edge.
    for (std::size_t i = 0; i < n; ++i)
        addStop(location(i), gradient.colors[i]);
    if (location(n - 1) < 1)
        addStop(1, gradient.colors.back());
    cairo_save(cr_);
    if (extendBefore || extendAfter) {
        // PAD extends both ends at once, so an end that should not extend is clipped away. For an
        // axis from (0, 0) to (100, 0) without extendBefore, the direction points to negative x
        // and the part with x of at least 0 remains.
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
        Point along{end.x - start.x, end.y - start.y};
        if (!extendBefore)
            clipHalfPlane(cr_, start, {-along.x, -along.y});
        if (!extendAfter)
            clipHalfPlane(cr_, end, along);
    } else {
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_NONE);
    }
    cairo_set_source(cr_, pattern);
    // Paints the whole clip area, so callers confine a gradient by clipping first.
    cairo_paint(cr_);
    cairo_restore(cr_);
    // cairo held its own reference while the pattern was the source; this releases the one from
    // creation.
    cairo_pattern_destroy(pattern);
}

void Context::beginTransparencyLayer(double alpha)
{
    // Fixed when the layer begins, so alpha changes inside it do not alter how the finished layer
    // is composited.
    layerAlphas_.push_back(std::clamp(alpha, 0.0, 1.0) * state_.alpha);
    // Pushing a group also saves cairo's state, so every saveGState inside the layer must be
    // restored before the layer ends.
    cairo_push_group(cr_);
}

void Context::endTransparencyLayer()
{
    // An end without a begin is ignored, as popping a missing group is an error in cairo.
    if (layerAlphas_.empty())
        return;
    cairo_pop_group_to_source(cr_);
    cairo_paint_with_alpha(cr_, layerAlphas_.back());
    layerAlphas_.pop_back();
}

void Context::drawImage(const Image& image, const Rect& rect)
{
    cairo_surface_t* surface = internal::imageSurface(image);
    if (!surface || rect.isEmpty())
        return;
    double s = image.scale();
    double w = image.pixelWidth(), h = image.pixelHeight();
    // Maps a source rectangle in image pixels onto a target in user units: 10 pixels onto 30 units
    // scale by 3.
    auto drawPart = [&](Rect source, Rect target) {
        if (source.isEmpty() || target.isEmpty())
            return;
        cairo_save(cr_);
        cairo_new_path(cr_);
        cairo_translate(cr_, target.x(), target.y());
        cairo_scale(cr_, target.width() / source.width(), target.height() / source.height());
        cairo_rectangle(cr_, 0, 0, source.width(), source.height());
        // Confines the paint to this part, since the padded source below would otherwise cover
        // everything.
        cairo_clip(cr_);
        // Shifts the image so that the part's corner lies at the origin. The transform must be in
        // place first, because cairo fixes the source to the user space of this call.
        cairo_set_source_surface(cr_, surface, -source.x(), -source.y());
        // Extend and filter belong to the pattern just created, so they follow it. Padding makes
        // smoothing at the image's border repeat edge pixels instead of blending with
        // transparency.
        cairo_pattern_set_extend(cairo_get_source(cr_), CAIRO_EXTEND_PAD);
        cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_GOOD);
        cairo_paint_with_alpha(cr_, state_.alpha);
        cairo_restore(cr_);
    };
    EdgeInsets caps = image.capInsets();
    // Without caps, or at the image's own size, the nine parts would add nothing over a single
    // one.
    if (caps == EdgeInsets{} || rect.size == image.size()) {
        drawPart({0, 0, w, h}, rect);
        return;
    }
    // Nine parts: the caps keep their size (shrunk together when the target is smaller).
    double fx = std::min(1.0, rect.width() / std::max(caps.left + caps.right, 1e-9));
    // The tiny lower bound avoids a division by zero when there are no caps on this axis. Caps of
    // 10 and 10 in a height of 15 give a factor of 0.75: 7.5 each and no middle.
    double fy = std::min(1.0, rect.height() / std::max(caps.top + caps.bottom, 1e-9));
    // Source edges are in pixels, target edges in user units. A 30 point wide image at scale 2
    // with side caps of 10 gives 0, 20, 40, 60; a target 100 wide at x 0 gives 0, 10, 90, 100.
    double sx[4] = {0, caps.left * s, w - caps.right * s, w};
    double sy[4] = {0, caps.top * s, h - caps.bottom * s, h};
    double tx[4] = {rect.x(), rect.x() + caps.left * fx, rect.maxX() - caps.right * fx, rect.maxX()};
    double ty[4] = {rect.y(), rect.y() + caps.top * fy, rect.maxY() - caps.bottom * fy, rect.maxY()};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // A part with no width or height, such as a missing cap, is skipped by drawPart.
            drawPart({sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]},
                {tx[col], ty[row], tx[col + 1] - tx[col], ty[row + 1] - ty[row]});
        }
    }
}

// Draws one laid-out line with the start of its baseline at `at`, in y-down space.
static void drawLine(cairo_t* cr, const internal::LineData& line, Point at, double alpha)
{
    auto source = [&](Color c) { cairo_set_source_rgba(cr, c.red, c.green, c.blue, c.alpha * alpha); };
    std::vector<cairo_glyph_t> glyphs;
    for (std::size_t i = 0; i < line.runs.size(); ++i) {
        const GlyphRun& run = line.runs[i];
        // runs and runData are parallel lists, so one index must be valid in both.
        const internal::RunData& data = line.runData[i];
        const TextAttributes& a = run.attributes;
        double x = at.x + run.x;
        // The band takes the height of the line, not of the run, so runs of different font sizes
        // get an even background.
        if (a.backgroundColor) {
            source(*a.backgroundColor);
            cairo_rectangle(
                cr, x, at.y - line.bounds.ascent, run.bounds.width, line.bounds.ascent + line.bounds.descent);
            cairo_fill(cr);
        }
        // An inline box gets its background only, with no glyphs or underline.
        if (run.isInlineBox)
            continue;
        Color color = a.foregroundColor.value_or(Color::black());
        source(color);
        glyphs.clear();
        // Known glyphs are collected and shown in one call per run, while unknown ones are stroked
        // at once.
        for (const internal::Glyph& g : data.glyphs) {
            if (g.unknown) {
                // A character the font lacks: an outlined box.
                cairo_rectangle(cr, x + g.x + g.width * 0.1, at.y - run.bounds.ascent * 0.7, g.width * 0.8,
                    run.bounds.ascent * 0.7);
                cairo_set_line_width(cr, std::max(g.width * 0.05, 0.5));
                cairo_stroke(cr);
                continue;
            }
            // cairo wants absolute positions, so the run's start and the baseline are added to
            // each glyph's offset.
            glyphs.push_back({g.id, x + g.x, at.y + g.y});
        }
        if (!glyphs.empty()) {
            auto* font = PANGO_CAIRO_FONT(internal::threadFont(data.font));
            cairo_set_scaled_font(cr, pango_cairo_font_get_scaled_font(font));
            cairo_show_glyphs(cr, glyphs.data(), static_cast<int>(glyphs.size()));
        }
        // Only the low byte selects the line style; higher bits are ignored.
        int style = a.underlineStyle.value_or(underline::none) & 0xFF;
        if (style != underline::none) {
            source(a.underlineColor.value_or(color));
            double thickness = data.font.underlineThickness() * (style == underline::thick ? 2 : 1);
            double y = at.y + data.font.underlinePosition();
            // Centred on y. At thickness 2 and y 10 the first line covers 9 to 11 and the second
            // of a doubled one 13 to 15, leaving a gap of one thickness.
            cairo_rectangle(cr, x, y - thickness / 2, run.bounds.width, thickness);
            if (style == underline::doubled)
                cairo_rectangle(cr, x, y + thickness * 1.5, run.bounds.width, thickness);
            cairo_fill(cr);
        }
    }
}

void Context::drawText(const TextLayout& layout, Point origin)
{
    for (const TextLine& line : layout.lines()) {
        const internal::LineData& data = line.data().lines[line.index()];
        // Each line's origin is relative to the layout, and no flip is needed because this drawing
        // is already y-down.
        drawLine(cr_, data, {origin.x + data.origin.x, origin.y + data.origin.y}, state_.alpha);
    }
}

void Context::drawText(
    std::string_view text, const Font& font, Color color, const Rect& rect, TextAlignment alignment, LineBreakMode mode)
{
    TextLayoutOptions options;
    options.width = rect.width();
    options.height = rect.height();
    options.alignment = alignment;
    options.lineBreakMode = mode;
    // The text is laid out anew on each call, and the rectangle bounds the layout without setting
    // a clip.
    drawText(TextLayout(text, font, options, color), rect.origin);
}

void Context::setTextPosition(Point p) { state_.textPosition = p; }

Point Context::textPosition() const { return state_.textPosition; }

void Context::drawTextLine(const TextLine& line)
{
    cairo_save(cr_);
    cairo_translate(cr_, state_.textPosition.x, state_.textPosition.y);
    // Flips y around the baseline after moving there, so the y-down glyphs stand upright in a
    // context whose y axis points up. Flipping first would negate the position too.
    cairo_scale(cr_, 1, -1);
    drawLine(cr_, line.data().lines[line.index()], {0, 0}, state_.alpha);
    cairo_restore(cr_);
    // Moves on by the line's width, so the next line drawn continues on the same baseline. The
    // restore above does not undo it, as it covers only cairo's state.
    state_.textPosition.x += line.width();
}

void Context::drawTextFrame(const TextFrame& frame)
{
    for (std::size_t i = 0; i < frame.lines().size(); ++i) {
        const TextLine& line = frame.lines()[i];
        Point origin = frame.lineOrigin(i);
        cairo_save(cr_);
        // Line origins are relative to the frame's rectangle. Each line is moved and flipped in
        // its own save, and the text position stays untouched.
        cairo_translate(cr_, frame.rect().x() + origin.x, frame.rect().y() + origin.y);
        cairo_scale(cr_, 1, -1);
        drawLine(cr_, line.data().lines[line.index()], {0, 0}, state_.alpha);
        cairo_restore(cr_);
    }
}

} // namespace graphics
