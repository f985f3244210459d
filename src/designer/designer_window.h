#pragma once
#include <QMainWindow>
#include <QUndoStack>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "designer/design_change.h"
#include "toolkit/zoom.h"

class QFileDialog;
class QLabel;
class QLineEdit;
class QListWidget;
class QTextBrowser;
class QToolButton;

namespace designer {

class CellEditor;
class PreviewPanel;

// The designer's main window: the set's name and its list of blocks on the left, the cell
// editor and the colours in the middle, the game's view of the block on the right.
class DesignerWindow : public QMainWindow {
    Q_OBJECT

public:
    // programFolder holds the shipped sets (their colours are offered); sharedFolders hold the
    // sets shared on the machine (see sharedBlockSetFolders); playerFolder is where sets are
    // saved by default, so that the game lists them. The pictures of cells are shown at the zoom,
    // the game's own size; the window lays itself out around them and the program's font.
    DesignerWindow(std::filesystem::path programFolder, std::vector<std::filesystem::path> sharedFolders,
                   std::filesystem::path playerFolder, tk::Zoom zoom = {}, QWidget* parent = nullptr);
    ~DesignerWindow() override;

    // Opens a set file; a damaged one opens with the note of what is wrong with it.
    bool openFile(const QString& path);
    // Writes the set, signed, to path (".bxs" added when it has no such ending).
    bool saveTo(const QString& path);
    // Replaces the blocks by every figure of n cells, each in its own colour.
    void generateFigures(int n);

    const DesignerState& state() const { return state_; }
    QString filePath() const { return filePath_; }
    QUndoStack& undoStack() { return undo_; }
    QAction* action(const QString& objectName) const;

protected:
    void closeEvent(QCloseEvent* event) override;
    // Keeps the name field from taking Ctrl+Z for its own undo: the set's undo covers the name.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildActions();
    void buildWidgets();
    QWidget* buildColorRow();

    // Pushes the edit as one undoable step; an edit that changes nothing is not kept.
    void change(const QString& text, const std::function<void(DesignerState&)>& edit,
                DesignChange::Merge merge = DesignChange::Merge::None, int stroke = 0);
    void applyState(const DesignerState& state);
    void refreshList();
    void refreshBlock();
    void refreshWarnings();
    void refreshTitle();
    engine::BlockShape* currentBlock(DesignerState& state) const;

    void addBlock();
    void duplicateBlock();
    void deleteBlock();
    void moveBlock(int step);
    void reorderFromList();
    void setBlockColor(tk::TColor color);
    void chooseColor();
    void askAndGenerate();

    void newSet();
    void addSetFolders(QFileDialog& dialog) const;
    void openWithDialog();
    bool save();
    bool saveAs();
    // The file the game lists for a set of this name from the program's or a shared folder,
    // where it hides a player's set of the same name.
    std::optional<std::filesystem::path> hidingSet(const QString& setName) const;
    // A name for a set whose own name is hidden: "My " before it, and a number after while that
    // name is hidden too or a set file of that name is already in folder.
    QString unhiddenName(const QString& setName, const std::filesystem::path& folder) const;
    // The same for the set file path: the file of another folder listed in its place, if any.
    std::optional<std::filesystem::path> fileHiding(const QString& path) const;
    // The path to save to: path itself, or, when the game lists a set of its name from another
    // file, what the player chooses once told of it: path all the same, a path with a name the
    // game lists, or nothing (cancelled).
    QString confirmedSavePath(const QString& path);
    // True when the set may be replaced: it is saved, or the player saved or dropped it.
    bool maybeSave();
    void showFileNotes(const std::vector<std::string>& problems);
    void showHelp();

    std::filesystem::path programFolder_;
    std::vector<std::filesystem::path> sharedFolders_;
    std::filesystem::path playerFolder_;
    tk::Zoom zoom_;
    std::vector<tk::TColor> palette_;
    DesignerState state_;
    QUndoStack undo_;
    QString filePath_;
    int stroke_ = 0;
    bool refreshing_ = false;

    QLineEdit* nameEdit_ = nullptr;
    QListWidget* blockList_ = nullptr;
    CellEditor* cellEditor_ = nullptr;
    QToolButton* colorButton_ = nullptr;
    PreviewPanel* preview_ = nullptr;
    QLabel* fileNotes_ = nullptr;
    QLabel* warnings_ = nullptr;
    QTextBrowser* help_ = nullptr;
};

}  // namespace designer
