#pragma once
// The tool-bar window: the program's main window from login to exit. Ten
// picture buttons run the cheque entry screen's handlers (through
// shell/EntryScreenLink.h), a web pane shows the page that search.dat names,
// and closing it asks the exit question.
#include "core/ToolbarLayout.h"
#include "platform/forms/FormInstance.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>

class QFrame;
class QLabel;
class QTimer;
class WebPane;

class frmMdi : public QMainWindow, public FormInstance<frmMdi> {
    Q_OBJECT
public:
    frmMdi();

    // Lays the buttons out in a horizontal strip across the top of the screen.
    void reOrder();
    // The size of the window's inside that its layout asks for (pixels): the
    // designed width by the screen's height less 700 twips in the vertical
    // layout, the strip in the horizontal one. Where the window stands, and
    // whether it narrows to its button column, is shell::placeMainWindows's.
    QSize layoutClientSize() const;
    // What activation does: the layout of the setting "bar" and the web pane
    // by the setting "google". Runs each time the window becomes active.
    void formActivate();

    // The entry screen's "Hide Toolbar" and "Show Toolbar": hide and show the
    // window without the exit question, and store "0" / "1" under "mdi"/"hide"
    // after it happened. True when the window is hidden / shown afterwards.
    bool hideToolbar();
    bool showToolbar();
    // Minimises the window, which leaves the program in the task bar; a
    // hidden window is shown minimised (and "1" stored as Show Toolbar
    // does). The windows it owns hide with it. True when it was hidden.
    bool minimizeToolbar();

    // Runs the click of the button with that caption index (0 to 9), gates
    // included, as a click on the button does.
    void buttonClick(int captionIndex);

    // The button Image<digit> and its caption label.
    QLabel *button(int digit) const { return m_buttons[digit]; }

    QLabel *Image0, *Image1, *Image2, *Image3, *Image4, *Image5, *Image6, *Image7, *Image8, *Image9;
    QLabel *hoverPicture[10];  // "Image11", "Image00", ...: hidden, the hover pictures
    QLabel *normalPicture[10]; // "Image111", "Image000", ...: hidden, the normal pictures
    QLabel *Label1[10];        // the caption labels, by caption index
    QLabel *Label2;
    QLabel *Label3;
    QLabel *Image10;           // the title picture
    QFrame *Picture2;          // the backdrop box at the right
    QLabel *Image12;           // the backdrop picture
    WebPane *ads;              // the web pane
    QFrame *Picture1;          // thin white strip above the web pane
    QLabel *lblExit;           // the exit question
    QTimer *Timer1;

protected:
    bool event(QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void changeEvent(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void formLoad();
    void placeVertical();
    void showNormalPictures();
    void Picture2_Resize();
    void Timer1_Timer();
    void ads_NavigateError();

    QWidget *m_client = nullptr;
    QLabel *m_buttons[10] = {};
    QList<QPointer<QWidget>> m_hiddenWithMe; // owned windows hidden while minimized
    bool m_minimisedOnce = false;             // the window manager has minimised it
};

namespace shell {

// Places the tool-bar window by its layout and the entry screen so that
// neither covers the other's controls (core/WindowPlacement.h). With
// keepEntry the entry screen stays where it stands while that is clear of
// the tool-bar window; otherwise it is centred where it is clear.
void placeMainWindows(bool keepEntry = false);

} // namespace shell
