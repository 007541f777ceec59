// GLib's main context driven from FLTK's loop: FLTK's wait wakes when a GLib source is due (a descriptor
// ready for what it watches, a timeout passed) and not otherwise, and the source runs in the step after.
#include "forms/fltk/accessibility/glib_main_context.h"

#include <FL/Fl.H>
#include <glib-unix.h>
#include <glib.h>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

void NothingChanged() {}
void NothingToDo(void*) {}

// When a source ran, and how many of FLTK's waits had begun by then.
struct SourceRun {
    bool ran = false;
    int waits = 0;
    double seconds = 0;  // since the first wait began
};

struct Runs {
    SourceRun run;
    int waits = 0;
    Clock::time_point start = Clock::now();
};

gboolean Ran(gpointer runs)
{
    auto& r = *static_cast<Runs*>(runs);
    r.run = {true, r.waits, std::chrono::duration<double>(Clock::now() - r.start).count()};
    // The wait that this step comes before ends at once, rather than at its own end.
    Fl::add_timeout(0.0, NothingToDo);
    return G_SOURCE_REMOVE;
}

gboolean RanOnDescriptor(gint, GIOCondition, gpointer runs)
{
    return Ran(runs);
}

// Runs FLTK's loop, each wait asking for up to `wait` seconds, until the source ran or `limit` has passed.
SourceRun WaitUntilRun(Runs& runs, double wait, double limit)
{
    runs.start = Clock::now();
    while (!runs.run.ran && std::chrono::duration<double>(Clock::now() - runs.start).count() < limit) {
        ++runs.waits;
        Fl::wait(wait);
    }
    return runs.run;
}

class GLibDrivenByFltk : public testing::Test {
protected:
    void SetUp() override
    {
        accessibility::DriveGLibFromFltk(NothingChanged);
        ASSERT_EQ(pipe(pipe_.data()), 0);
    }
    void TearDown() override
    {
        accessibility::StopDrivingGLib();
        ClosePipe();
    }
    void ClosePipe()
    {
        for (int& end : pipe_)
            if (end >= 0)
                close(end);
        pipe_ = {-1, -1};
    }
    std::array<int, 2> pipe_{-1, -1};  // reading end, writing end
};

// FLTK's wait watches the descriptor for writing: a full pipe's writing end, which becomes ready only once
// the pipe is read while FLTK waits, and which is never readable.
TEST_F(GLibDrivenByFltk, WakesForADescriptorReadyToWrite)
{
    ASSERT_EQ(fcntl(pipe_[1], F_SETFL, O_NONBLOCK), 0);
    const std::array<char, 4096> bytes{};
    while (write(pipe_[1], bytes.data(), bytes.size()) > 0) {
    }
    Runs runs;
    g_unix_fd_add(pipe_[1], G_IO_OUT, RanOnDescriptor, &runs);
    std::thread reader([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        std::array<char, 65536> drained{};
        EXPECT_GT(read(pipe_[0], drained.data(), drained.size()), 0);
    });
    const SourceRun run = WaitUntilRun(runs, 5.0, 3.0);
    reader.join();
    EXPECT_TRUE(run.ran);
    EXPECT_GT(run.seconds, 0.15);
    EXPECT_LT(run.seconds, 1.0);
}

// FLTK's wait ends when GLib's timeout is due, in seconds from GLib's milliseconds: not much later, and not
// after many short waits.
TEST_F(GLibDrivenByFltk, WakesWhenATimeoutIsDue)
{
    Runs runs;
    g_timeout_add(200, Ran, &runs);
    const SourceRun run = WaitUntilRun(runs, 3.0, 3.0);
    EXPECT_TRUE(run.ran);
    EXPECT_GT(run.seconds, 0.15);
    EXPECT_LT(run.seconds, 1.0);
    EXPECT_LE(run.waits, 3);
}

// A source gone with its descriptor closed, as a reader's connection when the reader leaves: FLTK no longer
// watches that descriptor, which would end every wait at once.
TEST_F(GLibDrivenByFltk, StopsWatchingTheDescriptorOfASourceGone)
{
    Runs runs;
    // GLib lists its descriptors in their order, so this one, opened after GLib's own, comes last.
    const guint source = g_unix_fd_add(pipe_[0], G_IO_IN, RanOnDescriptor, &runs);
    Fl::wait(0.0);  // the step that watches it
    g_source_remove(source);
    ClosePipe();
    const SourceRun run = WaitUntilRun(runs, 0.25, 1.0);
    EXPECT_FALSE(run.ran);
    EXPECT_LE(runs.waits, 6);
}

}  // namespace
