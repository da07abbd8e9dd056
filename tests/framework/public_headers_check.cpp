// Compiled without Qt's include paths: the layer's public headers must not need them.
#include "framework/framework.h"

#ifdef QT_VERSION
#error "a public header of the window layer pulled in Qt"
#endif
