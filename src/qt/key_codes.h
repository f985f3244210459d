#pragma once
#include <QKeyEvent>

#include "toolkit/keys.h"

namespace qtfront {

// The key of a Qt key event as the program's menus name it.
tk::ShortCut shortCutOf(const QKeyEvent& event);

}  // namespace qtfront
