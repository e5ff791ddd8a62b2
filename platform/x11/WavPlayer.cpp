/*
 * Plays WAV bytes through a QSoundEffect that reads them from a temporary file. Without Qt
 * Multimedia, play() does nothing.
 */
#include "platform/x11/WavPlayer.h"
#include "platform/PlatformLog.h"
#include <QDir>
#include <QTemporaryFile>
#include <QUrl>
#if defined(VARNEL_HAVE_QT_MULTIMEDIA)
#include <QSoundEffect>
#endif

namespace platform {

#if defined(VARNEL_HAVE_QT_MULTIMEDIA)
namespace {
bool looksLikeWav(QByteArray const& data)
{
    // Needs more than the 44-byte canonical header, with RIFF at the start and WAVE at offset 8.
    return data.size() > 44 && data.startsWith("RIFF") && data.mid(8, 4) == "WAVE";
}
} // namespace
#endif

WavPlayer::WavPlayer() = default;

WavPlayer::~WavPlayer() = default;

void WavPlayer::play(QByteArray const& wavData)
{
#if defined(VARNEL_HAVE_QT_MULTIMEDIA)
    if (!looksLikeWav(wavData))
        return;
    // Replaying identical bytes reuses both the file and the loaded effect. Any difference in size
    // or content replaces both, with the effect reset first because it reads the old file.
    if (!file_ || file_->size() != wavData.size() || !file_->open() || file_->readAll() != wavData) {
        effect_.reset();
        file_ = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/varnel-sound-XXXXXX.wav"));
        if (!file_->open() || file_->write(wavData) != wavData.size() || !file_->flush()) {
            platformWarning(QStringLiteral("Could not write the sound to a temporary file."));
            file_.reset();
            return;
        }
    }
    file_->close();
    if (!effect_) {
        effect_ = std::make_unique<QSoundEffect>();
        effect_->setSource(QUrl::fromLocalFile(file_->fileName()));
    }
    effect_->play();
#else
    Q_UNUSED(wavData);
#endif
}

} // namespace platform
