#include "toolkit/random.h"

#include <locale>
#include <sstream>

namespace tk {

std::string Random::state() const {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << engine_;
    return out.str();
}

bool Random::restoreState(const std::string& text) {
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    std::mt19937_64 restored;
    in >> restored;
    if (in.fail()) return false;
    in >> std::ws;
    if (!in.eof()) return false;
    engine_ = restored;
    return true;
}

}  // namespace tk
