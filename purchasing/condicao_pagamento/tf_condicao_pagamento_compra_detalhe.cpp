/*
 * Edits one payment condition, in boxes bound to the list's MainTable, and its instalments, in a
 * grid over a cached query of its own. The two are saved apart: the condition by Grava, each
 * instalment as soon as its row is posted. A new condition must therefore be stored before its
 * first instalment, and the 100% rule is checked on the stored rows when the user closes the form
 * or goes on to a new condition. The form of payment rules an instalment's description, type and
 * date; aplicandoRegra_ keeps that rule from being set off by its own changes.
 */
#include "purchasing/condicao_pagamento/tf_condicao_pagamento_compra_detalhe.h"

#include "core/dialogs/tf_pesquisa_global5.h"
#include "core/routines/sessao_biblioteca.h"
#include "core/routines/u_orbeq.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/connect.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/search_key.h"
#include "purchasing/comum/linha_gravada.h"
#include "purchasing/condicao_pagamento/sql_condicao_pagamento_compra.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QScopeGuard>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

using namespace vex::platform;

namespace {

const QString MensagemFornecedorInativo =
    QStringLiteral("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o "
                   "Cadastro de Entidades! ");
const QString MensagemFornecedorInexistente = QStringLiteral("Fornecedor inexistente ou inativo!");
const QString MensagemFormaPagamento = QStringLiteral("Atenção! Forma de Pagamento não cadatrada!");
const QString MensagemAdiantamento =
    QStringLiteral("Atenção! Não é permitido selecionar Gerar Adiantamento em Condição de "
                   "Pagamento diferente de à vista");
const QString MensagemPercentual =
    QStringLiteral("Soma do percentual das parcelas não atingiu 100%");
const QString PerguntaExclusao = QStringLiteral("Deseja excluir registro?");
// Two messages in a fixed order: first for a row changed by another user, then for a row deleted
// by one.
const RecusaLinhaGravada RecusaCondicao{
    QStringLiteral("ATENÇÃO! Esta Condição de Pagamento foi alterada por outro usuário! Por "
                   "favor, saia e entre novamente nesta Condição de Pagamento para Atualizar sua "
                   "tela!"),
    QStringLiteral("ATENÇÃO! Esta Condição de Pagamento foi excluída por outro usuário. Por favor "
                   "verifique.")};
const QString ParcelasAlteradas =
    QStringLiteral("ATENÇÃO! As Parcelas desta Condição de Pagamento foram alteradas por outro "
                   "usuário! Por favor, saia e entre novamente nesta Condição de Pagamento para "
                   "Atualizar sua tela!");
// A changed and a deleted instalment give the same message. The text has to stand above this line,
// since the constants of a file are initialised from top to bottom.
const RecusaLinhaGravada RecusaParcela{ParcelasAlteradas, ParcelasAlteradas};

// Insert and edit both count as editing; callers use it to decide whether the row must first be
// put into edit.
bool Editando(const Dataset &dataset)
{
    return dataset.State() == dsInsert || dataset.State() == dsEdit;
}

// A form of payment by its code: description, fixed-date flag and type; nullptr when unknown.
std::unique_ptr<Query> LeFormaPagamento(const Variant &codigo)
{
    // A row without a form of payment gives the same answer as an unknown code, without a query
    // being run.
    if (codigo.IsNull())
        return nullptr;
    auto forma = NovaQuerySessao(QString::fromUtf8(SqlFormaPagamento));
    forma->ParamByName(QStringLiteral("codigo")).SetValue(codigo);
    forma->Open();
    if (forma->IsEmpty())
        return nullptr;
    return forma;
}

QLabel *Rotulo(const char *nome, const QString &texto, QWidget *pai)
{
    auto *rotulo = new QLabel(texto, pai);
    rotulo->setObjectName(QString::fromLatin1(nome));
    return rotulo;
}

} // namespace

TF_CondicaoPagamentoCompraDetalhe::TF_CondicaoPagamentoCompraDetalhe(QWidget *owner)
    : TF_DetailGrid5(owner)
{
    setObjectName(QStringLiteral("F_CondicaoPagamentoCompraDetalhe"));
    setWindowTitle(QStringLiteral("Detalhes Condição Pagamento"));
    // Left without a dataset here: MainTable belongs to the list and is bound in FormShow.
    DS_MainTable = new DataSource(this);
    DS_MainTable->setObjectName(QStringLiteral("DS_MainTable"));
    CriaCabecalho();
    CriaParcelas();
}

void TF_CondicaoPagamentoCompraDetalhe::CriaCabecalho()
{
    auto *painel = new QWidget(this);
    painel->setObjectName(QStringLiteral("Panel1"));
    auto *grade = new QGridLayout(painel);
    // Makes a box bound to one column of the condition; the boxes follow DS_MainTable when
    // FormShow gives it its dataset.
    const auto edit = [&](const char *nome, const char *campo) {
        auto *e = new DBEdit(painel);
        e->setObjectName(QString::fromLatin1(nome));
        e->SetDataSource(DS_MainTable);
        e->SetDataField(QString::fromLatin1(campo));
        return e;
    };
    Label1 = Rotulo("Label1", QStringLiteral("Código"), painel);
    DBE_Codigo = edit("DBE_Codigo", "ID_CONDICAO_PAGAMENTO_COMPRA");
    // The key comes from the sequence; it is only shown.
    DBE_Codigo->SetReadOnly(true);
    DBE_Codigo->setFocusPolicy(Qt::NoFocus);
    Label2 = Rotulo("Label2", QStringLiteral("Descrição"), painel);
    DBE_Descricao = edit("DBE_Descricao", "DESCRICAO");
    Label3 = Rotulo("Label3", QStringLiteral("Desconto"), painel);
    DBE_Desconto = edit("DBE_Desconto", "DESCONTO");
    Label4 = Rotulo("Label4", QStringLiteral("%"), painel);
    Label5 = Rotulo("Label5", QStringLiteral("Fornecedor"), painel);
    DBE_Fornecedor = edit("DBE_Fornecedor", "CODIGO_FORNECEDOR");
    B_PesquisaFornecedor = new QToolButton(painel);
    B_PesquisaFornecedor->setObjectName(QStringLiteral("B_PesquisaFornecedor"));
    B_PesquisaFornecedor->setText(QStringLiteral("..."));
    // Without focus, a click on the button does not by itself leave the supplier box, so the exit
    // check does not run on a half-typed code before the search.
    B_PesquisaFornecedor->setFocusPolicy(Qt::NoFocus);
    DBE_RazaoSocial = edit("DBE_RazaoSocial", "RAZAO_SOCIAL_FORNECEDOR");
    DBE_RazaoSocial->SetReadOnly(true);
    DBE_RazaoSocial->setFocusPolicy(Qt::NoFocus);
    // Gives each caption the box it belongs to; Label4, the percent sign after the discount, has
    // none and is left out.
    for (QLabel *rotulo : {Label1, Label2, Label3, Label5})
        rotulo->setBuddy(rotulo == Label1   ? static_cast<QWidget *>(DBE_Codigo)
                         : rotulo == Label2 ? DBE_Descricao
                         : rotulo == Label3 ? DBE_Desconto
                                            : DBE_Fornecedor);

    grade->addWidget(Label1, 0, 0);
    grade->addWidget(DBE_Codigo, 0, 1);
    grade->addWidget(Label2, 1, 0);
    grade->addWidget(DBE_Descricao, 1, 1, 1, 4);
    grade->addWidget(Label3, 2, 0);
    grade->addWidget(DBE_Desconto, 2, 1);
    grade->addWidget(Label4, 2, 2);
    grade->addWidget(Label5, 3, 0);
    grade->addWidget(DBE_Fornecedor, 3, 1);
    grade->addWidget(B_PesquisaFornecedor, 3, 2);
    grade->addWidget(DBE_RazaoSocial, 3, 3, 1, 2);
    grade->setColumnStretch(4, 1);
    layout()->addWidget(painel);

    // Leaving the box checks a typed code; the search key in the box and the button beside it
    // share one search, which ends in the same check.
    DBE_Fornecedor->OnExit = [this](QObject *) { DBE_FornecedorExit(); };
    OnSearchKey(DBE_Fornecedor, [this] { B_PesquisaFornecedorClick(); });
    Connect(B_PesquisaFornecedor, &QToolButton::clicked, this,
            &TF_CondicaoPagamentoCompraDetalhe::B_PesquisaFornecedorClick);
}

void TF_CondicaoPagamentoCompraDetalhe::CriaParcelas()
{
    const QString sessao = QString::fromLatin1(NomeSessaoBiblioteca);
    Q_PagamentoItem = new Query(this);
    Q_PagamentoItem->setObjectName(QStringLiteral("Q_PagamentoItem"));
    Q_PagamentoItem->SetDatabaseName(sessao);
    Q_PagamentoItem->SQL.SetText(QString::fromUtf8(SqlParcelas));
    // A posted row stays in memory until ApplyUpdates writes it, which Q_PagamentoItemAfterPost
    // does for an insert or a change and B_ExcluiItemClick for a deletion.
    Q_PagamentoItem->SetCachedUpdates(true);
    Q_PagamentoItem->UpdateOptions.KeyFields = QStringLiteral("ID_CONDICAO_PAGAMENTO_COMPRA_I");
    UPD_PagamentoItem = new UpdateSQL(Q_PagamentoItem);
    UPD_PagamentoItem->setObjectName(QStringLiteral("UPD_PagamentoItem"));
    UPD_PagamentoItem->InsertSQL.SetText(QString::fromUtf8(SqlInsereParcela));
    UPD_PagamentoItem->ModifySQL.SetText(QString::fromUtf8(SqlAlteraParcela));
    UPD_PagamentoItem->DeleteSQL.SetText(QString::fromUtf8(SqlExcluiParcela));
    Q_PagamentoItem->SetUpdateObject(UPD_PagamentoItem);
    DS_PagamentoItem = new DataSource(this);
    DS_PagamentoItem->setObjectName(QStringLiteral("DS_PagamentoItem"));
    DS_PagamentoItem->SetDataSet(Q_PagamentoItem);
    Q_PagamentoItem->AfterOpen = [this](Dataset &d) { Q_PagamentoItemAfterOpen(d); };
    Q_PagamentoItem->OnNewRecord = [this](Dataset &d) { Q_PagamentoItemNewRecord(d); };
    // BeforePost refuses a bad row while it is still in edit; AfterPost writes the accepted one to
    // the database. The checks must stay in the first, because by the second the row is already
    // posted.
    Q_PagamentoItem->BeforePost = [this](Dataset &d) { Q_PagamentoItemBeforePost(d); };
    Q_PagamentoItem->AfterPost = [this](Dataset &d) { Q_PagamentoItemAfterPost(d); };
    Q_PagamentoItem->AfterScroll = [this](Dataset &d) { Q_PagamentoItemAfterScroll(d); };

    Q_Percentual = new Query(this);
    Q_Percentual->setObjectName(QStringLiteral("Q_Percentual"));
    Q_Percentual->SetDatabaseName(sessao);
    Q_Percentual->SQL.SetText(QString::fromUtf8(SqlPercentual));

    GroupBox1 = new QGroupBox(QStringLiteral("Parcelas"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto *caixa = new QVBoxLayout(GroupBox1);
    auto *botoes = new QHBoxLayout();
    const auto botao = [&](const char *nome, const QString &texto, const QString &dica) {
        auto *b = new QToolButton(GroupBox1);
        b->setObjectName(QString::fromLatin1(nome));
        b->setText(texto);
        b->setToolTip(dica);
        // The buttons leave the focus where it is, so a click does not by itself take it from the
        // cell being edited.
        b->setFocusPolicy(Qt::NoFocus);
        botoes->addWidget(b);
        return b;
    };
    B_IncluiItem =
        botao("B_IncluiItem", QStringLiteral("+"), QStringLiteral("Inclui Itens Pedido"));
    B_ExcluiItem =
        botao("B_ExcluiItem", QStringLiteral("-"), QStringLiteral("Exclui Itens Pedido"));
    botoes->addStretch();
    caixa->addLayout(botoes);

    DBG_Parcelas = new DBGrid(GroupBox1);
    DBG_Parcelas->setObjectName(QStringLiteral("DBG_Parcelas"));
    DBG_Parcelas->SetDataSource(DS_PagamentoItem);
    DBG_Parcelas
        ->AddColumn(QStringLiteral("CODIGO_FORMA_PAGAMENTO"), QStringLiteral("Forma Pagamento"),
                    100)
        .SetButton([this] { B_PesquisaFormaPagamentoClick(); });
    DBG_Parcelas
        ->AddColumn(QStringLiteral("DESCRICAO_FORMA_PAGAMENTO"), QStringLiteral("Descrição"), 220)
        .SetReadOnly(true);
    DBG_Parcelas
        ->AddColumn(QStringLiteral("PERCENTUAL_PAGAMENTO"), QStringLiteral("Percentual"), 80)
        .SetDisplayFormat(QStringLiteral(",0.00%"));
    DBG_Parcelas->AddColumn(QStringLiteral("DATA"), QStringLiteral("Data"), 90)
        .SetDisplayFormat(QStringLiteral("dd/mm/yyyy"));
    // The box stores 1 or 0; Q_PagamentoItemBeforePost compares with that 1.
    DBG_Parcelas
        ->AddColumn(QStringLiteral("GERAR_ADIANTAMENTO"), QStringLiteral("Gerar Adiantamento"), 110)
        .SetCheckBox(QStringLiteral("1"), QStringLiteral("0"))
        .SetImmediatePost(true);
    caixa->addWidget(DBG_Parcelas);
    layout()->addWidget(GroupBox1);

    // The grid's menu offers the same two actions as the buttons.
    Modifica1->setVisible(false);
    Adiciona1->setText(QStringLiteral("Inclui Itens Pedido"));
    Exclui1->setText(QStringLiteral("Exclui Itens Pedido"));
    DBG_Parcelas->View()->addAction(Adiciona1);
    DBG_Parcelas->View()->addAction(Exclui1);
    DBG_Parcelas->View()->setContextMenuPolicy(Qt::CustomContextMenu);
    // PopupMenu2 is the connection's context object, so the connection ends with the menu.
    connect(DBG_Parcelas->View(), &QWidget::customContextMenuRequested, PopupMenu2,
            [this](const QPoint &pos) {
                // For a scrolling view Qt gives the position in the viewport's coordinates, so it
                // is mapped from the viewport and not from the view, whose header would shift it.
                PopupMenu2->popup(DBG_Parcelas->View()->viewport()->mapToGlobal(pos));
            });
    Connect(B_IncluiItem, &QToolButton::clicked, this,
            &TF_CondicaoPagamentoCompraDetalhe::B_IncluiItemClick);
    Connect(B_ExcluiItem, &QToolButton::clicked, this,
            &TF_CondicaoPagamentoCompraDetalhe::B_ExcluiItemClick);
    Connect(Adiciona1, &QAction::triggered, this,
            &TF_CondicaoPagamentoCompraDetalhe::B_IncluiItemClick);
    Connect(Exclui1, &QAction::triggered, this,
            &TF_CondicaoPagamentoCompraDetalhe::B_ExcluiItemClick);
}

void TF_CondicaoPagamentoCompraDetalhe::FormCreate()
{
    TF_DetailGrid5::FormCreate();
    // The key box before it is read-only and takes no focus, so typing starts at the description.
    FirstTabField = DBE_Descricao;
}

// The order matters: the boxes are bound and the supplier check is hooked before the base class
// shows the form, and the instalments are opened last, by the key of the row MainTable then stands
// on.
void TF_CondicaoPagamentoCompraDetalhe::FormShow()
{
    DS_MainTable->SetDataSet(MainTable);
    // The handler is put on the list's own table, so it runs for a post of the condition started
    // from either form.
    MainTable->BeforePost = [this](Dataset &d) { MainTableBeforePost(d); };
    TF_DetailGrid5::FormShow();
    AbreParcelas();
}

// The instalments follow the key of the current condition. For a condition being inserted the key
// is already there, and the query simply finds no rows.
void TF_CondicaoPagamentoCompraDetalhe::AbreParcelas()
{
    Q_PagamentoItem->Close();
    Q_PagamentoItem->ParamByName(QStringLiteral("ID_CONDICAO_PAGAMENTO_COMPRA"))
        .SetValue(MainTable->FieldByName(QStringLiteral("ID_CONDICAO_PAGAMENTO_COMPRA"))->Value());
    Q_PagamentoItem->Open();
}

// MainTable may still be null before the form is given a table; that counts as not editing.
bool TF_CondicaoPagamentoCompraDetalhe::EditandoCondicao() const
{
    return MainTable && Editando(*MainTable);
}

// ---- the condition

void TF_CondicaoPagamentoCompraDetalhe::B_PesquisaFornecedorClick()
{
    const Variant codigo = F_PesquisaGlobal5->Open(QString::fromUtf8(SqlPesquisaFornecedor), 1, 1,
                                                   3, pgWordSearch, QString());
    if (codigo.IsNull())
        return;
    // The condition may only be on display when the search is used, so it is put into edit before
    // its supplier is changed.
    if (!EditandoCondicao())
        Altera();
    MainTable->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->SetValue(codigo);
    // Setting the field from code does not leave the box, so the lookup of the name is run by
    // hand.
    DBE_FornecedorExit();
}

// Looks the code up among active suppliers and brings the name in line with it. A found code sets
// the name and then checks the supplier's entity; an empty box clears the name and is accepted, as
// a condition may belong to no supplier; an unknown or inactive code clears both fields and shows
// an error.
void TF_CondicaoPagamentoCompraDetalhe::DBE_FornecedorExit()
{
    // Outside an edit the fields cannot be written, and nothing was typed that needs a check.
    if (!EditandoCondicao())
        return;
    Field *codigo = MainTable->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"));
    Field *nome = MainTable->FieldByName(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"));
    const Variant razaoSocial =
        BuscaValor(QStringLiteral("ORBEQ_MAT.FORNECEDOR"), QStringLiteral("RAZAO_SOCIAL"),
                   QStringLiteral("CODIGO_FORNECEDOR"), QString::fromUtf8(CondicaoFornecedorAtivo),
                   codigo->Value());
    if (!razaoSocial.IsNull()) {
        nome->SetValue(razaoSocial);
        if (!razaoSocial.AsString().isEmpty())
            VerificaEntidadeFornecedor();
        return;
    }
    // The name of a supplier no longer chosen does not stay on screen.
    nome->Clear();
    // Tested before the code is cleared, because the box is bound to that field and could be empty
    // afterwards, hiding the error.
    if (DBE_Fornecedor->text().trimmed().isEmpty())
        return;
    codigo->Clear();
    Dialogs().Error(MensagemFornecedorInexistente);
}

// Refuses a supplier whose entity is missing or inactive by showing an error and raising Abort,
// which also stops whatever called it: the rest of the exit check, or the post of the condition.
void TF_CondicaoPagamentoCompraDetalhe::VerificaEntidadeFornecedor()
{
    const Variant codigo = MainTable->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->Value();
    // No supplier, or supplier 0, means a global condition, which has no entity to check.
    if (codigo.IsNull() || codigo.AsDecimal() == Decimal(0))
        return;
    // Searched without the active filter, so that an inactive supplier is still found and its
    // entity can be judged.
    const Variant entidade =
        BuscaValor(QStringLiteral("ORBEQ_MAT.FORNECEDOR"), QStringLiteral("ID_ENTIDADE"),
                   QStringLiteral("CODIGO_FORNECEDOR"), QString(), codigo);
    if (entidade.IsNull() || EntidadeAtiva(entidade.AsFloat()) == 0) {
        Dialogs().Error(MensagemFornecedorInativo);
        Abort();
    }
}

// Checks again at the post, since a condition opened for change may carry a supplier that became
// inactive after it was chosen, without the box ever being left.
void TF_CondicaoPagamentoCompraDetalhe::MainTableBeforePost(Dataset &)
{
    VerificaEntidadeFornecedor();
}

void TF_CondicaoPagamentoCompraDetalhe::B_GravaClick()
{
    // The condition is always written, even when nothing of it was changed.
    if (!EditandoCondicao())
        Altera();
    TF_DetailGrid5::B_GravaClick();
}

// The stored row is compared before the base class writes. It is found by the key's old value, the
// one read from the database, and a refusal leaves before the base class's Grava is reached.
void TF_CondicaoPagamentoCompraDetalhe::Grava()
{
    // The update writes the whole row: a column another user saved meanwhile would be lost.
    if (EscreveLinhaLida(*MainTable))
        ExigeLinhaInalterada(
            SqlCondicaoGravada,
            {{"ID_CONDICAO_PAGAMENTO_COMPRA",
              MainTable->FieldByName(QStringLiteral("ID_CONDICAO_PAGAMENTO_COMPRA"))->OldValue()}},
            *MainTable, RecusaCondicao);
    TF_DetailGrid5::Grava();
}

// When the instalments do not add up, the user stays on this condition with the error shown, and
// the base class starts no new one.
void TF_CondicaoPagamentoCompraDetalhe::B_NovoClick()
{
    // Going on to a new condition leaves this one: its instalments must be complete.
    ExecutaOnExit();
    if (!ParcelasCompletas())
        return;
    TF_DetailGrid5::B_NovoClick();
}

// ---- leaving

void TF_CondicaoPagamentoCompraDetalhe::FormClose(CloseAction &Action)
{
    // The base class decides first; a close it already refused is not checked again, so the user
    // does not get a second message.
    TF_DetailGrid5::FormClose(Action);
    // Without the update right the instalments cannot be corrected here.
    if (Action == CloseAction::caNone || !MainTable || NO_Update)
        return;
    if (!ParcelasCompletas())
        Action = CloseAction::caNone;
}

// Settles the instalment being edited, then lets the condition go when it has no instalments or
// when they add up to exactly 100. It may write to the database, since posting a row stores it,
// and it may raise when that post is refused.
bool TF_CondicaoPagamentoCompraDetalhe::ParcelasCompletas()
{
    if (!Q_PagamentoItem->Active())
        return true;
    if (Editando(*Q_PagamentoItem)) {
        // A row without a form of payment would be refused by BeforePost and keep the user here,
        // so an unfinished line is dropped instead of posted.
        if (Q_PagamentoItem->FieldByName(QStringLiteral("CODIGO_FORMA_PAGAMENTO"))->IsNull())
            Q_PagamentoItem->Cancel();
        else
            Q_PagamentoItem->Post();
    }
    if (Q_PagamentoItem->IsEmpty())
        return true;
    // The comparison is exact, in decimals: 30 + 30 + 40 passes, while three instalments of 33.33
    // give 99.99 and are refused.
    if (SomaPercentuais() == Decimal(100))
        return true;
    Dialogs().Error(MensagemPercentual);
    // The condition goes back into edit, so the user can put the instalments right straight away.
    if (!EditandoCondicao())
        Altera();
    return false;
}

// The sum comes from the database, not from the grid. It is right only when no instalment is
// waiting to be written, which is why ParcelasCompletas posts the open row first.
Decimal TF_CondicaoPagamentoCompraDetalhe::SomaPercentuais()
{
    Q_Percentual->Close();
    Q_Percentual->ParamByName(QStringLiteral("ID_CONDICAO_PAGAMENTO_COMPRA"))
        .SetValue(MainTable->FieldByName(QStringLiteral("ID_CONDICAO_PAGAMENTO_COMPRA"))->Value());
    // The statement leaves out the instalment with this key; 0 leaves none out, so the whole
    // condition is summed.
    Q_Percentual->ParamByName(QStringLiteral("ID_CONDICAO_PAGAMENTO_COMPRA_I"))
        .SetValue(Variant(0));
    Q_Percentual->Open();
    const Decimal soma = Q_Percentual->FieldByName(QStringLiteral("PERCENTUAL"))->AsDecimal();
    Q_Percentual->Close();
    return soma;
}

// ---- the instalments

void TF_CondicaoPagamentoCompraDetalhe::Q_PagamentoItemAfterOpen(Dataset &)
{
    Field *data = Q_PagamentoItem->FieldByName(QStringLiteral("DATA"));
    data->SetEditMask(QStringLiteral("##/##/####"));
    data->SetDisplayFormat(QStringLiteral("dd/mm/yyyy"));
    data->SetEditFormat(QStringLiteral("dd/mm/yyyy"));
    // Typing a code in the grid sets off the rule through this event; a code from the search
    // window calls the rule directly.
    Q_PagamentoItem->FieldByName(QStringLiteral("CODIGO_FORMA_PAGAMENTO"))->OnChange =
        [this](Field &campo) { CODIGO_FORMA_PAGAMENTOChange(campo); };
    // Run by hand so that the date column fits the first row, or is locked when there are no rows.
    Q_PagamentoItemAfterScroll(*Q_PagamentoItem);
}

// Whether the date can be typed depends on the row: the form of payment is read on each move, and
// the column opens only for a form whose DATA flag is 1. A row without a form, or with an unknown
// one, keeps it locked.
void TF_CondicaoPagamentoCompraDetalhe::Q_PagamentoItemAfterScroll(Dataset &)
{
    if (Q_PagamentoItem->IsEmpty()) {
        HabilitaData(false);
        return;
    }
    const auto forma = LeFormaPagamento(
        Q_PagamentoItem->FieldByName(QStringLiteral("CODIGO_FORMA_PAGAMENTO"))->Value());
    HabilitaData(forma && forma->FieldByName(QStringLiteral("DATA"))->AsInteger() == 1);
}

// The lock is on the whole column, not on one cell, so it must be set again whenever the current
// row or its form of payment changes.
void TF_CondicaoPagamentoCompraDetalhe::HabilitaData(bool Habilita)
{
    DBG_Parcelas->Column(DBG_Parcelas->ColumnIndex(QStringLiteral("DATA"))).SetReadOnly(!Habilita);
}

void TF_CondicaoPagamentoCompraDetalhe::B_PesquisaFormaPagamentoClick()
{
    const Variant codigo = F_PesquisaGlobal5->Open(QString::fromUtf8(SqlPesquisaFormaPagamento), 1,
                                                   2, 3, pgWordSearch, QString());
    // A cancelled search changes nothing, and a chosen code needs an instalment to go into: this
    // search never adds a row.
    if (codigo.IsNull() || !Q_PagamentoItem->Active() || Q_PagamentoItem->IsEmpty())
        return;
    if (!Editando(*Q_PagamentoItem))
        Q_PagamentoItem->Edit();
    // With the flag up the field's change event does nothing, so the rule runs once, by the call
    // at the end, and not a second time from SetValue.
    aplicandoRegra_ = true;
    try {
        Q_PagamentoItem->FieldByName(QStringLiteral("CODIGO_FORMA_PAGAMENTO"))->SetValue(codigo);
    } catch (...) {
        // The flag must come down on an error too, or later changes of the code would no longer
        // run the rule.
        aplicandoRegra_ = false;
        throw;
    }
    aplicandoRegra_ = false;
    RegraFormaPagamento();
}

// Lets through only a change made by the user in a row being edited; changes made by the rule
// itself or by a row being restored carry the flag.
void TF_CondicaoPagamentoCompraDetalhe::CODIGO_FORMA_PAGAMENTOChange(Field &)
{
    if (aplicandoRegra_ || !Editando(*Q_PagamentoItem))
        return;
    RegraFormaPagamento();
}

// Brings the rest of the row in line with its form of payment: description and type are copied
// from it, and the date is kept only when the form asks for one. An unknown code empties all three
// and gives a warning, but the code stays in the row until BeforePost refuses it.
void TF_CondicaoPagamentoCompraDetalhe::RegraFormaPagamento()
{
    const auto campo = [this](const char *nome) {
        return Q_PagamentoItem->FieldByName(QString::fromLatin1(nome));
    };
    // The rule writes the code field as well, whose change event would otherwise call the rule
    // again without end.
    aplicandoRegra_ = true;
    try {
        const Variant codigo = campo("CODIGO_FORMA_PAGAMENTO")->Value();
        const auto forma = LeFormaPagamento(codigo);
        if (forma) {
            campo("DESCRICAO_FORMA_PAGAMENTO")
                ->SetValue(forma->FieldByName(QStringLiteral("DESCRICAO"))->Value());
            campo("TIPO")->SetValue(forma->FieldByName(QStringLiteral("TIPO"))->Value());
            campo("CODIGO_FORMA_PAGAMENTO")->SetValue(codigo);
            const bool comData = forma->FieldByName(QStringLiteral("DATA"))->AsInteger() == 1;
            HabilitaData(comData);
            // A date typed for the earlier form must not stay in a column the user can no longer
            // edit.
            if (!comData)
                campo("DATA")->Clear();
        } else {
            // An unknown form of payment carries no type, so no advance can pass on a stale one.
            campo("DESCRICAO_FORMA_PAGAMENTO")->Clear();
            campo("TIPO")->Clear();
            campo("DATA")->Clear();
        }
        // Lowered before the message, so the rule is ready again for changes made once the warning
        // is up.
        aplicandoRegra_ = false;
        if (!forma)
            Dialogs().Warning(MensagemFormaPagamento);
    } catch (...) {
        aplicandoRegra_ = false;
        throw;
    }
}

void TF_CondicaoPagamentoCompraDetalhe::B_IncluiItemClick()
{
    DBG_Parcelas->setFocus();
    // Instalments refer to their condition, so a new condition is written first.
    if (MainTable->State() == dsInsert) {
        // Grava stores the condition and Altera returns it to edit, so the user can go on with
        // both. If the save is refused, the exception leaves before Append and no instalment is
        // started.
        Grava();
        Altera();
    }
    Q_PagamentoItem->Append();
}

// Fills what the user does not type: a key from the sequence, the link to the condition on screen
// and a percentage of 0, so that the row can be written as soon as it is posted.
void TF_CondicaoPagamentoCompraDetalhe::Q_PagamentoItemNewRecord(Dataset &)
{
    const auto campo = [this](const char *nome) {
        return Q_PagamentoItem->FieldByName(QString::fromLatin1(nome));
    };
    campo("ID_CONDICAO_PAGAMENTO_COMPRA_I")
        ->SetValue(Variant(static_cast<long long>(
            ProximoSequencial(QStringLiteral("orbeq_mat.sq_condicao_pagamento_compra_i")))));
    campo("ID_CONDICAO_PAGAMENTO_COMPRA")
        ->SetValue(MainTable->FieldByName(QStringLiteral("ID_CONDICAO_PAGAMENTO_COMPRA"))->Value());
    campo("PERCENTUAL_PAGAMENTO")->SetValue(Variant(0));
}

void TF_CondicaoPagamentoCompraDetalhe::Q_PagamentoItemBeforePost(Dataset &)
{
    // The type is read from the form of payment itself, never taken from what the row carries.
    const auto forma = LeFormaPagamento(
        Q_PagamentoItem->FieldByName(QStringLiteral("CODIGO_FORMA_PAGAMENTO"))->Value());
    if (!forma) {
        Dialogs().Warning(MensagemFormaPagamento);
        Abort();
    }
    // Only type "VI" may carry an advance: "VI" with GERAR_ADIANTAMENTO 1 goes on, any other type
    // with 1 is refused, and with 0 every known form passes.
    const bool aVista =
        forma->FieldByName(QStringLiteral("TIPO"))->AsString() == QLatin1String("VI");
    if (!aVista &&
        Q_PagamentoItem->FieldByName(QStringLiteral("GERAR_ADIANTAMENTO"))->AsInteger() == 1) {
        Dialogs().Warning(MensagemAdiantamento);
        Abort();
    }
}

void TF_CondicaoPagamentoCompraDetalhe::Q_PagamentoItemAfterPost(Dataset &)
{
    // Each instalment is written on its own, outside the condition's save, over nothing another
    // user saved meanwhile.
    Database &sessao = SessaoBiblioteca();
    // Only a transaction started here is committed or rolled back here; one found open is left to
    // the code that opened it.
    const bool abriu = !sessao.InTransaction();
    if (abriu)
        sessao.StartTransaction();
    try {
        // Only a changed row has a stored version to compare with; an inserted one is written
        // without the check.
        if (Q_PagamentoItem->GetUpdateStatus() == usModified) {
            try {
                ExigeLinhaInalterada(
                    SqlParcelaGravada,
                    {{"ID_CONDICAO_PAGAMENTO_COMPRA_I",
                      Q_PagamentoItem->FieldByName(QStringLiteral("ID_CONDICAO_PAGAMENTO_COMPRA_I"))
                          ->OldValue()}},
                    *Q_PagamentoItem, RecusaParcela, {QStringLiteral("DATA")});
            } catch (const EAbort &) {
                // Refused, the change must not wait in the cache for the next instalment's
                // write: the row holds what was typed in edit, with nothing pending.
                DevolveParcelaDigitada();
                // Goes on to the outer handler, which rolls back. The row is already in edit by
                // then, so the handler does not call Edit a second time.
                throw;
            }
        }
        // Sends the row to the database inside the transaction. The cache keeps the change as
        // pending until CommitUpdates, so a failed write can be tried again.
        Q_PagamentoItem->ApplyUpdates(0);
        if (abriu)
            sessao.Commit();
    } catch (...) {
        if (abriu && sessao.InTransaction())
            sessao.Rollback();
        // The row goes back to edit with what was typed, still to be written.
        if (Q_PagamentoItem->State() == dsBrowse && !Q_PagamentoItem->IsEmpty())
            Q_PagamentoItem->Edit();
        throw;
    }
    // Reached only after the write went through; from here the row counts as stored and is not
    // sent again with the next instalment.
    Q_PagamentoItem->CommitUpdates();
}

// Turns a refused, already posted change back into an unposted one. If 30 was stored and 40 typed,
// the pair PERCENTUAL_PAGAMENTO and 40 is kept, the row is reverted to 30, put into edit and given
// 40 again.
void TF_CondicaoPagamentoCompraDetalhe::DevolveParcelaDigitada()
{
    // The values are copied before RevertRecord, which discards them. Only changed data fields are
    // taken, so the others keep what was read.
    std::vector<std::pair<Field *, Variant>> digitado;
    for (Field *campo : Q_PagamentoItem->Fields())
        if (campo->Kind() == FieldKind::Data && campo->IsChanged())
            digitado.emplace_back(campo, campo->Value());
    Q_PagamentoItem->RevertRecord();
    Q_PagamentoItem->Edit();
    // The form of payment's rule already ran on what was typed.
    aplicandoRegra_ = true;
    // The guard lowers the flag on every way out, also when a SetValue raises halfway through the
    // list.
    const auto regra = qScopeGuard([this] { aplicandoRegra_ = false; });
    for (const auto &[campo, valor] : digitado)
        campo->SetValue(valor);
}

// Deletes the current instalment after a confirmation and writes the deletion at once, without
// waiting for the condition's save. The percentages may then no longer reach 100, which is checked
// on leaving the condition and not here.
void TF_CondicaoPagamentoCompraDetalhe::B_ExcluiItemClick()
{
    if (!Q_PagamentoItem->Active() || Q_PagamentoItem->IsEmpty())
        return;
    if (Dialogs().Confirmation(PerguntaExclusao) != mrYes)
        return;
    Database &sessao = SessaoBiblioteca();
    if (!sessao.InTransaction())
        sessao.StartTransaction();
    try {
        // Delete only marks the row in the cache; ApplyUpdates carries the deletion to the
        // database.
        Q_PagamentoItem->Delete();
        Q_PagamentoItem->ApplyUpdates(0);
        sessao.Commit();
    } catch (...) {
        if (sessao.InTransaction())
            sessao.Rollback();
        // The instalment comes back into the grid.
        Q_PagamentoItem->CancelUpdates();
        throw;
    }
    // Done after the database's commit, since a deletion dropped from the cache earlier could not
    // be brought back by CancelUpdates.
    Q_PagamentoItem->CommitUpdates();
}
