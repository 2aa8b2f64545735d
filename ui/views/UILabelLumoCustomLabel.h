#pragma once

// The small bordered tags list cells show beside a title: the kind of an item ("课程",
// "考试", ...), its state ("未开始", "上课中", ...), the required mark "必修" in the theme
// colour (looked up each time a tag is made), or a course's column ("百宝箱", ...). Each
// known text has its own colour; any other text is red (242, 45, 45).
//
// A tag is 15 high and its text's width plus 10, at least 28, at the origin for the caller
// to place: 12-point text centred in the colour on white, a 0.5-point border of the colour,
// corners of 2 clipping the content. An empty text gives a plain 0 x 15 label.
#include "platform/graphics/Color.h"
#include "platform/kit/Label.h"

#include <memory>
#include <optional>
#include <string_view>

class UILabelLumoCustomLabel {
public:
    static constexpr graphics::Color kDefaultTagColor = graphics::Color::rgb(242, 45, 45);
    static constexpr double kTagHeight = 15;
    static constexpr double kMinimumTagWidth = 28;

    // The colour of a kind or state tag, or nothing for a text outside the table.
    static std::optional<graphics::Color> tagColor(std::string_view tagName);
    // The colour of a column tag, or nothing for a text outside the table.
    static std::optional<graphics::Color> columnColor(std::string_view columnName);

    static std::shared_ptr<kit::Label> typeLabelWithTagName(std::string_view tagName);
    static std::shared_ptr<kit::Label> columnLabelWithColumnName(std::string_view columnName);
    // The tag of the text in the colour (red without one).
    static std::shared_ptr<kit::Label> labelWithName(std::string_view name, std::optional<graphics::Color> color);
};
