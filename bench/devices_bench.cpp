// Reading a class QR code from a 1280 x 720 camera frame: through the capture stand-in's code
// reader with the scanners' four code types and their area of interest (what a running session
// does with each frame), against zbar alone scanning the same grey picture for the same types.
// Goal: the stand-in within 1.2 times the baseline.
#include "platform/devices/capture/CodeReader.h"

#include <benchmark/benchmark.h>
#include <qrencode.h>
#include <zbar.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kModule = 6;
const std::string kCode = "http://127.0.0.1:8080/lumo/classes/sign?classId=42&signDefineId=3&lumo=1";

// The frame: the code black on white, centred.
const devices::LumaFrame& frame()
{
    static const devices::LumaFrame made = [] {
        QRcode* code = QRcode_encodeString8bit(kCode.c_str(), 0, QR_ECLEVEL_M);
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kWidth) * kHeight * 4, 255);
        const int left = (kWidth - code->width * kModule) / 2;
        const int top = (kHeight - code->width * kModule) / 2;
        for (int y = 0; y < code->width * kModule; ++y)
            for (int x = 0; x < code->width * kModule; ++x)
                if (code->data[(y / kModule) * code->width + x / kModule] & 1) {
                    auto* p = &rgba[(static_cast<std::size_t>(top + y) * kWidth + static_cast<std::size_t>(left + x)) * 4];
                    p[0] = p[1] = p[2] = 0;
                }
        QRcode_free(code);
        return devices::LumaFrame::fromImage(graphics::Image::fromRgba(kWidth, kHeight, rgba));
    }();
    return made;
}

const std::vector<std::string> kTypes = {devices::MetadataObjectType::kQRCode, devices::MetadataObjectType::kEAN13Code,
    devices::MetadataObjectType::kEAN8Code, devices::MetadataObjectType::kCode128Code};
// The 200-point window of a 320 x 416 scanner view, in the frame's landscape coordinates.
constexpr kit::Rect kArea{140.0 / 416, 60.0 / 320, 200.0 / 416, 200.0 / 320};

void ScannerStandIn(benchmark::State& state)
{
    devices::CodeReader reader;
    for (auto _ : state) {
        const auto found = reader.read(frame(), kTypes, kArea);
        if (found.size() != 1 || found[0].stringValue != kCode)
            state.SkipWithError("the code was not read");
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(ScannerStandIn)->Unit(benchmark::kMillisecond);

void ZbarAlone(benchmark::State& state)
{
    zbar::zbar_image_scanner_t* scanner = zbar::zbar_image_scanner_create();
    zbar::zbar_image_scanner_set_config(scanner, zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
    for (const auto symbology : {zbar::ZBAR_QRCODE, zbar::ZBAR_EAN13, zbar::ZBAR_EAN8, zbar::ZBAR_CODE128})
        zbar::zbar_image_scanner_set_config(scanner, symbology, zbar::ZBAR_CFG_ENABLE, 1);
    const auto& grey = frame();
    for (auto _ : state) {
        zbar::zbar_image_t* image = zbar::zbar_image_create();
        zbar::zbar_image_set_format(image, zbar_fourcc('Y', '8', '0', '0'));
        zbar::zbar_image_set_size(image, kWidth, kHeight);
        zbar::zbar_image_set_data(image, grey.pixels.data(), grey.pixels.size(), nullptr);
        const int found = zbar::zbar_scan_image(scanner, image);
        if (found != 1)
            state.SkipWithError("the code was not read");
        benchmark::DoNotOptimize(zbar::zbar_symbol_get_data(zbar::zbar_image_first_symbol(image)));
        zbar::zbar_image_scanner_recycle_image(scanner, image);
        zbar::zbar_image_destroy(image);
    }
    zbar::zbar_image_scanner_destroy(scanner);
}
BENCHMARK(ZbarAlone)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
