// Sound and the frame readout from the command line.
#include <gtest/gtest.h>

#include <cstdlib>

#include "e2e/e2e_support.h"

namespace {

using e2e::RunGame;
using e2e::ScratchDir;

// The sound driver pointed at a card that does not exist, for the runs inside one scope.
struct MissingSoundCard {
    MissingSoundCard() {
        ::setenv("SDL_AUDIODRIVER", "alsa", 1);
        ::setenv("AUDIODEV", "no-such-card", 1);
    }
    ~MissingSoundCard() {
        ::unsetenv("SDL_AUDIODRIVER");
        ::unsetenv("AUDIODEV");
    }
};

TEST(Presentation, WithoutASoundDeviceTheGameRunsSilentAndSaysSoInOneLine) {
    ScratchDir d("nosound");
    MissingSoundCard card;
    // A window run (offscreen video) is the one that asks for the speakers.
    e2e::RunResult r = RunGame("--frames 30 --data-dir " + d.path.string());
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(e2e::CountOf(r.err, "no sound device"), 0) << "a line for the log, not the terminal:\n"
                                                         << r.err;
    EXPECT_EQ(r.err.find("ALSA"), r.err.rfind("ALSA: ")) << "no driver messages of its own:\n" << r.err;
    EXPECT_EQ(e2e::CountOf(e2e::ReadFile(d.path / "ferrous.log"), "no sound device"), 1);

    // Verbose, so that a line about the speakers would show.
    r = RunGame("--frames 30 --mute --verbose --data-dir " + d.path.string());
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(e2e::CountOf(r.err, "sound device"), 0) << "muted, the speakers are never asked:\n" << r.err;
}

}  // namespace
