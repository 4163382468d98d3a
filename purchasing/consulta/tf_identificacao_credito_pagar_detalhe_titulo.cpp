/*
 * Shows the amounts and identification of one payment in read-only fields. The constructor gives
 * each field its column name but no data source; LigaTitulos attaches them all later to the source
 * it is handed, and from then on they follow that source's current row. FormCreate hides the
 * commands for adding and saving.
 */
#include "purchasing/consulta/tf_identificacao_credito_pagar_detalhe_titulo.h"

#include "platform/ui/db_edit.h"

#include <QFormLayout>
#include <QLayout>
#include <QToolButton>

using namespace vex::platform;

TF_IdentificacaoCreditoPagarDetalheTitulo::TF_IdentificacaoCreditoPagarDetalheTitulo(
    QWidget *owner)
    : TF_DetailGrid2(owner)
{
    setObjectName(QStringLiteral("F_IdentificacaoCreditoPagarDetalheTitulo"));
    setWindowTitle(QStringLiteral("Detalhes Pagamento"));
    auto *painel = new QWidget(this);
    auto *campos = new QFormLayout(painel);
    // The column name is fixed here and the source comes later, so a field shows nothing until
    // LigaTitulos has run.
    const auto edit = [&](const char *nome, const QString &rotulo, const char *campo) {
        auto *e = new DBEdit(painel);
        e->setObjectName(QString::fromLatin1(nome));
        e->SetDataField(QString::fromLatin1(campo));
        e->SetReadOnly(true);
        campos->addRow(rotulo, e);
        return e;
    };
    // These names must match columns of the payments query in the credit detail window; ACRESCIMOS
    // and DESCONTOS exist only as sums computed there.
    DBEChave = edit("DBEChave", QStringLiteral("Chave"), "SEQUENCIAL_TITULO_PAGAR");
    DBETitulo = edit("DBETitulo", QStringLiteral("Título"), "NUMERO_TITULO");
    DBEEspecie = edit("DBEEspecie", QStringLiteral("Espécie"), "CODIGO_ESPECIE");
    DBEData = edit("DBEData", QStringLiteral("Data"), "DATA");
    DBEBruto = edit("DBEBruto", QStringLiteral("Bruto"), "VALOR_BRUTO");
    DBEAcrescimos = edit("DBEAcrescimos", QStringLiteral("Acréscimos"), "ACRESCIMOS");
    DBEDescontos = edit("DBEDescontos", QStringLiteral("Descontos"), "DESCONTOS");
    DBELiquido = edit("DBELiquido", QStringLiteral("Líquido"), "VALOR_LIQUIDO");
    layout()->addWidget(painel);
}

void TF_IdentificacaoCreditoPagarDetalheTitulo::LigaTitulos(DataSource *titulos)
{
    DS_Titulo = titulos;
    // A field added to the constructor must be added to this list too, or it stays unbound and
    // empty.
    for (DBEdit *e : {DBEChave, DBETitulo, DBEEspecie, DBEData, DBEBruto, DBEAcrescimos,
                      DBEDescontos, DBELiquido})
        e->SetDataSource(titulos);
}

void TF_IdentificacaoCreditoPagarDetalheTitulo::FormCreate()
{
    TF_DetailGrid2::FormCreate();
    // The payments of a credit are only looked at.
    B_Novo->setVisible(false);
    Novo1->setVisible(false);
    B_Grava->setVisible(false);
    Grava1->setVisible(false);
}
