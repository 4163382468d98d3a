#pragma once
// The things a band holds: labels, data texts, system data, counts and sums, images and shapes.
// Positions are in report units relative to the band's top-left corner.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

#include <optional>

namespace vex::platform {

class ReportPipeline;
class ReportGroup;

class ReportItem {
public:
    enum class Kind { Label, DataText, SystemData, Calc, Image, Shape };

    explicit ReportItem(QString name) : name(std::move(name)) {}
    virtual ~ReportItem() = default;
    virtual Kind kind() const = 0;

    QString name;
    qreal left = 0;
    qreal top = 0;
    qreal width = 65;
    qreal height = 17;
    bool visible = true; // a hidden item is not printed and takes no space
    qintptr tag = 0;     // free for the report's own code
};

// What every text-bearing item shares.
class ReportTextItem : public ReportItem {
public:
    using ReportItem::ReportItem;

    std::optional<QFont> font; // unset: the band's font, else the report's
    QColor color = Qt::black;
    QColor background; // invalid: transparent
    Qt::Alignment alignment = Qt::AlignLeft;
    bool alignToBand = false; // left, right or centre of the band by the alignment
    bool autoSize = false;    // width follows the text
    bool wordWrap = false;
    bool stretch = false;  // height grows with the wrapped text, and the band with it
    QString displayFormat; // number or date pattern, or a text mask (display_format.h)
};

class ReportLabel : public ReportTextItem {
public:
    ReportLabel(QString name, QString caption)
        : ReportTextItem(std::move(name)), caption(std::move(caption))
    {
    }
    Kind kind() const override { return Kind::Label; }

    QString caption;
};

// The current row's value of a field.
class ReportDataText : public ReportTextItem {
public:
    ReportDataText(QString name, QString fieldName)
        : ReportTextItem(std::move(name)), fieldName(std::move(fieldName))
    {
    }
    Kind kind() const override { return Kind::DataText; }

    QString fieldName;
    ReportPipeline *pipeline = nullptr; // unset: the report's own pipeline
};

class ReportSystemData : public ReportTextItem {
public:
    enum class Data { PageNumber, PageCount, Date, Time, DateTime };

    ReportSystemData(QString name, Data data) : ReportTextItem(std::move(name)), data(data) {}
    Kind kind() const override { return Kind::SystemData; }

    Data data;
    QString text; // printed before the value
};

// A running count of detail lines or sum of a field, reset when a group starts.
class ReportCalc : public ReportTextItem {
public:
    enum class Function { Count, Sum };

    ReportCalc(QString name, Function function, QString fieldName = QString())
        : ReportTextItem(std::move(name)), function(function), fieldName(std::move(fieldName))
    {
    }
    Kind kind() const override { return Kind::Calc; }

    Function function;
    QString fieldName;                 // the field a sum adds up
    ReportGroup *resetGroup = nullptr; // unset: runs over the whole report
};

// A picture set by code, or the current row's image blob of a field.
class ReportImage : public ReportItem {
public:
    using ReportItem::ReportItem;
    Kind kind() const override { return Kind::Image; }

    QImage picture;
    QString fieldName;
    ReportPipeline *pipeline = nullptr;
    bool stretch = false; // fill the item's rectangle; else drawn at its own size
    bool center = false;
};

class ReportShape : public ReportItem {
public:
    enum class Shape { HorizontalLine, VerticalLine, Rectangle };

    ReportShape(QString name, Shape shape) : ReportItem(std::move(name)), shape(shape) {}
    Kind kind() const override { return Kind::Shape; }

    Shape shape;
    qreal penWidth = 1;
    QColor penColor = Qt::black;
    QColor brush; // invalid: not filled
};

} // namespace vex::platform
