#ifndef VARNEL_PLATFORM_WIN_WINTRANSLATIONMODE_H
#define VARNEL_PLATFORM_WIN_WINTRANSLATIONMODE_H

#include <QString>

namespace platform::win {

/// Whether key translation must consume the dead-key state on a system with this kernel version
/// (QSysInfo::kernelVersion(), "10.0.19045" say). Only kernels from major version 10 on can be asked
/// to leave the state alone; a version that cannot be read counts as an old one.
bool needsLegacyTranslation(QString const& kernelVersion);

} // namespace platform::win

#endif
