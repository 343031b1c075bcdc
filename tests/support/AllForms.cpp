/*
 * Gives tests one table of the program's forms, through which they can open or unload any listed
 * form without knowing its class. A second function reads form class names out of the source
 * headers, giving a list that the table's names can be compared with. Unloading walks the same
 * table backwards and then carries out the deletions still waiting.
 */
#include "AllForms.h"

#include <QCoreApplication>

#include "batch/frmAmount.h"
#include "batch/frmBPrint.h"
#include "batch/frmBatch.h"
#include "batch/frmExtra.h"
#include "batch/frmManual.h"
#include "designs/frmAutoFormat.h"
#include "designs/frmPSeries.h"
#include "designs/frmR1.h"
#include "designs/frmR2.h"
#include "designs/frmSize.h"
#include "entry/frmFoil.h"
#include "entry/frmMain.h"
#include "maintenance/frmBackup.h"
#include "maintenance/frmUpgrade.h"
#include "masters/frmAccList.h"
#include "masters/frmAccount.h"
#include "masters/frmAddParty.h"
#include "masters/frmCompLst.h"
#include "masters/frmCompany.h"
#include "masters/frmImportComp.h"
#include "masters/frmPChange.h"
#include "masters/frmPartyLst.h"
#include "masters/frmUser.h"
#include "printing/frmPrev.h"
#include "printing/frmPrevew.h"
#include "printing/frmSettings.h"
#include "printing/frmShowCap.h"
#include "register/frmAdj.h"
#include "register/frmRecieve.h"
#include "register/frmRep.h"
#include "shell/frmAbout.h"
#include "shell/frmAds.h"
#include "shell/frmDate.h"
#include "shell/frmLogin.h"
#include "shell/frmMdi.h"
#include "shell/frmReg.h"
#include "shell/frmSplash.h"
#include "vouchers/frmPV.h"
#include "vouchers/frmPVCh.h"
#include "vouchers/frmRP.h"
#include "vouchers/frmRP2.h"
#include "vouchers/frmRV.h"
#include "vouchers/frmReport.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

namespace allforms {

namespace {

// Neither lambda captures anything; the class is fixed by T, and no form is created until the
// first one is called. The cast to QWidget needs the full class, which is why each form's header
// is included. The name is passed separately and must be spelled like the class to match what
// formClassesInSources finds.
template <class T>
Form form(const char *name)
{
    return Form{QString::fromLatin1(name), [] { return static_cast<QWidget *>(T::instance()); },
                [] { T::unload(); }};
}

} // namespace

const std::vector<Form> &forms()
{
    // Built on the first call and shared afterwards, so references to its entries stay valid. The
    // order matters to unloadAll, which starts with frmRecieve and ends with frmLogin.
    static const std::vector<Form> list = {
        form<frmLogin>("frmLogin"),     form<frmSplash>("frmSplash"),   form<frmMdi>("frmMdi"),
        form<frmMain>("frmMain"),       form<frmFoil>("frmFoil"),       form<frmReg>("frmReg"),
        form<frmAbout>("frmAbout"),     form<frmAds>("frmAds"),         form<frmDate>("frmDate"),
        form<frmCompLst>("frmCompLst"), form<frmCompany>("frmCompany"), form<frmAccList>("frmAccList"),
        form<frmAccount>("frmAccount"), form<frmPartyLst>("frmPartyLst"), form<frmAddParty>("frmAddParty"),
        form<frmImportComp>("frmImportComp"), form<frmUser>("frmUser"), form<frmPChange>("frmPChange"),
        form<frmSettings>("frmSettings"), form<frmPrevew>("frmPrevew"), form<frmPrev>("frmPrev"),
        form<frmShowCap>("frmShowCap"), form<frmR1>("frmR1"),           form<frmR2>("frmR2"),
        form<frmSize>("frmSize"),       form<frmPSeries>("frmPSeries"), form<frmBackup>("frmBackup"),
        form<frmUpgrade>("frmUpgrade"), form<frmPV>("frmPV"),           form<frmRV>("frmRV"),
        form<frmPVCh>("frmPVCh"),       form<frmRP>("frmRP"),           form<frmRP2>("frmRP2"),
        form<frmReport>("frmReport"),   form<frmAutoFormat>("frmAutoFormat"), form<frmBatch>("frmBatch"),
        form<frmBPrint>("frmBPrint"),   form<frmAmount>("frmAmount"),   form<frmExtra>("frmExtra"),
        form<frmManual>("frmManual"),   form<frmRep>("frmRep"),         form<frmAdj>("frmAdj"),
        form<frmRecieve>("frmRecieve"),
    };
    return list;
}

QStringList formClassesInSources(const QString &srcDir)
{
    // For "class frmSize : public QDialog, public FormInstance<frmSize>" both captures are
    // frmSize. The part between may span lines but stops at a brace or semicolon, so a match
    // cannot run from one class into the next.
    static const QRegularExpression declared(QStringLiteral(R"(class\s+(\w+)\s*:[^{;]*FormInstance<\s*(\w+)\s*>)"));
    QStringList out;
    QDirIterator it(srcDir, {QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        // A header that cannot be opened adds no names and raises no error.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (auto m = declared.globalMatch(text); m.hasNext();) {
            const auto match = m.next();
            // Counts only a class that passes itself to FormInstance, not one that names another
            // class there.
            if (match.captured(1) == match.captured(2))
                out << match.captured(1);
        }
    }
    out.removeDuplicates();
    // The directory walk promises no order, so sorting makes the result the same on each run.
    out.sort();
    return out;
}

void unloadAll()
{
    // Goes through the whole table, whether or not a form was opened.
    for (auto it = forms().rbegin(); it != forms().rend(); ++it)
        it->unload();
    // Deletions asked for with deleteLater() normally wait for the event loop. Sending them here,
    // for all objects, finishes them before the caller goes on, even where no loop is running; it
    // has to follow the unloading that may post them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace allforms
