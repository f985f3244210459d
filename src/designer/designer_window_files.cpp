// The designer's files: new, open, save, the question before unsaved work is dropped, and help.
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTextBrowser>

#include "blocksets/block_set_folders.h"
#include "blocksets/block_set_list.h"
#include "designer/designer_window.h"

namespace designer {

namespace {

const QString kTitle = "Brixel Block Set Designer";
const QString kFilter = "Block sets (*.bxs *.BXS);;All files (*)";

QString pathText(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

}  // namespace

void DesignerWindow::newSet() {
    undo_.clear();
    filePath_.clear();
    showFileNotes({});
    // What the status bar told of the last file is no longer about the set shown.
    statusBar()->clearMessage();
    // A new set starts with one empty block, ready to be drawn.
    applyState(DesignerState{BlockSetDesign{"", {engine::BlockShape{{}, palette_.empty() ? tk::clGray : palette_.front()}}}, 0});
    refreshList();
    refreshTitle();
}

bool DesignerWindow::openFile(const QString& path) {
    std::string error;
    const auto opened = openBlockSetFile(path.toStdString(), error);
    if (!opened) {
        QMessageBox::warning(this, kTitle,
                             QString("%1 cannot be opened.\n%2").arg(path, QString::fromStdString(error)));
        return false;
    }
    undo_.clear();
    filePath_ = QFileInfo(path).absoluteFilePath();
    applyState(DesignerState{opened->design, opened->design.blocks.empty() ? -1 : 0});
    refreshList();
    showFileNotes(opened->problems);
    refreshTitle();
    statusBar()->showMessage("Opened " + filePath_, 5000);
    return true;
}

void DesignerWindow::addSetFolders(QFileDialog& dialog) const {
    // Qt's own dialog, whose side bar can hold every folder the game lists sets from.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    QList<QUrl> places = dialog.sidebarUrls();
    for (const auto& folder : blocksets::blockSetFolders(programFolder_, sharedFolders_, playerFolder_))
        if (std::filesystem::is_directory(folder)) places << QUrl::fromLocalFile(pathText(folder));
    dialog.setSidebarUrls(places);
}

void DesignerWindow::openWithDialog() {
    if (!maybeSave()) return;
    QFileDialog dialog(this, "Open Block Set", QString(), kFilter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    addSetFolders(dialog);
    const bool playerHasFolder = std::filesystem::is_directory(playerFolder_);
    dialog.setDirectory(pathText(playerHasFolder ? playerFolder_ : programFolder_));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        openFile(dialog.selectedFiles().front());
}

std::optional<std::filesystem::path> DesignerWindow::hidingSet(const QString& setName) const {
    return blocksets::findBlockSetFile(blocksets::blockSetFolders(programFolder_, sharedFolders_, {}),
                                       setName.toStdString());
}

QString DesignerWindow::unhiddenName(const QString& setName, const std::filesystem::path& folder) const {
    const QString mine = "My " + setName;
    QString name = mine;
    for (int n = 2; hidingSet(name) || blocksets::findBlockSetFile(folder, name.toStdString()); ++n)
        name = QString("%1 %2").arg(mine).arg(n);
    return name;
}

std::optional<std::filesystem::path> DesignerWindow::fileHiding(const QString& path) const {
    const auto hiding = hidingSet(QFileInfo(path).completeBaseName());
    std::error_code error;
    if (hiding && std::filesystem::equivalent(*hiding, path.toStdString(), error)) return std::nullopt;
    return hiding;
}

QString DesignerWindow::confirmedSavePath(const QString& path) {
    const auto hiding = fileHiding(path);
    if (!hiding) return path;
    const QFileInfo file(path);
    const QString setName = file.completeBaseName();
    const QString other = unhiddenName(setName, file.absolutePath().toStdString());
    QMessageBox box(QMessageBox::Warning, kTitle,
                    QString("Saving \"%1\" to %2: %3.")
                        .arg(setName, file.absoluteFilePath(), QString::fromStdString(blocksets::hiddenSetWarning(*hiding))),
                    QMessageBox::Cancel, this);
    box.setObjectName("hiddenSetWarning");
    box.setInformativeText(QString("Saved as \"%1\", the set is listed in the game.").arg(other));
    QPushButton* rename = box.addButton(QString("Save as \"%1\"").arg(other), QMessageBox::AcceptRole);
    QPushButton* keep = box.addButton(QString("Save as \"%1\"").arg(setName), QMessageBox::DestructiveRole);
    rename->setObjectName("saveUnderOtherName");
    keep->setObjectName("saveUnderThisName");
    box.setDefaultButton(rename);
    box.exec();
    if (box.clickedButton() == rename) return QDir(file.absolutePath()).filePath(other + ".bxs");
    return box.clickedButton() == keep ? path : QString();
}

bool DesignerWindow::saveTo(const QString& chosen) {
    QString path = chosen;
    if (!path.endsWith(".bxs", Qt::CaseInsensitive)) path += ".bxs";
    // A set the game lists from an earlier folder hides this one: that is told before saving,
    // with another name to save it under.
    path = confirmedSavePath(path);
    if (path.isEmpty()) return false;
    if (!saveBlockSetFile(path.toStdString(), state_.design)) {
        QMessageBox::critical(this, kTitle, QString("The set could not be saved to %1.").arg(path));
        return false;
    }
    filePath_ = QFileInfo(path).absoluteFilePath();
    undo_.setClean();
    showFileNotes({});
    refreshTitle();
    const QString setName = QFileInfo(path).completeBaseName();
    const auto hiding = fileHiding(path);
    if (!blocksets::isUsableSetName(setName.toStdString()))
        statusBar()->showMessage(QString("Saved to %1, but the game does not list a set of this file name").arg(filePath_));
    else if (hiding)
        statusBar()->showMessage(QString("Saved to %1, but %2")
                                     .arg(filePath_, QString::fromStdString(blocksets::hiddenSetWarning(*hiding))));
    else
        statusBar()->showMessage(QString("Saved \"%1\" to %2").arg(setName, filePath_));
    return true;
}

bool DesignerWindow::save() { return filePath_.isEmpty() ? saveAs() : saveTo(filePath_); }

bool DesignerWindow::saveAs() {
    // Sets are saved where the game looks for the player's own, whatever folder they came from.
    std::error_code error;
    std::filesystem::create_directories(playerFolder_, error);
    QString name = filePath_.isEmpty() ? QString::fromStdString(state_.design.name)
                                       : QFileInfo(filePath_).completeBaseName();
    name.replace('/', '-');
    if (name.trimmed().isEmpty()) name = "My blocks";
    else if (hidingSet(name)) name = unhiddenName(name, playerFolder_);
    QFileDialog dialog(this, "Save Block Set", pathText(playerFolder_ / (name.toStdString() + ".bxs")),
                       kFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("bxs");
    addSetFolders(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    return saveTo(dialog.selectedFiles().front());
}

bool DesignerWindow::maybeSave() {
    if (undo_.isClean()) return true;
    const auto answer = QMessageBox::question(
        this, kTitle, "The block set has unsaved changes. Save them?",
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    if (answer == QMessageBox::Save) return save();
    return answer == QMessageBox::Discard;
}

void DesignerWindow::closeEvent(QCloseEvent* event) {
    if (maybeSave()) event->accept();
    else event->ignore();
}

void DesignerWindow::showFileNotes(const std::vector<std::string>& problems) {
    QStringList lines{"This file needs repair; saving writes it repaired and signed:"};
    for (const std::string& problem : problems) lines << QString::fromUtf8("\u2022 ") + QString::fromStdString(problem);
    fileNotes_->setText(lines.join('\n'));
    fileNotes_->setVisible(!problems.empty());
}

void DesignerWindow::refreshTitle() {
    const QString file = filePath_.isEmpty() ? "Untitled" : QFileInfo(filePath_).fileName();
    setWindowTitle(file + "[*] \u2014 " + kTitle);
    setWindowModified(!undo_.isClean());
}

void DesignerWindow::showHelp() {
    if (!help_) {
        help_ = new QTextBrowser(this);
        help_->setWindowFlag(Qt::Window);
        help_->setObjectName("helpPage");
        help_->setWindowTitle("Brixel Block Set Designer Help");
        help_->setOpenExternalLinks(false);
        help_->setSource(QUrl("qrc:/designer/designer_help.html"));
        help_->resize(560, 600);
    }
    help_->show();
    help_->raise();
    help_->activateWindow();
}

}  // namespace designer
