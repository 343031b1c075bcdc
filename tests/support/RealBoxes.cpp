/*
 * Swaps the program's message handler for one that shows a real box and answers with the button a
 * key press chose. The handler notes the text, takes the next queued key, and blocks in the box's
 * event loop until it closes; the result becomes the dialogs::Answer the program receives. The
 * destructor hands the previous handler back.
 */
#include "RealBoxes.h"

#include "InputCheck.h"
#include "RealInput.h"
#include "shell/WindowDialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

namespace {

dialogs::Answer answerOf(int button)
{
    switch (button) {
    case QMessageBox::Yes: return dialogs::Answer::Yes;
    case QMessageBox::No: return dialogs::Answer::No;
    case QMessageBox::Cancel: return dialogs::Answer::Cancel;
    case QMessageBox::Retry: return dialogs::Answer::Retry;
    default: return dialogs::Answer::Ok;
    }
}

} // namespace

RealBoxes::RealBoxes()
{
    m_old = dialogs::setMessageHandler([this](const dialogs::Message &m) {
        texts << m.text;
        Qt::Key key = Qt::Key_Return;
        if (!m_keys.empty()) {
            key = m_keys.front();
            m_keys.pop_front();
        }
        const std::unique_ptr<QMessageBox> box = shell::messageBox(m);
        owners << box->parentWidget();
        QPointer<QMessageBox> shown = box.get();
        // Must be queued before exec(), which returns only when the box closes: the timer fires
        // inside that nested loop. A forced close makes exec() return Cancel, so the program goes
        // on instead of hanging.
        QTimer::singleShot(0, box.get(), [this, shown, key, text = m.text] {
            const bool pressed = inputcheck::waitForActive(shown) && realinput::press(key);
            // A box that did not go with its key goes all the same.
            if (!pressed || (shown && shown->isVisible())) {
                failures << text;
                if (shown)
                    shown->done(QMessageBox::Cancel);
            }
        });
        return answerOf(box->exec());
    });
}

RealBoxes::~RealBoxes() { dialogs::setMessageHandler(std::move(m_old)); }
