// Helpers the entry screen's own source files share (frmMain.cpp holds them).
#pragma once

class QColor;
class QRect;
class QString;
class QWidget;

namespace frmmain {

void setBack(QWidget *w, const QColor &c);
int pxX(int tw);
int pxY(int tw);
int twX(int px);
int twY(int px);
void setTwipsRect(QWidget *w, const QRect &tw);
void setFamily(QWidget *w, const QString &family);
bool showImageSetting();

} // namespace frmmain
