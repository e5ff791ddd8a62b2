#ifndef VARNEL_BENCHMARKS_BENCHMARKFOLDERS_H
#define VARNEL_BENCHMARKS_BENCHMARKFOLDERS_H

#include <QTemporaryDir>

/// Private configuration, data and runtime folders for one benchmark run, so that a benchmark
/// never reads or writes the user's preferences and combos. Create it first thing in main(),
/// before the application object; it removes everything when it goes.
class BenchmarkFolders {
public:
    BenchmarkFolders();
    /// Lets the preferences write back while the folders still exist, then removes them.
    ~BenchmarkFolders();
    BenchmarkFolders(BenchmarkFolders const&) = delete;
    BenchmarkFolders& operator=(BenchmarkFolders const&) = delete;

private:
    QTemporaryDir home_;
};

#endif
