/*
 * Turns finished PDF and xlsx files back into pages and cells that a test can compare.
 * Command-line tools do the unpacking, so pdftotext and unzip must be on the path; their standard
 * output is what gets parsed. For a workbook the shared strings and style formats are read first,
 * because the sheet's cells refer to both by index. A tool that fails raises an exception instead
 * of giving an empty result.
 */
#include "tests/platform/report/report_files.h"

#include <QProcess>
#include <QXmlStreamReader>

#include <stdexcept>
#include <vector>

namespace vex::test {
namespace {

// Throws when the program cannot start, runs longer than 60 seconds or ends with a code other than
// 0. The message carries whatever the program wrote to its error output.
QByteArray Run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        throw std::runtime_error(
            (program + " failed: " + process.readAllStandardError()).toStdString());
    return process.readAllStandardOutput();
}

// The -p option sends the part's bytes to standard output without file names, so the result can go
// straight to the XML reader.
QByteArray ZipPart(const QString &zipPath, const QString &part)
{
    return Run("unzip", {"-p", zipPath, part});
}

// The position in the result is the index the cells use. A string split into several runs is
// joined, and one without text still adds an empty entry, so that later indexes stay right.
std::vector<QString> SharedStrings(const QByteArray &xml)
{
    std::vector<QString> strings;
    QXmlStreamReader reader(xml);
    QString current;
    bool inItem = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == u"si") {
            inItem = true;
            current.clear();
        } else if (reader.isStartElement() && reader.name() == u"t" && inItem) {
            current += reader.readElementText();
        } else if (reader.isEndElement() && reader.name() == u"si") {
            strings.push_back(current);
            inItem = false;
        }
    }
    return strings;
}

// Number format code of each cell style index.
std::vector<QString> StyleFormats(const QByteArray &xml)
{
    // Built-in formats are not declared in the styles part, so these two date formats are entered
    // by hand. Other undeclared ids yield an empty code.
    std::map<int, QString> codes = {{14, "mm-dd-yy"}, {22, "m/d/yy h:mm"}};
    std::vector<QString> formats;
    QXmlStreamReader reader(xml);
    // The styles part also holds xf elements under cellStyleXfs. Counting those would shift the
    // indexes the cells refer to.
    bool inCellXfs = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == u"numFmt") {
            codes[reader.attributes().value("numFmtId").toInt()] =
                reader.attributes().value("formatCode").toString();
        } else if (reader.isStartElement() && reader.name() == u"cellXfs") {
            inCellXfs = true;
        } else if (reader.isEndElement() && reader.name() == u"cellXfs") {
            inCellXfs = false;
        } else if (inCellXfs && reader.isStartElement() && reader.name() == u"xf") {
            const int id = reader.attributes().value("numFmtId").toInt();
            formats.push_back(id == 0 ? QString() : codes[id]);
        }
    }
    return formats;
}

} // namespace

QStringList PdfPages(const QString &pdfPath)
{
    QString text = QString::fromUtf8(Run("pdftotext", {"-layout", pdfPath, "-"}));
    // pdftotext ends each page with a form feed, so two pages split into three pieces, the last
    // one empty and dropped below.
    QStringList pages = text.split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

std::map<QString, SheetCell> ReadSheet(const QString &xlsxPath)
{
    // A workbook without texts has no shared strings part.
    const bool hasStrings = Run("unzip", {"-Z1", xlsxPath}).contains("xl/sharedStrings.xml");
    const std::vector<QString> strings =
        hasStrings ? SharedStrings(ZipPart(xlsxPath, "xl/sharedStrings.xml"))
                   : std::vector<QString>();
    const std::vector<QString> formats = StyleFormats(ZipPart(xlsxPath, "xl/styles.xml"));
    std::map<QString, SheetCell> cells;
    QXmlStreamReader reader(ZipPart(xlsxPath, "xl/worksheets/sheet1.xml"));
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement() || reader.name() != u"c")
            continue;
        const QString ref = reader.attributes().value("r").toString();
        const QString type = reader.attributes().value("t").toString();
        const int style = reader.attributes().value("s").toInt();
        QString value;
        // Reads on to the end of this cell, so that its value is not mixed with the next one's;
        // the atEnd test stops the loop on broken XML.
        while (!(reader.isEndElement() && reader.name() == u"c") && !reader.atEnd()) {
            reader.readNext();
            if (reader.isStartElement() && reader.name() == u"v")
                value = reader.readElementText();
        }
        SheetCell cell;
        // A cell without a type attribute is numeric by default. Type s means that the value is an
        // index into the shared strings.
        cell.number = type.isEmpty() || type == u"n";
        cell.value = type == u"s" ? strings.at(value.toInt()) : value;
        cell.format = style < int(formats.size()) ? formats[style] : QString();
        cells[ref] = cell;
    }
    return cells;
}

} // namespace vex::test
