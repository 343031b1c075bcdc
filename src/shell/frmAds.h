#pragma once
// A welcome strip across the top of the screen with the product's own
// banner text. Nothing in the program opens it.
#include "platform/forms/FormInstance.h"

#include <QWidget>

class QTextBrowser;

class frmAds : public QWidget, public FormInstance<frmAds> {
    Q_OBJECT
public:
    frmAds();

    QTextBrowser *ads;

protected:
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    bool m_loaded = false;
};
