#include "qt/display_check.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace qtfront {

namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

// The messages of the toolkit while the display opens. A message handler is a plain function,
// so what it keeps lives here; there is one display check per run.
std::vector<HeldMessage>& heldMessages() {
    static std::vector<HeldMessage> messages;
    return messages;
}

bool isSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

[[noreturn]] void cannotOpenDisplay(const QByteArray& why) {
    std::fprintf(stderr, "cannot open a display: %s\n", why.constData());
    std::fflush(stderr);
    std::_Exit(1);  // nothing is open or written yet, and nothing may be on the way out
}

// The toolkit's own reason: its first word on the platform ("could not connect to display :5"),
// else the first line of its fatal message.
QByteArray reasonFor(const QString& fatal) {
    for (const HeldMessage& message : heldMessages())
        if (message.category.startsWith("qt.qpa") && !message.text.trimmed().isEmpty())
            return message.text.trimmed().toLocal8Bit();
    return fatal.section('\n', 0, 0).trimmed().toLocal8Bit();
}

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) cannotOpenDisplay(reasonFor(text));
    heldMessages().push_back({type, QByteArray(context.category ? context.category : ""), text});
}

}  // namespace

DisplayCheck::DisplayCheck(int argc, char** argv) {
    bool platformChosen = isSet("QT_QPA_PLATFORM");
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            platformChosen = true;
    if (!platformChosen && !isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY"))
        cannotOpenDisplay("neither DISPLAY nor WAYLAND_DISPLAY is set");
    qInstallMessageHandler(holdMessage);
}

DisplayCheck::~DisplayCheck() {
    if (watching_) displayOpened();
}

void DisplayCheck::displayOpened() {
    watching_ = false;
    qInstallMessageHandler(nullptr);
    for (const HeldMessage& message : heldMessages()) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        qt_message_output(message.type, context, message.text);
    }
    heldMessages().clear();
}

}  // namespace qtfront
