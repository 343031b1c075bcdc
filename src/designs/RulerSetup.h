#pragma once
// What each ruler window (frmR1, frmR2) needs of the pair: the cheque screen
// they frame and the set-up both share. RulerWindows.h shows and places them.
#include <QRect>
#include <QString>

class QWidget;

namespace designs {

// The cheque screen the ruler windows frame (null: none).
QWidget *chequeScreen();
void setChequeScreen(QWidget *screen);

// Sets up one of the two ruler windows: its name, white background, a size in
// twips, and never taking the keyboard from the cheque screen.
void prepareRulerWindow(QWidget *window, const QString &name, const QRect &twips);

} // namespace designs
