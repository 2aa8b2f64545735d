/*
 * Draws QR and EAN-13 codes as pictures for tests. Each public picture function turns its text
 * into a grid of dark and light cells, and drawGrid paints that grid around the centre given by
 * the placement. Input that cannot be encoded gives a default-constructed image.
 */
#include "tests/support/codes/CodePictures.h"

#include <qrencode.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <vector>

namespace testcodes {

namespace {

// A white picture whose dark cells `dark(col, row)` of a grid of `cols` x `rows` cells of
// `module` pixels are black, centred as placed.
template <class Dark>
graphics::Image drawGrid(int cols, int rows, const Placement& placement, Dark dark, int cellHeight)
{
    const int w = std::max(1, placement.width);
    const int h = std::max(1, placement.height);
    // All bytes at 255 make opaque white; dark cells clear only the three colour bytes and leave
    // alpha alone.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 255);
    // The cast drops the fraction: 21 columns of 3 pixels centred at 50 start at 18.5, so at pixel
    // 18.
    const int left = static_cast<int>(placement.centreX - cols * placement.module / 2.0);
    const int top = static_cast<int>(placement.centreY - rows * cellHeight / 2.0);
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col) {
            if (!dark(col, row))
                continue;
            for (int y = top + row * cellHeight; y < top + (row + 1) * cellHeight; ++y)
                for (int x = left + col * placement.module; x < left + (col + 1) * placement.module; ++x) {
                    // Cells may lie partly or wholly outside the picture; those pixels are skipped
                    // to keep the index within the buffer.
                    if (x < 0 || y < 0 || x >= w || y >= h)
                        continue;
                    auto* p = &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4];
                    p[0] = p[1] = p[2] = 0;
                }
        }
    return graphics::Image::fromRgba(w, h, rgba);
}

// The left-hand odd (L), even (G) and right-hand (R) patterns of EAN-13, seven modules each.
constexpr std::array<const char*, 10> kL
    = {"0001101", "0011001", "0010011", "0111101", "0100011", "0110001", "0101111", "0111011", "0110111", "0001011"};
constexpr std::array<const char*, 10> kG
    = {"0100111", "0110011", "0011011", "0100001", "0011101", "0111001", "0000101", "0010001", "0001001", "0010111"};
// Each R pattern is the L pattern of the same digit with its bits inverted, and each G pattern is
// that R pattern reversed.
constexpr std::array<const char*, 10> kR
    = {"1110010", "1100110", "1101100", "1000010", "1011100", "1001110", "1010000", "1000100", "1001000", "1110100"};
// Which of the six left digits use G, by the first digit.
constexpr std::array<const char*, 10> kParity
    = {"LLLLLL", "LLGLGG", "LLGGLG", "LLGGGL", "LGLLGG", "LGGLLG", "LGGGLL", "LGLGLG", "LGLGGL", "LGGLGL"};

} // namespace

graphics::Image qrPicture(const std::string& text, const Placement& placement)
{
    // Version 0 lets the library choose the size. The text is passed as a C string, so it ends at
    // the first NUL.
    QRcode* code = QRcode_encodeString8bit(text.c_str(), 0, QR_ECLEVEL_M);
    if (!code)
        return {};
    const int size = code->width;
    std::vector<bool> cells(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
    // Only the lowest bit of a libqrencode cell says whether it is dark; the others carry other
    // information.
    for (int k = 0; k < size * size; ++k)
        cells[static_cast<std::size_t>(k)] = code->data[k] & 1;
    QRcode_free(code);
    return drawGrid(size, size, placement,
        [&](int col, int row) { return cells[static_cast<std::size_t>(row * size + col)]; }, placement.module);
}

// Weights alternate 1 and 3 from the left. For 123456789012 the sum is 92, which gives 8; the
// outer remainder turns 10 into 0 when the sum ends in 0.
char ean13CheckDigit(const std::string& twelveDigits)
{
    int sum = 0;
    for (std::size_t k = 0; k < 12 && k < twelveDigits.size(); ++k)
        sum += (twelveDigits[k] - '0') * (k % 2 ? 3 : 1);
    return static_cast<char>('0' + (10 - sum % 10) % 10);
}

graphics::Image ean13Picture(const std::string& digits, const Placement& placement)
{
    if ((digits.size() != 12 && digits.size() != 13)
        || !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); }))
        return {};
    // Thirteen digits are drawn as given, without recomputing the last one.
    const std::string all = digits.size() == 12 ? digits + ean13CheckDigit(digits) : digits;
    std::string bars = "101";
    // The first digit has no bars of its own; it selects the L and G order of the next six. A
    // leading 1 gives LLGLGG.
    const char* parity = kParity[static_cast<std::size_t>(all[0] - '0')];
    for (int k = 1; k <= 6; ++k)
        bars += (parity[k - 1] == 'L' ? kL : kG)[static_cast<std::size_t>(all[static_cast<std::size_t>(k)] - '0')];
    bars += "01010";
    for (int k = 7; k <= 12; ++k)
        bars += kR[static_cast<std::size_t>(all[static_cast<std::size_t>(k)] - '0')];
    bars += "101";
    // 95 columns: 3 + 6 x 7 + 5 + 6 x 7 + 3.
    const int cols = static_cast<int>(bars.size());
    return drawGrid(cols, 1, placement, [&](int col, int) { return bars[static_cast<std::size_t>(col)] == '1'; },
        placement.module * 30);
}

} // namespace testcodes
