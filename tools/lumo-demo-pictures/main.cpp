// Draws the demo's campaign art, scenes and pictures at build time into a folder laid out as the
// demo data folder ("pictures/banner-1.png", "circles/pictures/topic-drill.png"): the demo service
// serves that folder beside its data (tools/demo/DemoService.h). Each picture has the size in
// points its place in the client asks for, at 2x:
//   lumo-demo-pictures <output folder>
// The sets live in files of their own (Launch, Banners, Covers, Scenes, Materials, Widgets) and join through
// Registration (Art.h). No picture shows a date: the demo's dates follow the walk's clock.
// A picture named ".jpg" is written as JPEG, the others as PNG.
// The output is the same on every run, so the build makes it once.
#include "tools/lumo-demo-pictures/Art.h"

#include "platform/graphics/Image.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

bool writeJpeg(const demo_pictures::BitmapContext& context, const std::filesystem::path& path)
{
    const auto bytes = context.makeImage().jpegData(0.92);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return !bytes.empty() && static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    for (const auto make : demo_pictures::Registration::all()) {
        for (const demo_pictures::Picture& picture : make()) {
            demo_pictures::BitmapContext context(picture.size, demo_pictures::kScale);
            picture.draw(context);
            const auto path = folder / picture.file;
            std::filesystem::create_directories(path.parent_path());
            if (!(path.extension() == ".jpg" ? writeJpeg(context, path) : context.writePng(path))) {
                std::fprintf(stderr, "cannot write %s\n", path.c_str());
                return 1;
            }
        }
    }
    return 0;
}
