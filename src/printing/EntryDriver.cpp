/*
 * The driver is borrowed: a later set replaces it, and nothing here deletes it.
 */
#include "printing/EntryDriver.h"

namespace printing {

namespace {
EntryDriver *s_driver = nullptr;
} // namespace

EntryDriver *entryDriver() { return s_driver; }
void setEntryDriver(EntryDriver *driver) { s_driver = driver; }

} // namespace printing
