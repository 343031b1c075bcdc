#pragma once
// Design mode of the cheque screen: the screen becomes the layout editor of
// one account's cheque leaf. Entered and left through one command (the menu
// item "New Cheque Design" and the tool-bar window's design button).
//
// The controller works on the screen's own controls, which the screen hands
// over in a DesignScreen, and keeps the one design-mode state from which the
// menu caption, gDesignMode, the placeholders and the disabled commands all
// follow. While designing it moves and sizes the eight design boxes with the
// pointer (press and drag, eight handles around the selected box: a press
// becomes a drag only once the pointer has gone the platform's drag distance,
// so a click never moves anything), nudges the focused box with the arrow
// keys, sets font sizes by right click and moves the rulers' markers with the
// pointer. Leaving stores the design.
#include "core/PressDrag.h"
#include "core/designs/CRect.h"
#include "core/designs/DesignStore.h"
#include "core/designs/FieldDesigner.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRectF>
#include <QSize>
#include <array>
#include <functional>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QRubberBand;
class QWidget;
class SizeBorder;

namespace designs {

// What design mode uses of the cheque screen.
struct DesignScreen {
    // The screen: its client area holds the boxes, its size is the cheque's.
    QWidget *form = nullptr;

    // The eight design boxes.
    QWidget *Text1 = nullptr;   // amount in figures
    QWidget *Text2 = nullptr;   // amount in words, line 1
    QWidget *Text3 = nullptr;   // reference
    QWidget *Text4 = nullptr;   // date placeholder
    QWidget *Text5 = nullptr;   // payee placeholder
    QWidget *Text6 = nullptr;   // amount in words, line 2
    QWidget *aptxt = nullptr;   // stamp placeholder
    QWidget *txtLogo = nullptr; // logo placeholder

    // The entry controls the placeholders stand in for.
    QWidget *dt = nullptr;      // date picker
    QWidget *Combo1 = nullptr;  // payee box
    QWidget *Image3 = nullptr;  // stamp picture

    // The screen's own controls that stand over the boxes (the Menu button,
    // the bottom bar's buttons and number box): a box they hide, or all but
    // a sliver of, is shown clear of them while designing.
    QList<QWidget *> fixedControls;
    // The screen's sizable border: while designing, the boxes and handles
    // stand in front of it.
    SizeBorder *border = nullptr;

    QLineEdit *txtCno = nullptr; // starting cheque number
    QWidget *lineSep = nullptr;  // decimal separator line beside the amount
    QList<QWidget *> entryButtons; // Words, Add Party, Print, Save: disabled while designing
    QAction *newbank = nullptr;     // "New Cheque Design": its caption tells the state
    QAction *sssss = nullptr;       // "Select Bank" submenu: unavailable while designing
    QAction *mnuSettings = nullptr; // "Settings": unavailable while designing
    QLabel *cap = nullptr;          // menu caption while not designing
    QLabel *cap1 = nullptr;         // menu caption while designing

    // The sizing handles picHandle(0) to picHandle(7); missing ones are made
    // by makeHandles.
    std::array<QFrame *, handleCount> picHandle{};

    // The screen's procedures.
    // Picks the account (sets gSelAccAutokey); unset: the account list in select mode, modal.
    std::function<void(QWidget *owner)> pickAccount;
    std::function<void(qint64 accAutokey, const QString &accBank)> setAccount; // MBankauto and Label6
    std::function<void(qint64 accAutokey)> getBankDet;
    std::function<void()> hideFoil;
    std::function<void()> showFoil;
    std::function<void()> setpos;
    std::function<void()> admenu;
    std::function<void()> afterLeave; // anything else the screen does once design mode has ended
    std::function<QWidget *()> rulerOwner; // the tool-bar window, or null
};

class DesignMode : public QObject {
    Q_OBJECT
public:
    enum DragMode { Idle = 0, Moving = 1, Resizing = 2 };

    explicit DesignMode(const DesignScreen &screen, QObject *parent = nullptr);
    ~DesignMode() override;

    bool isDesigning() const { return m_designing; }
    // The account being designed (0 while not designing).
    qint64 account() const { return m_account; }

    // "New Cheque Design": enters design mode for an account picked in the
    // account list, or leaves it (storing the design).
    void newbank_Click();
    // True when design mode began / ended.
    bool enterDesign();
    bool leaveDesign();

    // Creates the missing handles and shapes all eight; selects nothing.
    void makeHandles();
    // Switch the design boxes' context menus off while designing, and back on.
    void makereadOnly();
    void makeEdit();

    // Writes a font size (column: one of the five font columns) for the
    // account being designed: at once into its design row, or kept for the
    // row that leaving adds.
    void upDate(const QString &column, const QString &size);
    // The sizes kept for a design row yet to be added.
    const FontSizes &chosenFontSizes() const { return m_chosenFonts; }

    // The designer.
    // A press at globalPointer on a box, or on a handle of the selected box:
    // the band stands at the box, and follows the pointer once the press is
    // a drag.
    void beginMove(QWidget *ctl, QPoint globalPointer);
    void beginResize(int handle, QPoint globalPointer);
    void clearSelection();
    void showHandles(bool visible);
    QWidget *selControl() const { return m_selControl.data(); }
    DragMode dragMode() const { return m_dragMode; }
    int dragHandle() const { return m_dragHandle; }
    const CRect &dragRect() const { return m_dragRect; }
    QRubberBand *band() const { return m_band; }
    QWidget *handle(int i) const;

    // The boxes of the design in hit-test order.
    QWidget *box(DesignBox which) const;

    // The design as leaving stores it (twips): each box's place in the
    // design, which is where it is shown unless it is shown larger or moved
    // onto the screen, or clear of its own controls, to be within reach of
    // the pointer; the cheque's size is the screen's, never smaller than the
    // smallest cheque.
    DesignLayout currentLayout() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Stores the layout on the screen as the design of the account being
    // designed (its row updated, or added with its settings row); says a
    // failure and returns false, nothing stored then.
    bool saveDesign();
    void applyState();
    void watchBox(QWidget *w);
    QWidget *boxFor(QObject *watched) const;
    int boxIndex(const QWidget *w) const;
    QRectF designPlace(const QWidget *w) const;
    QSizeF handleRoom() const;
    int handleIndex(QObject *watched) const;

    bool formEvent(QEvent *event);
    bool boxEvent(QWidget *box, QEvent *event);
    bool handleEvent(int index, QEvent *event);
    void pointerMoved(QPoint global, bool fromForm);
    void finishDrag();
    void changeDesign(QWidget *box, unsigned changed);
    void cancelDrag();
    void standInFrontOfBorder(bool inFront);
    void capturePointer();
    void releasePointer();
    void drawBand();
    void eraseBand();
    void pressSurface(QPoint local);
    void rightClickBox(QWidget *box);
    QRect clampBounds() const;

    DesignScreen m_screen;
    QPointer<QWidget> m_form;
    std::array<QPointer<QWidget>, designBoxCount> m_boxes;
    std::array<QPointer<QFrame>, handleCount> m_handles;
    QPointer<QRubberBand> m_band;
    QPointer<SizeBorder> m_border;

    bool m_designing = false;
    qint64 m_account = 0;
    FontSizes m_chosenFonts{};
    // Each box's place in the design (twips, by hit-test order) and what the
    // clerk changed: a box shown larger than its design, or moved onto the
    // screen, keeps its stored place until the clerk moves or resizes it.
    std::array<QRectF, designBoxCount> m_places{};
    DesignChanges m_changes;
    QSize m_startSize;
    bool m_menusOff = false;
    bool m_trackingBefore = false;

    QPointer<QWidget> m_selControl;
    DragMode m_dragMode = Idle;
    int m_dragHandle = 0;
    CRect m_dragRect;
    CRect m_dragStart; // the band as the move or resize began (pixels)
    QPoint m_dragOffset;
    PressDrag m_press; // of the move or resize
};

} // namespace designs
