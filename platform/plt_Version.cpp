/*
 * Returns the two strings the build defines; without either macro compilation stops.
 */
#include "platform/plt_Version.h"

#if !defined(GLOAMBY_VERSION) || !defined(GLOAMBY_APP_ID)
#error "the build defines GLOAMBY_VERSION and GLOAMBY_APP_ID for this file (cmake/platform.cmake)"
#endif

namespace plt {

const char* version() {
    return GLOAMBY_VERSION;
}

const char* appId() {
    return GLOAMBY_APP_ID;
}

} // namespace plt
