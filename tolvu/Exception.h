#ifndef VARNEL_TOLVU_EXCEPTION_H
#define VARNEL_TOLVU_EXCEPTION_H

#include <QByteArray>
#include <QString>
#include <exception>

namespace tolvu {

/// The one exception type of the program: carries a user-readable message.
class Exception : public std::exception {
public:
    explicit Exception(QString message);
    Exception(Exception const& other);
    Exception& operator=(Exception const& other);
    ~Exception() override;

    /// The message in Latin-1, built on first use.
    char const* what() const noexcept override;
    virtual QString messageText() const;

private:
    QString message_;
    mutable QByteArray cachedLatin1_;
};

} // namespace tolvu

#endif
