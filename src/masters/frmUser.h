#pragma once
// The user list of the current company: add, edit and remove users. Edit
// never loads a password; an empty password box on Update keeps the stored
// password.
#include "platform/forms/FormInstance.h"

#include <QDialog>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace masters {
struct SaveOutcome;
struct User;
} // namespace masters

class frmUser : public QDialog, public FormInstance<frmUser> {
    Q_OBJECT
public:
    frmUser();

    // Shows the list modeless, without an owner.
    static void showForm();

    void getusers(); // refills lstUser
    void clear();    // empties the name and password boxes
    // True when no user of the company has the name in Text1 (letter case aside).
    bool checkUser();
    // The same, or the name is the one of the user being edited (lblRef).
    bool checkUser1();
    // True when cheques are recorded for a user of that name in any company.
    bool checkUser2(const QString &userName);
    // Adds a user from the boxes, then refills the list and empties the boxes.
    void addUser();
    // Saves the boxes into the user being edited (lblRef) and ends editing,
    // then refills the list and empties the boxes.
    void updateUser();
    bool editing() const { return m_editing; }

    QLabel *Label1; // User Name
    QLineEdit *Text1;
    QLabel *Label2; // Password
    QLineEdit *Text2;
    QLabel *Label3; // User Type
    QComboBox *Combo1;
    QListWidget *lstUser;
    QLabel *lblRef;
    QLabel *lbl1; // the user has cheques
    QLabel *lbl2; // the last user cannot be removed
    QLabel *lbl3; // the name is taken
    QLabel *lbl4; // the logged-in user cannot be removed
    QLabel *lbl5; // the last Admin cannot be removed
    QLabel *lblLong; // a text is too long
    QFrame *Picture1;
    QPushButton *Command4; // &Edit
    QPushButton *Command1; // &Add / &Update
    QPushButton *Command3; // &Delete
    QPushButton *Command2; // &Close

public Q_SLOTS:
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void reject() override;

private:
    masters::User fields(qint64 key) const;
    // Says why a save was refused; true when it reached the database.
    bool reached(const masters::SaveOutcome &out);

    bool m_editing = false;
};
