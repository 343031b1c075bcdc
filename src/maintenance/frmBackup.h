#pragma once
// "Backup & Restore": saves the main database and the image database into a
// chosen folder (as Vellumo.mdb and imData.mdb) and puts a saved pair back in
// place of the files in use. Both shared connections are closed while it
// works; closing the dialog opens them again.
#include "core/maintenance/Backup.h"
#include "platform/forms/FormInstance.h"

#include <QDialog>
#include <functional>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmBackup : public QDialog, public FormInstance<frmBackup> {
    Q_OBJECT
public:
    frmBackup();

    // Shows the dialog modal, owned by `owner`; returns when it has closed,
    // true when a restore put another pair in place meanwhile (what every
    // window shows was read from the former data then).
    static bool showModal(QWidget *owner);

    // Runs at each step of a restore (tests fail one on purpose).
    static std::function<void(int)> &restoreSeam();

    // Puts the pair of `source` (the file and imData.mdb beside it) in
    // place of the live pair, both or neither; shows lbl2 once with the
    // names the former files are kept under, or the reason: "Error" and the
    // fault for a source that does not pass the checks, else with an
    // exclamation icon. An empty source does nothing.
    void RestoreDbase(const QString &source, const maintenance::DatabasePair &live);

    QGroupBox *Frame2; // Backup
    QLabel *Label2;
    QLineEdit *Text2;
    QPushButton *Command5; // Browse
    QPushButton *Command4; // Backup
    QGroupBox *Frame1; // Restore
    QLabel *Label1;
    QLineEdit *Text1;
    QPushButton *Command2; // Browse
    QPushButton *Command3; // Restore
    QFrame *Picture1;
    QPushButton *Command1; // &Close
    QLabel *lbl1; // the restore file is the live database
    QLabel *lbl2; // the data restored
    QLabel *lbl3; // the backup question
    QLabel *lbl4; // the live data folder refused as a backup target
    QLabel *lbl5; // no backup folder chosen
    QLabel *lbl6; // backup done

public Q_SLOTS:
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();

protected:
    void closeEvent(QCloseEvent *e) override;
    void reject() override;

private:
    void closeConnections();
    static inline bool s_restored = false;
};
