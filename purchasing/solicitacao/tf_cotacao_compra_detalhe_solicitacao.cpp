/*
 * Lets the user pick pending purchase requests and attach them to the purchase process current in
 * the process list. The company box, the two check boxes and the filter feed both queries through
 * their BeforeOpen handlers, and the current family/group row then decides which requests
 * AbrePendentes reads. The Adicionar button takes one snapshot of the process and, for each
 * selected request, runs the BRC check, the approval rule check, the contract supplier notice and
 * the attach, in that order. Those steps read the request from the current row of
 * Q_Solicitacao_Pendente, so the cursor must be moved to it first. After at least one attach the
 * list is read again and OnSolicitacoesIncluidas tells the owner.
 */
#include "purchasing/solicitacao/tf_cotacao_compra_detalhe_solicitacao.h"

#include "core/bases/barra_ferramentas.h"
#include "core/bases/combo_lista.h"
#include "core/bases/resposta_filtro.h"
#include "core/dialogs/tf_filtro_global.h"
#include "core/dialogs/tf_pesquisa_global.h"
#include "core/reports/tf_loading.h"
#include "core/routines/sessao_biblioteca.h"
#include "platform/db/data_source.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/connect.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_grid_model.h"
#include "platform/ui/dialog_service.h"
#include "purchasing/comum/transacao_sessao.h"
#include "purchasing/processo/sql_cotacao_compra_detalhe.h"
#include "purchasing/processo/tf_cotacao_compra.h"
#include "purchasing/processo/tf_cotacao_compra_detalhe.h"
#include "purchasing/solicitacao/sql_cotacao_compra_detalhe_solicitacao.h"
#include "purchasing/solicitacao/tf_historico_consumo_compras.h"
#include "purchasing/solicitacao/tf_solicitacao_compra2_novo.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QScopeGuard>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace vex::platform;

TF_CotacaoCompraDetalheSolicitacao *F_CotacaoCompraDetalheSolicitacao = nullptr;

namespace {

const QString MensagemSelecione = QStringLiteral("Selecione pelo menos uma Solicitação");
const QString MensagemAdicionando =
    QStringLiteral("Adicionando material(is). Por favor aguarde...");
const QString MensagemRastreados = QStringLiteral(
    "ATENÇÃO! Já existe(m) item(s) rastreado(s) e não é permitido inserir um item não rastreado. "
    "Por favor verifique.");
const QString MensagemNaoRastreados = QStringLiteral(
    "ATENÇÃO! Já existe(m) item(s) não rastreado(s) e não é permitido inserir um item rastreado. "
    "Por favor verifique.");
const QString MensagemHomologacaoNaoVigente = QStringLiteral(
    "ATENÇÃO! Não é permitido inserir um item rastreado pois existe(m) fornecedor(es) com "
    "homologação BRC não vigente . Por favor verifique.");
// The 5 is only wording here. ConfirmaFornecedoresContrato compares with the free places read by
// SqlVagas, so a change of the limit has to be carried into this text by hand.
const QString MensagemLimiteContrato = QStringLiteral(
    "Não é possivel adicionar todos os fornecedores com contrato automaticamente, pois ultrapassa "
    "o limite máximo de 5 fornecedores na cotação. Por favor, adicione manualmente!");
const QString MensagemContrato = QStringLiteral(
    "Existe fornecedor com contrato para esse material. Será incluso automaticamente.");
// %1 receives the suppliers still outside the quotation, each as "code - name", joined by commas.
const QString MensagemContratoNaoIncluido = QStringLiteral(
    "ATENÇÃO! Não foi possível incluir automaticamente o(s) fornecedor(es) com contrato %1, pois "
    "as vagas da cotação foram ocupadas por outro usuário. Por favor, adicione manualmente!");
// The SQLSTATE of the attach's refusals: another user moved the request or the process on.
const QLatin1String SolicitacaoRecusada("VXP01");

// The shared start of both refusals of ValidaAlcadas, which append the reason directly; the
// trailing blank separates the two parts.
const QString NaoIncluida =
    QStringLiteral("Essa solicitação não pode ser incluída no processo de compras porque ");

// A null reads as 0, so callers cannot tell the two apart. The code relies on this: a request
// without a BRC material type counts as untraced, and a null switch counts as off.
long long Inteiro(const Dataset &d, const char *campo)
{
    const Field *f = d.FieldByName(QString::fromLatin1(campo));
    return f->IsNull() ? 0 : f->AsInteger();
}

QString Texto(const Dataset &d, const char *campo)
{
    return d.FieldByName(QString::fromLatin1(campo))->AsString();
}

} // namespace

// The queries and data sources are created before the grids because the grids are bound to them
// while being built. Nothing is opened here: FormShow fills the company box first, since both
// lists take the chosen company as a parameter.
TF_CotacaoCompraDetalheSolicitacao::TF_CotacaoCompraDetalheSolicitacao(QWidget *owner)
    : TFilter(owner)
{
    setObjectName(QStringLiteral("F_CotacaoCompraDetalheSolicitacao"));
    setWindowTitle(QStringLiteral("Adiciona Solicitação na Cotação de Compra"));
    B_OK->setText(QStringLiteral("&Adicionar"));
    B_Cancela->setText(QStringLiteral("&Sair"));
    BtnDetalhe = CriaBotao(ToolBar1, "BtnDetalhe", QStringLiteral("&Detalhe Solicitação"));
    b_UltimaCompra = CriaBotao(ToolBar1, "b_UltimaCompra", QStringLiteral("Últimas &Compras"));
    B_Filtro = CriaBotao(ToolBar1, "B_Filtro", QStringLiteral("&Filtro"),
                         QStringLiteral("Filtra os dados"));

    Q_Empresa = CriaQuerySessao(this, "Q_Empresa", SqlEmpresaSolicitacoes);
    DS_Empresa = new DataSource(this);
    DS_Empresa->setObjectName(QStringLiteral("DS_Empresa"));
    DS_Empresa->SetDataSet(Q_Empresa);
    Q_Familia_Grupo = CriaQuerySessao(this, "Q_Familia_Grupo", SqlFamiliaGrupo);
    // Setting the parameters in BeforeOpen gives each opening the company and check boxes as they
    // stand at that moment, whichever handler caused it.
    Q_Familia_Grupo->BeforeOpen = [this](Dataset &d) { Q_Familia_GrupoBeforeOpen(d); };
    DS_Familia_Grupo = new DataSource(this);
    DS_Familia_Grupo->setObjectName(QStringLiteral("DS_Familia_Grupo"));
    DS_Familia_Grupo->SetDataSet(Q_Familia_Grupo);
    Q_Solicitacao_Pendente = CriaQuerySessao(this, "Q_Solicitacao_Pendente", "");
    Q_Solicitacao_Pendente->SQL.SetText(SqlSolicitacaoPendente());
    // The requests follow the current family and group; they are opened by the form, so that a
    // filtered list is always read read-only.
    Q_Familia_Grupo->AfterScroll = [this](Dataset &d) { Q_Familia_GrupoAfterScroll(d); };
    // This handler supplies only the company and the two switches. Family and group are set by
    // AbrePendentes, so opening the query by another way would reuse the keys of the previously
    // shown group.
    Q_Solicitacao_Pendente->BeforeOpen = [this](Dataset &d) {
        Q_Solicitacao_PendenteBeforeOpen(d);
    };
    DS_Solicitacao_Pendente = new DataSource(this);
    DS_Solicitacao_Pendente->setObjectName(QStringLiteral("DS_Solicitacao_Pendente"));
    DS_Solicitacao_Pendente->SetDataSet(Q_Solicitacao_Pendente);

    auto *opcoes = new QWidget(this);
    auto *linha = new QHBoxLayout(opcoes);
    Label1 = new QLabel(QStringLiteral("E&mpresa"), opcoes);
    DBLookupComboBox1 = new QComboBox(opcoes);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setMinimumWidth(320);
    Label1->setBuddy(DBLookupComboBox1);
    cbEstoque = new QCheckBox(QStringLiteral("Estoque"), opcoes);
    cbEstoque->setObjectName(QStringLiteral("cbEstoque"));
    cbEstoque->setChecked(true);
    cbAplicacaoDireta = new QCheckBox(QStringLiteral("Aplicação Direta"), opcoes);
    cbAplicacaoDireta->setObjectName(QStringLiteral("cbAplicacaoDireta"));
    cbAplicacaoDireta->setChecked(true);
    linha->addWidget(Label1);
    linha->addWidget(DBLookupComboBox1);
    linha->addWidget(cbEstoque);
    linha->addWidget(cbAplicacaoDireta);
    linha->addStretch(1);
    layout()->addWidget(opcoes);

    DBGrid3 = GradeEmGrupo(GroupBox1, "GroupBox1", QStringLiteral(" Família / Grupo "), "DBGrid3",
                           DS_Familia_Grupo);
    DBGrid3->AddColumn(QStringLiteral("CODIGO_FAMILIA"), QStringLiteral("Família"), 50);
    DBGrid3->AddColumn(QStringLiteral("NOME_FAMILIA"), QStringLiteral("Nome"), 220);
    DBGrid3->AddColumn(QStringLiteral("CODIGO_GRUPO"), QStringLiteral("Grupo"), 50);
    DBGrid3->AddColumn(QStringLiteral("NOME_GRUPO"), QStringLiteral("Nome"), 220);
    layout()->addWidget(GroupBox1);

    DBGrid1 =
        GradeEmGrupo(GroupBox2, "GroupBox2", QStringLiteral(" Solicitações de Compra Pendentes "),
                     "DBGrid1", DS_Solicitacao_Pendente);
    DBGrid1->SetMultiSelect(true);
    DBGrid1->AddColumn(QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("Empresa"), 50);
    DBGrid1->AddColumn(QStringLiteral("SOLICITACAO"), QStringLiteral("Solicitação"), 80);
    DBGrid1->AddColumn(QStringLiteral("DATA"), QStringLiteral("Data"), 75);
    DBGrid1->AddColumn(QStringLiteral("CODIGO_MATERIAL"), QStringLiteral("Material"), 60);
    DBGrid1->AddColumn(QStringLiteral("NOME_MATERIAL"), QStringLiteral("Nome Material"), 220);
    DBGrid1->AddColumn(QStringLiteral("CODIGO_UNIDADE_MEDIDA"), QStringLiteral("Und"), 40);
    DBGrid1->AddColumn(QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade"), 75);
    DBGrid1->AddColumn(QStringLiteral("APLICAO_DIRETA"), QStringLiteral("Aplicação Direta"), 90)
        .SetAlignment(Qt::AlignCenter);
    DBGrid1->AddColumn(QStringLiteral("PRIORIDADE"), QStringLiteral("Prioridade"), 60);
    DBGrid1->AddColumn(QStringLiteral("MARCA"), QStringLiteral("Marca"), 80);
    DBGrid1->AddColumn(QStringLiteral("CODIGO_FUNCIONARIO"), QStringLiteral("Funcionário"), 70);
    DBGrid1->AddColumn(QStringLiteral("NOME_FUNCIONARIO"), QStringLiteral("Nome Funcionário"), 160);
    DBGrid1->AddColumn(QStringLiteral("USO_INTERNO"), QStringLiteral("Uso Interno"), 200);
    // A selected cell of the grid being worked in reads white; an urgent request, red.
    DBGrid1->OnGetCellStyle = [this](int row, int, CellStyle &style) {
        // The selection is tested first, so a selected urgent request reads white while the grid
        // has the focus and turns red again when the focus goes elsewhere.
        if (DBGrid1->IsRowSelected(row) && DBGrid1->View()->hasFocus())
            style.foreground = Qt::white;
        else if (Inteiro(*Q_Solicitacao_Pendente, "PRIORIDADE") == 1)
            style.foreground = Qt::red;
    };
    // Only a box layout accepts a stretch factor. With it the requests grid takes the spare height
    // when the window grows; under another kind of layout the group box is added without one.
    if (auto *coluna = qobject_cast<QBoxLayout *>(layout()))
        coluna->addWidget(GroupBox2, 1);
    else
        layout()->addWidget(GroupBox2);
    resize(980, 620);

    DBGrid3->OnTitleClick = [this](int coluna) { OrdenaGrid(*DBGrid3, coluna); };
    DBGrid1->OnTitleClick = [this](int coluna) { OrdenaGrid(*DBGrid1, coluna); };
    // The activated signal comes from a choice by the user, not from code that sets the current
    // index, so the preselection in FormShow does not reload the lists a second time.
    Connect(DBLookupComboBox1, &QComboBox::activated, this,
            &TF_CotacaoCompraDetalheSolicitacao::DBLookupComboBox1CloseUp);
    // The clicked signal is not emitted by setChecked, so code can set the boxes without rereading
    // the lists; it then has to call ReabreListas itself.
    Connect(cbEstoque, &QCheckBox::clicked, this,
            &TF_CotacaoCompraDetalheSolicitacao::cbEstoqueClick);
    Connect(cbAplicacaoDireta, &QCheckBox::clicked, this,
            &TF_CotacaoCompraDetalheSolicitacao::cbAplicacaoDiretaClick);
    Connect(B_Filtro, &QToolButton::clicked, this,
            &TF_CotacaoCompraDetalheSolicitacao::B_FiltroClick);
    Connect(BtnDetalhe, &QToolButton::clicked, this,
            &TF_CotacaoCompraDetalheSolicitacao::BtnDetalheClick);
    Connect(b_UltimaCompra, &QToolButton::clicked, this,
            &TF_CotacaoCompraDetalheSolicitacao::b_UltimaCompraClick);
}

// Walks up the parent chain to the process list this form was opened from and falls back to the
// global one. The callers use the result without a null test, so one of the two has to exist while
// this form is in use.
const TF_CotacaoCompra *TF_CotacaoCompraDetalheSolicitacao::ListaProcessos() const
{
    for (const QWidget *w = parentWidget(); w; w = w->parentWidget())
        if (const auto *lista = qobject_cast<const TF_CotacaoCompra *>(w))
            return lista;
    return F_CotacaoCompra;
}

// The company of the process list, which is not necessarily the one chosen in this form's box. It
// preselects the box and is the company under which the parameters, the approval rules and the
// attach are run.
Variant TF_CotacaoCompraDetalheSolicitacao::EmpresaLista() const
{
    const TF_CotacaoCompra *lista = ListaProcessos();
    return lista->Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value();
}

// The company whose requests are listed. It gives a null value while the company query is closed
// or has no rows, so the lists can still be opened without reading a field of an empty dataset.
Variant TF_CotacaoCompraDetalheSolicitacao::EmpresaEscolhida() const
{
    return Q_Empresa->Active() && !Q_Empresa->IsEmpty()
               ? Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value()
               : Variant();
}

void TF_CotacaoCompraDetalheSolicitacao::FormShow()
{
    // Runs on the first show only, while the query still holds its unfiltered statement. After
    // B_FiltroClick has replaced the SQL, a later show without this test would record the filtered
    // statement as the initial one, and the filter could no longer be taken back.
    if (!MainTableFiltro) {
        MainTableFiltro = Q_Solicitacao_Pendente;
        SQL_INICIAL_Filtro = Q_Solicitacao_Pendente->SQL.Text();
    }
    Q_Empresa->Close();
    Q_Empresa->Open();
    PreencheComboLista(*DBLookupComboBox1, *Q_Empresa, QStringLiteral("RAZAO_SOCIAL"));
    // The company has to be settled before ReabreListas, because AtribuiEscolhas reads it from the
    // current row of Q_Empresa and not from the combo box.
    EscolheNoComboLista(*DBLookupComboBox1, *Q_Empresa, QStringLiteral("CODIGO_EMPRESA"),
                        EmpresaLista());
    ReabreListas();
}

// Builds a titled group box holding one read-only grid. The box is handed back through the
// reference and the caller still has to add it to the form's layout; the box belongs to this form
// and the grid to the box, so neither is deleted by hand.
DBGrid *TF_CotacaoCompraDetalheSolicitacao::GradeEmGrupo(QGroupBox *&grupo, const char *nomeGrupo,
                                                         const QString &titulo,
                                                         const char *nomeGrade, DataSource *fonte)
{
    grupo = new QGroupBox(titulo, this);
    grupo->setObjectName(QString::fromLatin1(nomeGrupo));
    auto *conteudo = new QVBoxLayout(grupo);
    auto *grade = new DBGrid(grupo);
    grade->setObjectName(QString::fromLatin1(nomeGrade));
    grade->SetReadOnly(true);
    grade->SetDataSource(fonte);
    conteudo->addWidget(grade);
    return grade;
}

// Rereads both lists after a change of company, check box or filter. The requests are closed first
// so that rows of the old choice do not stay beside the new groups. The final AbrePendentes does
// not depend on a scroll event, so the requests are also reopened when the family list comes back
// empty.
void TF_CotacaoCompraDetalheSolicitacao::ReabreListas()
{
    Q_Solicitacao_Pendente->Close();
    Q_Familia_Grupo->Close();
    AbreFiltrada(*Q_Familia_Grupo);
    AbrePendentes();
}

// Reads the requests of the current group: on a row with family 3 and group 12 the parameters
// become 3 and 12, and with no group both become null. Null must not be replaced by 0 here, since
// 0 asks for every family and group, as B_FiltroClick uses it.
void TF_CotacaoCompraDetalheSolicitacao::AbrePendentes()
{
    const bool temGrupo = Q_Familia_Grupo->Active() && !Q_Familia_Grupo->IsEmpty();
    Q_Solicitacao_Pendente->Close();
    for (const char *campo : {"CODIGO_FAMILIA", "CODIGO_GRUPO"})
        Q_Solicitacao_Pendente->ParamByName(QString::fromLatin1(campo))
            .SetValue(temGrupo ? Q_Familia_Grupo->FieldByName(QString::fromLatin1(campo))->Value()
                               : Variant());
    AbreFiltrada(*Q_Solicitacao_Pendente);
}

void TF_CotacaoCompraDetalheSolicitacao::Q_Familia_GrupoAfterScroll(Dataset &)
{
    AbrePendentes();
}

void TF_CotacaoCompraDetalheSolicitacao::DBLookupComboBox1CloseUp(int Index)
{
    // The position in the box is used directly as the row of Q_Empresa. The box therefore has to
    // keep the order in which PreencheComboLista filled it; sorting it separately would select the
    // wrong company.
    Q_Empresa->MoveTo(Index);
    ReabreListas();
}

void TF_CotacaoCompraDetalheSolicitacao::cbEstoqueClick()
{
    ReabreListas();
}

void TF_CotacaoCompraDetalheSolicitacao::cbAplicacaoDiretaClick()
{
    ReabreListas();
}

// Sets the three parameters common to both lists, with the switches as 1 or 0: only Estoque ticked
// gives ESTOQUE 1 and APLICACAO_DIRETA 0. A statement put into either query, filtered ones
// included, needs parameters with these names.
void TF_CotacaoCompraDetalheSolicitacao::AtribuiEscolhas(Query &lista) const
{
    lista.ParamByName(QStringLiteral("EMPRESA")).SetValue(EmpresaEscolhida());
    lista.ParamByName(QStringLiteral("ESTOQUE")).SetValue(cbEstoque->isChecked() ? 1 : 0);
    lista.ParamByName(QStringLiteral("APLICACAO_DIRETA"))
        .SetValue(cbAplicacaoDireta->isChecked() ? 1 : 0);
}

void TF_CotacaoCompraDetalheSolicitacao::Q_Familia_GrupoBeforeOpen(Dataset &)
{
    AtribuiEscolhas(*Q_Familia_Grupo);
}

void TF_CotacaoCompraDetalheSolicitacao::Q_Solicitacao_PendenteBeforeOpen(Dataset &)
{
    AtribuiEscolhas(*Q_Solicitacao_Pendente);
}

// Collects what the checks and the attach need to know about the process: its keys, the company,
// the two switches and, under the BRC rules, its traced items and participants. It is a copy, so
// later changes in the database do not show in it.
TF_CotacaoCompraDetalheSolicitacao::EstadoProcesso
TF_CotacaoCompraDetalheSolicitacao::LeEstadoProcesso() const
{
    EstadoProcesso p;
    const Query *processo = ListaProcessos()->Q_Maintable;
    p.idCotacao = processo->FieldByName(QStringLiteral("ID_COTACAO_COMPRA"))->Value();
    p.ano = processo->FieldByName(QStringLiteral("ANO_PROCESSO"))->Value();
    p.numero = processo->FieldByName(QStringLiteral("NUMERO_PROCESSO"))->Value();
    p.empresa = EmpresaLista();

    // No parameters row reads as both switches off.
    const auto parametros = AbreQuerySessao(SqlAtivarAlcadas, {{"codigo_empresa", p.empresa}});
    if (!parametros->IsEmpty()) {
        p.alcadas = Inteiro(*parametros, "ATIVAR_ALCADAS_COMPRAS") == 1;
        p.normativaBrc = Inteiro(*parametros, "UTILIZA_NORMATIVA_BRC") == 1;
    }
    // Only ValidaBrc uses the item and participant data, and it returns at once with the switch
    // off. Leaving here saves the item query and a homologation query for each registered
    // supplier.
    if (!p.normativaBrc)
        return p;
    const auto itens =
        AbreQuerySessao(SqlItensProcesso, {{"ano_processo", p.ano}, {"numero_processo", p.numero}});
    // The field is set only when the process has items, which keeps "no items" apart from "items,
    // none traced". Four items without a traced one give 0, and ValidaBrc then refuses a traced
    // request; a process without items keeps the field's initial value.
    if (Inteiro(*itens, "ITENS") > 0)
        p.itensRastreados = static_cast<int>(Inteiro(*itens, "RASTREADOS"));
    const auto participantes =
        AbreQuerySessao(SqlParticipantes, {{"id_cotacao_compra", p.idCotacao}});
    for (participantes->First(); !participantes->Eof(); participantes->Next()) {
        Participante participante;
        // A participant that is not a registered supplier has no homologation to look up and keeps
        // the initial value, but is still added to the list.
        if (!participantes->FieldByName(QStringLiteral("FORNECEDOR_CADASTRADO"))->IsNull()) {
            // The supplier's latest homologation, when it is in force.
            const auto homologacao = AbreQuerySessao(
                SqlFornecedorHomologBRC,
                {{"codigo_fornecedor",
                  participantes->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->Value()}});
            // Holds the homologation's number when its state is VIGENTE in any letter case,
            // otherwise 0, also when there is no homologation. A state "Vigente" with number 37
            // gives 37; any other state gives 0, which ValidaBrc takes as a reason to refuse a
            // traced request.
            participante.homologacao =
                !homologacao->IsEmpty() && Texto(*homologacao, "DESCRICAO_SITUACAO").toUpper() ==
                                               QStringLiteral("VIGENTE")
                    ? static_cast<int>(Inteiro(*homologacao, "ID_HOMOLOG_FORNECEDOR"))
                    : 0;
        }
        p.participantes.push_back(participante);
    }
    return p;
}

// Checks the current request against the process snapshot and shows the reason itself, so the
// caller only has to stop on false. A material type above 0 makes the request traced: with 2
// traced items in the process an untraced request is refused, and with 0 a traced one is.
bool TF_CotacaoCompraDetalheSolicitacao::ValidaBrc(const EstadoProcesso &processo)
{
    if (!processo.normativaBrc)
        return true;
    const Dataset &s = *Q_Solicitacao_Pendente;
    const long long tipo = Inteiro(s, "ID_TIPO_MATERIAL_BRC");
    const bool rastreado = tipo > 0;
    if (processo.itensRastreados > 0 && !rastreado) {
        Dialogs().Error(MensagemRastreados);
        return false;
    }
    if (processo.itensRastreados == 0 && rastreado) {
        Dialogs().Error(MensagemNaoRastreados);
        return false;
    }
    // The homologation of the suppliers matters only for traced material, so an untraced request
    // is done here.
    if (!rastreado)
        return true;
    // All participants are looked at before the first material type query, so a homologation that
    // is not in force is reported ahead of a missing material type, whatever the order of the
    // suppliers.
    for (const Participante &p : processo.participantes)
        if (p.homologacao == 0) {
            Dialogs().Error(MensagemHomologacaoNaoVigente);
            return false;
        }
    for (const Participante &p : processo.participantes) {
        if (p.homologacao < 1)
            continue;
        const auto tipoHomologado = AbreQuerySessao(
            SqlTipoMaterialHomologado, {{"id_tipo_material_brc", Variant(tipo)},
                                        {"id_homolog_fornecedor", Variant(p.homologacao)}});
        // A null ID reads as 0 and means that the type is missing from the supplier's
        // homologation. The refusal needs the row itself, because the message takes the supplier's
        // code and name from it.
        if (!tipoHomologado->IsEmpty() &&
            Inteiro(*tipoHomologado, "ID_HOMOLOG_FORNEC_MATERIAL") <= 0) {
            Dialogs().Error(QStringLiteral("ATENÇÃO! O Tipo de Material ") + QString::number(tipo) +
                            QStringLiteral(" - ") + Texto(s, "DESC_TIPO_MATERIAL_BRC") +
                            QStringLiteral(" não está homologado para o fornecedor ") +
                            Texto(*tipoHomologado, "CODIGO_FORNECEDOR") + QStringLiteral(" - ") +
                            Texto(*tipoHomologado, "RAZAO_SOCIAL") +
                            QStringLiteral(". Por favor verifique."));
            return false;
        }
    }
    return true;
}

// Works in two steps when approval levels are switched on: the request must have a rule of its
// own, and that rule must agree with the one of the first item of the same TIPO already in the
// process. Each refusal is shown here and ends in false.
bool TF_CotacaoCompraDetalheSolicitacao::ValidaAlcadas(const EstadoProcesso &processo)
{
    if (!processo.alcadas)
        return true;
    const Dataset &s = *Q_Solicitacao_Pendente;
    const auto primeiro = AbreQuerySessao(
        SqlDadosPrimeiroItemIncluido, {{"ano_processo", processo.ano},
                                       {"numero_processo", processo.numero},
                                       {"tipo", s.FieldByName(QStringLiteral("TIPO"))->Value()}});

    // Stock requests by family and group, direct-application ones by cost object.
    struct Chave {
        const char *parametro; // named with the suffix "_1" for the candidate, "_2" for the first
        const char *campo;     // of the candidate and of the first item
    };
    // Any text other than "Sim" counts as a stock request. This one test picks the keys, the rule
    // table, the condition and the wording of the messages, so the four stay in step.
    const bool estoque = Texto(s, "APLICAO_DIRETA") != QStringLiteral("Sim");
    const std::vector<Chave> chaves =
        estoque ? std::vector<Chave>{{"codigo_familia", "CODIGO_FAMILIA"},
                                     {"codigo_grupo", "CODIGO_GRUPO"}}
                : std::vector<Chave>{{"codigo_objeto_custo", "CODIGO_OBJETO_CUSTO_ORCAMENTO"}};
    const char *tabela = estoque ? "ALCADA_WF_GRUPO" : "ALCADA_WF_CUSTO";
    const char *condicao = estoque ? CondicaoRegraGrupo : CondicaoRegraCusto;

    const auto nome = [&](const QString &nomeChave, const QString &descricao) {
        return nomeChave + QStringLiteral(" - ") + descricao;
    };
    const QString familia = nome(Texto(s, "CODIGO_FAMILIA"), Texto(s, "NOME_FAMILIA"));
    const QString grupo = nome(Texto(s, "CODIGO_GRUPO"), Texto(s, "NOME_GRUPO"));
    const QString objeto =
        nome(Texto(s, "CODIGO_OBJETO_CUSTO_ORCAMENTO"), Texto(s, "DESCRICAO_OBJETO_CUSTO"));

    // The rule statement is used without a suffix here, so its parameters carry the plain names of
    // the keys; the comparison below needs the suffixes because it holds the same statement twice.
    auto regra = NovaQuerySessao(Regra(tabela, condicao, QString()));
    regra->ParamByName(QStringLiteral("codigo_empresa")).SetValue(processo.empresa);
    for (const Chave &c : chaves)
        regra->ParamByName(QString::fromLatin1(c.parametro))
            .SetValue(s.FieldByName(QString::fromLatin1(c.campo))->Value());
    regra->Open();
    if (regra->IsEmpty()) {
        Dialogs().Warning(
            NaoIncluida +
            (estoque ? QStringLiteral("não possui Regras de Alçada de compras tipo \"Estoque\" "
                                      "para a Família: ") +
                           familia + QStringLiteral(" e o ") + QStringLiteral("Grupo: ") + grupo
                     : QStringLiteral("não possui Regras de Alçada de compras tipo \"Aplicação "
                                      "Direta\" para o\rObjeto de Custo: ") +
                           objeto));
        return false;
    }

    // Both rule statements go in through a single arg call, which replaces %1 and %2 in one pass.
    // With two chained calls a marker inside the first inserted statement could be replaced by the
    // second.
    auto compara = NovaQuerySessao(QString::fromUtf8(SqlComparaRegra)
                                       .arg(Regra(tabela, condicao, QStringLiteral("_1")),
                                            Regra(tabela, condicao, QStringLiteral("_2"))));
    compara->ParamByName(QStringLiteral("codigo_empresa")).SetValue(processo.empresa);
    // Binds the candidate to the "_1" names and the first item to the "_2" names. A candidate of
    // family 3, group 12 against a first item of family 3, group 15 gives codigo_familia_1 = 3,
    // codigo_grupo_1 = 12, codigo_familia_2 = 3 and codigo_grupo_2 = 15.
    for (const Chave &c : chaves) {
        const QString parametro = QString::fromLatin1(c.parametro);
        compara->ParamByName(parametro + QStringLiteral("_1"))
            .SetValue(s.FieldByName(QString::fromLatin1(c.campo))->Value());
        // With no item of its type yet, the candidate compares only with itself.
        compara->ParamByName(parametro + QStringLiteral("_2"))
            .SetValue(Variant(primeiro->IsEmpty() ? 0LL : Inteiro(*primeiro, c.campo)));
    }
    compara->Open();
    // One row is taken as one rule shared by both sides; a second row means that the rules differ,
    // and the request is refused.
    if (compara->RecordCount() > 1) {
        Dialogs().Warning(
            NaoIncluida +
            (estoque ? QStringLiteral("a Regra de Alçada para a Família ") + familia +
                           QStringLiteral(" e Grupo ") + grupo
                     : QStringLiteral("a Regra de Alçada para o Objeto de Custo ") + objeto) +
            QStringLiteral(" diverge da regra dos ítens já incluídos!"));
        return false;
    }
    return true;
}

// Tells the user about suppliers with a contract for the material and returns their codes. Despite
// the name nothing is asked: the message only informs. An empty result means either no such
// supplier or too few free places; in both cases the request is still attached, but without adding
// suppliers automatically.
std::vector<Variant>
TF_CotacaoCompraDetalheSolicitacao::ConfirmaFornecedoresContrato(const EstadoProcesso &processo)
{
    const auto contratos = AbreQuerySessao(
        SqlContratoDisponivel,
        {{"CODIGO_MATERIAL",
          Q_Solicitacao_Pendente->FieldByName(QStringLiteral("CODIGO_MATERIAL"))->Value()},
         {"ID_COTACAO_COMPRA", processo.idCotacao}});
    if (contratos->IsEmpty())
        return {};
    const auto vagas = AbreQuerySessao(SqlVagas, {{"id_cotacao_compra", processo.idCotacao}});
    // It is all or none: with 3 contract suppliers and 2 free places the user is warned and none
    // is added, so that the choice between them stays with the user.
    if (contratos->RecordCount() > Inteiro(*vagas, "QTD_DISPONIVEL")) {
        Dialogs().Warning(MensagemLimiteContrato);
        return {};
    }
    Dialogs().Information(MensagemContrato);
    std::vector<Variant> anunciados;
    Field *fornecedor = contratos->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"));
    for (contratos->First(); !contratos->Eof(); contratos->Next())
        anunciados.push_back(fornecedor->Value());
    return anunciados;
}

// Attaches the current request inside a session transaction and returns how many contract
// suppliers were added with it. The statement does its work when opened and answers with a row,
// which is why it runs as a query. Each call covers a single request, and a database error passes
// through to B_OKClick, which tells a refusal from a real failure.
long long TF_CotacaoCompraDetalheSolicitacao::IncluiSolicitacao(const EstadoProcesso &processo,
                                                                bool incluiContratos)
{
    const Dataset &s = *Q_Solicitacao_Pendente;
    long long incluidos = 0;
    EmTransacaoSessao(QStringLiteral("inclui_solicitacao"), [&] {
        const auto inclusao = AbreQuerySessao(
            SqlIncluiSolicitacao,
            {{"ano_solicitacao", s.FieldByName(QStringLiteral("ANO_SOLICITACAO"))->Value()},
             {"numero_solicitacao", s.FieldByName(QStringLiteral("NUMERO_SOLICITACAO"))->Value()},
             {"ano_processo", processo.ano},
             {"numero_processo", processo.numero},
             {"id_cotacao_compra", processo.idCotacao},
             {"codigo_empresa", processo.empresa},
             {"inclui_fornecedores_contrato", Variant(incluiContratos ? 1LL : 0LL)}});
        incluidos = Inteiro(*inclusao, "INCLUIDOS");
    });
    return incluidos;
}

void TF_CotacaoCompraDetalheSolicitacao::AvisaContratosNaoIncluidos(
    const EstadoProcesso &processo, const std::vector<Variant> &anunciados, long long incluidos)
{
    // With 3 announced and 3 added there is nothing to report, and with none announced 0 >= 0 also
    // ends here, so the supplier queries run only after a shortfall such as 1 of 3. The places
    // were counted before the attach, so another user may have taken them in between.
    if (incluidos >= static_cast<long long>(anunciados.size()))
        return;
    // A supplier another user added meanwhile takes part all the same: only the missing count.
    QStringList faltantes;
    for (const Variant &fornecedor : anunciados) {
        const auto fora =
            AbreQuerySessao(SqlFornecedorForaCotacao, {{"id_cotacao_compra", processo.idCotacao},
                                                       {"codigo_fornecedor", fornecedor}});
        // A row comes back only for a supplier that is still outside the quotation. If the
        // shortfall is fully explained by suppliers who already take part, the list stays empty
        // and no warning appears.
        if (!fora->IsEmpty())
            faltantes << Texto(*fora, "CODIGO_FORNECEDOR") + QStringLiteral(" - ") +
                             Texto(*fora, "RAZAO_SOCIAL");
    }
    if (!faltantes.isEmpty())
        Dialogs().Warning(MensagemContratoNaoIncluido.arg(faltantes.join(QStringLiteral(", "))));
}

void TF_CotacaoCompraDetalheSolicitacao::B_OKClick()
{
    // The process form's rights decide: the requests are handed over to its process.
    if (const auto *detalhe = qobject_cast<const TF_CotacaoCompraDetalhe *>(parentWidget())) {
        detalhe->VerificaDireito(ukModify);
        detalhe->VerificaDireitoProcesso(ukInsert);
    }
    // These are row positions in the list as it stands now, so the list must not be reopened
    // inside the loop. With rows 2 and 5 chosen, a reread after attaching row 2 would move the old
    // row 5 up to 4, and the loop would attach a different request.
    const QList<int> escolhidas = DBGrid1->SelectedRows();
    if (escolhidas.isEmpty()) {
        Dialogs().Error(MensagemSelecione);
        return;
    }
    FLoading = CreateForm<TF_Loading>();
    // The guard removes the waiting window on every way out, including the early returns in the
    // loop and an exception.
    const auto liberaCarregando = qScopeGuard([this] {
        FLoading->Free();
        FLoading = nullptr;
    });
    FLoading->ExecutaLoading(parentWidget() ? parentWidget() : this, MensagemAdicionando, Qt::black,
                             170);

    // Read once for the whole selection, so each chosen request is checked and attached with the
    // same process keys and switches.
    const EstadoProcesso processo = LeEstadoProcesso();
    int incluidas = 0;
    {
        // Keeps the grid from following the cursor while the loop moves through the chosen rows.
        // The inner block ends before the waiting window is freed, so the refreshed list is ready
        // when that window goes away.
        Q_Solicitacao_Pendente->DisableControls();
        const auto descongela = qScopeGuard([this] { Q_Solicitacao_Pendente->EnableControls(); });
        // Whatever was attached leaves the list and shows in the process, also after a refusal
        // or an error.
        const auto atualiza = qScopeGuard([this, &incluidas] {
            if (incluidas == 0)
                return;
            AbrePendentes();
            Q_Solicitacao_Pendente->First();
            // The old selection refers to positions in the previous list; left in place, it could
            // mark other requests for the next click.
            DBGrid1->View()->clearSelection();
            if (OnSolicitacoesIncluidas)
                OnSolicitacoesIncluidas();
        });
        for (int linha : escolhidas) {
            Q_Solicitacao_Pendente->MoveTo(linha);
            // The first refusal ends the whole run: the requests after it are not tried, and those
            // attached before it stay attached. The approval check is skipped when the BRC check
            // fails, so the user gets a single message.
            if (!ValidaBrc(processo) || !ValidaAlcadas(processo))
                return;
            // Has to come before the attach: its result decides whether contract suppliers are
            // included, and its dialog is closed before IncluiSolicitacao starts its transaction,
            // which therefore does not wait for the user.
            const std::vector<Variant> anunciados = ConfirmaFornecedoresContrato(processo);
            long long incluidos = 0;
            try {
                incluidos = IncluiSolicitacao(processo, !anunciados.empty());
            } catch (const DatabaseError &erro) {
                // Another user got there first: the request, or the process, moved on.
                if (erro.SqlState() != SolicitacaoRecusada)
                    throw;
                // Only the refusal state is handled here, with the text that came with the error;
                // other database errors are thrown on, and the guards above still clean up.
                Dialogs().Error(erro.Message());
                return;
            }
            // Counted as soon as the attach has succeeded and before the supplier warning, so an
            // error in the warning's queries still leads to a refreshed list.
            ++incluidas;
            AvisaContratosNaoIncluidos(processo, anunciados, incluidos);
        }
    }
}

void TF_CotacaoCompraDetalheSolicitacao::B_FiltroClick()
{
    // Asks for the filter and puts the resulting statement into the requests query. An answer
    // without a value leaves both lists and their statements untouched.
    const std::optional<RespostaFiltro> resposta =
        PerguntaFiltro(std::unique_ptr<DialogoFiltroGlobal>(CreateForm<TF_FiltroGlobal>(this)));
    if (!resposta)
        return;
    const Params &parametros = resposta->parametros;
    BusyCursor ampulheta;
    // Both queries are closed before their statements change, and stay closed until ReabreListas
    // opens them with the parameters of the new text.
    Q_Solicitacao_Pendente->Close();
    Q_Solicitacao_Pendente->SQL.SetText(resposta->sql);
    AtribuiParametrosFiltro(*Q_Solicitacao_Pendente, parametros);

    Q_Familia_Grupo->Close();
    if (TemCriterioLivre()) {
        // The families and groups of the filtered requests; the inner list reads every family
        // and group, and its ordering mark is dropped, so that a title click sorts the outer one.
        QString interno = resposta->sql;
        interno.replace(QLatin1String("/* Clausula ORDER BY */"), QString());
        Q_Familia_Grupo->SQL.SetText(QString::fromUtf8(SqlFamiliaGrupoFiltrada).arg(interno));
        // The filtered family statement contains the request statement, so it carries the same
        // filter parameters and needs its own copy of their values.
        AtribuiParametrosFiltro(*Q_Familia_Grupo, parametros);
        // These zeros stay in force through ReabreListas, because the handlers that run on opening
        // set only the company and the two switches of this query. The requests query gets its own
        // family and group from AbrePendentes.
        Q_Familia_Grupo->ParamByName(QStringLiteral("CODIGO_FAMILIA")).SetValue(0);
        Q_Familia_Grupo->ParamByName(QStringLiteral("CODIGO_GRUPO")).SetValue(0);
    } else {
        // Without a free criterion the plain statement is put back; otherwise the groups would
        // stay narrowed to the previous filter.
        Q_Familia_Grupo->SQL.SetText(QString::fromUtf8(SqlFamiliaGrupo));
    }
    ReabreListas();
}

bool TF_CotacaoCompraDetalheSolicitacao::TemSolicitacaoAtual() const
{
    return Q_Solicitacao_Pendente->Active() && !Q_Solicitacao_Pendente->IsEmpty();
}

// Reads the current row, so callers test TemSolicitacaoAtual first, as both buttons below do.
Variant TF_CotacaoCompraDetalheSolicitacao::CampoPendente(const char *nome) const
{
    return Q_Solicitacao_Pendente->FieldByName(QString::fromLatin1(nome))->Value();
}

// The current request, read-only in the request entry form. The list is left as it is.
void TF_CotacaoCompraDetalheSolicitacao::BtnDetalheClick()
{
    if (!TemSolicitacaoAtual())
        return;
    TF_Solicitacao_Compra2_Novo::ExibeSolicitacao(this, CampoPendente("CODIGO_EMPRESA"),
                                                  CampoPendente("ANO_SOLICITACAO"),
                                                  CampoPendente("NUMERO_SOLICITACAO"));
}

// The purchase and consumption history of the current request's material up to its date.
void TF_CotacaoCompraDetalheSolicitacao::b_UltimaCompraClick()
{
    if (!TemSolicitacaoAtual())
        return;
    TF_Historico_Consumo_Compras::ExibeUltimasCompras(
        this, CampoPendente("CODIGO_MATERIAL"), CampoPendente("CODIGO_EMPRESA"),
        CampoPendente("DATA"), CampoPendente("ANO_SOLICITACAO"),
        CampoPendente("NUMERO_SOLICITACAO"));
}
