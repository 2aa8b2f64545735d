#pragma once

// The fixture of the playback tests: the kit fixture with a host screen, the media made at build
// time served by the fake learning service under /media/<name> (range requests answered), and
// readings of pictures.
#include "platform/graphics/BitmapContext.h"
#include "platform/kit/View.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/testing/KitTest.h"
#include "tests/support/fakeservice/FakeService.h"
#include "tools/lumo-media/FrameCode.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace playbacktest {

class HostScreen : public kit::ViewController {
public:
    void viewDidLoad() override { view()->setBackgroundColor(graphics::Color::white()); }
};

class PlaybackTest : public kit::testing::KitTest {
protected:
    static constexpr double kToneSeconds = 5;
    static constexpr double kClipSeconds = 5;

    static std::string local(const std::string& name) { return std::string(LUMO_MEDIA_DIR) + "/" + name; }

    void SetUp() override
    {
        KitTest::SetUp();
        host_ = std::make_shared<HostScreen>();
        show(host_);
    }

    // The address of a made medium on the fake service.
    std::string served(const std::string& name)
    {
        std::ifstream in(local(name), std::ios::binary);
        std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        service_.on("GET", "/media/" + name, testsupport::Reply::bytes(std::move(bytes), "video/mp4"));
        return service_.url("/media/" + name);
    }
    // An address the service answers with 404.
    std::string missing() { return service_.url("/media/gone.m4a"); }

    kit::View& hostView() { return *host_->view(); }

    // A view rendered on its own (it draws at its place in its superview), cut to its frame.
    static graphics::Image picture(kit::View& view)
    {
        const kit::Rect frame = view.frame();
        graphics::BitmapContext context({frame.maxX(), frame.maxY()});
        view.render(context);
        return context.makeImage().cropped(frame);
    }

    testsupport::FakeService service_;
    std::shared_ptr<HostScreen> host_;
};

} // namespace playbacktest
