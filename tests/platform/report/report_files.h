#pragma once
// Reads back what the report devices wrote: the text of a PDF (pdftotext) and the cells of a
// spreadsheet (its XML parts, unzipped).
#include <QString>
#include <QStringList>

#include <map>

namespace vex::test {

// The text of each page, laid out as on the page.
QStringList PdfPages(const QString &pdfPath);

struct SheetCell {
    bool number = false; // a numeric cell (dates are numbers with a date format)
    QString value;       // the number as written, or the string
    QString format;      // the cell's number format code, empty for the general one
};

// The first sheet's cells by reference ("A1").
std::map<QString, SheetCell> ReadSheet(const QString &xlsxPath);

} // namespace vex::test
