#pragma once

// A small constraint helper: equalities between a view's edges, centre and size and those of its
// superview, a sibling, itself or a constant.
//
// The superview resolves its subviews' constraints in subview order at layout, horizontal axis
// first (so a label's height can follow its width). On each axis the latest constraint of an
// attribute counts; two attributes fix the axis, with edges winning over a size when all three
// are given (left, width and right keep left and right). An axis with a position only takes the
// view's natural size. References to later siblings use their frame of the previous pass.
#include "platform/kit/Geometry.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kit {

class View;

enum class LayoutAttribute { None, Left, Right, Top, Bottom, Leading, Trailing, Width, Height, CenterX, CenterY };

struct LayoutConstraint {
    enum class Target { Constant, Superview, Self, Sibling };

    LayoutAttribute attribute = LayoutAttribute::None;
    Target target = Target::Constant;
    std::weak_ptr<View> sibling;
    LayoutAttribute targetAttribute = LayoutAttribute::None;
    double multiplier = 1;
    double constant = 0;
};

class ConstraintMaker;

// One statement of a maker: `make.left().equalTo(*superview).offset(10)`.
class ConstraintBuilder {
public:
    // More attributes for the same relation: `make.left().right().equalTo(*superview)`.
    ConstraintBuilder& left() { return also(LayoutAttribute::Left); }
    ConstraintBuilder& right() { return also(LayoutAttribute::Right); }
    ConstraintBuilder& top() { return also(LayoutAttribute::Top); }
    ConstraintBuilder& bottom() { return also(LayoutAttribute::Bottom); }
    ConstraintBuilder& width() { return also(LayoutAttribute::Width); }
    ConstraintBuilder& height() { return also(LayoutAttribute::Height); }
    ConstraintBuilder& centerX() { return also(LayoutAttribute::CenterX); }
    ConstraintBuilder& centerY() { return also(LayoutAttribute::CenterY); }

    // The same attribute of another view (its superview, a sibling or itself).
    ConstraintBuilder& equalTo(const View& view);
    // Another attribute of another view: `make.top().equalTo(*title, LayoutAttribute::Bottom)`.
    ConstraintBuilder& equalTo(const View& view, LayoutAttribute attribute);
    // A constant width or height (both for size()).
    ConstraintBuilder& equalTo(double constant);
    ConstraintBuilder& equalTo(Size size);
    // Adds to every constant.
    ConstraintBuilder& offset(double amount);
    // Moves edges inwards: positive on left and top, negative on right and bottom.
    ConstraintBuilder& inset(double amount);
    ConstraintBuilder& insets(const EdgeInsets& insets);
    ConstraintBuilder& multipliedBy(double factor);

private:
    friend class ConstraintMaker;
    ConstraintBuilder& also(LayoutAttribute attribute);
    ConstraintBuilder(ConstraintMaker& maker, std::size_t index) : maker_(maker), index_(index) {}
    ConstraintMaker& maker_;
    std::size_t index_;
};

class ConstraintMaker {
public:
    explicit ConstraintMaker(View& view) : view_(view) {}

    ConstraintBuilder left() { return add({LayoutAttribute::Left}); }
    ConstraintBuilder right() { return add({LayoutAttribute::Right}); }
    ConstraintBuilder top() { return add({LayoutAttribute::Top}); }
    ConstraintBuilder bottom() { return add({LayoutAttribute::Bottom}); }
    ConstraintBuilder leading() { return add({LayoutAttribute::Leading}); }
    ConstraintBuilder trailing() { return add({LayoutAttribute::Trailing}); }
    ConstraintBuilder width() { return add({LayoutAttribute::Width}); }
    ConstraintBuilder height() { return add({LayoutAttribute::Height}); }
    ConstraintBuilder centerX() { return add({LayoutAttribute::CenterX}); }
    ConstraintBuilder centerY() { return add({LayoutAttribute::CenterY}); }
    ConstraintBuilder edges()
    {
        return add({LayoutAttribute::Top, LayoutAttribute::Left, LayoutAttribute::Bottom, LayoutAttribute::Right});
    }
    ConstraintBuilder size() { return add({LayoutAttribute::Width, LayoutAttribute::Height}); }
    ConstraintBuilder center() { return add({LayoutAttribute::CenterX, LayoutAttribute::CenterY}); }

    // The constraints of every statement made so far.
    std::vector<LayoutConstraint> constraints() const;

private:
    friend class ConstraintBuilder;
    struct Statement {
        std::vector<LayoutAttribute> attributes;
        std::vector<LayoutConstraint> made; // one per attribute once related
    };
    ConstraintBuilder add(std::vector<LayoutAttribute> attributes);

    View& view_;
    std::vector<Statement> statements_;
};

// Adds the constraints of a visual-format line such as "H:|-0-[pageCtrl]-0-|" or
// "V:[pageCtrl(height)]-20-|": views and metrics by name, "-" alone is 8 points. False (and
// nothing added) when the line cannot be read or names an unknown view or metric.
bool addConstraintsWithVisualFormat(const std::string& format, const std::map<std::string, double>& metrics,
    const std::map<std::string, std::shared_ptr<View>>& views);

// Resolves the constraints of a view's subviews into their frames (called by layoutSubviews).
void resolveConstraints(View& superview);

} // namespace kit
