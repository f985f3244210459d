// The designer's main window: its actions, its widgets and how they show the set being edited.
#include "designer/designer_window.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "blocksets/block_set_list.h"
#include "designer/cell_editor.h"
#include "designer/cell_pictures.h"
#include "designer/designer_icon.h"
#include "designer/figure_shapes.h"
#include "designer/preview_panel.h"

namespace designer {

namespace {

// Cell size of the small pictures in the block list; with their lines they measure 5 * 6 + 1 = 31
// pixels at 100 %.
constexpr int ListCellSize = 5;

// The owner is both the action's parent, which lets action() find it by name, and a widget it is
// added to, which keeps its shortcuts working without a menu being open.
QAction* makeAction(QWidget* owner, const QString& name, const QString& text,
                    const QList<QKeySequence>& keys = {}) {
    auto* action = new QAction(text, owner);
    action->setObjectName(name);
    action->setShortcuts(keys);
    owner->addAction(action);
    return action;
}

// The desktop's keys for a standard command; where the desktop binds none (a bare X server),
// the key most desktops use.
QList<QKeySequence> standardKeys(QKeySequence::StandardKey command, QKeyCombination fallback) {
    QList<QKeySequence> keys = QKeySequence::keyBindings(command);
    if (keys.isEmpty()) keys << QKeySequence(fallback);
    return keys;
}

QIcon swatchIcon(tk::TColor color, tk::Zoom zoom) {
    QPixmap pixmap(zoom.scaled(16), zoom.scaled(16));
    pixmap.fill(qColorOf(color));
    return QIcon(pixmap);
}

// Gives the form "#RRGGBB" in capitals, such as "#FF0000" for pure red; it serves as label, tool
// tip and part of the swatches' object names.
QString colorName(tk::TColor color) { return qColorOf(color).name().toUpper(); }

}  // namespace

// The palette reads the member programFolder_, because the parameter has been moved from by then.
// Members are initialised in the order they are declared, so programFolder_ must stay declared
// before palette_. Refreshing the window touches both actions and widgets, so both are built
// before newSet.
DesignerWindow::DesignerWindow(std::filesystem::path programFolder,
                               std::vector<std::filesystem::path> sharedFolders,
                               std::filesystem::path playerFolder, tk::Zoom zoom, QWidget* parent)
    : QMainWindow(parent), programFolder_(std::move(programFolder)), sharedFolders_(std::move(sharedFolders)),
      playerFolder_(std::move(playerFolder)), zoom_(zoom), palette_(colorsOfSetsIn(programFolder_)) {
    setObjectName("DesignerWindow");
    setWindowIcon(designerIcon());
    buildActions();
    buildWidgets();
    connect(&undo_, &QUndoStack::cleanChanged, this, &DesignerWindow::refreshTitle);
    newSet();
    cellEditor_->setFocus();  // drawing by keyboard needs no click first
}

DesignerWindow::~DesignerWindow() {
    // The stack outlives the fields declared after it and tells its last change as it goes.
    disconnect(&undo_, nullptr, this, nullptr);
}

// Gives null for an unknown name, and the callers here use the result unchecked, so renaming an
// action means changing its name in the tool bar lists, eventFilter and refreshBlock too.
QAction* DesignerWindow::action(const QString& objectName) const {
    return findChild<QAction*>(objectName, Qt::FindDirectChildrenOnly);
}

void DesignerWindow::buildActions() {
    const auto add = [this](QMenu* menu, const QString& name, const QString& text,
                            const QList<QKeySequence>& keys, auto handler) {
        QAction* item = makeAction(this, name, text, keys);
        menu->addAction(item);
        connect(item, &QAction::triggered, this, handler);
    };
    const auto key = [](QKeyCombination combination) { return QList{QKeySequence(combination)}; };

    QMenu* file = menuBar()->addMenu("&File");
    add(file, "newSet", "&New", standardKeys(QKeySequence::New, Qt::CTRL | Qt::Key_N),
        [this] { if (maybeSave()) newSet(); });
    add(file, "open", "&Open...", standardKeys(QKeySequence::Open, Qt::CTRL | Qt::Key_O),
        [this] { openWithDialog(); });
    add(file, "save", "&Save", standardKeys(QKeySequence::Save, Qt::CTRL | Qt::Key_S), [this] { save(); });
    add(file, "saveAs", "Save &As...", standardKeys(QKeySequence::SaveAs, Qt::CTRL | Qt::SHIFT | Qt::Key_S),
        [this] { saveAs(); });
    file->addSeparator();
    add(file, "quit", "&Quit", standardKeys(QKeySequence::Quit, Qt::CTRL | Qt::Key_Q), [this] { close(); });

    QMenu* edit = menuBar()->addMenu("&Edit");
    // Ctrl+Shift+Z everywhere, besides whatever the desktop binds to redo.
    QList<QKeySequence> redoKeys{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)};
    for (const QKeySequence& binding : QKeySequence::keyBindings(QKeySequence::Redo))
        if (!redoKeys.contains(binding)) redoKeys << binding;
    // Undo and redo are made without add, since they trigger the undo stack directly rather than a
    // handler of the window.
    QAction* undo = makeAction(this, "undo", "&Undo", standardKeys(QKeySequence::Undo, Qt::CTRL | Qt::Key_Z));
    QAction* redo = makeAction(this, "redo", "&Redo", redoKeys);
    // Their texts stay as they are, so that the tool bar keeps its layout; the step they would
    // undo or redo is told in their tool tips, which the menu shows too.
    edit->setToolTipsVisible(true);
    // Builds the slot that keeps a tool tip in step with the stack: "Paint Cells" gives "Undo
    // Paint Cells", and an empty step text gives the bare verb.
    const auto follow = [](QAction* item, const QString& verb) {
        return [item, verb](const QString& step) { item->setToolTip(step.isEmpty() ? verb : verb + " " + step); };
    };
    connect(undo, &QAction::triggered, &undo_, &QUndoStack::undo);
    connect(redo, &QAction::triggered, &undo_, &QUndoStack::redo);
    connect(&undo_, &QUndoStack::canUndoChanged, undo, &QAction::setEnabled);
    connect(&undo_, &QUndoStack::canRedoChanged, redo, &QAction::setEnabled);
    connect(&undo_, &QUndoStack::undoTextChanged, undo, follow(undo, "Undo"));
    connect(&undo_, &QUndoStack::redoTextChanged, redo, follow(redo, "Redo"));
    for (QAction* item : {undo, redo}) {
        // The stack reports only changes of canUndo and canRedo, so an empty stack sends nothing
        // at the start and the disabled state has to be set by hand.
        item->setEnabled(false);
        edit->addAction(item);
    }

    QMenu* block = menuBar()->addMenu("&Block");
    add(block, "addBlock", "&Add Block", key(Qt::CTRL | Qt::Key_B), [this] { addBlock(); });
    add(block, "duplicateBlock", "&Duplicate Block", key(Qt::CTRL | Qt::Key_D),
        [this] { duplicateBlock(); });
    add(block, "deleteBlock", "D&elete Block", standardKeys(QKeySequence::Delete, QKeyCombination(Qt::Key_Delete)),
        [this] { deleteBlock(); });
    block->addSeparator();
    add(block, "moveUp", "Move &Up", key(Qt::CTRL | Qt::Key_Up), [this] { moveBlock(-1); });
    add(block, "moveDown", "Move Do&wn", key(Qt::CTRL | Qt::Key_Down), [this] { moveBlock(+1); });
    block->addSeparator();
    add(block, "chooseColor", "&Colour...", key(Qt::CTRL | Qt::Key_K), [this] { chooseColor(); });
    add(block, "generate", "&Generate Figures...", key(Qt::CTRL | Qt::Key_G),
        [this] { askAndGenerate(); });

    QMenu* help = menuBar()->addMenu("&Help");
    add(help, "help", "Designer &Help", standardKeys(QKeySequence::HelpContents, QKeyCombination(Qt::Key_F1)),
        [this] { showHelp(); });

    QToolBar* tools = addToolBar("Main");
    tools->setObjectName("mainToolBar");
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    tools->setMovable(false);
    // The tool bar shares the menu's action objects, so enabling or disabling one in refreshBlock
    // shows in both places. The menus must be filled first, because the actions are looked up by
    // name.
    for (const char* name : {"newSet", "open", "save"}) tools->addAction(action(name));
    tools->addSeparator();
    tools->addAction(undo);
    tools->addAction(redo);
    tools->addSeparator();
    for (const char* name : {"addBlock", "duplicateBlock", "deleteBlock", "generate"})
        tools->addAction(action(name));
}

void DesignerWindow::buildWidgets() {
    auto* central = new QWidget(this);
    auto* outer = new QVBoxLayout(central);
    fileNotes_ = new QLabel(central);
    fileNotes_->setObjectName("fileNotes");
    fileNotes_->setWordWrap(true);
    // Plain text keeps Qt from taking characters such as < in a note for markup.
    fileNotes_->setTextFormat(Qt::PlainText);
    fileNotes_->setStyleSheet("QLabel { background: #fff4c2; border: 1px solid #d9b64a; padding: 6px; }");
    fileNotes_->hide();
    outer->addWidget(fileNotes_);
    auto* columns = new QHBoxLayout;
    outer->addLayout(columns);

    // Left: the set's name and its blocks.
    auto* left = new QVBoxLayout;
    auto* nameLabel = new QLabel("Set &name:", central);
    nameEdit_ = new QLineEdit(central);
    nameEdit_->setObjectName("nameEdit");
    nameEdit_->setAccessibleName("Set name");
    nameLabel->setBuddy(nameEdit_);
    nameEdit_->installEventFilter(this);
    // textEdited comes only from the player's typing, not from setText, so applyState can put a
    // name into the field on undo without pushing a new step.
    connect(nameEdit_, &QLineEdit::textEdited, this, [this](const QString& text) {
        change("Edit Name", [&](DesignerState& s) { s.design.name = text.toStdString(); },
               DesignChange::Merge::Name);
    });
    auto* blocksLabel = new QLabel("B&locks:", central);
    blockList_ = new QListWidget(central);
    blockList_->setObjectName("blockList");
    blockList_->setAccessibleName("Blocks");
    blocksLabel->setBuddy(blockList_);
    blockList_->setDragDropMode(QAbstractItemView::InternalMove);
    blockList_->setDefaultDropAction(Qt::MoveAction);
    const int iconSide = zoom_.scaled(cellPictureSize(ListCellSize));
    blockList_->setIconSize(QSize(iconSide, iconSide));
    blockList_->setMinimumWidth(170);
    // Selecting a block is not an edit: it changes state_ directly and leaves the undo stack
    // alone. The next edit records the selection in its before state, so undoing that edit returns
    // to this block. Row -1, sent when the list loses its current item, is ignored.
    connect(blockList_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (refreshing_ || row < 0 || row == state_.current) return;
        state_.current = row;
        refreshBlock();
        refreshWarnings();
    });
    // A drop has moved the items; the set follows once the list has finished the move.
    connect(blockList_->model(), &QAbstractItemModel::rowsMoved, this, [this] {
        if (!refreshing_) QTimer::singleShot(0, this, &DesignerWindow::reorderFromList);
    });
    left->addWidget(nameLabel);
    left->addWidget(nameEdit_);
    left->addWidget(blocksLabel);
    left->addWidget(blockList_);
    columns->addLayout(left);

    // Middle: the cells, the colours and what is worth a warning.
    auto* middle = new QVBoxLayout;
    middle->addWidget(new QLabel("Cells (click or drag; arrows and Space):", central));
    cellEditor_ = new CellEditor(zoom_, central);
    // The number is raised before the stroke's first cell is painted, so the changes of one drag
    // share it and can merge, while the next press starts a separate undo step.
    connect(cellEditor_, &CellEditor::strokeStarted, this, [this] { ++stroke_; });
    // currentBlock is used unchecked here: refreshBlock disables the editor when there is no
    // block, so no mouse or key input reaches it then.
    connect(cellEditor_, &CellEditor::cellsPainted, this, [this](const engine::CellMatrix& cells) {
        change("Paint Cells", [&](DesignerState& s) { currentBlock(s)->Cells = cells; },
               DesignChange::Merge::Stroke, stroke_);
    });
    middle->addWidget(cellEditor_);
    middle->addWidget(buildColorRow());
    warnings_ = new QLabel(central);
    warnings_->setObjectName("warnings");
    warnings_->setWordWrap(true);
    warnings_->setStyleSheet("QLabel { color: #8a4b00; }");
    // Bounds the label so that a long warning wraps under the cells instead of widening the
    // column.
    warnings_->setMaximumWidth(cellEditor_->width() + 40);
    // Room for three lines, so that the window keeps its layout as warnings come and go.
    warnings_->setMinimumHeight(3 * warnings_->fontMetrics().lineSpacing());
    warnings_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    middle->addWidget(warnings_);
    middle->addStretch();
    columns->addLayout(middle);

    // Right: the block as the game will show it.
    preview_ = new PreviewPanel(zoom_, central);
    columns->addWidget(preview_);
    setCentralWidget(central);
    // The first call creates the status bar, so its height belongs to the layout from the start
    // and no later message shifts the widgets.
    statusBar();
}

QWidget* DesignerWindow::buildColorRow() {
    auto* row = new QWidget(this);
    auto* layout = new QVBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    colorButton_ = new QToolButton(row);
    colorButton_->setIconSize(QSize(zoom_.scaled(16), zoom_.scaled(16)));
    colorButton_->setObjectName("colorButton");
    colorButton_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(colorButton_, &QToolButton::clicked, this, &DesignerWindow::chooseColor);
    layout->addWidget(colorButton_);
    // The shipped sets' colours, a click each, in rows of up to 14.
    QHBoxLayout* swatches = nullptr;
    for (std::size_t i = 0; i < palette_.size(); ++i) {
        // Starts a new row at 0, 14, 28 and so on; 30 colours make rows of 14, 14 and 2. The
        // trailing stretch keeps a short row to the left, which is why swatches are inserted just
        // before it.
        if (i % 14 == 0) {
            swatches = new QHBoxLayout;
            swatches->setSpacing(2);
            swatches->addStretch();
            layout->addLayout(swatches);
        }
        const tk::TColor color = palette_[i];
        auto* swatch = new QToolButton(row);
        swatch->setObjectName("swatch" + colorName(color));
        swatch->setAccessibleName("Colour " + colorName(color));
        swatch->setToolTip(colorName(color));
        swatch->setIcon(swatchIcon(color, zoom_));
        swatch->setIconSize(QSize(zoom_.scaled(16), zoom_.scaled(16)));
        swatch->setAutoRaise(true);
        connect(swatch, &QToolButton::clicked, this, [this, color] { setBlockColor(color); });
        swatches->insertWidget(swatches->count() - 1, swatch);
    }
    return row;
}

// A line edit claims the undo and redo keys for its own text history by accepting
// ShortcutOverride. Swallowing that event here leaves it unaccepted, so the key goes on to the
// window's action and undoes a step of the whole set, even while the name has the focus.
bool DesignerWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == nameEdit_ && event->type() == QEvent::ShortcutOverride) {
        const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
        for (const char* name : {"undo", "redo"})
            if (action(name)->shortcuts().contains(pressed)) return true;  // not the field's
    }
    return QMainWindow::eventFilter(watched, event);
}

// Null when current is -1 or past the last block. The pointer leads into the state passed in, so
// an edit can work on a copy, and it is valid only until that state's block list changes size or
// is replaced.
engine::BlockShape* DesignerWindow::currentBlock(DesignerState& state) const {
    if (state.current < 0 || state.current >= int(state.design.blocks.size())) return nullptr;
    return &state.design.blocks[state.current];
}

// Runs the edit on a copy and compares, so an edit without effect, such as picking the colour the
// block already has, adds no undo step. state_ is not assigned here: pushing the command makes the
// stack call redo at once, which applies the new state through applyState. The stack owns the
// command.
void DesignerWindow::change(const QString& text, const std::function<void(DesignerState&)>& edit,
                            DesignChange::Merge merge, int stroke) {
    DesignerState after = state_;
    edit(after);
    if (after == state_) return;
    undo_.push(new DesignChange([this](const DesignerState& s) { applyState(s); }, state_,
                                std::move(after), text, merge, stroke));
}

// The one route by which edits, undo and redo reach the window. The command hands over a whole
// state, and the widgets are brought into line with it.
void DesignerWindow::applyState(const DesignerState& state) {
    // Has to be compared before state_ is overwritten; a change of name or selection alone then
    // spares the list its redrawing.
    const bool listChanged = state.design.blocks != state_.design.blocks;
    state_ = state;
    // Setting the text moves the cursor to its end, so an unconditional call would throw the
    // player out of the middle of a name at each key typed.
    if (nameEdit_->text().toStdString() != state_.design.name)
        nameEdit_->setText(QString::fromStdString(state_.design.name));
    // The rows must be up to date before one is selected: undoing the deletion of the last block
    // selects a row that exists only after this call.
    if (listChanged) refreshList();
    // Silences the currentRowChanged handler, which would otherwise treat this selection as the
    // player's own.
    refreshing_ = true;
    blockList_->setCurrentRow(state_.current);
    refreshing_ = false;
    refreshBlock();
    refreshWarnings();
}

void DesignerWindow::refreshList() {
    // Items are updated in place, so the list keeps its scroll position while cells are painted.
    refreshing_ = true;
    const auto& blocks = state_.design.blocks;
    const std::vector<BlockWarnings> warned = blockWarnings(blocks);
    while (blockList_->count() > int(blocks.size())) delete blockList_->takeItem(blockList_->count() - 1);
    while (blockList_->count() < int(blocks.size())) blockList_->addItem(new QListWidgetItem);
    for (int i = 0; i < int(blocks.size()); ++i) {
        // turnOfBlock is tested for holding a value, not for the value itself, so a turn of block
        // 0 is marked too. Blocks past the limit are marked because the game does not read them; i
        // counts from 0, so the first of these is i == MaxBlocksInSet.
        const bool marked = warned[i].noCells || warned[i].turnOfBlock ||
                            i >= blocksets::MaxBlocksInSet;
        QListWidgetItem* item = blockList_->item(i);
        item->setIcon(QIcon(cellPixmap(blocks[i].Cells, blocks[i].Color, ListCellSize, CellBackground::Board, zoom_,
                                       blockList_)));
        item->setText(QString("Block %1%2").arg(i + 1).arg(marked ? QString::fromUtf8("  \u26A0")
                                                                  : QString()));
        // Remembers the block's index in state_ while a drag moves the items. Dragging the first
        // of three blocks to the end leaves the items reading 1, 2, 0, which is the new order in
        // terms of the old one.
        item->setData(Qt::UserRole, i);
    }
    refreshing_ = false;
}

// Shows the current block in the editor, colour button and preview, and sets which block actions
// are possible. Without a block these widgets show a default BlockShape, and the editor and colour
// button are disabled.
void DesignerWindow::refreshBlock() {
    DesignerState& s = state_;
    const engine::BlockShape* block = currentBlock(s);
    const engine::BlockShape shown = block ? *block : engine::BlockShape{};
    cellEditor_->setEnabled(block != nullptr);
    colorButton_->setEnabled(block != nullptr);
    cellEditor_->setBlock(shown.Cells, shown.Color);
    colorButton_->setIcon(swatchIcon(shown.Color, zoom_));
    colorButton_->setText("Colour " + colorName(shown.Color) + "...");
    preview_->showBlock(shown);

    const int count = int(s.design.blocks.size());
    // A set may hold more blocks than the limit; adding and duplicating are then off, while
    // deleting and moving still work, so it can be cut down.
    const bool room = count < blocksets::MaxBlocksInSet;
    action("addBlock")->setEnabled(room);
    action("duplicateBlock")->setEnabled(room && block);
    action("deleteBlock")->setEnabled(block != nullptr);
    action("moveUp")->setEnabled(block && s.current > 0);
    // With three blocks and the last one current, 2 + 1 < 3 fails and the block cannot move
    // further down.
    action("moveDown")->setEnabled(block && s.current + 1 < count);
    action("chooseColor")->setEnabled(block != nullptr);
}

void DesignerWindow::refreshWarnings() {
    QStringList lines;
    const auto& blocks = state_.design.blocks;
    const QString mark = QString::fromUtf8("\u26A0 ");
    // This check also makes the index below valid, as blockWarnings is read at state_.current
    // without a test of its own.
    if (currentBlock(state_)) {
        const BlockWarnings warnings = blockWarnings(blocks)[state_.current];
        if (warnings.noCells) lines << mark + "This block has no cells: the game skips it.";
        // The index counts from 0 and the list's labels from 1, so a stored 0 is told as "block
        // 1".
        if (warnings.turnOfBlock)
            lines << mark + QString("This block is block %1 turned: allowed, but that shape then "
                                    "comes twice as often.").arg(*warnings.turnOfBlock + 1);
    }
    // Concerns the whole set, so it is told whichever block is current, and even when none is.
    if (int(blocks.size()) > blocksets::MaxBlocksInSet)
        lines << mark + QString("The set has %1 blocks: the game reads only the first %2.")
                            .arg(blocks.size()).arg(blocksets::MaxBlocksInSet);
    warnings_->setText(lines.join('\n'));
}

}  // namespace designer
