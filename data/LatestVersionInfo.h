#ifndef VARNEL_DATA_LATESTVERSIONINFO_H
#define VARNEL_DATA_LATESTVERSIONINFO_H

#include "data/VersionNumber.h"
#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <memory>

/// What is known of a release newer than the running one: where its installer and web page are,
/// the installer's SHA-256 digest, and the release notes shown before installing it.
class LatestVersionInfo {
public:
    LatestVersionInfo() = default;
    LatestVersionInfo(
        VersionNumber version, QString downloadUrl, QString releaseUrl, QByteArray sha256, QString releaseNotes);

    VersionNumber const& version() const { return version_; }
    QString const& downloadUrl() const { return downloadUrl_; }
    QString const& releaseUrl() const { return releaseUrl_; }
    /// The raw digest bytes, not their hexadecimal text.
    QByteArray const& sha256() const { return sha256_; }
    /// HTML.
    QString const& releaseNotes() const { return releaseNotes_; }

    /// Whether `digest` is the expected one, byte for byte. An empty expectation matches nothing, so a
    /// release without a digest is never installed.
    bool matchesSha256(QByteArray const& digest) const;

private:
    VersionNumber version_;
    QString downloadUrl_;
    QString releaseUrl_;
    QByteArray sha256_;
    QString releaseNotes_;
};

using SpLatestVersionInfo = std::shared_ptr<LatestVersionInfo>;
Q_DECLARE_METATYPE(SpLatestVersionInfo)

#endif
