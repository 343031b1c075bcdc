#pragma once

#include "entry/MenuPopup.h"

#include <QMap>
#include <QString>
#include <QVariant>
#include <memory>

class DialogAnswerer;
class FixtureDb;
class QTemporaryDir;

// What the tests that open every form need: a settings store and a program
// database of their own with one account "HSBC" (a design and settings), the
// connections open, an "Admin" logged in, message boxes answered and the
// entry screen's Menu pop-up kept from showing. Gone again with the object.
class FormsFixture {
public:
    explicit FormsFixture(const QMap<QString, QVariant> &accountSettings = {});
    ~FormsFixture();
    FormsFixture(const FormsFixture &) = delete;
    FormsFixture &operator=(const FormsFixture &) = delete;

    FixtureDb &db() { return *m_db; }
    DialogAnswerer &answers() { return *m_answers; }
    // Start-up's reminder of post-dated cheques turned on (seven days
    // ahead), with a cheque of the account dated three days from today.
    void makeReminderDue();

private:
    std::unique_ptr<QTemporaryDir> m_store;
    std::unique_ptr<FixtureDb> m_db;
    std::unique_ptr<DialogAnswerer> m_answers;
    entry::MenuPopupHandler m_oldPopup;
};
