// Cost of the main run loop: posting a task and running it.
#include "platform/foundation/loop/DispatchQueue.h"
#include "platform/foundation/loop/RunLoop.h"

#include <benchmark/benchmark.h>

namespace {

void BM_PostAndRun(benchmark::State& state)
{
    auto& loop = foundation::RunLoop::main();
    // The batch size comes from the registered arguments, 1 and 100: the first pays for a whole
    // pump per task, the second spreads one pump over a hundred.
    const int batch = static_cast<int>(state.range(0));
    long counter = 0;
    for (auto _ : state) {
        // The tasks hold a reference to the local counter, so they have to run before this
        // function returns; the pump after each batch is there for that.
        for (int i = 0; i < batch; ++i)
            loop.post([&counter] { ++counter; });
        loop.pump();
    }
    benchmark::DoNotOptimize(counter);
    // Counting tasks rather than iterations makes the rates of the two batch sizes comparable.
    state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(BM_PostAndRun)->Arg(1)->Arg(100);

// The same work with a plain function call, as the baseline.
void BM_DirectCall(benchmark::State& state)
{
    long counter = 0;
    std::function<void()> task = [&counter] { ++counter; };
    for (auto _ : state) {
        task();
        benchmark::DoNotOptimize(counter);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DirectCall);

void BM_DelayedCallFire(benchmark::State& state)
{
    auto& loop = foundation::RunLoop::main();
    long counter = 0;
    for (auto _ : state) {
        loop.postAfter(0, [&counter] { ++counter; });
        loop.pump();
    }
    benchmark::DoNotOptimize(counter);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DelayedCallFire);

} // namespace

int main(int argc, char** argv)
{
    // Called for its effect alone: the main loop is first asked for here, on the main thread, and
    // not inside a measured benchmark.
    foundation::RunLoop::main();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
