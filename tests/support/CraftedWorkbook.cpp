/*
 * Builds a minimal workbook package in memory as a map from part name to content, lays the
 * caller's parts over it and writes the result as a zip file with libzip. The built-in parts refer
 * to each other by relationship ids and targets, so a test that replaces one of them can break a
 * single link and keep the rest valid.
 */
#include "CraftedWorkbook.h"

#include <QFile>
#include <zip.h>

QString craftedWorkbook(const QTemporaryDir &dir, const QMap<QString, QByteArray> &parts, bool stored)
{
    const QByteArray rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    QMap<QString, QByteArray> all = {
        {"[Content_Types].xml", "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>"},
        {"_rels/.rels", "<Relationships><Relationship Id=\"rId1\" Type=\"" + rel
                            + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
        {"xl/workbook.xml", "<workbook xmlns:r=\"" + rel + "\"><sheets><sheet name=\"Names\" sheetId=\"1\" "
                                                           "r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<Relationships><Relationship Id=\"rId1\" Type=\"" + rel
             + "/worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" Type=\"" + rel
             + "/sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>"},
        {"xl/sharedStrings.xml", "<sst><si><t>Alpha</t></si></sst>"},
        {"xl/worksheets/sheet1.xml", "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>"
                                     "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>Beta</t></is></c></row>"
                                     "</sheetData></worksheet>"},
    };
    // A known name replaces the built-in part and a new name adds one; the content is taken as it
    // is, malformed or not.
    for (auto it = parts.begin(); it != parts.end(); ++it)
        all[it.key()] = it.value();
    const QString path = dir.filePath(QStringLiteral("crafted.xlsx"));
    int err = 0;
    // Truncating drops what an earlier call left under the same name, so parts of two workbooks
    // never mix in one folder.
    zip_t *z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z)
        return QString();
    for (auto it = all.begin(); it != all.end(); ++it) {
        // libzip does not copy these bytes and reads them only in zip_close, so `all` must stay
        // alive and unchanged until then.
        zip_source_t *src = zip_source_buffer(z, it.value().constData(), zip_uint64_t(it.value().size()), 0);
        const zip_int64_t index = src ? zip_file_add(z, it.key().toUtf8().constData(), src, ZIP_FL_OVERWRITE) : -1;
        if (index < 0)
            zip_source_free(src); // still ours when it was not added
        if (index < 0 || (stored && zip_set_file_compression(z, zip_uint64_t(index), ZIP_CM_STORE, 0) < 0)) {
            zip_discard(z);
            return QString();
        }
    }
    // The file is written here, so a full disk, for example, shows up only now.
    return zip_close(z) == 0 ? path : QString();
}

// The content goes in unescaped, so a test can pass broken markup too.
QByteArray sheetWith(const QByteArray &sheetData)
{
    return "<worksheet><sheetData>" + sheetData + "</sheetData></worksheet>";
}

