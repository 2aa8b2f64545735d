/*
 * Sets pictures into a line of text by giving a placeholder character the picture's size and name,
 * then painting the image over it. The run delegate makes the layout reserve the room, and the
 * custom attribute tells drawRect which image belongs there. A run needs both, or no picture is
 * drawn.
 */
#include "circles/groups/circles/LumoCirclesPictureLabel.h"

#include "app/helpers/LumoBundleImage.h"

#include "platform/graphics/Context.h"
#include "platform/graphics/TextLayout.h"

#include <algorithm>

graphics::AttributedString LumoCirclesPictureLabel::picture(std::string_view imageName, graphics::Size size)
{
    graphics::TextAttributes attributes;
    // The whole height goes into the ascent and none below the baseline: a picture 14 wide and 12
    // high gives ascent 12, descent 0, width 14.
    attributes.runDelegate = graphics::RunDelegate::fixed(size.height, 0, size.width);
    attributes.custom[kPictureAttribute] = std::string(imageName);
    return graphics::AttributedString(kPlaceholder, attributes);
}

graphics::AttributedString LumoCirclesPictureLabel::pictureText(std::string_view imageName, graphics::Size size,
    const std::string& text, const graphics::Font& font, graphics::Color color)
{
    graphics::AttributedString composed = picture(imageName, size);
    graphics::TextAttributes attributes;
    attributes.font = font;
    attributes.foregroundColor = color;
    composed.append(text, attributes);
    return composed;
}

std::vector<std::string> LumoCirclesPictureLabel::pictureNames() const
{
    std::vector<std::string> names;
    if (!attributedText())
        return names;
    attributedText()->enumerateAttributes([&names](const graphics::TextAttributes& attributes, graphics::Range range) {
        // Neighbouring placeholders with equal attributes can form one run, so the name is added
        // once per character: a run of length 2 gives it twice.
        if (const auto* value = attributes.customValue(kPictureAttribute); value && value->text())
            for (std::size_t i = 0; i < range.length; ++i)
                names.push_back(*value->text());
    });
    return names;
}

void LumoCirclesPictureLabel::drawRect(graphics::Context& context, const kit::Rect& rect)
{
    kit::Label::drawRect(context, rect);
    if (!attributedText() || text().empty())
        return;
    const auto& layout = layoutFor(rect.size);
    // Centres the text block in the rectangle: a layout 16 points high in 40 starts 12 points
    // down. Taller text starts at the top.
    const double top = rect.y() + std::max(0.0, (rect.height() - layout.size().height) / 2);
    attributedText()->enumerateAttributes([&](const graphics::TextAttributes& attributes, graphics::Range range) {
        const auto* value = attributes.customValue(kPictureAttribute);
        if (!value || !value->text() || !attributes.runDelegate)
            return;
        const auto metrics = attributes.runDelegate->metrics();
        const graphics::Image image = LumoBundleImage::named(*value->text());
        for (std::size_t i = 0; i < range.length; ++i) {
            // Asking for one character at a time gives each placeholder of a longer run its own
            // box. A character without a box is skipped.
            const auto boxes = layout.rectsForRange({range.location + i, 1});
            if (boxes.empty())
                continue;
            // The placeholder's box spans the whole line; the picture sits on its baseline.
            const graphics::Rect& box = boxes.front();
            const double height = metrics.ascent + metrics.descent;
            const double y = top + box.y() + std::max(0.0, (box.height() - height) / 2);
            context.drawImage(image, {rect.x() + box.x(), y, metrics.width, height});
        }
    });
}
