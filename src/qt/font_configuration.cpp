#include "qt/font_configuration.h"

#include <fontconfig/fontconfig.h>

namespace qtfront {

// fontconfig makes its configuration once per process, whichever thread asks first; a later
// FcInit, the toolkit's, finds it made.
FontConfigurationLoad::FontConfigurationLoad() : reader_([] { FcInit(); }) {}

FontConfigurationLoad::~FontConfigurationLoad() { wait(); }

void FontConfigurationLoad::wait() {
    if (reader_.joinable()) reader_.join();
}

}  // namespace qtfront
