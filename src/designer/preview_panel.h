#pragma once
#include <QWidget>
#include <array>

#include "engine/figure.h"
#include "toolkit/zoom.h"

class QLabel;

namespace designer {

// The block as the game will show it: on the board as it enters and after each of its three
// further turns, and in the "Next" preview, centred as the preview centres it.
class PreviewPanel : public QWidget {
    Q_OBJECT

public:
    static constexpr int BoardCellSize = 16;    // the board's cells
    static constexpr int PreviewCellSize = 15;  // the "Next" preview's cells

    // Shown at the zoom: the pictures as many times larger.
    explicit PreviewPanel(tk::Zoom zoom = {}, QWidget* parent = nullptr);
    void showBlock(const engine::BlockShape& block);

    // The pictures shown: the four turns, then the "Next" preview.
    QImage turnPicture(int turn) const;
    QImage nextPicture() const;

private:
    tk::Zoom zoom_;
    std::array<QLabel*, 4> turns_{};
    QLabel* next_ = nullptr;
};

}  // namespace designer
