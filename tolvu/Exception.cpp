#include "tolvu/Exception.h"

namespace tolvu {

Exception::Exception(QString message)
    : message_(std::move(message))
{
}

// The cache is not copied: a copy builds its own on first use.
Exception::Exception(Exception const& other)
    : std::exception(other)
    , message_(other.message_)
{
}

Exception& Exception::operator=(Exception const& other)
{
    message_ = other.message_;
    cachedLatin1_.clear();
    return *this;
}

Exception::~Exception() = default;

char const* Exception::what() const noexcept
{
    if (cachedLatin1_.isNull())
        cachedLatin1_ = message_.toLatin1();
    return cachedLatin1_.constData();
}

QString Exception::messageText() const
{
    return message_;
}

} // namespace tolvu
