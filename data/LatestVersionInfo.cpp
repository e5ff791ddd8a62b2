/*
 * Holds a newer release's version, links, digest and notes, and checks a computed installer digest
 * against the expected one.
 */
#include "data/LatestVersionInfo.h"

LatestVersionInfo::LatestVersionInfo(
    VersionNumber version, QString downloadUrl, QString releaseUrl, QByteArray sha256, QString releaseNotes)
    : version_(version)
    , downloadUrl_(std::move(downloadUrl))
    , releaseUrl_(std::move(releaseUrl))
    , sha256_(std::move(sha256))
    , releaseNotes_(std::move(releaseNotes))
{
}

bool LatestVersionInfo::matchesSha256(QByteArray const& digest) const
{
    // An empty expected digest fails even against an empty digest.
    return !sha256_.isEmpty() && sha256_.size() == digest.size() && sha256_ == digest;
}
