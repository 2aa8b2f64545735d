/*
 * Turns equalities between view edges, sizes and centres into frames. A ConstraintMaker collects
 * statements whose builders produce LayoutConstraint values, while the visual-format reader parses
 * a line into the same kind of values and adds them to the views. resolveConstraints() then walks
 * the subviews in order and lets a Resolver reduce each constraint to a number, gather the numbers
 * per axis and solve the horizontal axis before the vertical. In a builder chain the attributes
 * come first, then equalTo(), then offset, insets or multiplier, since those edit only constraints
 * that equalTo() has made.
 */
#include "platform/kit/LayoutConstraint.h"

#include "platform/kit/View.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace kit {
namespace {

using Attr = LayoutAttribute;

bool isHorizontal(Attr a)
{
    return a == Attr::Left || a == Attr::Right || a == Attr::Leading || a == Attr::Trailing || a == Attr::Width ||
        a == Attr::CenterX;
}

// Leading and Trailing read the left and right edge whatever the text direction; None yields 0,
// which leaves only the constant of a constraint.
double valueOf(const Rect& r, Attr a)
{
    switch (a) {
    case Attr::Left:
    case Attr::Leading:
        return r.minX();
    case Attr::Right:
    case Attr::Trailing:
        return r.maxX();
    case Attr::Top:
        return r.minY();
    case Attr::Bottom:
        return r.maxY();
    case Attr::Width:
        return r.width();
    case Attr::Height:
        return r.height();
    case Attr::CenterX:
        return r.midX();
    case Attr::CenterY:
        return r.midY();
    case Attr::None:
        break;
    }
    return 0;
}

// The last value given to each attribute of one axis: low edge, high edge, size, centre.
struct Axis {
    std::optional<double> low, high, size, center;
};

// Origin and length of an axis from what its constraints fix; edges win over a size.
std::pair<double, double> solve(const Axis& a, double origin, double length, std::optional<double> natural)
{
    // Both edges fix the axis and a size or centre is ignored: low 10 and high 110 give origin 10,
    // length 100.
    if (a.low && a.high)
        return {*a.low, *a.high - *a.low};
    // An explicit size beats the natural one; the current length is used only when neither exists.
    const double size = a.size ? *a.size : natural ? *natural : length;
    // An edge with a centre gives the length by mirroring, ahead of any size: low 10 and centre 60
    // make 100.
    if (a.low)
        return {*a.low, a.center ? 2 * (*a.center - *a.low) : size};
    if (a.high)
        return a.center ? std::pair{2 * *a.center - *a.high, 2 * (*a.high - *a.center)} : std::pair{*a.high - size, size};
    if (a.center)
        return {*a.center - size / 2, size};
    return {origin, size};
}

// Works out frames for the subviews of one superview. frame_ and referencesLater_ belong to the
// view being placed and are set anew by each place() call.
class Resolver {
public:
    explicit Resolver(View& superview) : superview_(superview) {}

    // Places one view; true when it referred to a sibling placed after it.
    bool place(View& view, std::size_t index)
    {
        referencesLater_ = false;
        frame_ = view.frame();
        // A size of the view taken from its other axis (width = height or height = width) needs a
        // second round, once the first has given that axis its value.
        bool crossAxis = false;
        // With width fixed at 100 and height = width, on an empty frame with no natural size,
        // round one gives 100 by 0 and round two reads that 100 from frame_, giving 100 by 100.
        for (int round = 0; round < 2; ++round) {
            Axis h, v;
            for (const auto& c : view.constraints()) {
                auto value = evaluate(c, index);
                if (!value)
                    continue;
                if (c.target == LayoutConstraint::Target::Self && isHorizontal(c.attribute) != isHorizontal(c.targetAttribute))
                    crossAxis = true;
                assign(isHorizontal(c.attribute) ? h : v, c.attribute, *value);
            }
            const Size natural = view.intrinsicContentSize();
            auto [x, w] = solve(h, frame_.x(), frame_.width(),
                natural.width >= 0 ? std::optional(natural.width) : std::nullopt);
            std::optional<double> naturalHeight;
            // A negative intrinsic height means none. Otherwise the height is measured for the
            // width just solved, so the horizontal axis has to come first.
            if (natural.height >= 0)
                naturalHeight = view.sizeThatFits({w, 0}).height;
            frame_ = Rect{x, frame_.y(), std::max(w, 0.0), frame_.height()};
            auto [y, hgt] = solve(v, frame_.y(), frame_.height(), naturalHeight);
            // Crossed edges solve to a negative length, such as low 50 and high 30 giving -20; the
            // frame gets 0 instead.
            frame_ = Rect{x, y, std::max(w, 0.0), std::max(hgt, 0.0)};
            if (!crossAxis)
                break;
        }
        view.setFrame(frame_);
        return referencesLater_;
    }

private:
    static void assign(Axis& axis, Attr a, double value)
    {
        switch (a) {
        case Attr::Left:
        case Attr::Leading:
        case Attr::Top:
            axis.low = value;
            break;
        case Attr::Right:
        case Attr::Trailing:
        case Attr::Bottom:
            axis.high = value;
            break;
        case Attr::Width:
        case Attr::Height:
            axis.size = value;
            break;
        case Attr::CenterX:
        case Attr::CenterY:
            axis.center = value;
            break;
        case Attr::None:
            break;
        }
    }

    // Reduces a constraint to target attribute * multiplier + constant: half of a 300 wide
    // superview with constant -10 gives 140. No value means the constraint is skipped.
    std::optional<double> evaluate(const LayoutConstraint& c, std::size_t index)
    {
        using Target = LayoutConstraint::Target;
        Rect reference;
        switch (c.target) {
        case Target::Constant:
            return c.constant;
        case Target::Superview:
            // The origin is zero rather than that of the bounds, so a shifted bounds origin does
            // not move the edges that constraints refer to.
            reference = Rect{0, 0, superview_.bounds().width(), superview_.bounds().height()};
            break;
        case Target::Self:
            // The frame in progress, not the one the view still has, so the second round sees the
            // first one's result.
            reference = frame_;
            break;
        case Target::Sibling: {
            auto sibling = c.sibling.lock();
            if (!sibling || sibling->superview() != &superview_)
                return std::nullopt; // no longer a sibling
            const auto& subviews = superview_.subviews();
            auto it = std::find(subviews.begin(), subviews.end(), sibling);
            // A later sibling without constraints is not moved by this resolver, so referring to
            // it needs no second pass.
            if (std::size_t(it - subviews.begin()) > index && !sibling->constraints().empty())
                referencesLater_ = true;
            reference = sibling->frame();
            break;
        }
        }
        return valueOf(reference, c.targetAttribute) * c.multiplier + c.constant;
    }

    View& superview_;
    Rect frame_;
    bool referencesLater_ = false;
};

} // namespace

// --- Maker ------------------------------------------------------------------------------------

ConstraintBuilder ConstraintMaker::add(std::vector<LayoutAttribute> attributes)
{
    // The builder gets an index instead of a reference because the vector may reallocate as
    // statements are added. It also refers to the maker, which must outlive it.
    statements_.push_back({std::move(attributes), {}});
    return ConstraintBuilder(*this, statements_.size() - 1);
}

std::vector<LayoutConstraint> ConstraintMaker::constraints() const
{
    std::vector<LayoutConstraint> all;
    // Statement order is kept, so the last one for an attribute wins in Resolver::assign(); a
    // statement never related adds nothing.
    for (const auto& statement : statements_)
        all.insert(all.end(), statement.made.begin(), statement.made.end());
    return all;
}

ConstraintBuilder& ConstraintBuilder::also(LayoutAttribute attribute)
{
    // Takes effect at the next equalTo(), which builds one constraint per attribute listed by
    // then.
    maker_.statements_[index_].attributes.push_back(attribute);
    return *this;
}

ConstraintBuilder& ConstraintBuilder::equalTo(const View& view) { return equalTo(view, LayoutAttribute::None); }

ConstraintBuilder& ConstraintBuilder::equalTo(const View& view, LayoutAttribute attribute)
{
    auto& statement = maker_.statements_[index_];
    LayoutConstraint base;
    // The target is chosen by how the views are connected now, so the view must already be in its
    // superview to be related to it. Any other view is recorded as a sibling and checked only in
    // Resolver::evaluate().
    if (&view == &maker_.view_)
        base.target = LayoutConstraint::Target::Self;
    else if (&view == maker_.view_.superview())
        base.target = LayoutConstraint::Target::Superview;
    else {
        base.target = LayoutConstraint::Target::Sibling;
        base.sibling = const_cast<View&>(view).weak_from_this();
    }
    // A repeated equalTo() starts over and drops offsets and multipliers applied before.
    statement.made.clear();
    for (auto a : statement.attributes) {
        LayoutConstraint c = base;
        c.attribute = a;
        c.targetAttribute = attribute == LayoutAttribute::None ? a : attribute;
        statement.made.push_back(c);
    }
    return *this;
}

ConstraintBuilder& ConstraintBuilder::equalTo(double constant) { return equalTo(Size{constant, constant}); }

ConstraintBuilder& ConstraintBuilder::equalTo(Size size)
{
    auto& statement = maker_.statements_[index_];
    statement.made.clear();
    for (auto a : statement.attributes) {
        LayoutConstraint c;
        c.attribute = a;
        // Each attribute picks its own axis: size().equalTo(Size{40, 20}) gives Width 40 and
        // Height 20.
        c.constant = isHorizontal(a) ? size.width : size.height;
        statement.made.push_back(c);
    }
    return *this;
}

ConstraintBuilder& ConstraintBuilder::offset(double amount)
{
    for (auto& c : maker_.statements_[index_].made)
        c.constant += amount;
    return *this;
}

ConstraintBuilder& ConstraintBuilder::inset(double amount) { return insets({amount, amount, amount, amount}); }

ConstraintBuilder& ConstraintBuilder::insets(const EdgeInsets& insets)
{
    // Right and bottom subtract, so inset(10) on the edges of a 300 wide superview gives left 10
    // and right 290. Sizes and centres are left alone.
    for (auto& c : maker_.statements_[index_].made) {
        switch (c.attribute) {
        case Attr::Left:
        case Attr::Leading:
            c.constant += insets.left;
            break;
        case Attr::Top:
            c.constant += insets.top;
            break;
        case Attr::Right:
        case Attr::Trailing:
            c.constant -= insets.right;
            break;
        case Attr::Bottom:
            c.constant -= insets.bottom;
            break;
        default:
            break;
        }
    }
    return *this;
}

ConstraintBuilder& ConstraintBuilder::multipliedBy(double factor)
{
    // Replaces the factor instead of compounding it, and leaves the constant unscaled because
    // evaluate() multiplies first.
    for (auto& c : maker_.statements_[index_].made)
        c.multiplier = factor;
    return *this;
}

// --- Resolution -------------------------------------------------------------------------------

void resolveConstraints(View& superview)
{
    const auto& subviews = superview.subviews();
    if (std::none_of(subviews.begin(), subviews.end(), [](const auto& v) { return !v->constraints().empty(); }))
        return;
    Resolver resolver(superview);
    // A second pass settles views that refer to siblings placed after them.
    for (int pass = 0; pass < 2; ++pass) {
        // The limit of two passes ends the work even when siblings refer to each other in a
        // circle.
        bool again = false;
        // A copy keeps the views alive and the iteration valid if setting a frame changes the
        // subviews.
        const auto views = subviews;
        for (std::size_t i = 0; i < views.size(); ++i)
            if (!views[i]->constraints().empty())
                again |= resolver.place(*views[i], i);
        if (!again)
            break;
    }
}

// --- Visual format ----------------------------------------------------------------------------

namespace {

// Reads one line from left to right, gathering constraints in made_ until apply() puts them on the
// views, so a failed read touches no view. The text and both maps are held by reference and must
// outlive the reader.
class FormatReader {
public:
    FormatReader(const std::string& text, const std::map<std::string, double>& metrics,
        const std::map<std::string, std::shared_ptr<View>>& views)
        : text_(text), metrics_(metrics), views_(views)
    {
    }

    bool read()
    {
        // Without a prefix the line is horizontal. For "H:|-0-[a(50)]-[b]|" the loop makes a.left
        // = superview.left, a.width = 50, b.left = a.right + 8 and b.right = superview.right.
        bool horizontal = true;
        if (text_.rfind("H:", 0) == 0)
            pos_ = 2;
        else if (text_.rfind("V:", 0) == 0) {
            horizontal = false;
            pos_ = 2;
        }
        const Attr low = horizontal ? Attr::Left : Attr::Top;
        const Attr high = horizontal ? Attr::Right : Attr::Bottom;
        const Attr size = horizontal ? Attr::Width : Attr::Height;

        bool atSuperview = accept('|');
        std::shared_ptr<View> previous;
        double gap = 0;
        for (;;) {
            if (atEnd())
                break;
            if (peek() == '-') {
                auto connection = readConnection(previous == nullptr && atSuperview);
                if (!connection)
                    return false;
                gap = *connection;
            }
            if (accept('|')) {
                // A closing bar needs a view before it and must end the line.
                if (!previous || !atEnd())
                    return false;
                // Negated because the far edge moves inwards: "-20-|" places it at the superview's
                // edge minus 20.
                add(previous, high, LayoutConstraint::Target::Superview, {}, high, -gap);
                break;
            }
            if (!accept('['))
                return false;
            auto view = readView();
            if (!view)
                return false;
            if (accept('(')) {
                auto value = readNumberOrMetric();
                if (!value || !accept(')'))
                    return false;
                add(view, size, LayoutConstraint::Target::Constant, {}, Attr::None, *value);
            }
            if (!accept(']'))
                return false;
            if (previous)
                add(view, low, LayoutConstraint::Target::Sibling, previous, high, gap);
            else if (atSuperview)
                add(view, low, LayoutConstraint::Target::Superview, {}, low, gap);
            previous = view;
            atSuperview = false;
            // Reset so that views written side by side, as in "[a][b]", touch.
            gap = 0;
        }
        return true;
    }

    void apply()
    {
        for (auto& [view, constraint] : made_)
            view->addConstraint(constraint);
    }

private:
    bool atEnd() const { return pos_ >= text_.size(); }
    char peek() const { return atEnd() ? '\0' : text_[pos_]; }
    bool accept(char c)
    {
        if (peek() != c)
            return false;
        ++pos_;
        return true;
    }

    std::string readName()
    {
        std::string name;
        while (!atEnd() && (std::isalnum(static_cast<unsigned char>(peek())) || peek() == '_'))
            name += text_[pos_++];
        return name;
    }

    std::shared_ptr<View> readView()
    {
        auto it = views_.find(readName());
        return it == views_.end() ? nullptr : it->second;
    }

    std::optional<double> readNumberOrMetric()
    {
        // One or two equals signs may come before the value, so "(==50)" reads like "(50)".
        accept('=');
        accept('=');
        if (std::isdigit(static_cast<unsigned char>(peek())) || peek() == '-' || peek() == '.') {
            std::size_t used = 0;
            try {
                // stod() stops at the first character that is no part of the number: "12.5-|"
                // yields 12.5 with used 4, leaving "-|" for the caller. It throws on a lone sign
                // or an out-of-range value, which the catch turns into a failed read.
                const double value = std::stod(text_.substr(pos_), &used);
                pos_ += used;
                return value;
            } catch (...) {
                return std::nullopt;
            }
        }
        auto it = metrics_.find(readName());
        return it == metrics_.end() ? std::nullopt : std::optional(it->second);
    }

    // "-" alone is the standard space (20 from the superview's edge, 8 between views);
    // "-N-" or "-metric-" a given one.
    std::optional<double> readConnection(bool fromSuperview)
    {
        accept('-');
        if (peek() == '[' || peek() == '|')
            return fromSuperview ? 20.0 : 8.0;
        auto value = readNumberOrMetric();
        if (!value || !accept('-'))
            return std::nullopt;
        return value;
    }

    void add(const std::shared_ptr<View>& view, Attr attribute, LayoutConstraint::Target target,
        const std::shared_ptr<View>& sibling, Attr targetAttribute, double constant)
    {
        LayoutConstraint c;
        c.attribute = attribute;
        c.target = target;
        c.sibling = sibling;
        c.targetAttribute = targetAttribute;
        c.constant = constant;
        made_.emplace_back(view, c);
    }

    const std::string& text_;
    const std::map<std::string, double>& metrics_;
    const std::map<std::string, std::shared_ptr<View>>& views_;
    std::size_t pos_ = 0;
    std::vector<std::pair<std::shared_ptr<View>, LayoutConstraint>> made_;
};

} // namespace

bool addConstraintsWithVisualFormat(const std::string& format, const std::map<std::string, double>& metrics,
    const std::map<std::string, std::shared_ptr<View>>& views)
{
    std::string compact;
    for (char c : format)
        if (!std::isspace(static_cast<unsigned char>(c)))
            compact += c;
    FormatReader reader(compact, metrics, views);
    if (!reader.read())
        return false;
    reader.apply();
    return true;
}

} // namespace kit
