/*
 * GoogleTest picks these overloads for failed assertions, printing a QString quoted and a
 * QStringList joined inside braces.
 */
#pragma once
// Failure messages show texts as text.
#include <QString>
#include <QStringList>

#include <ostream>

inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList &texts, std::ostream *out)
{
    *out << '{' << texts.join(QStringLiteral(", ")).toStdString() << '}';
}
