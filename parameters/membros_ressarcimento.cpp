/*
 * Appends the lookups of the reimbursement group and of the employee for automatic requests, each
 * with its own code for leaving the field. That code follows one path: read the value, clear the
 * description when it is blank, query with the value as a parameter, refuse it when no row comes
 * back, and otherwise copy result columns into the edited row. The collection kind, the bank and
 * the current account depend on each other through that row: the kind opens or empties the bank
 * fields, the bank brings its default account, and the account is searched within the bank.
 */
#include "parameters/membros_ressarcimento.h"

#include "core/routines/sessao_biblioteca.h"
#include "core/routines/u_orbeq.h"
#include "parameters/tf_parametros_materiais_detalhe.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_edit.h"

#include <memory>
#include <utility>

using namespace vex::platform;

namespace {

using Copias = std::vector<std::pair<const char *, const char *>>;

// Zero, empty, or blank once trimmed.
bool Vazio(const Variant &codigo)
{
    // Null is ruled out first, so the conversions below work on a real value. A numeric 0 counts
    // as blank, and so does a text of spaces. The text "0" is not blank for the last test, which
    // is why SaidaContaCorrente checks for it separately.
    if (codigo.IsNullOrEmpty())
        return true;
    if (codigo.IsNumeric())
        return codigo.AsFloat() == 0;
    return codigo.AsString().trimmed().isEmpty();
}

// The statement must contain the parameter :CODIGO, and it is bound before the query opens. The
// caller receives an open query, owns it, and has to test for an empty result before reading
// fields.
std::unique_ptr<Query> Le(const QString &sql, const Variant &codigo)
{
    std::unique_ptr<Query> consulta = NovaQuerySessao(sql);
    consulta->ParamByName(QStringLiteral("CODIGO")).SetValue(codigo);
    consulta->Open();
    return consulta;
}

// In each pair the first name is a column of the query and the second a column of the row. The
// query must stand on a record. Values are written as they come, so a null in the result replaces
// what the row held.
void Copia(CampoPesquisa &c, Query &origem, const Copias &copias)
{
    for (const auto &[daConsulta, naLinha] : copias)
        c.Campo(naLinha)->SetValue(origem.FieldByName(QString::fromLatin1(daConsulta))->Value());
}

// The reimbursement lookup: an unknown code is told and left for the checks before posting.
void SaidaRessarcimento(CampoPesquisa &c, const QString &sql, const Copias &copias,
                        const char *mensagem)
{
    // The column comes from the definition, which lets one function serve the company, species and
    // currency lookups; they differ in statement, pairs and message.
    const Variant codigo = c.Campo(c.Definicao().coluna)->Value();
    if (Vazio(codigo)) {
        c.LimpaDescricao();
        return;
    }
    const std::unique_ptr<Query> achado = Le(sql, codigo);
    // Nothing is copied for an unknown code, so no column of the row is filled from a record that
    // does not exist.
    if (achado->IsEmpty()) {
        c.Recusa(QString::fromUtf8(mensagem), Message::Error);
        return;
    }
    Copia(c, *achado, copias);
}

// Common settings of the group. The searches used with it list the description first and the code
// second, and retorno = 2 picks that second column. A search with another column order has to
// change retorno, as the current account does with 5.
DefinicaoPesquisa Ressarcimento(const char *coluna, const char *sql, const char *descricao,
                                std::function<void(CampoPesquisa &)> saida)
{
    DefinicaoPesquisa d;
    d.coluna = coluna;
    d.sql = sql;
    d.retorno = 2;
    d.campo = 1;
    d.operador = 2;
    d.saida = SaidaPesquisa::Propria;
    d.saidaPropria = std::move(saida);
    d.tipo = Message::Error;
    // An unknown code does not hold the user in the field; it is reported and left in place.
    d.aborta = false;
    (void)descricao;
    return d;
}

// The bank and current-account fields open, as the reimbursement group opens them, exactly while
// the reimbursement is on and the collection kind is of type 'CO'.
void AbreBanco(CampoPesquisa &c, bool carteira)
{
    // Anything other than 'N' counts as switched on, a blank value included.
    const bool ligado =
        c.Campo("RESSARCIMENTO_AUTOMATICO")->AsString().trimmed() != QStringLiteral("N");
    c.Editor().AplicaEfeito(
        DependenciaBancoRessarcimento(ligado, carteira ? QStringLiteral("CO") : QString()));
}

// Clears the account's key along with the visible number and descriptions. If
// SEQUENCIAL_CONTA_CORRENTE stayed behind, the row would keep an account that the screen no longer
// shows.
void LimpaBanco(CampoPesquisa &c)
{
    for (const char *coluna : {"CODIGO_BANCO", "DESCRICAO_BANCO", "SEQUENCIAL_CONTA_CORRENTE",
                               "NUMERO_CONTA_CORRENTE", "DESCRICAO_CONTA_CORRENTE"})
        c.Campo(coluna)->Clear();
}

// Sets the type column and the state of the bank fields on each path, so the two do not drift
// apart whether the code is blank, unknown or found.
void SaidaEspecieCobranca(CampoPesquisa &c)
{
    const Variant codigo = c.Campo("ID_ESPECIE_COBRANCA")->Value();
    if (Vazio(codigo)) {
        c.LimpaDescricao();
        c.Campo("TIPO_ESPECIE_COBRANCA")->Clear();
        AbreBanco(c, false);
        return;
    }
    const std::unique_ptr<Query> especie =
        Le(QStringLiteral("SELECT ID_ESPECIE_COBRANCA, DESCRICAO, TIPO\n"
                          "  FROM ORBEQ_FIN.ESPECIE_COBRANCA\n"
                          " WHERE ID_ESPECIE_COBRANCA = :CODIGO"),
           codigo);
    // The type and bank are emptied and the fields closed before the refusal, so the row is
    // consistent whatever the refusal leads to.
    if (especie->IsEmpty()) {
        c.Campo("TIPO_ESPECIE_COBRANCA")->Clear();
        LimpaBanco(c);
        AbreBanco(c, false);
        c.Recusa(QStringLiteral("Espécie Cobrança informada não cadastrada!"), Message::Error);
        return;
    }
    Copia(c, *especie,
          {{"DESCRICAO", "DESCRICAO_ESPECIE_COBRANCA"}, {"TIPO", "TIPO_ESPECIE_COBRANCA"}});
    // True for type 'CO', which the search list words as 'Cobrança'. The value is trimmed for the
    // comparison, while the row receives it as read.
    const bool carteira =
        especie->FieldByName(QStringLiteral("TIPO"))->AsString().trimmed() == QStringLiteral("CO");
    // With 'CA', for instance, the five bank columns are emptied and then closed; with 'CO' a bank
    // chosen earlier is kept and the fields open.
    if (!carteira)
        LimpaBanco(c);
    AbreBanco(c, carteira);
}

void SaidaBanco(CampoPesquisa &c)
{
    const Variant codigo = c.Campo("CODIGO_BANCO")->Value();
    // Negative codes are treated like a blank one and never reach the query. The blank test comes
    // first, so the numeric conversion is not tried on a null.
    if (Vazio(codigo) || codigo.AsFloat() < 0) {
        c.LimpaDescricao();
        return;
    }
    // The left join keeps a bank that has no default account. Its account columns then come back
    // null, and the copy below empties the row's account instead of leaving one of the previous
    // bank.
    const std::unique_ptr<Query> banco =
        Le(QStringLiteral("SELECT B.NOME, B.SEQUENCIAL_CONTA_CORRENTE, C.NUMERO_CONTA,\n"
                          "       C.NOME NOME_CONTA\n"
                          "  FROM ORBEQ_FIN.BANCO B\n"
                          "  LEFT JOIN ORBEQ_FIN.CONTA_CORRENTE C\n"
                          "         ON C.SEQUENCIAL_CONTA_CORRENTE = B.SEQUENCIAL_CONTA_CORRENTE\n"
                          " WHERE B.CODIGO_BANCO = :CODIGO"),
           codigo);
    if (banco->IsEmpty()) {
        c.Recusa(QStringLiteral("Banco informado não cadastrado!"), Message::Error);
        return;
    }
    // The bank's default account replaces whatever account was chosen before.
    Copia(c, *banco,
          {{"NOME", "DESCRICAO_BANCO"},
           {"SEQUENCIAL_CONTA_CORRENTE", "SEQUENCIAL_CONTA_CORRENTE"},
           {"NUMERO_CONTA", "NUMERO_CONTA_CORRENTE"},
           {"NOME_CONTA", "DESCRICAO_CONTA_CORRENTE"}});
}

void SaidaContaCorrente(CampoPesquisa &c)
{
    const Variant numero = c.Campo("NUMERO_CONTA_CORRENTE")->Value();
    // Account numbers are compared as text, so a "0" has to be recognised here in addition to the
    // general blank test.
    if (Vazio(numero) || numero.AsString().trimmed() == QStringLiteral("0")) {
        c.LimpaDescricao();
        return;
    }
    // Under the row's bank when one is set, so that a number two banks share is not taken from
    // the other bank; the order makes the choice the same every time.
    const std::unique_ptr<Query> conta = NovaQuerySessao(
        QStringLiteral("SELECT NUMERO_CONTA, NOME, SEQUENCIAL_CONTA_CORRENTE\n"
                       "  FROM ORBEQ_FIN.CONTA_CORRENTE\n"
                       " WHERE NUMERO_CONTA = :CODIGO\n"
                       "   AND (:CODIGO_BANCO = 0 OR CODIGO_BANCO = :CODIGO_BANCO)\n"
                       " ORDER BY SEQUENCIAL_CONTA_CORRENTE"));
    // Le binds a single parameter, so this query is prepared by hand. The number goes in as
    // trimmed text.
    conta->ParamByName(QStringLiteral("CODIGO")).SetValue(Variant(numero.AsString().trimmed()));
    // A bank of 0 makes the first half of the condition true and accounts of all banks are
    // considered; with bank 7 just those of bank 7 are.
    conta->ParamByName(QStringLiteral("CODIGO_BANCO"))
        .SetValue(Variant(c.Campo("CODIGO_BANCO")->AsInteger()));
    conta->Open();
    if (conta->IsEmpty()) {
        c.Recusa(QStringLiteral("Conta Corrente informada não cadastrada!"), Message::Error);
        return;
    }
    // When several accounts share the number, the first record is used, which is the one with the
    // lowest SEQUENCIAL_CONTA_CORRENTE.
    Copia(c, *conta,
          {{"NOME", "DESCRICAO_CONTA_CORRENTE"},
           {"SEQUENCIAL_CONTA_CORRENTE", "SEQUENCIAL_CONTA_CORRENTE"}});
}

// Tests run from existence to level to activity, and the row gets the account's key and
// description after all of them. An account that fails therefore does not replace the key already
// stored.
void SaidaContaContabil(CampoPesquisa &c)
{
    const Variant numero = c.Campo("CONTA_CONTABIL")->Value();
    if (Vazio(numero)) {
        c.LimpaDescricao();
        return;
    }
    // Accepts accounts of the row's own company and of a company that has it as a branch. If
    // company 5 is registered as a branch of company 1, accounts of both are found. The
    // description comes from EMPENHO through an inner join, so an account without that record
    // counts as not registered.
    const std::unique_ptr<Query> conta = NovaQuerySessao(QStringLiteral(
        "SELECT E.DESCRICAO, CC.CONTA, CC.CODIGO_CONTA_CONTABIL, CC.ATIVA,\n"
        "       PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) POSSUI_FILHOS\n"
        "  FROM ORBEQ_FIS.CONTA_CONTABIL CC\n"
        " INNER JOIN ORBEQ_GER.EMPENHO E ON E.CODIGO_EMPENHO = CC.CONTA\n"
        " WHERE (CC.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
        "        OR CC.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM ORBEQ_FIS.FILIAL F\n"
        "                                  WHERE F.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA))\n"
        "   AND CC.CONTA = :CODIGO"));
    conta->ParamByName(QStringLiteral("CODIGO_EMPRESA"))
        .SetValue(c.Campo("CODIGO_EMPRESA")->Value());
    conta->ParamByName(QStringLiteral("CODIGO")).SetValue(numero);
    conta->Open();
    if (conta->IsEmpty()) {
        c.Recusa(QStringLiteral("Conta Contábil informada não cadastrada!"), Message::Error);
        return;
    }
    // An account with children is a grouping level and takes no entries. Unlike an unknown number,
    // this case sends the focus back and stops.
    if (conta->FieldByName(QStringLiteral("POSSUI_FILHOS"))->AsInteger() == 1) {
        Dialogs().Warning(QStringLiteral("Não pode haver lançamentos para conta ") +
                          c.Edicao()->text() + QStringLiteral(" porque ela não é do Ultimo Nível"));
        c.VoltaFoco();
        Abort();
    }
    if (conta->FieldByName(QStringLiteral("ATIVA"))->AsInteger() == 0) {
        Dialogs().Warning(QStringLiteral("Conta Contábil Desativada!!"));
        c.VoltaFoco();
        Abort();
    }
    Copia(c, *conta,
          {{"DESCRICAO", "DESCRICAO_CONTA_CONTABIL"},
           {"CODIGO_CONTA_CONTABIL", "CODIGO_CONTA_CONTABIL"}});
}

void SaidaFuncionario(CampoPesquisa &c)
{
    // Reads the text of the edit instead of the row, since what was typed may not be a number at
    // all.
    const QString texto = c.Edicao()->text().trimmed();
    if (texto.isEmpty()) {
        c.LimpaDescricao();
        return;
    }
    const QString inexistente = QStringLiteral("Funcionário Inexistente !");
    bool inteiro = false;
    // The whole text has to be an integer that fits: "12" gives 12, while "12a" or a number too
    // long for the type clears the flag and is answered like an unknown employee, without a query.
    const long long codigo = texto.toLongLong(&inteiro);
    if (!inteiro) {
        c.Recusa(inexistente, Message::Error);
        return;
    }
    const std::unique_ptr<Query> funcionario =
        Le(QStringLiteral("SELECT CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE\n"
                          "  FROM ORBEQ_RH.FUNCIONARIO\n"
                          " WHERE CODIGO_FUNCIONARIO = :CODIGO"),
           Variant(codigo));
    if (funcionario->IsEmpty()) {
        c.Recusa(inexistente, Message::Error);
        return;
    }
    // The name is written before the activity test, so it already stands in the row when the
    // message about an inactive employee appears.
    Copia(c, *funcionario, {{"NOME", "NOME_FUNCIONARIO_SOLIC_AUTOM"}});
    if (EntidadeAtiva(funcionario->FieldByName(QStringLiteral("ID_ENTIDADE"))->AsFloat()) == 0) {
        Dialogs().Error(QStringLiteral("Atenção! Esse Funcionário encontra-se inativado no "
                                       "Sistema. Verificar o Cadastro de Entidades! "));
        Abort();
    }
}

} // namespace

void AcrescentaMembrosRessarcimento(std::vector<DefinicaoPesquisa> &membros)
{
    // The lambdas of this list capture nothing and use literals, so they can be kept in the
    // definitions for as long as those live.
    membros.push_back(Ressarcimento(
        "CODIGO_EMPRESA_LOCAL",
        "SELECT RAZAO_SOCIAL \"Razão Social\", CODIGO_EMPRESA \"Código\"\n"
        "  FROM ORBEQ_FIS.EMPRESA",
        "DESCRICAO_EMPRESA_LOCAL", [](CampoPesquisa &c) {
            SaidaRessarcimento(c,
                               QStringLiteral("SELECT RAZAO_SOCIAL FROM ORBEQ_FIS.EMPRESA\n"
                                              " WHERE CODIGO_EMPRESA = :CODIGO"),
                               {{"RAZAO_SOCIAL", "DESCRICAO_EMPRESA_LOCAL"}},
                               "Empresa Local informada não cadastrada!");
        }));
    DefinicaoPesquisa especie = Ressarcimento(
        "CODIGO_ESPECIE_RESSARCIMENTO",
        "SELECT DESCRICAO \"Descrição\", CODIGO_ESPECIE \"Código\"\n"
        "  FROM ORBEQ_FIN.ESPECIE_TITULO",
        "DESCRICAO_ESPECIE_RESSARC", [](CampoPesquisa &c) {
            // The key is copied together with the description, so it changes whenever a different
            // species is accepted.
            SaidaRessarcimento(
                c,
                QStringLiteral("SELECT DESCRICAO, CODIGO_ESPECIE, SEQUENCIAL_ESPECIE_TITULO\n"
                               "  FROM ORBEQ_FIN.ESPECIE_TITULO\n"
                               " WHERE CODIGO_ESPECIE = :CODIGO"),
                {{"DESCRICAO", "DESCRICAO_ESPECIE_RESSARC"},
                 {"SEQUENCIAL_ESPECIE_TITULO", "SEQUENCIAL_ESPECIE_TITULO"}},
                "Espécie informada não cadastrada!");
        });
    // The key field of the table is not named here, because the exit's own query already brings
    // the key. The column is set before the push, which stores a copy.
    especie.colunaChave = "SEQUENCIAL_ESPECIE_TITULO";
    membros.push_back(especie);
    // The list leaves out inactive accounts and those with children, so the two warnings in
    // SaidaContaContabil concern numbers that were typed.
    DefinicaoPesquisa conta = Ressarcimento(
        "CONTA_CONTABIL",
        "SELECT E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Conta\"\n"
        "  FROM ORBEQ_GER.EMPENHO E\n"
        " INNER JOIN ORBEQ_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO\n"
        " INNER JOIN ORBEQ_FIS.CONTA_CONTABIL CC ON CC.CONTA = E.CODIGO_EMPENHO\n"
        " WHERE G.TIPO IN ('R', 'I')\n"
        "   AND E.ATIVO = 1\n"
        "   AND E.TIPO_EMPENHO_FINANCEIRO = 1\n"
        "   AND CC.ATIVA = 1\n"
        "   AND (CC.CODIGO_EMPRESA = %EMPRESA%\n"
        "        OR CC.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM ORBEQ_FIS.FILIAL F\n"
        "                                  WHERE F.CODIGO_EMPRESA_FILIAL = %EMPRESA%))\n"
        "   AND PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0\n"
        " ORDER BY CC.CLASSIFICACAO",
        "DESCRICAO_CONTA_CONTABIL", SaidaContaContabil);
    // The company mark in the search is tied to the row's company, in line with the exit, which
    // binds the row's CODIGO_EMPRESA.
    conta.empresa = EmpresaPesquisa::Linha;
    conta.gravacao = GravacaoPesquisa::Numero;
    conta.colunaChave = "CODIGO_CONTA_CONTABIL";
    membros.push_back(conta);
    // The wording of the type is for the list alone; SaidaEspecieCobranca reads the raw code again
    // from the table and compares that.
    membros.push_back(Ressarcimento(
        "ID_ESPECIE_COBRANCA",
        "SELECT DESCRICAO \"Descrição\", ID_ESPECIE_COBRANCA \"Código\",\n"
        "       CASE TIPO WHEN 'CO' THEN 'Cobrança' WHEN 'CA' THEN 'Carteira'\n"
        "                 WHEN 'CH' THEN 'Cheque-Pré' WHEN 'AV' THEN 'À Vista' ELSE TIPO END "
        "\"Tipo\"\n"
        "  FROM ORBEQ_FIN.ESPECIE_COBRANCA\n"
        " ORDER BY DESCRICAO",
        "DESCRICAO_ESPECIE_COBRANCA", SaidaEspecieCobranca));
    membros.push_back(Ressarcimento("CODIGO_BANCO",
                                    "SELECT NOME \"Descrição\", CODIGO_BANCO \"Código\"\n"
                                    "  FROM ORBEQ_FIN.BANCO\n"
                                    " ORDER BY CODIGO_BANCO",
                                    "DESCRICAO_BANCO", SaidaBanco));
    // No fixed search is given, because the text depends on the bank in the row and is built when
    // it is asked for.
    DefinicaoPesquisa contaCorrente = Ressarcimento("NUMERO_CONTA_CORRENTE", nullptr,
                                                    "DESCRICAO_CONTA_CORRENTE", SaidaContaCorrente);
    contaCorrente.colunaChave = "SEQUENCIAL_CONTA_CORRENTE";
    // Takes the fifth column, the account's key, since the visible number in the second column may
    // exist in more than one bank.
    contaCorrente.retorno = 5;
    contaCorrente.sqlProprio = [](CampoPesquisa &c) {
        // The left joins keep accounts whose agency or bank is not registered. The agency is
        // matched by bank and code together, so an equal code at another bank does not multiply
        // the rows.
        QString sql = QStringLiteral(
            "SELECT C.NOME \"Descrição\", C.NUMERO_CONTA \"Conta\", B.NOME \"Banco\",\n"
            "       A.NOME \"Agência\", C.SEQUENCIAL_CONTA_CORRENTE \"ID\"\n"
            "  FROM ORBEQ_FIN.CONTA_CORRENTE C\n"
            "  LEFT JOIN ORBEQ_FIN.AGENCIA A ON A.CODIGO_BANCO = C.CODIGO_BANCO\n"
            "                              AND A.CODIGO_AGENCIA = C.CODIGO_AGENCIA\n"
            "  LEFT JOIN ORBEQ_FIN.BANCO B ON B.CODIGO_BANCO = C.CODIGO_BANCO\n");
        // The bank is a number of the row, never typed text.
        const long long banco = c.Campo("CODIGO_BANCO")->AsInteger();
        // With bank 7 the text gains " WHERE C.CODIGO_BANCO = 7"; with 0 no filter is added and
        // accounts of all banks are listed. The line break keeps ORDER BY apart from it.
        if (banco != 0)
            sql += QStringLiteral(" WHERE C.CODIGO_BANCO = ") + QString::number(banco) +
                   QLatin1Char('\n');
        return sql + QStringLiteral(" ORDER BY C.NOME");
    };
    // Receives the key picked through retorno and stores it, then looks up the number that belongs
    // to it. Going from key to number avoids picking a same-numbered account of another bank.
    contaCorrente.gravacaoPropria = [](CampoPesquisa &c, const Variant &id) {
        c.Campo("SEQUENCIAL_CONTA_CORRENTE")->SetValue(id);
        c.Campo("NUMERO_CONTA_CORRENTE")
            ->SetValue(BuscaValor(QStringLiteral("ORBEQ_FIN.CONTA_CORRENTE"),
                                  QStringLiteral("NUMERO_CONTA"),
                                  QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"), QString(), id));
    };
    membros.push_back(contaCorrente);
    membros.push_back(
        Ressarcimento("CODIGO_INDICE",
                      "SELECT DESCRICAO \"Descrição\", CODIGO_INDICE \"Código\", TIPO \"Tipo\"\n"
                      "  FROM ORBEQ_FIN.INDICE\n"
                      " ORDER BY CODIGO_INDICE",
                      "DESCRICAO_MOEDA", [](CampoPesquisa &c) {
                          SaidaRessarcimento(c,
                                             QStringLiteral("SELECT CODIGO_INDICE, DESCRICAO FROM "
                                                            "ORBEQ_FIN.INDICE\n"
                                                            " WHERE CODIGO_INDICE = :CODIGO"),
                                             {{"DESCRICAO", "DESCRICAO_MOEDA"}},
                                             "Moeda informada não cadastrada!");
                      }));

    // Not built through Ressarcimento, because it searches by words of the name and sets no list
    // columns beyond the returned one. The settings it shares with the group are therefore
    // repeated here.
    DefinicaoPesquisa funcionario;
    funcionario.coluna = "USUARIO_SOLICITACAO_AUTOMATICA";
    funcionario.sql = "SELECT F.NOME \"Nome\", F.CODIGO_FUNCIONARIO \"Código\"\n"
                      "  FROM ORBEQ_RH.FUNCIONARIO F\n"
                      " INNER JOIN ORBEQ_VEN.V_ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE\n"
                      " WHERE F.NOME LIKE :WordSearch";
    // Goes with the :WordSearch parameter in the statement above; one without the other would
    // leave the search without its value.
    funcionario.pesquisaPalavra = true;
    // The second column is the employee code, the number that SaidaFuncionario expects to find in
    // the edit.
    funcionario.retorno = 2;
    funcionario.saida = SaidaPesquisa::Propria;
    funcionario.saidaPropria = SaidaFuncionario;
    funcionario.aborta = false;
    membros.push_back(funcionario);
}
