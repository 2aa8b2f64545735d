// A comment list of 200 loaded comments at 375x667 (each with expressions in its text, three
// replies folded after two, two pictures and a quote): the table reloaded and its visible rows
// built and drawn, against laying out every text of the same comments with the graphics layer
// alone and drawing the texts of one screen. The goal: the list at most 3x the bare text work.
#include "foundations/comment/LumoBaseCommentViewController.h"

#include "platform/foundation/process/AppFolders.h"
#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/TextLayout.h"
#include "platform/kit/Screen.h"
#include "platform/kit/lists/TableView.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int kComments = 200;
const kit::Size kScreen{375, 667};

std::string commentText(int i)
{
    return "第" + std::to_string(i) + "讲的现场检查清单很实用[赞]，我们班组已经照着做了一遍[微笑]，配合这门课一起学效果更好。";
}

std::string replyText(int i, int r) { return "回复" + std::to_string(i * 10 + r) + "：说得对[加油]，收藏了"; }

foundation::Json page()
{
    foundation::Json rows = foundation::Json::array();
    for (int i = 0; i < kComments; ++i) {
        foundation::Json replies = foundation::Json::array();
        for (int r = 0; r < 3; ++r)
            replies.push_back({{"commentId", i * 10 + r}, {"userName", "同事"}, {"replyComment", replyText(i, r)}});
        rows.push_back({{"commentId", 100000 + i}, {"userName", "陈晓"}, {"level", i % 9}, {"anonymousFlag", 0},
            {"commentRemark", commentText(i)}, {"hits", i}, {"createTime", 1764900000000LL},
            // No scheme the image loader fetches: the strips show without downloads.
            {"imgURLs", {"bench://a.png", "bench://b.png"}},
            {"newParentCommentVo", {{"commentId", 1}, {"userName", "小王"}, {"commentRemark", "有推荐吗？"}}},
            {"comtReplyLs", replies}});
    }
    return {{"flag", true}, {"totalCount", kComments}, {"result", rows}};
}

void CommentListReloadDrawn(benchmark::State& state)
{
    foundation::AppFolders::setResources(LUMO_RESOURCE_DIR);
    kit::Screen::main().setSize(kScreen);
    auto screen = std::make_shared<LumoBaseCommentViewController>(1);
    auto root = std::make_shared<kit::View>(kit::Rect{{0, 0}, kScreen});
    root->addSubview(screen->view());
    screen->parseResultWithJson(page(), false);
    auto& table = *screen->tableView();
    graphics::BitmapContext context(kScreen, 2);
    for (auto _ : state) {
        table.reloadData();
        root->layoutIfNeeded();
        context.clearRect({{0, 0}, kScreen});
        root->render(context);
    }
    if (table.numberOfRows(0) != kComments)
        state.SkipWithError("the table does not hold 200 comments");
}
BENCHMARK(CommentListReloadDrawn)->Unit(benchmark::kMillisecond);

void CommentTextsLaidOutAlone(benchmark::State& state)
{
    const auto font = graphics::Font::system(15);
    const double width = kScreen.width - 78;
    graphics::BitmapContext context(kScreen, 2);
    for (auto _ : state) {
        double y = 0;
        for (int i = 0; i < kComments; ++i) {
            const graphics::TextLayout text(commentText(i), font, {.width = width});
            if (y < kScreen.height)
                context.drawText(text, {62, y});
            y += text.size().height;
            for (int r = 0; r < 3; ++r) {
                const graphics::TextLayout reply(replyText(i, r), font, {.width = width - 20});
                if (y < kScreen.height)
                    context.drawText(reply, {72, y});
                y += reply.size().height;
            }
        }
        benchmark::DoNotOptimize(y);
    }
}
BENCHMARK(CommentTextsLaidOutAlone)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
