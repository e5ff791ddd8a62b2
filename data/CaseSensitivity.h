#ifndef VARNEL_DATA_CASESENSITIVITY_H
#define VARNEL_DATA_CASESENSITIVITY_H

/// Whether a combo keyword is matched with or without regard to case. Default defers to the
/// preference DefaultCaseSensitivity. The numbers are stored in files.
enum class CaseSensitivity : int {
    Default = 0,
    CaseSensitive = 1,
    CaseInsensitive = 2,
};

#endif
