#ifndef VARNEL_DATA_VERSIONNUMBER_H
#define VARNEL_DATA_VERSIONNUMBER_H

#include <QString>

/// A "major.minor" version; both parts are -1 when the number is invalid.
class VersionNumber {
public:
    VersionNumber() = default;
    VersionNumber(int major, int minor);
    /// Accepts exactly "<digits>.<digits>"; anything else gives the invalid number.
    static VersionNumber fromString(QString const& text);

    int major() const { return major_; }
    int minor() const { return minor_; }
    bool isValid() const { return major_ >= 0 && minor_ >= 0; }
    /// "major.minor", or empty for an invalid number.
    QString toString() const;

    bool operator==(VersionNumber const& other) const { return major_ == other.major_ && minor_ == other.minor_; }
    bool operator!=(VersionNumber const& other) const { return !(*this == other); }
    bool operator<(VersionNumber const& other) const;
    bool operator>(VersionNumber const& other) const { return other < *this; }

private:
    int major_ = -1;
    int minor_ = -1;
};

#endif
