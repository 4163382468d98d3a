/*
 * Lets the user edit the condition and the ordering of a list and turns them into a new SELECT
 * around the list's own statement. Prepara must come first, as it loads the texts that Filtro then
 * completes with the fields and parameters of the list's query. The operator buttons append pieces
 * to MemoWhere, and the typed values go to valores_ as named parameters instead of into the SQL.
 * B_OKClick composes the command, has the server try it without fetching rows, and leaves it in
 * ResultCommand for Filtro to return. The handlers that look up a field need MTable, which Filtro
 * sets.
 */
#include "core/dialogs/tf_filtro_global.h"

#include "core/bases/barra_ferramentas.h"
#include "core/dialogs/colunas_servidor.h"
#include "core/dialogs/pesquisa_sql.h"
#include "core/dialogs/tf_filtro_global_criterio.h"
#include "core/dialogs/tf_filtro_global_leitura.h"
#include "core/routines/sessao_biblioteca.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/connect.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/user_message.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace vex::platform;

namespace {

const QString Descendente = QStringLiteral(" desc");

// The items of a comma-separated list: an item in double quotes may hold blanks and commas (a
// doubled quote stands for one); any other item ends at a comma or a blank.
QStringList LeListaVirgulas(const QString &Texto)
{
    // Blanks and commas both part the items, and empty items vanish: NOME,,"DATA desc" gives NOME
    // and DATA desc. The quotes themselves are dropped, and an unclosed quote takes the rest of
    // the text as one item.
    QStringList itens;
    int i = 0;
    const int n = int(Texto.size());
    while (i < n) {
        while (i < n && (Texto[i].isSpace() || Texto[i] == u','))
            ++i;
        if (i >= n)
            break;
        QString item;
        if (Texto[i] == u'"') {
            for (++i; i < n; ++i) {
                if (Texto[i] == u'"') {
                    if (i + 1 < n && Texto[i + 1] == u'"') {
                        item += u'"';
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += Texto[i];
            }
        } else {
            while (i < n && !Texto[i].isSpace() && Texto[i] != u',')
                item += Texto[i++];
        }
        itens << item;
    }
    return itens;
}

// The list written back so that LeListaVirgulas reads the same items.
QString EscreveListaVirgulas(const QStringList &Itens)
{
    QStringList partes;
    for (QString item : Itens) {
        // An item with a blank needs quotes, as "DATA desc" written bare would be read back as two
        // items. A quote inside is doubled before the outer pair is added, so A"B becomes "A""B".
        if (item.contains(u' ') || item.contains(u',') || item.contains(u'"')) {
            item.replace(QLatin1Char('"'), QStringLiteral("\"\""));
            item = u'"' + item + u'"';
        }
        partes << item;
    }
    return partes.join(u',');
}

// An ordering item, "CAMPO" or "CAMPO desc": the field and whether it sorts descending.
QString CampoDoItem(const QString &Item, bool *Desc = nullptr)
{
    // The direction is cut off before the quotes are looked at, because it stands outside them:
    // "Nome" desc gives the field Nome and Desc true. The size test keeps a lone quote sign from
    // being taken for a pair.
    QString campo = Item.trimmed();
    const bool desc = campo.endsWith(Descendente, Qt::CaseInsensitive);
    if (desc)
        campo = campo.chopped(Descendente.size()).trimmed();
    if (campo.size() >= 2 && campo.startsWith(u'"') && campo.endsWith(u'"'))
        campo =
            campo.mid(1, campo.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    if (Desc)
        *Desc = desc;
    return campo;
}

QStringList Itens(const QListWidget *Lista)
{
    QStringList itens;
    for (int i = 0; i < Lista->count(); ++i)
        itens << Lista->item(i)->text();
    return itens;
}

// The text of the selected entry of a list, taken out of it; empty when none is selected.
QString TiraSelecionado(QListWidget *Lista)
{
    const auto selecionados = Lista->selectedItems();
    if (selecionados.isEmpty())
        return QString();
    // takeItem hands the entry over to the caller, so it has to be deleted here, after its text
    // has been copied.
    QListWidgetItem *item = Lista->takeItem(Lista->row(selecionados.first()));
    const QString texto = item->text();
    delete item;
    return texto;
}

QPushButton *CriaBotaoOperador(QGroupBox *Grupo, const char *Nome, const QString &Legenda,
                               const QString &Dica = QString())
{
    auto *botao = new QPushButton(Legenda, Grupo);
    botao->setObjectName(QLatin1String(Nome));
    botao->setToolTip(Dica);
    // An auto-default button in a dialog answers Enter, which would append an operator nobody
    // clicked.
    botao->setAutoDefault(false);
    return botao;
}

QListWidget *CriaLista(QWidget *Pai, const char *Nome, bool Ordenada)
{
    auto *lista = new QListWidget(Pai);
    lista->setObjectName(QLatin1String(Nome));
    lista->setSelectionMode(QAbstractItemView::SingleSelection);
    // Only the lists of available fields are sorted; the chosen ordering must keep its rows as
    // added, since their sequence is the sort priority.
    lista->setSortingEnabled(Ordenada);
    return lista;
}

QVBoxLayout *ComTitulo(const QString &Titulo, QWidget *Controle)
{
    auto *coluna = new QVBoxLayout();
    // The label has no parent yet; it gets one when the caller adds the column to a layout that
    // belongs to a widget.
    coluna->addWidget(new QLabel(Titulo));
    coluna->addWidget(Controle);
    return coluna;
}

} // namespace

TF_FiltroGlobal::TF_FiltroGlobal(QWidget *owner) : Form(owner)
{
    setObjectName(QStringLiteral("F_FiltroGlobal"));
    setWindowTitle(QStringLiteral("Filtro"));
    Panel_ToolBar = CriaPainelBarra(this, ToolBar1);
    B_OK = CriaBotao(ToolBar1, "B_OK", QStringLiteral("&OK"));
    B_Cancela = CriaBotao(ToolBar1, "B_Cancela", QStringLiteral("&Cancela"));

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout()->addWidget(PageControl1);

    // Selection criterion.
    TabCriterio = new QWidget();
    TabCriterio->setObjectName(QStringLiteral("TabCriterio"));
    PageControl1->addTab(TabCriterio, QStringLiteral("Critério de Seleção"));
    ListFieldWhere = CriaLista(TabCriterio, "ListFieldWhere", true);
    MemoWhere = new QPlainTextEdit(TabCriterio);
    MemoWhere->setObjectName(QStringLiteral("MemoWhere"));
    ListValores = new QListWidget(TabCriterio);
    ListValores->setObjectName(QStringLiteral("ListValores"));
    ListValores->setSelectionMode(QAbstractItemView::NoSelection);
    ListValores->setFocusPolicy(Qt::NoFocus);
    ListValores->setMaximumHeight(90);
    B_Limpar = new QPushButton(QStringLiteral("&Limpar"), TabCriterio);
    B_Limpar->setObjectName(QStringLiteral("B_Limpar"));
    B_Restaurar = new QPushButton(QStringLiteral("&Restaurar"), TabCriterio);
    B_Restaurar->setObjectName(QStringLiteral("B_Restaurar"));
    GroupOperadores = new QGroupBox(QStringLiteral("Operadores"), TabCriterio);
    GroupOperadores->setObjectName(QStringLiteral("GroupOperadores"));
    B_Igual = CriaBotaoOperador(GroupOperadores, "B_Igual", "=", QStringLiteral("Igual"));
    B_Diferente =
        CriaBotaoOperador(GroupOperadores, "B_Diferente", "<>", QStringLiteral("Diferente"));
    B_Menor = CriaBotaoOperador(GroupOperadores, "B_Menor", "<", QStringLiteral("Menor"));
    B_Maior = CriaBotaoOperador(GroupOperadores, "B_Maior", ">", QStringLiteral("Maior"));
    B_MenorIgual =
        CriaBotaoOperador(GroupOperadores, "B_MenorIgual", "<=", QStringLiteral("Menor ou Igual"));
    B_MaiorIgual =
        CriaBotaoOperador(GroupOperadores, "B_MaiorIgual", ">=", QStringLiteral("Maior ou Igual"));
    B_AbreParenteses = CriaBotaoOperador(GroupOperadores, "B_AbreParenteses", "(",
                                         QStringLiteral("Abre Parênteses"));
    B_FechaParenteses = CriaBotaoOperador(GroupOperadores, "B_FechaParenteses", ")",
                                          QStringLiteral("Fecha Parênteses"));
    B_E = CriaBotaoOperador(GroupOperadores, "B_E", "E");
    B_OU = CriaBotaoOperador(GroupOperadores, "B_OU", "OU");
    B_IniciadoPor = CriaBotaoOperador(GroupOperadores, "B_IniciadoPor", "Iniciado por");
    B_Contendo = CriaBotaoOperador(GroupOperadores, "B_Contendo", "Contendo");
    B_FinalizadoPor = CriaBotaoOperador(GroupOperadores, "B_FinalizadoPor", "Finalizado por");
    B_Periodo = CriaBotaoOperador(GroupOperadores, "B_Periodo", QStringLiteral("Período"));

    auto *operadores = new QGridLayout(GroupOperadores);
    const QList<QPushButton *> emOrdem = {
        B_Igual,      B_Diferente,      B_Menor,           B_Maior, B_MenorIgual,
        B_MaiorIgual, B_AbreParenteses, B_FechaParenteses, B_E,     B_OU};
    // The ten buttons fill rows 0 to 4 in pairs: index 7, B_FechaParenteses, lands in row 3,
    // column 1. The wide buttons start at the fixed row 5, so an eleventh button here would need
    // that row moved down.
    for (int i = 0; i < emOrdem.size(); ++i)
        operadores->addWidget(emOrdem[i], i / 2, i % 2);
    const QList<QPushButton *> largos = {B_IniciadoPor, B_Contendo, B_FinalizadoPor, B_Periodo};
    for (int i = 0; i < largos.size(); ++i)
        operadores->addWidget(largos[i], 5 + i, 0, 1, 2);

    auto *criterio = new QHBoxLayout(TabCriterio);
    criterio->addLayout(ComTitulo(QStringLiteral("Campos disponíveis"), ListFieldWhere));
    auto *meio = ComTitulo(QStringLiteral("Critério"), MemoWhere);
    auto *limpeza = new QHBoxLayout();
    limpeza->addWidget(B_Limpar);
    limpeza->addWidget(B_Restaurar);
    limpeza->addStretch();
    meio->addLayout(limpeza);
    meio->addWidget(new QLabel(QStringLiteral("Valores")));
    meio->addWidget(ListValores);
    criterio->addLayout(meio, 1);
    criterio->addWidget(GroupOperadores);

    // Ordering.
    TabClassificacao = new QWidget();
    TabClassificacao->setObjectName(QStringLiteral("TabClassificacao"));
    PageControl1->addTab(TabClassificacao, QStringLiteral("Classificação"));
    ListFieldOrder = CriaLista(TabClassificacao, "ListFieldOrder", true);
    ListFieldOrderSelect = CriaLista(TabClassificacao, "ListFieldOrderSelect", false);
    B_adiciona = new QPushButton(QStringLiteral("&Adiciona >>"), TabClassificacao);
    B_adiciona->setObjectName(QStringLiteral("B_adiciona"));
    B_Remove = new QPushButton(QStringLiteral("<< &Remove"), TabClassificacao);
    B_Remove->setObjectName(QStringLiteral("B_Remove"));
    ckDesc = new QCheckBox(QStringLiteral("Decrescente"), TabClassificacao);
    ckDesc->setObjectName(QStringLiteral("ckDesc"));
    auto *ordem = new QHBoxLayout(TabClassificacao);
    ordem->addLayout(ComTitulo(QStringLiteral("Campos disponíveis"), ListFieldOrder));
    auto *botoes = new QVBoxLayout();
    botoes->addStretch();
    botoes->addWidget(B_adiciona);
    botoes->addWidget(B_Remove);
    botoes->addWidget(ckDesc);
    botoes->addStretch();
    ordem->addLayout(botoes);
    ordem->addLayout(ComTitulo(QStringLiteral("Classificar por"), ListFieldOrderSelect));

    Query1 = new Query(this);
    Query1->setObjectName(QStringLiteral("Query1"));
    // Query1 only tries out the composed filter, in the library's session; the list's own query is
    // not run from this form.
    Query1->SetDatabaseName(QString::fromLatin1(NomeSessaoBiblioteca));

    Connect(B_OK, &QAbstractButton::clicked, this, &TF_FiltroGlobal::B_OKClick);
    Connect(B_Cancela, &QAbstractButton::clicked, this, &TF_FiltroGlobal::B_CancelaClick);
    Connect(B_Limpar, &QAbstractButton::clicked, this, &TF_FiltroGlobal::B_LimparClick);
    Connect(B_Restaurar, &QAbstractButton::clicked, this, &TF_FiltroGlobal::B_RestaurarClick);
    // Any change of the criterion, typed or set by code, refreshes the list of values. Code that
    // changes both must therefore update valores_ before the memo.
    Connect(MemoWhere, &QPlainTextEdit::textChanged, this, &TF_FiltroGlobal::MostraValores);
    const struct {
        QPushButton *botao;
        const char *operador;
        const char *legenda;
    } comparacoes[] = {
        {B_Igual, "=", "Valor igual a"},
        {B_Diferente, "<>", "Diferente de"},
        {B_Menor, "<", "Menor que"},
        {B_Maior, ">", "Maior que"},
        {B_MenorIgual, "<=", "Menor ou igual a"},
        {B_MaiorIgual, ">=", "Maior ou igual a"},
    };
    for (const auto &c : comparacoes) {
        // The lambda outlives this loop and the local table, so it captures its own copies of the
        // texts.
        const QString operador = QString::fromUtf8(c.operador);
        const QString legenda = QString::fromUtf8(c.legenda);
        Connect(c.botao, &QAbstractButton::clicked, this,
                [this, operador, legenda] { OperadorClick(operador, legenda); });
    }
    const struct {
        QPushButton *botao;
        const char *texto;
    } conectivos[] = {
        {B_E, " AND "}, {B_OU, " OR "}, {B_AbreParenteses, " ( "}, {B_FechaParenteses, " ) "}};
    // Acrescenta adds no blanks of its own, so these texts carry the ones that keep a connective
    // apart from its neighbours.
    for (const auto &c : conectivos) {
        const QString texto = QString::fromLatin1(c.texto);
        Connect(c.botao, &QAbstractButton::clicked, this, [this, texto] { ConectivoClick(texto); });
    }
    // The two last texts go before and after the typed value: SIL becomes SIL% here, %SIL% for
    // B_Contendo and %SIL for B_FinalizadoPor.
    Connect(B_IniciadoPor, &QAbstractButton::clicked, this,
            [this] { SemelhanteClick(B_IniciadoPor->text(), QString(), QStringLiteral("%")); });
    Connect(B_Contendo, &QAbstractButton::clicked, this, [this] {
        SemelhanteClick(B_Contendo->text(), QStringLiteral("%"), QStringLiteral("%"));
    });
    Connect(B_FinalizadoPor, &QAbstractButton::clicked, this,
            [this] { SemelhanteClick(B_FinalizadoPor->text(), QStringLiteral("%"), QString()); });
    Connect(B_Periodo, &QAbstractButton::clicked, this, &TF_FiltroGlobal::B_PeriodoClick);
    Connect(B_adiciona, &QAbstractButton::clicked, this, &TF_FiltroGlobal::B_adicionaClick);
    Connect(B_Remove, &QAbstractButton::clicked, this, &TF_FiltroGlobal::B_RemoveClick);
    Connect(ListFieldOrder, &QListWidget::itemDoubleClicked, this,
            &TF_FiltroGlobal::B_adicionaClick);
    Connect(ListFieldOrderSelect, &QListWidget::itemDoubleClicked, this,
            &TF_FiltroGlobal::B_RemoveClick);

    DefineBorda(this, true);
    CentralizaAoExibir(this);
    SetCancelButton(B_Cancela);
}

void TF_FiltroGlobal::Prepara(const QString &SqlMainTable, const QString &Criterio,
                              const QString &CondicaoExtra, const QString &OrderBy,
                              const QList<ValorFiltro> &Valores)
{
    // The values are only stored here; Filtro matches them to the criterion's parameters once it
    // knows which names belong to the list. The ordering is also taken as it comes, and
    // PreencheCampos later drops the entries that name no field.
    valoresRecebidos_ = Valores;
    SQL_MAINTABLE = SqlMainTable;
    MemoWhere->setPlainText(Criterio);
    CONDICAO_EXTRA = CondicaoExtra;
    ListFieldOrderSelect->clear();
    ListFieldOrderSelect->addItems(LeListaVirgulas(OrderBy));
}

QString TF_FiltroGlobal::Criterio() const
{
    return MemoWhere->toPlainText();
}

QList<ValorFiltro> TF_FiltroGlobal::Valores() const
{
    // A parameter the user deleted from the text may still have its value in valores_, so the
    // values are matched against the criterion as it stands now.
    const QStringList nomes = NomesParametros(MemoWhere->toPlainText());
    QList<ValorFiltro> valores;
    for (const ValorFiltro &valor : valores_.Lista()) {
        if (nomes.contains(valor.Nome, Qt::CaseInsensitive))
            valores.append(valor);
    }
    return valores;
}

QString TF_FiltroGlobal::OrderBy() const
{
    return EscreveListaVirgulas(Itens(ListFieldOrderSelect));
}

QString TF_FiltroGlobal::Filtro(Query *&MainTable, bool Oculto)
{
    MTable = MainTable;
    ParametersValues = MainTable->GetParams();
    ParametersCount = ParametersValues.Count();
    // Starts with the list's own parameters and is replaced in B_OKClick only after the trial
    // query has opened.
    parametrosResposta_ = ParametersValues;
    PreencheCampos();
    // Kept as the text B_Restaurar returns to; ValoresDeAbertura below reads its parameter names
    // from it.
    StrWhere = MemoWhere->toPlainText();

    // New values never take a name the list's statement, its extra condition or the criterion
    // uses.
    nomesLista_ = NomesParametros(SQL_MAINTABLE) + NomesParametros(CONDICAO_EXTRA);
    // The order matters: ValoresDeAbertura skips the names in nomesLista_, and valores_ is built
    // from both results.
    valoresAbertura_ = ValoresDeAbertura();
    valores_ = ValoresFiltro(nomesLista_, valoresAbertura_);
    // Called directly because the memo was filled in Prepara, before valores_ held these values,
    // and its text does not change here.
    MostraValores();

    // The hidden run uses the same checks as the button. A refused filter still shows its error
    // and leaves by the exception from Abort, so the return is reached only with a tried command.
    if (Oculto) {
        B_OKClick();
        return ResultCommand;
    }
    // Closing the dialog in any other way gives back the list's present statement, so the caller
    // can use the result without asking which button was pressed.
    if (ShowModal() == mrOk)
        return ResultCommand;
    return MainTable->SQL.Text();
}

QList<ValorFiltro> TF_FiltroGlobal::ValoresDeAbertura() const
{
    QList<ValorFiltro> valores;
    const auto tem = [&](const QString &nome) {
        return std::any_of(valores.begin(), valores.end(), [&](const ValorFiltro &v) {
            return v.Nome.compare(nome, Qt::CaseInsensitive) == 0;
        });
    };
    for (const QString &nome : NomesParametros(StrWhere)) {
        // Parameters of the list keep the list's values, and a name used twice, as in "A = :P OR B
        // = :p", is taken once because case does not count.
        if (nomesLista_.contains(nome, Qt::CaseInsensitive) || tem(nome))
            continue;
        const auto recebido = std::find_if(
            valoresRecebidos_.begin(), valoresRecebidos_.end(),
            [&](const ValorFiltro &v) { return v.Nome.compare(nome, Qt::CaseInsensitive) == 0; });
        // A value handed to Prepara wins over one already in the list's query. A name found in
        // neither gets no entry, and ParametroSemValor reports it on OK.
        if (recebido != valoresRecebidos_.end())
            valores.append(*recebido);
        else if (const Param *mantido = ParametersValues.FindParam(nome))
            valores.append({mantido->Name(), mantido->Value(), mantido->Value().AsString()});
    }
    return valores;
}

void TF_FiltroGlobal::MostraValores()
{
    const QStringList nomes = NomesParametros(MemoWhere->toPlainText());
    ListValores->clear();
    for (const ValorFiltro &valor : valores_.Lista()) {
        if (nomes.contains(valor.Nome, Qt::CaseInsensitive))
            ListValores->addItem(u':' + valor.Nome + QStringLiteral(" = ") + valor.Texto);
    }
}

QString TF_FiltroGlobal::ParametroSemValor(const QString &Criterio) const
{
    // Returns the first name without a value, or an empty text when all have one. A name is
    // covered by valores_, or by the list when its statement or extra condition uses it and its
    // query really has that parameter; either half alone is not enough.
    for (const QString &nome : NomesParametros(Criterio)) {
        if (valores_.Contem(nome))
            continue;
        if (nomesLista_.contains(nome, Qt::CaseInsensitive) && ParametersValues.FindParam(nome))
            continue;
        return nome;
    }
    return QString();
}

void TF_FiltroGlobal::PreencheCampos()
{
    // Must be read before a condition or an ordering is written, since NomeSQL takes the server's
    // spelling of each column from it.
    nomesServidor_ = ColunasServidorSomenteLeitura(*MTable);

    const QStringList campos = MTable->FieldNames();
    ListFieldWhere->clear();
    ListFieldWhere->addItems(campos);

    // The ordering handed in keeps only the entries that name a field of the list, each written
    // with the field's own name.
    QStringList ordem;
    // With the fields NOME and DATA, the entries "data desc" and "XYZ" leave just "DATA desc" in
    // the ordering, and NOME remains available.
    for (const QString &item : Itens(ListFieldOrderSelect)) {
        bool desc = false;
        const QString campo = CampoDoItem(item, &desc);
        const auto achado = std::find_if(campos.begin(), campos.end(), [&](const QString &c) {
            return c.compare(campo, Qt::CaseInsensitive) == 0;
        });
        if (achado != campos.end())
            ordem << *achado + (desc ? Descendente : QString());
    }
    ListFieldOrderSelect->clear();
    ListFieldOrderSelect->addItems(ordem);

    ListFieldOrder->clear();
    for (const QString &campo : campos) {
        // A chosen field may stand there with or without its direction, so both spellings are
        // tested to avoid offering it twice.
        if (!ordem.contains(campo) && !ordem.contains(campo + Descendente))
            ListFieldOrder->addItem(campo);
    }
}

void TF_FiltroGlobal::B_OKClick()
{
    const QString criterio = MemoWhere->toPlainText().trimmed();
    const QString extra = CONDICAO_EXTRA.trimmed();
    // No return follows these checks because ErroNoFiltro leaves by an exception; the code below
    // counts on a criterion that passed both.
    if (const QString motivo = MotivoRecusaCriterio(criterio); !motivo.isEmpty())
        ErroNoFiltro(motivo);
    if (const QString nome = ParametroSemValor(criterio); !nome.isEmpty())
        ErroNoFiltro(QStringLiteral("O critério usa :%1, que não tem valor.").arg(nome));

    // Each part gets its own parentheses because AND binds tighter than OR: without them, "A OR B"
    // joined to the extra condition would let rows matching A alone past it.
    QString condicao;
    if (!criterio.isEmpty() && !extra.isEmpty())
        condicao = u'(' + criterio + QStringLiteral(") AND (") + extra + u')';
    else if (!criterio.isEmpty())
        condicao = u'(' + criterio + u')';
    else if (!extra.isEmpty())
        condicao = u'(' + extra + u')';

    QStringList ordem;
    for (const QString &item : Itens(ListFieldOrderSelect)) {
        bool desc = false;
        const QString campo = CampoDoItem(item, &desc);
        ordem << NomeSQL(campo) + (desc ? Descendente : QString());
    }
    // The marker comment is written just before the ordering and only together with it.
    const QString ordenacao = ordem.isEmpty() ? QString()
                                              : QLatin1String(MarcaClausulaOrderBy) +
                                                    QStringLiteral(" order by ") + ordem.join(u',');

    // Wrapping the list's statement as a sub-select lets the condition name its result columns,
    // whatever joins or conditions it has inside.
    const QString base = QStringLiteral("SELECT * FROM ( ") + SQL_MAINTABLE + QStringLiteral(") X");
    // The false condition makes the server check names, types and syntax while returning no row.
    // It applies to the whole filter because condicao is already in parentheses.
    const QString teste =
        base +
        (condicao.isEmpty() ? QStringLiteral(" where 1 = 0")
                            : QStringLiteral(" where ") + condicao + QStringLiteral(" and 1 = 0")) +
        ordenacao;
    // Set before the trial, yet a refused command does not reach the caller: Filtro returns it
    // only after mrOk or a hidden run that got through.
    ResultCommand =
        base + (condicao.isEmpty() ? QString() : QStringLiteral(" where ") + condicao) + ordenacao;

    Query1->Close();
    Query1->SQL.SetText(teste);
    // Parameters come from the statement, so they are filled after SetText, from the dialog's
    // values and from those of the list.
    AtribuiParametros(*Query1, valores_.Parametros(), ParametersValues);
    try {
        AbreSomenteLeitura(*Query1);
        Query1->Close();
    } catch (const EAbort &) {
        // An abort has already been dealt with, so it passes on without a second message.
        throw;
    } catch (const std::exception &erro) {
        // A value the server cannot read is told in the user's words; any other refusal (the
        // criterion's own SQL) keeps the server's text, which is what the user must correct.
        ErroNoFiltro(ShownMessage(erro, this));
    }
    // The trial has the same parameters as ResultCommand, so its filled set fits the command
    // handed back.
    parametrosResposta_ = Query1->GetParams();
    if (IsModal())
        SetModalResult(mrOk);
}

void TF_FiltroGlobal::ErroNoFiltro(const QString &Detalhe)
{
    // Never returns: Abort raises EAbort after the message, which keeps the dialog open for
    // correction, as no modal result is set.
    Dialogs().Error(QStringLiteral("Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui "
                                   "erros.\r") +
                    Detalhe);
    Abort();
}

void TF_FiltroGlobal::B_CancelaClick()
{
    Close();
}

void TF_FiltroGlobal::B_LimparClick()
{
    // The values go with the criterion, and new ones are numbered from 1 again.
    valores_.Limpa();
    // Emptying the memo refreshes ListValores through textChanged, so the values have to be gone
    // by now.
    MemoWhere->clear();
}

void TF_FiltroGlobal::B_RestaurarClick()
{
    // The values are rebuilt before the text is set, so that the refresh it triggers finds them.
    valores_ = ValoresFiltro(nomesLista_, valoresAbertura_);
    MemoWhere->setPlainText(StrWhere);
}

QString TF_FiltroGlobal::CampoSelecionado() const
{
    const auto selecionados = ListFieldWhere->selectedItems();
    return selecionados.isEmpty() ? QString() : selecionados.first()->text();
}

QString TF_FiltroGlobal::NomeSQL(const QString &Campo) const
{
    return NomeColunaSQL(nomesServidor_, Campo);
}

QString TF_FiltroGlobal::ParametroDoValor(const QString &Campo, const QString &Valor)
{
    // The field's class decides how the text is read, so the parameter carries a typed value
    // rather than the typed letters. A text that does not fit ends in Abort, which also protects
    // the dereference of valor below.
    const auto valor = ValorDaClasse(ClasseDoCampo(MTable->FindField(Campo)), Valor);
    if (!valor) {
        Dialogs().Error(QStringLiteral("Data Inválida!\n\rEstilo válido : DD/MM/AAAA"));
        Abort();
    }
    return NovoParametro(*valor, Valor);
}

QString TF_FiltroGlobal::NovoParametro(const Variant &Valor, const QString &Texto)
{
    // Names the user wrote by hand are reserved first, on each call, so a new parameter cannot
    // share one of them and change its meaning.
    valores_.Reserva(NomesParametros(MemoWhere->toPlainText()));
    return valores_.Adiciona(Valor, Texto);
}

void TF_FiltroGlobal::Acrescenta(const QString &Texto)
{
    // Appends at the end, wherever the cursor stands. Replacing the whole text also resets the
    // memo's undo history.
    MemoWhere->setPlainText(MemoWhere->toPlainText() + Texto);
}

void TF_FiltroGlobal::OperadorClick(const QString &Operador, const QString &Legenda)
{
    const QString valor = Dialogs().InputBox(Legenda, QStringLiteral("Valor:"), QString());
    const QString campo = CampoSelecionado();
    if (campo.isEmpty()) {
        Dialogs().Error(QStringLiteral("Selecione um campo disponível!"));
        return;
    }
    if (valor.isEmpty())
        return;
    // The value is registered while this text is being put together, so it is already in valores_
    // when the memo changes. If it cannot be read, the exception leaves the criterion as it was.
    Acrescenta(u' ' + NomeSQL(campo) + u' ' + Operador + u' ' + ParametroDoValor(campo, valor));
}

void TF_FiltroGlobal::ConectivoClick(const QString &Texto)
{
    Acrescenta(Texto);
}

void TF_FiltroGlobal::SemelhanteClick(const QString &Legenda, const QString &Antes,
                                      const QString &Depois)
{
    const QString campo = CampoSelecionado();
    if (campo.isEmpty())
        throw Exception(QStringLiteral("Nenhum campo foi selecionado !"));
    // The prompt reuses the button's caption, from which a shortcut mark must be removed.
    const QString valor =
        Dialogs()
            .InputBox(QString(Legenda).remove(u'&'), QStringLiteral("Valor:"), QString())
            .trimmed();
    if (valor.isEmpty())
        return;
    // A column that is not text is compared through its text, as LIKE needs.
    const bool texto = ClasseDoCampo(MTable->FindField(campo)) == ClasseCampo::Texto;
    // The pattern is passed as text whatever the field's class, bypassing ParametroDoValor: a
    // fragment such as 12/ is a fair search in a date column but no valid date.
    const QString padrao = Antes + valor + Depois;
    Acrescenta(u' ' + ExpressaoColuna(NomeSQL(campo), texto, ModoComparacao::Identico, true) +
               QStringLiteral(" like ") + NovoParametro(Variant(padrao), padrao));
}

void TF_FiltroGlobal::B_PeriodoClick()
{
    const QString campo = CampoSelecionado();
    if (campo.isEmpty()) {
        Dialogs().Error(QStringLiteral("Selecione um campo disponível!"));
        return;
    }
    const QString inicial =
        Dialogs().InputBox(QStringLiteral("Valor Inicial"), QStringLiteral("Valor:"), QString());
    const QString final_ =
        Dialogs().InputBox(QStringLiteral("Valor Final"), QStringLiteral("Valor:"), QString());
    // Both ends are converted before the criterion is touched, so a bad second value leaves no
    // half-written BETWEEN. Separate statements also fix the order in which the two parameters are
    // created, which operands of one expression would not guarantee.
    const QString de = ParametroDoValor(campo, inicial);
    const QString ate = ParametroDoValor(campo, final_);
    Acrescenta(u' ' + NomeSQL(campo) + QStringLiteral(" BETWEEN ") + de + QStringLiteral(" AND ") +
               ate);
}

void TF_FiltroGlobal::B_adicionaClick()
{
    const QString campo = TiraSelecionado(ListFieldOrder);
    if (campo.isEmpty())
        return;
    // The box is read at the moment of adding; changing it later does not turn entries already
    // chosen.
    ListFieldOrderSelect->addItem(campo + (ckDesc->isChecked() ? Descendente : QString()));
}

void TF_FiltroGlobal::B_RemoveClick()
{
    const QString item = TiraSelecionado(ListFieldOrderSelect);
    if (item.isEmpty())
        return;
    // The direction is dropped here, as the available list holds bare field names and the next add
    // decides it anew.
    ListFieldOrder->addItem(CampoDoItem(item));
}
