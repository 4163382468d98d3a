#pragma once
// Small helpers of the second generation's forms: a data-aware control bound to a field, and F3
// in a look-up edit clicking its search button.
#include "platform/db/data_source.h"

#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QToolButton>

// A new control of type T named `nome`, showing `campo` of `fonte`.
template <class T>
T *Ligado(QWidget *pai, const char *nome, vex::platform::DataSource *fonte, const char *campo)
{
    auto *controle = new T(pai);
    controle->setObjectName(QString::fromLatin1(nome));
    controle->SetDataSource(fonte);
    controle->SetDataField(QString::fromLatin1(campo));
    return controle;
}

// F3 in a look-up edit clicks its search button; owned by the edit.
class TeclaPesquisa : public QObject {
public:
    TeclaPesquisa(QWidget *edit, QToolButton *botao) : QObject(edit), botao_(botao)
    {
        edit->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *evento) override
    {
        if (evento->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent *>(evento)->key() == Qt::Key_F3) {
            botao_->click();
            return true;
        }
        return false;
    }

private:
    QToolButton *botao_;
};
