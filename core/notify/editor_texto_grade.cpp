/*
 * Edits a grid cell in a plain text box of several lines. The view creates the editor, loads it
 * from the model's edit value, and writes the text back; both casts rely on createEditor returning
 * a QPlainTextEdit.
 */
#include "core/notify/editor_texto_grade.h"

#include <QPlainTextEdit>

QWidget *EditorTextoGrade::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                        const QModelIndex &) const
{
    auto *editor = new QPlainTextEdit(parent);
    // Otherwise Tab would insert a tab character and not leave the cell.
    editor->setTabChangesFocus(true);
    return editor;
}

void EditorTextoGrade::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    static_cast<QPlainTextEdit *>(editor)->setPlainText(index.data(Qt::EditRole).toString());
}

void EditorTextoGrade::setModelData(QWidget *editor, QAbstractItemModel *model,
                                    const QModelIndex &index) const
{
    model->setData(index, static_cast<QPlainTextEdit *>(editor)->toPlainText(), Qt::EditRole);
}

void EditorTextoGrade::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                            const QModelIndex &) const
{
    // Room for a few lines below the cell, so that a long list of addresses can be read.
    QRect area = option.rect;
    // A 24-pixel cell with a 16-pixel font gets max(24, 64) = 64 pixels.
    area.setHeight(std::max(area.height(), 4 * option.fontMetrics.height()));
    editor->setGeometry(area);
}
