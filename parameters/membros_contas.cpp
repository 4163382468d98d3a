/*
 * Describes to the editor's search fields how accounts, cost objects and the DIFAL supplier are
 * listed and checked. AcrescentaMembrosContas builds the definitions; their functions run later,
 * when a list is opened or a field is left. Leaving an advance's account goes through SaidaConta,
 * which stores key and description and then has AplicaObjetoCustoDaConta fill, open or clear the
 * matching cost object. The DIFAL fields have exits of their own, and the list and the check of
 * their cost object share RestricaoDifal. The exits query with the value of the row's field, not
 * the text of the edit, so the typed value must already be in the field.
 */
#include "parameters/membros_contas.h"

#include "core/routines/sessao_biblioteca.h"
#include "core/routines/u_orbeq.h"
#include "parameters/tf_parametros_materiais_detalhe.h"
#include "platform/db/dataset.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_edit.h"

#include <QPalette>
#include <QStringList>
#include <QToolButton>

#include <memory>
#include <optional>

using namespace vex::platform;

namespace {

// Accounts of a company, or of the companies it is a branch of, with no children.
const char *const ContasDaEmpresa =
    "(CC.CODIGO_EMPRESA = %1\n"
    "        OR CC.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM ORBEQ_FIS.FILIAL F\n"
    "                                  WHERE F.CODIGO_EMPRESA_FILIAL = %1))\n"
    "   AND PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0";

// arg replaces both occurrences of %1, and the text enters the SQL as it is, so it must be a
// company code or a parameter name. Contas("7") looks for accounts of company 7 or of a company
// that has 7 as its branch. The outer parentheses of the constant keep its OR from mixing with the
// conditions the callers put around it.
QString Contas(const QString &empresa)
{
    return QString::fromLatin1(ContasDaEmpresa).arg(empresa);
}

Field *Campo(TF_Parametros_Materiais_Detalhe &e, const char *coluna)
{
    return e.MainTable->FieldByName(QString::fromLatin1(coluna));
}

// Opens or locks the cost object of an advance. The edit is made read-only and taken out of the
// focus order instead of being disabled, and the gray base shows the lock. The edit is found by
// its object name and used directly, so conta.edicao must name an existing DBEdit; the search
// button is found by the column instead.
void Bloqueia(TF_Parametros_Materiais_Detalhe &e, const ContaAdiantamento &conta, bool aberto)
{
    auto *edicao = e.findChild<DBEdit *>(QString::fromLatin1(conta.edicao));
    edicao->setReadOnly(!aberto);
    edicao->setFocusPolicy(aberto ? Qt::StrongFocus : Qt::NoFocus);
    QPalette cores = edicao->palette();
    cores.setColor(QPalette::Base, aberto ? QColor(Qt::white) : QColor(Qt::lightGray));
    edicao->setPalette(cores);
    e.BotaoDaColuna(QString::fromLatin1(conta.objeto))->setEnabled(aberto);
}

// The checked account of an advance: the number shown, its key and description, of the company
// given; an empty edit clears all three.
void SaidaConta(CampoPesquisa &c, const ContaAdiantamento *adiantamento, const char *chave)
{
    // Outside an edit there is nothing typed to check, so passing through the field leaves the row
    // as it is.
    if (!c.Editando())
        return;
    if (c.Edicao()->text().trimmed().isEmpty()) {
        c.Campo(c.Definicao().coluna)->Clear();
        c.LimpaDescricao();
        return;
    }
    // Only active accounts without children are accepted, the same conditions as in the search
    // list of Conta, so a typed number has to be one the list could offer for that company.
    const std::unique_ptr<Query> conta = NovaQuerySessao(
        QStringLiteral("SELECT CC.CODIGO_CONTA_CONTABIL, CC.DESCRICAO, CC.POSSUI_CENTRO_CUSTO\n"
                       "  FROM ORBEQ_FIS.CONTA_CONTABIL CC\n"
                       " WHERE CC.ATIVA = 1\n"
                       "   AND ") +
        Contas(QStringLiteral(":CODIGO_EMPRESA")) + QStringLiteral("\n   AND CC.CONTA = :CONTA"));
    // Empresa() gives the company as text: the search list puts it straight into its SQL, while
    // this query binds it as a number.
    conta->ParamByName(QStringLiteral("CODIGO_EMPRESA"))
        .SetValue(Variant(c.Empresa().toLongLong()));
    conta->ParamByName(QStringLiteral("CONTA")).SetValue(c.Campo(c.Definicao().coluna)->Value());
    conta->Open();
    if (conta->IsEmpty()) {
        c.Recusa(QStringLiteral("ATENÇÃO! Conta Contabil não encontrada. Por favor verifique."),
                 Message::Warning);
        return;
    }
    c.CampoDescricao()->SetValue(conta->FieldByName(QStringLiteral("DESCRICAO"))->Value());
    // The key is stored before AplicaObjetoCustoDaConta is called below, because that function
    // reads it from the row to pick the right account among companies that use the same number.
    c.Campo(chave)->SetValue(conta->FieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL"))->Value());
    // Null for an account that has no cost object beside it, as with CONTA_CONTABIL_TIT; number,
    // key and description are then all there is to fill.
    if (!adiantamento)
        return;
    if (conta->FieldByName(QStringLiteral("POSSUI_CENTRO_CUSTO"))->AsInteger() == 0) {
        c.Campo(adiantamento->objeto)->Clear();
        c.Campo(adiantamento->descricao)->Clear();
    }
    AplicaObjetoCustoDaConta(c.Editor(), *adiantamento);
}

// Builds the definition of a field that holds an account's number, with its key in the column
// chave. The company named by empresa reaches both the list and the check through c.Empresa(), so
// the two follow the same source.
DefinicaoPesquisa Conta(const char *coluna, const char *chave, EmpresaPesquisa empresa,
                        const ContaAdiantamento *adiantamento, bool f3)
{
    DefinicaoPesquisa d;
    d.coluna = coluna;
    d.guarda = GuardaPesquisa::Botao;
    d.empresa = empresa;
    d.gravacao = GravacaoPesquisa::Numero;
    d.f3 = f3;
    d.colunaChave = chave;
    d.saida = SaidaPesquisa::Propria;
    // Run when the list is needed, not when the definition is built, so the company is the one in
    // force at that moment.
    d.sqlProprio = [](CampoPesquisa &c) {
        return QStringLiteral("SELECT CC.CONTA \"Conta\", CC.CLASSIFICACAO \"Classificação\",\n"
                              "       CC.DESCRICAO \"Descrição\"\n"
                              "  FROM ORBEQ_FIS.CONTA_CONTABIL CC\n"
                              " WHERE CC.ATIVA = 1\n"
                              "   AND ") +
               Contas(c.Empresa()) + QStringLiteral("\n ORDER BY CC.CLASSIFICACAO");
    };
    // The function below outlives this call, so it keeps its own copy of the advance and not the
    // caller's pointer. The column names in it, and chave, remain plain pointers and must be
    // literals or otherwise live as long as the definition.
    std::optional<ContaAdiantamento> adto;
    if (adiantamento)
        adto = *adiantamento;
    d.saidaPropria = [adto, chave](CampoPesquisa &c) {
        SaidaConta(c, adto ? &*adto : nullptr, chave);
    };
    return d;
}

// Unlike Conta, it supplies no exit of its own: table, code column, condition and message are
// given as data. The condition ATIVO = 1 repeats the one in the list's SQL; change both together,
// so that the list and the check admit the same objects.
DefinicaoPesquisa ObjetoCusto(const char *coluna, bool f3)
{
    DefinicaoPesquisa d;
    d.coluna = coluna;
    d.guarda = GuardaPesquisa::Botao;
    d.sql = "SELECT CODIGO_OBJETO_CUSTO \"Código\", DESCRICAO \"Descrição\"\n"
            "  FROM ORBEQ_GER.OBJETO_CUSTO\n"
            " WHERE ATIVO = 1\n"
            " ORDER BY DESCRICAO";
    d.gravacao = GravacaoPesquisa::Numero;
    d.f3 = f3;
    d.sempre = false;
    d.tabela = "ORBEQ_GER.OBJETO_CUSTO";
    d.campoCodigo = "CODIGO_OBJETO_CUSTO";
    d.condicao = "ATIVO = 1";
    d.mensagem = "ATENÇÃO! Objeto Custo não encontrado. Por favor verifique.";
    return d;
}

// The restriction of the DIFAL cost objects to those linked to the DIFAL account, when the chart
// is unified, the account demands a cost object and has links; empty otherwise.
QString RestricaoDifal(TF_Parametros_Materiais_Detalhe &e)
{
    // The text returned starts with AND and uses the alias O, so it can only be appended to a
    // statement that already has a WHERE and names the cost object table O, as both callers do.
    if (e.plano_contas_unificado != 1)
        return QString();
    const std::unique_ptr<Query> conta = NovaQuerySessao(
        QStringLiteral("SELECT CC.POSSUI_CENTRO_CUSTO, CC.CODIGO_CONTA_CONTABIL\n"
                       "  FROM ORBEQ_FIS.CONTA_CONTABIL CC\n"
                       " WHERE CC.ATIVA = 1\n"
                       "   AND CC.VISIVEL_FINANCEIRO = 1\n"
                       "   AND ") +
        Contas(QStringLiteral(":CODIGO_EMPRESA")) + QStringLiteral("\n   AND CC.CONTA = :CONTA"));
    conta->ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetValue(e.EmpresaEscolhida().Codigo);
    conta->ParamByName(QStringLiteral("CONTA"))
        .SetValue(Campo(e, "CODIGO_CONTA_CONTABIL_DIFAL")->Value());
    conta->Open();
    if (conta->IsEmpty() ||
        conta->FieldByName(QStringLiteral("POSSUI_CENTRO_CUSTO"))->AsInteger() != 1)
        return QString();
    const long long chave =
        conta->FieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL"))->AsInteger();
    const std::unique_ptr<Query> ligados = NovaQuerySessao(
        QStringLiteral("SELECT CODIGO_OBJETO_CUSTO FROM ORBEQ_FIS.CONTA_CONTABIL_OBJETO_CUSTO\n"
                       " WHERE CODIGO_CONTA_CONTABIL = :C\n"
                       " ORDER BY CODIGO_OBJETO_CUSTO"));
    ligados->ParamByName(QStringLiteral("C")).SetValue(Variant(chave));
    ligados->Open();
    // An account without links places no restriction; going on would also write an empty IN (),
    // which is not valid SQL.
    if (ligados->IsEmpty())
        return QString();
    // The linked objects, keys of the data written as numbers: the search dialog takes no
    // parameters.
    QStringList objetos;
    // Links to objects 3 and 8 become "AND O.CODIGO_OBJETO_CUSTO IN (3, 8)". Each key passes
    // through AsInteger before it is written, so only digits can enter the statement.
    for (ligados->First(); !ligados->Eof(); ligados->Next())
        objetos << QString::number(
            ligados->FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->AsInteger());
    return QStringLiteral("\n   AND O.CODIGO_OBJETO_CUSTO IN (") +
           objetos.join(QStringLiteral(", ")) + QLatin1Char(')');
}

void SaidaFornecedorDifal(CampoPesquisa &c)
{
    if (!c.Editando())
        return;
    // An emptied supplier loses its name only; the DIFAL account stays whole.
    if (c.Edicao()->text().trimmed().isEmpty()) {
        c.LimpaDescricao();
        return;
    }
    const Variant nome =
        BuscaValor(QStringLiteral("ORBEQ_MAT.FORNECEDOR"), QStringLiteral("RAZAO_SOCIAL"),
                   QStringLiteral("CODIGO_FORNECEDOR"), QString(),
                   c.Campo("CODIGO_FORNECEDOR_DIFAL")->Value());
    // Null is the only sign of a missing supplier here, so one whose RAZAO_SOCIAL is itself null
    // is refused in the same way.
    if (nome.IsNull()) {
        c.Recusa(QStringLiteral("ATENÇÃO! Fornecedor não encontrado."), Message::Warning);
        return;
    }
    c.CampoDescricao()->SetValue(nome);
}

// The two columns hold the reverse of what their names suggest: CODIGO_CONTA_CONTABIL_DIFAL has
// the number the user types, compared with CC.CONTA, and CONTA_CONTABIL_DIFAL receives the key of
// the account found.
void SaidaContaDifal(CampoPesquisa &c)
{
    if (!c.Editando())
        return;
    if (c.Edicao()->text().trimmed().isEmpty()) {
        c.Campo("CODIGO_CONTA_CONTABIL_DIFAL")->Clear();
        c.LimpaDescricao();
        return;
    }
    // ATIVA is read and not filtered on, unlike in the search list, so that a deactivated account
    // gets its own message instead of being reported as not found.
    const std::unique_ptr<Query> conta = NovaQuerySessao(
        QStringLiteral("SELECT CC.CODIGO_CONTA_CONTABIL, CC.ATIVA, CC.DESCRICAO\n"
                       "  FROM ORBEQ_FIS.CONTA_CONTABIL CC\n"
                       " WHERE CC.VISIVEL_FINANCEIRO = 1\n"
                       "   AND ") +
        Contas(QStringLiteral(":CODIGO_EMPRESA")) + QStringLiteral("\n   AND CC.CONTA = :CONTA"));
    conta->ParamByName(QStringLiteral("CODIGO_EMPRESA"))
        .SetValue(c.Editor().EmpresaEscolhida().Codigo);
    conta->ParamByName(QStringLiteral("CONTA"))
        .SetValue(c.Campo("CODIGO_CONTA_CONTABIL_DIFAL")->Value());
    conta->Open();
    if (conta->IsEmpty()) {
        c.Recusa(QStringLiteral("ATENÇÃO! Conta Contabil não encontrada!"), Message::Warning);
        return;
    }
    if (conta->FieldByName(QStringLiteral("ATIVA"))->AsInteger() == 0) {
        Dialogs().Warning(QStringLiteral("ATENÇÃO! Conta Contábil Desativada!"));
        // The focus goes back to the field first, since Abort ends the exit at once; the key and
        // description below are then not written.
        c.VoltaFoco();
        Abort();
    }
    c.Campo("CONTA_CONTABIL_DIFAL")
        ->SetValue(conta->FieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL"))->Value());
    c.CampoDescricao()->SetValue(conta->FieldByName(QStringLiteral("DESCRICAO"))->Value());
}

void SaidaObjetoCustoDifal(CampoPesquisa &c)
{
    if (c.Edicao()->text().trimmed().isEmpty()) {
        c.LimpaDescricao();
        return;
    }
    TF_Parametros_Materiais_Detalhe &e = c.Editor();
    QString sql = QStringLiteral("SELECT O.ATIVO, O.DESCRICAO\n"
                                 "  FROM ORBEQ_GER.OBJETO_CUSTO O\n"
                                 " WHERE O.CODIGO_OBJETO_CUSTO = :CODIGO");
    // The account's links are checked here only when the editor's flag asks for it, whereas the
    // search list applies RestricaoDifal each time. With the flag on, an object that exists but is
    // not linked to the account finds no row and is reported as not found.
    if (e.ValidaObjetoCustoDaContaContabil)
        sql += RestricaoDifal(e);
    const std::unique_ptr<Query> objeto = NovaQuerySessao(sql);
    objeto->ParamByName(QStringLiteral("CODIGO"))
        .SetValue(c.Campo("CODIGO_OBJETO_CUSTO_DIFAL")->Value());
    objeto->Open();
    if (objeto->IsEmpty()) {
        c.Recusa(QStringLiteral("ATENÇÃO! Objeto de Custo não encontrado."), Message::Warning);
        return;
    }
    // The statement reads ATIVO without filtering on it, so an inactive object is told apart from
    // an unknown one, and Abort leaves before its description is stored.
    if (objeto->FieldByName(QStringLiteral("ATIVO"))->AsInteger() == 0) {
        Dialogs().Warning(QStringLiteral("Objeto de Custo não esta Ativo!!"));
        c.VoltaFoco();
        Abort();
    }
    c.CampoDescricao()->SetValue(objeto->FieldByName(QStringLiteral("DESCRICAO"))->Value());
}

} // namespace

// The values are matched by position, so their order must follow the members of ContaAdiantamento:
// number, key, whether a cost object is demanded, cost object, its description, and last the
// object name of the edit that Bloqueia looks up. The first five are columns of the row.
ContaAdiantamento ContaAdiantamentoOC()
{
    return {"CONTA_ADTO_OC",        "CONTA_CONTABIL_ADTO_OC",   "POSSUI_CENTRO_CUSTO_ADTO_OC",
            "OBJETO_CUSTO_ADTO_OC", "DESC_OBJTO_CUSTO_ADTO_OC", "edtObjetoCustoAdtoOC"};
}

// Mind the names when comparing with the advance above: here CONTA_CONTABIL_ADTO is the typed
// number and CODIGO_CONTA_CONTABIL_ADTO the key, while there CONTA_CONTABIL_ADTO_OC is the key.
ContaAdiantamento ContaAdiantamentoDevolucao()
{
    return {"CONTA_CONTABIL_ADTO",      "CODIGO_CONTA_CONTABIL_ADTO", "POSSUI_CENTRO_CUSTO_ADTO",
            "CODIGO_OBJETO_CUSTO_ADTO", "DESC_OBJTO_CUSTO_ADTO",      "edtObjetoCustoAdto"};
}

// Brings an advance's cost object into line with its account. Demanded with exactly one link, the
// object is filled in and locked; demanded with no link or with three, the edit opens and keeps
// the value it has; not demanded, object and description are cleared and the edit is locked. It
// reads number and key from the row, so both must be set before the call.
void AplicaObjetoCustoDaConta(TF_Parametros_Materiais_Detalhe &e, const ContaAdiantamento &conta)
{
    // Companies keep accounts under the same number: the account is the one the row names by its
    // key, so that another company's links never replace this row's cost object.
    const Variant chave = Campo(e, conta.chave)->Value();
    // Without a key in the row the number alone decides, and since only the first record is read,
    // ORDER BY makes that the account with the lowest key. min() gives the linked object itself
    // when the count is 1, the only case in which it is used.
    const std::unique_ptr<Query> leitura = NovaQuerySessao(
        QStringLiteral(
            "SELECT CC.POSSUI_CENTRO_CUSTO,\n"
            "       (SELECT count(*) FROM ORBEQ_FIS.CONTA_CONTABIL_OBJETO_CUSTO L\n"
            "         WHERE L.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL) QTDE_OBJETOS,\n"
            "       (SELECT min(L.CODIGO_OBJETO_CUSTO) FROM ORBEQ_FIS.CONTA_CONTABIL_OBJETO_CUSTO "
            "L\n"
            "         WHERE L.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL) "
            "CODIGO_OBJETO_CUSTO\n"
            "  FROM ORBEQ_GER.EMPENHO E\n"
            " INNER JOIN ORBEQ_FIS.CONTA_CONTABIL CC ON E.CODIGO_EMPENHO = CC.CONTA\n"
            " WHERE CC.CONTA = :CONTA\n") +
        (chave.IsNullOrEmpty()
             ? QString()
             : QStringLiteral("   AND CC.CODIGO_CONTA_CONTABIL = :CODIGO_CONTA_CONTABIL\n")) +
        QStringLiteral(" ORDER BY CC.CODIGO_CONTA_CONTABIL"));
    leitura->ParamByName(QStringLiteral("CONTA")).SetValue(Campo(e, conta.conta)->Value());
    // The parameter exists in the statement only when the key condition was added, so it is set
    // under the same test.
    if (!chave.IsNullOrEmpty())
        leitura->ParamByName(QStringLiteral("CODIGO_CONTA_CONTABIL")).SetValue(chave);
    leitura->Open();
    // No record found counts as an account that demands nothing, which leads to the last branch
    // below and clears the cost object.
    const long long possui =
        leitura->IsEmpty()
            ? 0
            : leitura->FieldByName(QStringLiteral("POSSUI_CENTRO_CUSTO"))->AsInteger();
    const long long ligados =
        leitura->IsEmpty() ? 0 : leitura->FieldByName(QStringLiteral("QTDE_OBJETOS"))->AsInteger();
    // Outside an edit the row is put in edit first, because the fields are written below whatever
    // the outcome.
    const DataSetState estado = e.MainTable->State();
    if (estado != dsEdit && estado != dsInsert)
        e.MainTable->Edit();
    // Whether the account demands a cost object: the checks before posting rely on it; the
    // number of links only decides filling and locking.
    Campo(e, conta.possui)->SetValue(Variant(possui));
    if (possui == 1 && ligados == 1) {
        const Variant objeto = leitura->FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->Value();
        Campo(e, conta.objeto)->SetValue(objeto);
        Campo(e, conta.descricao)
            ->SetValue(BuscaValor(QStringLiteral("ORBEQ_GER.OBJETO_CUSTO"),
                                  QStringLiteral("DESCRICAO"),
                                  QStringLiteral("CODIGO_OBJETO_CUSTO"), QString(), objeto));
        Bloqueia(e, conta, false);
    } else if (possui != 0) {
        Bloqueia(e, conta, true);
    } else {
        Campo(e, conta.objeto)->Clear();
        Campo(e, conta.descricao)->Clear();
        Bloqueia(e, conta, false);
    }
}

// Appends the definitions without clearing what membros already holds. The company differs by
// field: Linha for the order advance, Sessao for the title account and the return advance,
// Escolhida for the DIFAL account.
void AcrescentaMembrosContas(std::vector<DefinicaoPesquisa> &membros)
{
    static const ContaAdiantamento oc = ContaAdiantamentoOC();
    static const ContaAdiantamento devolucao = ContaAdiantamentoDevolucao();
    membros.push_back(
        Conta("CONTA_ADTO_OC", "CONTA_CONTABIL_ADTO_OC", EmpresaPesquisa::Linha, &oc, true));
    membros.push_back(ObjetoCusto("OBJETO_CUSTO_ADTO_OC", true));
    // Passes no advance, so SaidaConta stops after key and description and no cost object is
    // touched.
    membros.push_back(Conta("CONTA_CONTABIL_TIT", "CODIGO_CONTA_CONTABIL_TIT",
                            EmpresaPesquisa::Sessao, nullptr, true));
    membros.push_back(Conta("CONTA_CONTABIL_ADTO", "CODIGO_CONTA_CONTABIL_ADTO",
                            EmpresaPesquisa::Sessao, &devolucao, false));
    membros.push_back(ObjetoCusto("CODIGO_OBJETO_CUSTO_ADTO", false));

    DefinicaoPesquisa fornecedor;
    fornecedor.coluna = "CODIGO_FORNECEDOR_DIFAL";
    fornecedor.sql = "SELECT RAZAO_SOCIAL \"Razão Social\", CODIGO_FORNECEDOR \"Código\"\n"
                     "  FROM ORBEQ_MAT.FORNECEDOR";
    // The three DIFAL lists show the name first and the code second, and each sets retorno to 2,
    // while the lists of Conta and ObjetoCusto start with the code and leave it unset. Keep the
    // column order and this number in step.
    fornecedor.retorno = 2;
    fornecedor.campo = 1;
    fornecedor.operador = 1;
    fornecedor.saida = SaidaPesquisa::Propria;
    fornecedor.saidaPropria = SaidaFornecedorDifal;
    membros.push_back(fornecedor);

    DefinicaoPesquisa conta;
    conta.coluna = "CODIGO_CONTA_CONTABIL_DIFAL";
    conta.colunaChave = "CONTA_CONTABIL_DIFAL";
    conta.empresa = EmpresaPesquisa::Escolhida;
    conta.retorno = 2;
    conta.campo = 1;
    conta.operador = 2;
    // Offers only active accounts, though SaidaContaDifal also finds inactive ones in order to
    // refuse them with their own message. VISIVEL_FINANCEIRO = 1 and the company condition are the
    // same in both.
    conta.sqlProprio = [](CampoPesquisa &c) {
        return QStringLiteral("SELECT CC.DESCRICAO \"Descrição\", CC.CONTA \"Conta\"\n"
                              "  FROM ORBEQ_FIS.CONTA_CONTABIL CC\n"
                              " WHERE CC.ATIVA = 1\n"
                              "   AND CC.VISIVEL_FINANCEIRO = 1\n"
                              "   AND ") +
               Contas(c.Empresa());
    };
    conta.saida = SaidaPesquisa::Propria;
    conta.saidaPropria = SaidaContaDifal;
    membros.push_back(conta);

    DefinicaoPesquisa objeto;
    objeto.coluna = "CODIGO_OBJETO_CUSTO_DIFAL";
    objeto.retorno = 2;
    objeto.campo = 1;
    objeto.operador = 1;
    // RestricaoDifal is evaluated each time the statement is built, so the list follows the DIFAL
    // account then in the row. The alias O and the WHERE have to stay, because the restriction is
    // appended to them.
    objeto.sqlProprio = [](CampoPesquisa &c) {
        return QStringLiteral("SELECT O.DESCRICAO \"Descrição\", O.CODIGO_OBJETO_CUSTO \"Código\"\n"
                              "  FROM ORBEQ_GER.OBJETO_CUSTO O\n"
                              " WHERE O.ATIVO = 1") +
               RestricaoDifal(c.Editor());
    };
    objeto.semValidarObjetoCusto = true;
    objeto.saida = SaidaPesquisa::Propria;
    objeto.saidaPropria = SaidaObjetoCustoDifal;
    membros.push_back(objeto);
}
