#include "AllForms.h"
#include "DialogAnswerer.h"
#include "EntryFixture.h"
#include "FixtureDb.h"
#include "FormsFixture.h"
#include "TestRegistry.h"
#include "core/MainMod.h"
#include "core/SharedState.h"
#include "entry/MenuPopup.h"
#include "platform/settings/Settings.h"

#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <memory>

namespace {

enum class Border {
    FixedDialog,        // title and close box, no minimise or maximise box, fixed size
    FixedTool,          // the same as a tool window
    None,               // no border and no title
    SizableNoTitle,     // a dialog window (not a tool window: window managers hand the
                        // keys back to it) with a sizing border and no title bar
    SizableMinimise,    // title, minimise and close boxes, no maximise box, sizable
};

bool fixedSize(const QWidget *w) { return w->minimumSize() == w->maximumSize(); }

// What differs from the border the window should take; empty when nothing.
QString mismatch(const QWidget *w, Border border)
{
    const Qt::WindowFlags f = w->windowFlags();
    const Qt::WindowType type = w->windowType();
    const bool frameless = f.testFlag(Qt::FramelessWindowHint) || type == Qt::SplashScreen;
    const bool title = !frameless && (!f.testFlag(Qt::CustomizeWindowHint) || f.testFlag(Qt::WindowTitleHint));
    const bool minimise = f.testFlag(Qt::WindowMinimizeButtonHint);
    const bool maximise = f.testFlag(Qt::WindowMaximizeButtonHint);
    QStringList out;
    const auto want = [&out](bool ok, const char *what) {
        if (!ok)
            out << QString::fromLatin1(what);
    };
    switch (border) {
    case Border::FixedDialog:
    case Border::FixedTool:
        want(title, "a title bar");
        want((type == Qt::Tool) == (border == Border::FixedTool),
             border == Border::FixedTool ? "a tool window" : "no tool window");
        want(!minimise && !maximise, "no minimise or maximise box");
        want(f.testFlag(Qt::WindowCloseButtonHint), "a close box");
        want(fixedSize(w), "a fixed size");
        break;
    case Border::None:
        want(frameless, "no border");
        break;
    case Border::SizableNoTitle:
        want(type == Qt::Dialog && f.testFlag(Qt::CustomizeWindowHint) && !f.testFlag(Qt::WindowTitleHint)
                 && !frameless,
             "a dialog window with a sizing border without a title bar");
        want(!fixedSize(w), "a size that can change");
        break;
    case Border::SizableMinimise:
        want(title && minimise && !maximise, "a title with a minimise box and no maximise box");
        want(!fixedSize(w), "a size that can change");
        break;
    }
    return out.isEmpty() ? QString() : QStringLiteral("wants ") + out.join(QStringLiteral(", "));
}

// The border each form's window takes. A form missing here has none of its
// own (the register and the report viewer: ordinary windows).
const QMap<QString, Border> &expectedBorders()
{
    static const QMap<QString, Border> map = [] {
        QMap<QString, Border> m;
        for (const char *name :
             {"frmReg", "frmAbout", "frmDate", "frmCompLst", "frmCompany", "frmAccList", "frmAccount", "frmPartyLst",
              "frmAddParty", "frmImportComp", "frmUser", "frmPChange", "frmSettings", "frmShowCap", "frmSize",
              "frmPSeries", "frmBackup", "frmUpgrade", "frmPV", "frmRV", "frmPVCh", "frmRP", "frmRP2",
              "frmAutoFormat", "frmBatch", "frmBPrint", "frmAmount", "frmExtra", "frmManual", "frmAdj",
              "frmRecieve"})
            m.insert(QString::fromLatin1(name), Border::FixedDialog);
        for (const char *name : {"frmLogin", "frmAds"})
            m.insert(QString::fromLatin1(name), Border::FixedTool);
        for (const char *name : {"frmSplash", "frmR1", "frmR2", "frmFoil", "frmPrevew", "frmPrev"})
            m.insert(QString::fromLatin1(name), Border::None);
        m.insert(QStringLiteral("frmMain"), Border::SizableNoTitle);
        m.insert(QStringLiteral("frmMdi"), Border::SizableMinimise);
        return m;
    }();
    return map;
}

} // namespace

// Every form's window takes the border, title and boxes that it is given:
// fixed dialogs show no minimise or maximise box and cannot be resized.
class TstFormBorders : public QObject {
    Q_OBJECT
    std::unique_ptr<FormsFixture> m_forms;

private Q_SLOTS:
    void init()
    {
        m_forms = std::make_unique<FormsFixture>(QMap<QString, QVariant>{{"symbol", "$"}});
    }
    void cleanup()
    {
        allforms::unloadAll();
        m_forms.reset();
    }

    void everyFormTakesItsBorder()
    {
        QStringList wrong;
        for (const allforms::Form &f : allforms::forms()) {
            QWidget *form = f.load();
            form->show();
            QCoreApplication::processEvents();
            const auto it = expectedBorders().constFind(f.name);
            if (it == expectedBorders().constEnd())
                continue;
            if (const QString fault = mismatch(form, *it); !fault.isEmpty())
                wrong << f.name + QStringLiteral(": ") + fault;
        }
        if (!wrong.isEmpty())
            qWarning().noquote() << wrong.join(u'\n');
        QVERIFY2(wrong.isEmpty(), qPrintable(QString::number(wrong.size()) + " forms show another border"));
    }
};

VELLUMO_TEST(TstFormBorders)
#include "TstFormBorders.moc"
