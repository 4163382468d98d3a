/*
 * Edits one supplier's row in memory and turns each post of it into database writes. The
 * constructor binds the edits through DS_Fornecedor to Q_Fornecedor, whose cached updates keep a
 * post from writing by itself. The post fires Q_FornecedorAfterPost, which copies the row's values
 * into two statements run inside one session transaction. FormCreate and FormShow narrow what the
 * user can do: no new rows, and names that can be seen but not typed over.
 */
#include "purchasing/processo/tf_cotacao_compra_detalhe_fornecedor.h"

#include "core/routines/sessao_biblioteca.h"
#include "platform/db/data_source.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/char_case.h"
#include "platform/ui/db_edit.h"
#include "purchasing/comum/transacao_sessao.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPalette>
#include <QToolButton>

using namespace vex::platform;

// The constructor does not set this pointer; it stays null until other code assigns it.
TF_CotacaoCompraDetalheFornecedor *F_CotacaoCompraDetalheFornecedor = nullptr;

namespace {

// ID_ENTIDADE has no edit on the form; it is read because the contact update needs it as its key.
const char *const SqlFornecedor = R"(
SELECT /*PRG #7371*/ F.ID_ENTIDADE,
       F.CODIGO_FORNECEDOR,
       F.CGC,
       F.RAZAO_SOCIAL,
       F.NOME_FANTASIA,
       F.FONE,
       F.FAX,
       F.E_MAIL,
       F.NOME_VENDEDOR
  FROM ORBEQ_MAT.FORNECEDOR F
 WHERE F.CODIGO_FORNECEDOR = :codigo_fornecedor
)";

// The function takes its arguments by position, so their order here matters even though they are
// bound by name: swapping :telefone and :fax would swap the stored numbers.
const char *const SqlAtualizaDados = R"(
SELECT /*PRG #7371*/ orbeq_ven.atualiza_contato_entidade(:razao_social, :nome_fantasia,
       :telefone, :fax, :e_mail, :nome_vendedor, :id_entidade)
  FROM DUAL
)";

// The supplier shown is written by its own code, so that a supplier whose party lacks the
// supplier role, or that has no party, still gets what was typed.
const char *const SqlAtualizaFornecedor = R"(
UPDATE /*PRG #7371*/ ORBEQ_MAT.FORNECEDOR
   SET RAZAO_SOCIAL = :razao_social,
       NOME_FANTASIA = :nome_fantasia,
       FONE = :telefone,
       FAX = :fax,
       E_MAIL = :e_mail,
       NOME_VENDEDOR = :nome_vendedor
 WHERE CODIGO_FORNECEDOR = :codigo_fornecedor
)";

// Binds the six values that both update statements share, so their parameter names must stay the
// same in both. Each caller binds its own key afterwards. Note that the column FONE feeds the
// parameter telefone.
void PassaDados(Query &destino, const Dataset &origem)
{
    destino.ParamByName(QStringLiteral("razao_social"))
        .SetValue(origem.FieldByName(QStringLiteral("RAZAO_SOCIAL"))->Value());
    destino.ParamByName(QStringLiteral("nome_fantasia"))
        .SetValue(origem.FieldByName(QStringLiteral("NOME_FANTASIA"))->Value());
    destino.ParamByName(QStringLiteral("telefone"))
        .SetValue(origem.FieldByName(QStringLiteral("FONE"))->Value());
    destino.ParamByName(QStringLiteral("fax"))
        .SetValue(origem.FieldByName(QStringLiteral("FAX"))->Value());
    destino.ParamByName(QStringLiteral("e_mail"))
        .SetValue(origem.FieldByName(QStringLiteral("E_MAIL"))->Value());
    destino.ParamByName(QStringLiteral("nome_vendedor"))
        .SetValue(origem.FieldByName(QStringLiteral("NOME_VENDEDOR"))->Value());
}

} // namespace

TF_CotacaoCompraDetalheFornecedor::TF_CotacaoCompraDetalheFornecedor(QWidget *owner)
    : TF_DetailGrid2(owner)
{
    setObjectName(QStringLiteral("F_CotacaoCompraDetalheFornecedor"));
    setWindowTitle(QStringLiteral("Detalhes Participante"));

    Q_Fornecedor = CriaQuerySessao(this, "Q_Fornecedor", SqlFornecedor);
    Q_Fornecedor->SetCachedUpdates(true);
    // The row is never written through the cache: the contact update does the writing.
    Upd_Fornecedor = new UpdateSQL(this);
    Upd_Fornecedor->setObjectName(QStringLiteral("Upd_Fornecedor"));
    Q_Fornecedor->SetUpdateObject(Upd_Fornecedor);
    Q_Fornecedor->AfterPost = [this](Dataset &d) { Q_FornecedorAfterPost(d); };
    DS_Fornecedor = new DataSource(this);
    DS_Fornecedor->setObjectName(QStringLiteral("DS_Fornecedor"));
    DS_Fornecedor->SetDataSet(Q_Fornecedor);

    auto *painel = new QWidget(this);
    painel->setObjectName(QStringLiteral("Panel1"));
    auto *grade = new QGridLayout(painel);
    int linha = 0;
    // Adds one caption and edit pair as a grid row. The pointers come in by reference so that the
    // call fills the form's members, and linha advances with each call.
    const auto campo = [&](QLabel *&rotulo, const char *nomeRotulo, const QString &texto,
                           DBEdit *&edit, const char *nome, const char *dado) {
        rotulo = new QLabel(texto, painel);
        rotulo->setObjectName(QString::fromLatin1(nomeRotulo));
        edit = new DBEdit(painel);
        edit->setObjectName(QString::fromLatin1(nome));
        edit->SetDataSource(DS_Fornecedor);
        edit->SetDataField(QString::fromLatin1(dado));
        rotulo->setBuddy(edit);
        grade->addWidget(rotulo, linha, 0);
        grade->addWidget(edit, linha, 1);
        ++linha;
    };
    campo(Label1, "Label1", QStringLiteral("Código"), DBECodigo, "DBECodigo", "CODIGO_FORNECEDOR");
    campo(Label2, "Label2", QStringLiteral("CNPJ"), DBECGC, "DBECGC", "CGC");
    campo(Label3, "Label3", QStringLiteral("Razão Social"), DBERazaoSocial, "DBERazaoSocial",
          "RAZAO_SOCIAL");
    campo(Label4, "Label4", QStringLiteral("Nome Fantasia"), DBENomeFantasia, "DBENomeFantasia",
          "NOME_FANTASIA");
    campo(Label5, "Label5", QStringLiteral("Telefone"), DBEFone, "DBEFone", "FONE");
    campo(Label6, "Label6", QStringLiteral("Fax"), DBEFax, "DBEFax", "FAX");
    campo(Label7, "Label7", QStringLiteral("E-Mail"), DBEEmail, "DBEEmail", "E_MAIL");
    campo(Label8, "Label8", QStringLiteral("Vendedor"), DBEVendedor, "DBEVendedor",
          "NOME_VENDEDOR");
    grade->setColumnStretch(1, 1);
    // After eight calls linha is 8, one past the last used row (7). The stretch on that empty row
    // takes the spare height and keeps the fields together at the top.
    grade->setRowStretch(linha, 1);
    // Relies on the base constructor having already given the form a layout.
    layout()->addWidget(painel);

    // The code and the CNPJ identify the supplier; nothing here writes them.
    DBECodigo->SetReadOnly(true);
    DBECGC->SetReadOnly(true);
    SetCharCase(DBERazaoSocial, CharCase::Upper);
    SetCharCase(DBENomeFantasia, CharCase::Upper);
    SetCharCase(DBEVendedor, CharCase::Upper);
    SetCharCase(DBEEmail, CharCase::Lower);
    DBEFone->setMaxLength(15);
    DBEFax->setMaxLength(15);
    resize(460, 300);
}

void TF_CotacaoCompraDetalheFornecedor::FormCreate()
{
    TF_DetailGrid2::FormCreate();
    FirstTabField = DBERazaoSocial;
    // Saving is an UPDATE by an existing supplier code, which would match nothing for a new row,
    // so both ways of starting one are hidden.
    B_Novo->setVisible(false);
    Novo1->setVisible(false);
}

void TF_CotacaoCompraDetalheFornecedor::FormShow()
{
    TF_DetailGrid2::FormShow();
    // The names belong to the party's register; here they are only shown.
    const QColor corMenu = QApplication::palette("QMenu").color(QPalette::Window);
    // Setting the colour without a palette group applies it to the disabled state too, which is
    // the one shown here. The disabled edits stay bound, and their values still go into both
    // statements on saving.
    for (DBEdit *nome : {DBERazaoSocial, DBENomeFantasia}) {
        nome->setEnabled(false);
        QPalette p = nome->palette();
        p.setColor(QPalette::Base, corMenu);
        nome->setPalette(p);
    }
    // FirstTabField points at DBERazaoSocial, which was just disabled and cannot take focus, so
    // the focus is placed explicitly.
    DBEVendedor->setFocus();
}

// Unlike FormCreate and FormShow, this override does not call the base version, and it leaves
// Action as it was received.
void TF_CotacaoCompraDetalheFornecedor::FormClose(CloseAction &)
{
    // Closing asks nothing: what was not saved is dropped.
}

// Runs once the row has been posted, so Value() gives what was typed. The party is updated first,
// by ID_ENTIDADE, then the supplier by its code; an exception in the first statement keeps the
// second from running.
void TF_CotacaoCompraDetalheFornecedor::Q_FornecedorAfterPost(Dataset &DataSet)
{
    EmTransacaoSessao(QStringLiteral("atualiza_contato"), [&DataSet] {
        auto atualiza = NovaQuerySessao(QString::fromUtf8(SqlAtualizaDados));
        PassaDados(*atualiza, DataSet);
        atualiza->ParamByName(QStringLiteral("id_entidade"))
            .SetValue(DataSet.FieldByName(QStringLiteral("ID_ENTIDADE"))->Value());
        // The statement is a SELECT, so it is opened rather than executed; the function does its
        // work as the query is evaluated, and its result is not read.
        atualiza->Open();

        auto fornecedor = NovaQuerySessao(QString::fromUtf8(SqlAtualizaFornecedor));
        PassaDados(*fornecedor, DataSet);
        // The key uses OldValue, the code as it was read, so the UPDATE finds the stored row
        // whatever the current value is.
        fornecedor->ParamByName(QStringLiteral("codigo_fornecedor"))
            .SetValue(DataSet.FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->OldValue());
        fornecedor->ExecSQL();
    });
}
