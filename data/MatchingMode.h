#ifndef VARNEL_DATA_MATCHINGMODE_H
#define VARNEL_DATA_MATCHINGMODE_H

/// How a combo keyword is compared with the typed text: the whole word (strict) or its end (loose).
/// Default defers to the preference DefaultMatchingMode. The numbers are stored in files.
enum class MatchingMode : int {
    Default = 0,
    Strict = 1,
    Loose = 2,
};

#endif
