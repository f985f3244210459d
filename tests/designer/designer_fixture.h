#pragma once
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <memory>

#include "designer/cell_editor.h"
#include "designer/designer_window.h"

// A designer window with the shipped sets as its program folder, a shared folder of sets and a
// fresh player folder, neither of them made yet; at 100 % or the zoom given.
struct ShownDesigner {
    explicit ShownDesigner(tk::Zoom zoom = {})
        : playerFolder(std::filesystem::path(home.path().toStdString()) / "Brixel"),
          sharedFolder(std::filesystem::path(home.path().toStdString()) / "shared"),
          window(std::make_unique<designer::DesignerWindow>(
              BRIXEL_DATA_DIR, std::vector{sharedFolder}, playerFolder, zoom)) {
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    designer::CellEditor* editor() const { return window->findChild<designer::CellEditor*>(); }
    QListWidget* blockList() const { return window->findChild<QListWidget*>("blockList"); }
    const std::vector<engine::BlockShape>& blocks() const { return window->state().design.blocks; }
    const engine::CellMatrix& cells() const { return blocks().at(window->state().current).Cells; }
    QString inPlayerFolder(const QString& file) const {
        return QString::fromStdString((playerFolder / file.toStdString()).string());
    }

    void clickCell(int x, int y) const {
        QTest::mouseClick(editor(), Qt::LeftButton, {}, editor()->cellRect(x, y).center());
    }
    // One stroke of the mouse through the cells, in order.
    void dragThrough(std::initializer_list<QPoint> cells) const {
        const auto centre = [&](QPoint cell) { return editor()->cellRect(cell.x(), cell.y()).center(); };
        QTest::mousePress(editor(), Qt::LeftButton, {}, centre(*cells.begin()));
        // Moves over the first cell again after the press, which must not toggle it a second time.
        // The list must not be empty.
        for (QPoint cell : cells) QTest::mouseMove(editor(), centre(cell));
        QTest::mouseRelease(editor(), Qt::LeftButton, {}, centre(*(cells.end() - 1)));
    }
    // Goes to the window, for its shortcuts; keys meant for a field are sent to that widget
    // directly.
    void press(int key, Qt::KeyboardModifiers modifiers = {}) const {
        QTest::keyClick(window.get(), Qt::Key(key), modifiers);
    }

    QTemporaryDir home;
    std::filesystem::path playerFolder;
    std::filesystem::path sharedFolder;
    std::unique_ptr<designer::DesignerWindow> window;
};

// A matrix from the cells listed as (x, y).
inline engine::CellMatrix cellsAt(std::initializer_list<std::pair<int, int>> filled) {
    engine::CellMatrix cells{};
    for (auto [x, y] : filled) cells[x][y] = true;
    return cells;
}
