#ifndef VARNEL_TESTS_FUZZ_FUZZSUPPORT_H
#define VARNEL_TESTS_FUZZ_FUZZSUPPORT_H

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

// What every fuzz target sets up once: an application object with the program's identity, the fake
// platform, a silent log (inputs stand for a user's snippets and files, so nothing of them may be
// printed), and a scratch folder in the private home for readers that only take a path.

namespace fuzzsupport {

/// Runs the shared set-up once; every target calls it first.
void initialize();
/// The folder, inside the private home, that file-based readers read from.
QString scratchFolder();
QByteArray bytesOf(uint8_t const* data, std::size_t size);
/// Writes the input to `name` in the scratch folder and gives the path.
QString writeScratchFile(QString const& name, QByteArray const& bytes);
/// Ends the process with a message naming the broken promise (never the input), so the fuzzer keeps
/// the input as a crash.
[[noreturn]] void fail(char const* what);

} // namespace fuzzsupport

#endif
