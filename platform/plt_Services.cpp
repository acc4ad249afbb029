/*
 * Holds the one Services record, created on the first call.
 */
#include "platform/plt_Services.h"

namespace plt {

Services& services() {
    static Services s;
    return s;
}

} // namespace plt
