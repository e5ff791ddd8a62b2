/*
 * Defines the varnel.tolvu logging category that the header declares as lcTolvu.
 */
#include "tolvu/TolvuLog.h"

Q_LOGGING_CATEGORY(lcTolvu, "varnel.tolvu")
