#ifndef VARNEL_PLATFORM_X11_WAVPLAYER_H
#define VARNEL_PLATFORM_X11_WAVPLAYER_H

#include <QByteArray>
#include <memory>

class QTemporaryFile;
class QSoundEffect;

namespace platform {

/// Plays WAV bytes from memory in the background. The bytes go to a private temporary file that
/// lives as long as the sound may play; data that is not a WAV file plays nothing.
class WavPlayer {
public:
    WavPlayer();
    ~WavPlayer();
    WavPlayer(WavPlayer const&) = delete;
    WavPlayer& operator=(WavPlayer const&) = delete;

    void play(QByteArray const& wavData);

private:
    std::unique_ptr<QTemporaryFile> file_;
#if defined(VARNEL_HAVE_QT_MULTIMEDIA)
    std::unique_ptr<QSoundEffect> effect_;
#endif
};

} // namespace platform

#endif
