#include "DialogAnswerer.h"
#include "FormsFixture.h"
#include "OldFiles.h"
#include "Patience.h"
#include "RealInput.h"
#include "Sanitizers.h"
#include "TestRegistry.h"
#include "maintenance/Pickers.h"
#include "maintenance/frmUpgrade.h"
#include "platform/memory/Heap.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <memory>
#include <vector>

namespace {

qint64 residentBytes() { return memory::statusBytes("VmRSS"); }

// What a large read leaves: many small blocks, used and freed. The program
// keeps freed memory for the register's refills, so it stays resident.
void useAndFree(qint64 bytes)
{
    constexpr size_t block = 1000;
    std::vector<std::unique_ptr<char[]>> blocks;
    blocks.reserve(size_t(bytes / qint64(block)));
    for (qint64 done = 0; done < bytes; done += qint64(block)) {
        blocks.push_back(std::make_unique<char[]>(block));
        blocks.back()[0] = 1;
        blocks.back()[block - 1] = 1;
    }
}

} // namespace

// Upgrade Data reads an older file of any size into its grid once; the
// memory that job freed goes back to the system when its window closes,
// though the program otherwise keeps freed memory for the register.
class TstUpgradeMemory : public QObject {
    Q_OBJECT
    std::unique_ptr<FormsFixture> m_fx;
    maintenance::pick::Picker m_formerPicker;

private Q_SLOTS:
    // Writes the older files first, so that the test function's patience
    // holds its own waits alone.
    void initTestCase() { QVERIFY(QFile::exists(oldfiles::path("manydet.mdb"))); }
    void init() { m_fx = std::make_unique<FormsFixture>(); }
    void cleanup()
    {
        frmUpgrade::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        maintenance::pick::setFilePicker(m_formerPicker);
        m_fx.reset();
    }

    void closingGivesFreedMemoryBack()
    {
        const testsupport::Patience patience;
        if (sanitizers::addressSanitizer)
            QSKIP(sanitizers::residentSizeUnknown);
        const QString file = oldfiles::path("manydet.mdb");
        m_formerPicker = maintenance::pick::setFilePicker([file](QWidget *, const QString &) { return file; });
        frmUpgrade::showForm();
        QVERIFY(frmUpgrade::isLoaded());
        frmUpgrade *f = frmUpgrade::instance();
        QVERIFY(realinput::click(f->Command1));
        QCOMPARE(f->txtPath->text(), file);
        f->txtPass->clear();
        QVERIFY(realinput::click(f->Command2));
        QCOMPARE(m_fx->answers().messages.size(), 0);
        QVERIFY(realinput::chooseByKeys(f->cmbBank, "HSBC"));
        QCOMPARE(f->FG->rowCount(), 2000);

        const qint64 before = residentBytes();
        QVERIFY(before > 0);
        useAndFree(200ll << 20);
        QCoreApplication::processEvents();
        QVERIFY2(residentBytes() - before > (150ll << 20), "the freed memory was not kept");

        QVERIFY(realinput::click(f->Command3));
        QTRY_VERIFY_WITH_TIMEOUT(!frmUpgrade::isLoaded(), patience.tryMs());
        QTRY_VERIFY2_WITH_TIMEOUT(residentBytes() - before < (50ll << 20),
                                  qPrintable(QString("%1 MB still held").arg((residentBytes() - before) >> 20)),
                                  patience.tryMs());
    }
};

VELLUMO_TEST(TstUpgradeMemory)
#include "TstUpgradeMemory.moc"
