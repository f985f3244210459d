#pragma once
#include <string>

namespace app {

// Shows the program's help file. The file holds numbered topics; the numbers are the help
// contexts of the windows and menus.
class HelpViewer {
public:
    virtual ~HelpViewer() = default;
    // The file from its beginning, where its table of contents is.
    virtual void showContents(const std::string& file) = 0;
    // The topic of this context number.
    virtual void showTopic(const std::string& file, int context) = 0;
};

}  // namespace app
