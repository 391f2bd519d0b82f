#include "platform/FontWarmUp.h"

#include <fontconfig/fontconfig.h>

// fontconfig initialises once per process, whichever thread comes first; Qt's font database
// then finds it done.
FontWarmUp::FontWarmUp() : m_thread([] { FcInit(); }) { }

FontWarmUp::~FontWarmUp()
{
    m_thread.join();
}
