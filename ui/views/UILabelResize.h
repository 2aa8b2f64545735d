#pragma once

// Self-sizing labels: a label made from a text, a width and a font that takes the size its text
// needs at that width (the width itself when the width is fixed), labels as high as a number
// of lines, and labels capped at a number of lines. The label shows its text exactly as given;
// the measure uses the text made safe for layout (broken UTF-8 replaced). Sizes come from the
// text measurer with the pinned font and are not rounded, so they are the same on every
// machine. Labels belong to the main thread.
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextAttributes.h"
#include "platform/kit/Geometry.h"
#include "platform/kit/Label.h"

#include <memory>
#include <string_view>

class UILabelResize {
public:
    // The height the measure may use: the largest single-precision float.
    static constexpr double kUnboundedHeight = 3.4028234663852886e38;

    // Sets the label up as a self-sizing label: unlimited lines, the text, font and line-break
    // mode, and the size the text needs at the width (the width itself when fixed). The
    // origin is kept.
    static void initResizeLabelWithText(kit::Label& label, std::string_view text, double width,
        const graphics::Font& font, bool isFixedWidth = true,
        graphics::LineBreakMode lineBreakMode = graphics::LineBreakMode::CharWrap);
    // A new self-sizing label of the class at the origin.
    template <class L = kit::Label>
    static std::shared_ptr<L> initResizeLabelWithText(std::string_view text, double width, const graphics::Font& font,
        bool isFixedWidth = true, graphics::LineBreakMode lineBreakMode = graphics::LineBreakMode::CharWrap)
    {
        auto label = std::make_shared<L>();
        initResizeLabelWithText(*label, text, width, font, isFixedWidth, lineBreakMode);
        return label;
    }

    // Sets the text, font, colour and alignment, and a clear background.
    static void setText(kit::Label& label, std::string_view text, const graphics::Font& font,
        graphics::Color textColor, graphics::TextAlignment textAlignment);

    // A fixed-width label as high as `lines` lines of the font plus 1 point, whose text is the
    // lines - 1 line breaks it was measured with (none below 2 lines); numberOfLines is `lines`.
    static std::shared_ptr<kit::Label> initResizeLabelWithLines(int lines, double width, const graphics::Font& font);
    // A fixed-width self-sizing label of the text, no higher than `maxLines` lines (the label
    // above) and never lower than the point size + 4. Its lines stay unlimited: text beyond
    // the height is cut by the frame.
    static std::shared_ptr<kit::Label> initLabelWithMaxLines(
        int maxLines, std::string_view text, double width, const graphics::Font& font);

    // Sizes the label to its current text and font at the width, not fixed, wrapping by
    // characters (unlimited lines), and returns that size.
    static kit::Size getStringSizeForWidth(kit::Label& label, double width);

    // The size a text needs in the font at the width, measured as the labels above measure it.
    static kit::Size measuredSize(std::string_view text, double width, const graphics::Font& font);
};
