#pragma once
// Small helpers of the item editors: field access by name, controls bound to a data source, and
// F3 in a look-up edit clicking its search button.
#include "platform/db/data_source.h"
#include "platform/db/decimal.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/variant.h"

#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QToolButton>

namespace item_compra {

inline vex::platform::Variant Campo(vex::platform::Dataset *q, const char *nome)
{
    return q->FieldByName(QString::fromLatin1(nome))->Value();
}

inline void Define(vex::platform::Dataset *q, const char *nome, const vex::platform::Variant &valor)
{
    q->FieldByName(QString::fromLatin1(nome))->SetValue(valor);
}

// The field's value as a number, 0 for Null.
inline vex::platform::Decimal Numero(vex::platform::Dataset *q, const char *nome)
{
    const vex::platform::Variant valor = Campo(q, nome);
    return valor.IsNull() ? vex::platform::Decimal(0) : valor.AsDecimal();
}

// Null, blank or 0.
inline bool CodigoVazio(const vex::platform::Variant &codigo)
{
    const QString texto = codigo.IsNull() ? QString() : codigo.AsString().trimmed();
    return texto.isEmpty() || texto == QLatin1String("0");
}

template <class T>
T *Ligado(QWidget *pai, const char *nome, vex::platform::DataSource *fonte, const char *campo)
{
    auto *controle = new T(pai);
    controle->setObjectName(QString::fromLatin1(nome));
    controle->SetDataSource(fonte);
    controle->SetDataField(QString::fromLatin1(campo));
    return controle;
}

// F3 in a look-up edit clicks its search button.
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

} // namespace item_compra
