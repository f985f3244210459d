#pragma once
#include <QString>
#include <memory>

#include "app/help_viewer.h"
#include "toolkit/zoom.h"

class QTextBrowser;
class QWidget;

namespace qtfront {

class HelpFrame;

// The help viewer: a window of its own that shows the help file, an HTML page whose topics are
// anchors named by their context number (<a name="30">); the contents are the top of the page.
// The window is made at the first request and then only hidden and shown again. A file that is
// missing, empty, unreadable or not a manual of ours (not UTF-8, no "Brixel Help" title) shows
// a notice in the window instead.
class HelpWindow : public app::HelpViewer {
public:
    HelpWindow();
    ~HelpWindow() override;

    void showContents(const std::string& file) override;
    void showTopic(const std::string& file, int context) override;
    // The size the window is shown at, the game's windows' size: its measures grow with it, its
    // text with the program's font. An open window keeps its top-left corner where it fits.
    void setZoom(tk::Zoom zoom);

    // The window and its page, once a request has made them.
    QWidget* window() const;
    QTextBrowser* browser() const;

private:
    void show(const std::string& file, const QString& topic);
    void bringUp();

    std::unique_ptr<HelpFrame> frame_;
    tk::Zoom zoom_;
};

}  // namespace qtfront
