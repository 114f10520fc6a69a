// The platform's whole state lives in this one record.
#include "platform_internal.h"

namespace plat {

PlatformState state;

}  // namespace plat
