/*
 * The strings are moved into the members; the last use starts as a null date-time.
 */
#include "engine/Emoji.h"

Emoji::Emoji(QString shortcode, QString value, QString category)
    : shortcode_(std::move(shortcode))
    , value_(std::move(value))
    , category_(std::move(category))
{
}
