/*
 * Asks which company is to receive a copy and returns its code; the copying is left to the caller.
 * Executa refills cbEmpresa from qryEmpresa, shows the dialog modally and reads the chosen entry.
 * b_CopiarClick gives OK only when an entry is selected, and Executa relies on that.
 */
#include "approval/forms/tf_alcadas_compra_copia.h"

#include "core_xe/shell/tglobal_library.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/barra_ferramentas.h"
#include "platform/ui/connect.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/modal_result.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

using namespace vex::platform;

TF_Alcadas_Compra_Copia::TF_Alcadas_Compra_Copia(QWidget *owner) : Form(owner)
{
    setObjectName(QStringLiteral("F_Alcadas_Compra_Copia"));
    setWindowTitle(QStringLiteral("Alçadas de Compras Suprimentos - Cópia "));
    QWidget *barra = nullptr;
    CriaPainelBarra(this, barra);
    b_Copiar = CriaBotao(barra, "b_Copiar", QStringLiteral("&Copiar"),
                         QStringLiteral("Fazer a cópia das Regras selecionadas"));
    B_Sair = CriaBotao(barra, "B_Sair", QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));
    GroupBox1 = new QGroupBox(QStringLiteral(" Selecione a Empresa para realizar a cópia  "), this);
    auto *linha = new QHBoxLayout(GroupBox1);
    Label1 = new QLabel(QStringLiteral("E&mpresa"), GroupBox1);
    cbEmpresa = new QComboBox(GroupBox1);
    cbEmpresa->setObjectName(QStringLiteral("cbEmpresa"));
    cbEmpresa->setMinimumWidth(320);
    Label1->setBuddy(cbEmpresa);
    linha->addWidget(Label1);
    linha->addWidget(cbEmpresa, 1);
    // The cast is not checked at run time, so the form's layout has to be a QVBoxLayout at this
    // point.
    static_cast<QVBoxLayout *>(layout())->addWidget(GroupBox1);

    qryEmpresa = new Query(this);
    qryEmpresa->setObjectName(QStringLiteral("qryEmpresa"));
    qryEmpresa->SetDatabaseName(QString::fromLatin1(NomeConexaoXE));
    // TO_CHAR with '09' pads to two digits and keeps a blank for the sign, so company 5 reads "(
    // 05) " followed by its name.
    qryEmpresa->SQL.SetText(QStringLiteral(R"(
SELECT E.CODIGO_EMPRESA,
       '(' || TO_CHAR(E.CODIGO_EMPRESA, '09') || ') ' || E.RAZAO_SOCIAL RAZAO_SOCIAL,
       E.CGC CNPJ
  FROM ORBEQ_FIS.EMPRESA E
 WHERE ORBEQ.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1
   AND E.CODIGO_EMPRESA <> :CODIGO_EMPRESA
 ORDER BY 2
)"));
    Connect(b_Copiar, &QToolButton::clicked, this, &TF_Alcadas_Compra_Copia::b_CopiarClick);
    Connect(B_Sair, &QToolButton::clicked, this, &TF_Alcadas_Compra_Copia::B_SairClick);
    SetKeyPreview(true);
    SetEnterAsTab(true);
    DefineBorda(this, true);
    CentralizaAoExibir(this);
}

Variant TF_Alcadas_Compra_Copia::Executa(const Variant &EmpresaDoConjunto)
{
    // The query is closed before the parameter changes and opened afterwards, so a repeated call
    // lists the companies for the new set.
    qryEmpresa->Close();
    qryEmpresa->ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetValue(EmpresaDoConjunto);
    qryEmpresa->Open();
    cbEmpresa->clear();
    // The text is for display only; the company code travels as the entry's data.
    for (qryEmpresa->First(); !qryEmpresa->Eof(); qryEmpresa->Next())
        cbEmpresa->addItem(qryEmpresa->FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString(),
                           qryEmpresa->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger());
    // A combo box selects its first entry by itself when it is filled. Index -1 removes that
    // choice, so the user has to make one.
    cbEmpresa->setCurrentIndex(-1);
    if (ShowModal() != mrOk)
        return Variant();
    return Variant(cbEmpresa->currentData().toLongLong());
}

void TF_Alcadas_Compra_Copia::b_CopiarClick()
{
    QString aviso;
    // The empty list is tested first because its index is -1 as well, and it needs a different
    // message.
    if (cbEmpresa->count() == 0)
        aviso = QStringLiteral("Não há uma Empresa destino disponível para realizar a cópia.");
    else if (cbEmpresa->currentIndex() < 0)
        aviso =
            QStringLiteral("É necessário selecionar uma Empresa destino para realizar a cópia.");
    if (!aviso.isEmpty()) {
        Dialogs().Warning(aviso);
        cbEmpresa->setFocus();
        // The dialog stays open, as no modal result has been set.
        return;
    }
    SetModalResult(mrOk);
}

void TF_Alcadas_Compra_Copia::B_SairClick()
{
    SetModalResult(mrCancel);
}
