#ifndef VARNEL_BENCHMARKS_FAKEENGINEBENCH_H
#define VARNEL_BENCHMARKS_FAKEENGINEBENCH_H

namespace platform {
class FakePlatform;
}

// The set-up that the engine benchmarks share: the fake back end in front of a text editor, no
// pause between keys, no sound, developer diagnostics silenced. Call after the application object
// exists; stopFakeEngine() before main() returns.

platform::FakePlatform& startFakeEngine();
void stopFakeEngine();

#endif
