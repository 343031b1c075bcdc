#include "TestRegistry.h"
#include "platform/forms/AppTies.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

namespace {

// A window that watches the application's focus while a box of its own
// holds the focus. The watch touches nothing of the window: it only tells
// whether the window had begun to go when it was called.
const QWidget *s_going = nullptr;
int s_callsWhileGoing = 0;

class FocusWatcher : public QWidget {
public:
    FocusWatcher()
    {
        box = new QLineEdit(this);
        new QLineEdit(this);
        m_ties.connect(qApp, &QApplication::focusChanged, [self = this](QWidget *, QWidget *) {
            if (s_going == self)
                ++s_callsWhileGoing;
        });
    }
    ~FocusWatcher() override { s_going = this; }
    QLineEdit *box;

private:
    AppTies m_ties{this};
};

} // namespace

// A window's ties to the whole application end with its own destructor,
// before its controls are taken down: taking down the box that holds the
// focus moves the focus, and no call reaches the window then.
class TstAppTies : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void noCallReachesAWindowBeingDestroyed()
    {
        s_going = nullptr;
        s_callsWhileGoing = 0;
        auto *w = new FocusWatcher;
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        w->box->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w->box));
        QPointer<QWidget> focusBefore = QApplication::focusWidget();
        delete w;
        QVERIFY(focusBefore.isNull());
        QCOMPARE(s_callsWhileGoing, 0);
        s_going = nullptr;
    }
};

VELLUMO_TEST(TstAppTies)
#include "TstAppTies.moc"
