/*
 * Turns pictures into luminance, has zbar look for codes in them and keeps those lying wholly in
 * the area of interest. One table ties type names to zbar symbologies and serves both ways:
 * configure() switches symbologies on by name, and read() names the symbols that come back. The
 * scanner lives as long as its reader and keeps its settings between reads, so it is set up again
 * only when the list of types changes.
 */
#include "platform/devices/capture/CodeReader.h"

#include <zbar.h>

#include <algorithm>

namespace devices {

namespace {

struct KnownType {
    const char* name;
    zbar::zbar_symbol_type_t symbology;
};

// The order here is the order of knownTypes(). A new row is enough for a type to be offered,
// enabled and named in results.
constexpr KnownType kKnownTypes[] = {
    {MetadataObjectType::kQRCode, zbar::ZBAR_QRCODE},
    {MetadataObjectType::kEAN13Code, zbar::ZBAR_EAN13},
    {MetadataObjectType::kEAN8Code, zbar::ZBAR_EAN8},
    {MetadataObjectType::kCode128Code, zbar::ZBAR_CODE128},
};

// Null for a symbology outside the table; read() skips such symbols.
const char* typeNameOf(zbar::zbar_symbol_type_t symbology)
{
    for (const auto& known : kKnownTypes)
        if (known.symbology == symbology)
            return known.name;
    return nullptr;
}

// The edges count as inside, so a corner at exactly 0 or 1 still passes with kWholeFrame.
bool inside(double x, double y, const kit::Rect& area)
{
    return x >= area.origin.x && y >= area.origin.y && x <= area.origin.x + area.size.width
        && y <= area.origin.y + area.size.height;
}

} // namespace

// Defined here to keep zbar out of the header. The reader's constructor and destructor are in this
// file for the same reason: unique_ptr needs the complete type to delete it.
struct CodeReader::Scanner {
    zbar::zbar_image_scanner_t* scanner = zbar::zbar_image_scanner_create();
    ~Scanner() { zbar::zbar_image_scanner_destroy(scanner); }
};

LumaFrame LumaFrame::fromImage(const graphics::Image& picture)
{
    LumaFrame frame;
    frame.picture = picture;
    // A null picture gives a frame of size 0 by 0, which isEmpty() reports and read() answers with
    // no codes.
    if (!picture)
        return frame;
    frame.width = picture.pixelWidth();
    frame.height = picture.pixelHeight();
    // Each side is widened before multiplying, so that a large picture does not overflow int.
    frame.pixels.resize(static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height));
    std::size_t at = 0;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            const graphics::Color c = picture.pixelAt(x, y);
            // Transparent parts read as white paper, as a printed code's margin does.
            const double luma = 0.299 * c.red + 0.587 * c.green + 0.114 * c.blue;
            // Black at alpha 0.5 gives 0 + 0.5, which is stored as 128; fully transparent black
            // gives 1 and is stored as 255.
            const double over = luma * c.alpha + (1 - c.alpha);
            // The cast truncates, so adding 0.5 rounds to the nearest value; the clamp holds
            // white, at about 255.5, to 255.
            frame.pixels[at++] = static_cast<std::uint8_t>(std::clamp(over * 255.0 + 0.5, 0.0, 255.0));
        }
    return frame;
}

const std::vector<std::string>& CodeReader::knownTypes()
{
    static const std::vector<std::string> types = [] {
        std::vector<std::string> names;
        for (const auto& known : kKnownTypes)
            names.emplace_back(known.name);
        return names;
    }();
    return types;
}

CodeReader::CodeReader() : scanner_(std::make_unique<Scanner>()) {}

CodeReader::~CodeReader() = default;

void CodeReader::configure(const std::vector<std::string>& types)
{
    // Without the flag, a first call with an empty list would equal the empty configured_ and
    // leave zbar's defaults in force. The same types in another order only cost a new setup.
    if (configuredOnce_ && types == configured_)
        return;
    // ZBAR_NONE addresses all symbologies, so those outside the table are switched off as well.
    zbar::zbar_image_scanner_set_config(scanner_->scanner, zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
    for (const auto& known : kKnownTypes) {
        const bool wanted = std::find(types.begin(), types.end(), known.name) != types.end();
        zbar::zbar_image_scanner_set_config(scanner_->scanner, known.symbology, zbar::ZBAR_CFG_ENABLE, wanted ? 1 : 0);
    }
    configured_ = types;
    configuredOnce_ = true;
}

std::vector<MetadataObject> CodeReader::read(
    const LumaFrame& frame, const std::vector<std::string>& types, const kit::Rect& rectOfInterest)
{
    std::vector<MetadataObject> found;
    const bool anyKnown = std::any_of(types.begin(), types.end(), [](const std::string& type) {
        const auto& known = knownTypes();
        return std::find(known.begin(), known.end(), type) != known.end();
    });
    // The pixel count must match the size because zbar walks the buffer by width and height.
    if (frame.isEmpty() || !anyKnown
        || frame.pixels.size() != static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height))
        return found;
    configure(types);

    zbar::zbar_image_t* image = zbar::zbar_image_create();
    // Y800 is one grey byte per pixel, the layout fromImage() writes.
    zbar::zbar_image_set_format(image, zbar_fourcc('Y', '8', '0', '0'));
    zbar::zbar_image_set_size(image, static_cast<unsigned>(frame.width), static_cast<unsigned>(frame.height));
    // zbar only reads the pixels; no cleanup handler, the frame keeps them.
    zbar::zbar_image_set_data(image, frame.pixels.data(), frame.pixels.size(), nullptr);
    // Zero means no symbols and a negative result an error; both go straight to the cleanup and
    // return an empty list.
    if (zbar::zbar_scan_image(scanner_->scanner, image) > 0) {
        const double w = frame.width;
        const double h = frame.height;
        for (const zbar::zbar_symbol_t* symbol = zbar::zbar_image_first_symbol(image); symbol;
             symbol = zbar::zbar_symbol_next(symbol)) {
            const char* type = typeNameOf(zbar::zbar_symbol_get_type(symbol));
            const unsigned corners = zbar::zbar_symbol_get_loc_size(symbol);
            if (!type || corners == 0)
                continue;
            // The box starts inside out so that the first corner sets all four sides. Corners
            // (0.2, 0.3) and (0.6, 0.5) end as origin (0.2, 0.3) and size 0.4 by 0.2.
            double left = 1, top = 1, right = 0, bottom = 0;
            bool within = true;
            for (unsigned k = 0; k < corners; ++k) {
                const double x = zbar::zbar_symbol_get_loc_x(symbol, k) / w;
                const double y = zbar::zbar_symbol_get_loc_y(symbol, k) / h;
                within = within && inside(x, y, rectOfInterest);
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
            if (!within)
                continue;
            const char* data = zbar::zbar_symbol_get_data(symbol);
            // The length is passed along so that text with a zero byte in it is not cut short.
            found.push_back({type, std::string(data, zbar::zbar_symbol_get_data_length(symbol)),
                {left, top, right - left, bottom - top}});
        }
    }
    // Forget the scan's results before the frame's pixels go.
    zbar::zbar_image_scanner_recycle_image(scanner_->scanner, image);
    zbar::zbar_image_destroy(image);
    return found;
}

} // namespace devices
