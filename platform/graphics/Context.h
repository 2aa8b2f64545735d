#pragma once

// A drawing context over Cairo, the phone's CGContext with y-down user space: a graphics state
// stack (transform, clip, colours, line settings, alpha, blend mode), paths, fills and strokes,
// linear gradients, transparency layers, images and text.
//
// Text comes in two kinds. drawText draws a TextLayout in the y-down space. drawTextLine and
// drawTextFrame draw like the phone's layout engine: its coordinates are y-up, so a view first
// flips the context (translate (0, height), scale (1, -1)) and then draws at the y-up origins.
//
// A context belongs to one thread at a time.
#include "platform/graphics/Color.h"
#include "platform/graphics/Forward.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/TextAttributes.h"

#include <string_view>
#include <vector>

typedef struct _cairo cairo_t;

namespace graphics {

enum class BlendMode : std::uint8_t {
    Normal,
    Multiply,
    Screen,
    Overlay,
    Darken,
    Lighten,
    Clear,
    Copy,
    SourceIn,
    SourceOut,
    SourceAtop,
    DestinationOver,
    DestinationIn,
    DestinationOut,
    DestinationAtop,
    Xor,
};

enum class LineCap : std::uint8_t { Butt, Round, Square };
enum class LineJoin : std::uint8_t { Miter, Round, Bevel };

// Colours at locations from 0 to 1; without locations the colours are spread evenly.
struct Gradient {
    std::vector<Color> colors;
    std::vector<double> locations;
};

class Context {
public:
    // Draws onto an existing Cairo context (takes a reference of its own).
    explicit Context(cairo_t* cairo);
    virtual ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    cairo_t* cairo() const { return cr_; }

    // Graphics state.
    void saveGState();
    void restoreGState();
    // Saves the state for the guard's lifetime.
    class StateGuard {
    public:
        explicit StateGuard(Context& context) : context_(context) { context_.saveGState(); }
        ~StateGuard() { context_.restoreGState(); }
        StateGuard(const StateGuard&) = delete;
        StateGuard& operator=(const StateGuard&) = delete;

    private:
        Context& context_;
    };

    void translate(double dx, double dy);
    void scale(double sx, double sy);
    void rotate(double angle);
    void concat(const AffineTransform& transform);
    // User space to device (pixel) space.
    AffineTransform ctm() const;

    void setFillColor(Color color);
    void setStrokeColor(Color color);
    Color fillColor() const;
    Color strokeColor() const;
    void setLineWidth(double width);
    void setLineCap(LineCap cap);
    void setLineJoin(LineJoin join);
    // Dash lengths alternate on and off; empty for solid lines.
    void setLineDash(double phase, const std::vector<double>& lengths);
    // Multiplies the alpha of everything drawn after it.
    void setAlpha(double alpha);
    double alpha() const;
    void setBlendMode(BlendMode mode);
    void setShouldAntialias(bool on);

    // The current path (consumed by fillPath, strokePath and clip).
    void beginPath();
    void moveTo(Point p);
    void addLineTo(Point p);
    void addCurveTo(Point control1, Point control2, Point p);
    void addArc(Point center, double radius, double startAngle, double endAngle, bool clockwise);
    void addRect(const Rect& r);
    void addPath(const Path& path);
    void closePath();
    void fillPath(bool evenOdd = false);
    void strokePath();
    // Intersects the clip with the current path.
    void clip(bool evenOdd = false);

    // Shapes.
    void fillRect(const Rect& r);
    void strokeRect(const Rect& r);
    // Makes the rectangle transparent.
    void clearRect(const Rect& r);
    void fillEllipse(const Rect& r);
    void strokeEllipse(const Rect& r);
    void strokeLine(Point from, Point to);
    void fill(const Path& path, bool evenOdd = false);
    void stroke(const Path& path);
    void clip(const Path& path, bool evenOdd = false);
    void clipToRect(const Rect& r);
    // The clip's bounds in user space.
    Rect clipBoundingBox() const;

    // Fills the clip with a gradient along the line from `start` to `end`; beyond its ends the
    // end colours continue when asked to, else nothing is drawn there.
    void drawLinearGradient(
        const Gradient& gradient, Point start, Point end, bool extendBefore = false, bool extendAfter = false);

    // Everything drawn until the matching end is composed first and then laid over what was
    // there at `alpha` (and the current blend mode).
    void beginTransparencyLayer(double alpha = 1);
    void endTransparencyLayer();

    // Draws an image stretched over a rectangle (a resizable image keeps its caps), with the
    // current alpha and blend mode.
    void drawImage(const Image& image, const Rect& rect);

    // Draws a layout with its top-left corner at `origin` (y-down).
    void drawText(const TextLayout& layout, Point origin);
    // Draws a plain text in a rectangle, wrapped at its width, lines that do not fit left out.
    void drawText(std::string_view text, const Font& font, Color color, const Rect& rect,
        TextAlignment alignment = TextAlignment::Left, LineBreakMode mode = LineBreakMode::WordWrap);

    // Layout-engine text (y-up, see above).
    void setTextPosition(Point p);
    Point textPosition() const;
    // Draws the line with its origin at the text position, which then moves by the line width.
    void drawTextLine(const TextLine& line);
    // Draws every line of the frame at the frame rectangle's origin plus the line's origin.
    void drawTextFrame(const TextFrame& frame);

protected:
    Context();
    void attach(cairo_t* cairo);

private:
    struct State {
        Color fill = Color::black();
        Color stroke = Color::black();
        double alpha = 1;
        BlendMode blend = BlendMode::Normal;
        Point textPosition;
    };
    void setSource(Color color);
    void applyBlend();

    cairo_t* cr_ = nullptr;
    State state_;
    std::vector<State> saved_;
    std::vector<double> layerAlphas_;
};

} // namespace graphics
