#pragma once
#include <QImage>
#include <functional>
#include <string>

namespace qtfront {

// The command line of the programs that draw the desktop icons at build time:
//   PROGRAM OUTPUT_DIR ICON_NAME SIZE...
// writes OUTPUT_DIR/hicolor/SIZExSIZE/apps/ICON_NAME.png, picture(SIZE), for every size, and
// OUTPUT_DIR/hicolor/scalable/apps/ICON_NAME.svg holding svg. Returns the exit status.
int writeIconTheme(int argc, char* argv[], const std::function<QImage(int size)>& picture,
                   const std::string& svg);

}  // namespace qtfront
