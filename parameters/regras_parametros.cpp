/*
 * Validates and completes one row of material parameters before it is saved. MontaRegras builds an
 * ordered list of rules once, RegrasParametros keeps it, and AplicaRegrasParametros runs it over a
 * LinhaParametros, which wraps the dataset row together with an optional editor and an optional
 * job scheduler. Some rules only test, some look codes up in the database and copy descriptions
 * into the row, and some set or clear columns. Order matters, because later rules rely on what
 * earlier ones have checked or written. The first rule that fails shows its message, moves the
 * editor to the column concerned and calls Abort, while values already written by earlier rules
 * stay in the row.
 */
#include "parameters/regras_parametros.h"

#include "core/routines/sessao_biblioteca.h"
#include "core/routines/u_orbeq.h"
#include "parameters/agenda_jobs.h"
#include "platform/db/dataset.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

#include <memory>

using namespace vex::platform;

namespace {

using Condicao = std::function<bool(const LinhaParametros &)>;

// A check: the row passes unless `falha` holds.
RegraParametros Verifica(int numero, Condicao falha, const QString &mensagem, Message tipo,
                         const char *foco = "", AbaParametros aba = AbaParametros::Nenhuma)
{
    // CaixaAtencao and SelecionaTexto keep their defaults here. Callers that need them set them on
    // the returned rule before adding it to the list.
    RegraParametros regra;
    regra.Numero = numero;
    // The condition describes the fault, while Aplica must answer whether the row passes, hence
    // the negation. A condition that returns true therefore stops the save.
    regra.Aplica = [falha](LinhaParametros &l) { return !falha(l); };
    // The text is captured by value because the rule outlives this call. Rules whose text depends
    // on the row pass an empty string and replace Mensagem afterwards.
    regra.Mensagem = [mensagem](const LinhaParametros &) { return mensagem; };
    regra.Tipo = tipo;
    regra.Foco = QString::fromLatin1(foco);
    regra.Aba = aba;
    return regra;
}

// A rule that only sets values of the row.
RegraParametros Define(int numero, std::function<void(LinhaParametros &)> acao)
{
    // Mensagem, Tipo and Foco are left unset, which is fine only because such a rule cannot fail
    // and so the runner does not get as far as reading them.
    RegraParametros regra;
    regra.Numero = numero;
    regra.Aplica = [acao](LinhaParametros &l) {
        acao(l);
        // Must stay true: a false result would make the runner ask for a message that was not
        // provided.
        return true;
    };
    return regra;
}

// A lookup of a code in its master: found, it copies the master's columns into the row; not
// found, it clears them and the rule fails with its message.
struct Copia {
    // Column read from the master's query result. It has to appear in the SELECT list of the rule.
    const char *daTabela;
    // Column of the parameters row that receives the value, or null when the code is not found.
    const char *naLinha;
};

// The SQL must take the code through a parameter named CODIGO. The lambda keeps the column name as
// a bare pointer, so callers have to pass string literals, which live as long as the program.
RegraParametros Procura(int numero, const char *coluna, const QString &sql,
                        std::vector<Copia> copias, const QString &mensagem)
{
    RegraParametros regra;
    regra.Numero = numero;
    regra.Aplica = [coluna, sql, copias](LinhaParametros &l) {
        // A null code means the lookup does not apply. The rule passes without a query and leaves
        // the copied columns as they were.
        if (l.Valor(coluna).IsNull())
            return true;
        const std::unique_ptr<Query> busca = NovaQuerySessao(sql);
        busca->ParamByName(QStringLiteral("CODIGO")).SetValue(l.Valor(coluna));
        busca->Open();
        // The same loop serves both outcomes: with a row it copies the values, without one it
        // writes an empty Variant to each target, so that no description of a previous code is
        // left beside a code that was not found. The copying has to come before the return, since
        // a failing rule must clear the columns too.
        for (const Copia &c : copias)
            l.Define(c.naLinha, busca->IsEmpty()
                                    ? Variant()
                                    : busca->FieldByName(QString::fromLatin1(c.daTabela))->Value());
        return !busca->IsEmpty();
    };
    regra.Mensagem = [mensagem](const LinhaParametros &) { return mensagem; };
    regra.Tipo = Message::Warning;
    return regra;
}

// Shared by rules 38 and 39, which test two different agent columns.
const QString MensagemEntidadeAgente = QStringLiteral(
    "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");
const QString MensagemEntidadeFuncionario =
    QStringLiteral("Atenção! Esse Funcionário encontra-se inativado no Sistema. Verificar o "
                   "Cadastro de Entidades! ");

// An agent or employee code (not empty, not 0) whose entity is inactive. A code that names no row
// has no entity and counts as inactive, so the row is never saved with it.
Condicao EntidadeInativa(const char *coluna, const char *tabela, const char *chave)
{
    // Captures the three pointers, not the texts behind them, so the arguments must be string
    // literals. The rule keeps this lambda for as long as the rule list exists.
    return [=](const LinhaParametros &l) {
        const Variant codigo = l.Valor(coluna);
        // No code, or code 0, means nobody was chosen, and there is nothing to look up. Whether
        // the column is mandatory is left to other rules, such as 41 for CODIGO_REPRESENTANTE_TIT.
        if (codigo.IsNullOrEmpty() || codigo.AsFloat() == 0)
            return false;
        const Variant entidade =
            BuscaValor(QString::fromLatin1(tabela), QStringLiteral("ID_ENTIDADE"),
                       QString::fromLatin1(chave), QString(), codigo);
        if (entidade.IsNullOrEmpty())
            return true;
        // The entity id is read through text. An id that does not parse as a number counts as
        // inactive, and the short circuit keeps EntidadeAtiva from being called with a meaningless
        // 0.
        bool numero = false;
        const double id = entidade.AsString().toDouble(&numero);
        return !numero || EntidadeAtiva(id) == 0;
    };
}

// The code of the first financial-return option that is on, in the order of precedence.
Variant DevolucaoPadrao(const LinhaParametros &l)
{
    // The array order is the precedence. With ABATIMENTO_TITULO_DEVOLUCAO and GERAR_OCORRENCIA
    // both on, the loop stops at the second entry and returns "AB". Moving an entry changes the
    // default that rule 12 stores.
    const struct {
        const char *coluna;
        const char *codigo;
    } opcoes[] = {{"GERA_ADIANTAMENTO_DEVOLUCAO", "AD"},
                  {"ABATIMENTO_TITULO_DEVOLUCAO", "AB"},
                  {"GERAR_TITULO_RECEBER", "TR"},
                  {"GERAR_OCORRENCIA", "OC"}};
    for (const auto &o : opcoes) {
        if (l.Ligado(o.coluna))
            return Variant(QString::fromLatin1(o.codigo));
    }
    // With no option on the result is null. Rule 12 does not meet this case, because rule 9 has
    // already stopped a row with all four options off.
    return Variant();
}

// The SQL must name its single parameter CODIGO. The selected value is not read, only whether a
// row came back, so the callers select a constant 1.
bool ExisteLinha(const QString &sql, const Variant &codigo)
{
    const std::unique_ptr<Query> busca = NovaQuerySessao(sql);
    busca->ParamByName(QStringLiteral("CODIGO")).SetValue(codigo);
    busca->Open();
    return !busca->IsEmpty();
}

// Rule 24: a referenced-note movement type must be an entry whose species counts in the cost; a
// type that does not exist passes.
bool TipoNotaReferenciadaValido(LinhaParametros &l)
{
    // The type is optional. On this path, and when the type is not found, DESC_TIPO_MOVIMENTO_REF
    // keeps the value it had.
    if (l.Valor("TIPO_MOV_NOTA_REFERENCIADA").IsNull())
        return true;
    const std::unique_ptr<Query> tipo = NovaQuerySessao(QStringLiteral(
        "SELECT /*PRG #4773*/ T.DESCRICAO, E.INCIDE_VALOR_CUSTO, T.OPERACAO, T.CLASSIFICACAO\n"
        "  FROM ORBEQ_MAT.TIPO_MOVIMENTACAO T\n"
        " INNER JOIN ORBEQ_MAT.ESPECIE E ON E.CODIGO_ESPECIE = T.CODIGO_ESPECIE\n"
        " WHERE T.CODIGO_TIPO_MOVIMENTACAO = :CODIGO"));
    tipo->ParamByName(QStringLiteral("CODIGO")).SetValue(l.Valor("TIPO_MOV_NOTA_REFERENCIADA"));
    tipo->Open();
    if (tipo->IsEmpty())
        return true;
    // The columns are compared as trimmed text, so padding blanks in a stored value do not make a
    // valid type fail.
    const auto texto = [&tipo](const char *coluna) {
        return tipo->FieldByName(QString::fromLatin1(coluna))->AsString().trimmed();
    };
    // All three must match: the species counts in the cost, and both operation and classification
    // are "E". For example "1", "E", "S" fails on the classification alone.
    if (texto("INCIDE_VALOR_CUSTO") != QStringLiteral("1") ||
        texto("OPERACAO") != QStringLiteral("E") || texto("CLASSIFICACAO") != QStringLiteral("E"))
        return false;
    // The check also fills the description shown with the type. This happens only once the type
    // has been accepted, so a rejected type does not overwrite the description.
    l.Define("DESC_TIPO_MOVIMENTO_REF", tipo->FieldByName(QStringLiteral("DESCRICAO"))->Value());
    return true;
}

// Rule 61: the DIFAL account of the editor's company (or of a company it is a branch of) that
// demands a cost object needs one. An account that is not found lets the row pass.
bool ObjetoCustoDifalFaltando(const LinhaParametros &l)
{
    // With BUSCA_TIPO_IMPOSTO_DIFAL equal to "P" no cost object is demanded. Rule 62 handles that
    // case by clearing the column.
    if (!l.Ligado("GERAR_TITULO_PAGAR_DIFAL") ||
        l.Texto("BUSCA_TIPO_IMPOSTO_DIFAL") == QStringLiteral("P"))
        return false;
    // Only active accounts that are visible to finance and have no child accounts are considered.
    // CODIGO_EMPRESA occurs twice in the text and is bound once by name below.
    const std::unique_ptr<Query> conta = NovaQuerySessao(QStringLiteral(
        "SELECT CC.POSSUI_CENTRO_CUSTO\n"
        "  FROM ORBEQ_FIS.CONTA_CONTABIL CC\n"
        " WHERE CC.ATIVA = 1\n"
        "   AND CC.VISIVEL_FINANCEIRO = 1\n"
        "   AND (CC.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
        "        OR CC.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM ORBEQ_FIS.FILIAL F\n"
        "                                  WHERE F.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA))\n"
        "   AND PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0\n"
        "   AND CC.CONTA = :CONTA"));
    // The company comes from the editor when there is one, and from the row otherwise, so the
    // account is looked up under the company chosen on the screen.
    conta->ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetValue(l.EmpresaEscolhida());
    conta->ParamByName(QStringLiteral("CONTA")).SetValue(l.Valor("CODIGO_CONTA_CONTABIL_DIFAL"));
    conta->Open();
    if (conta->IsEmpty() ||
        conta->FieldByName(QStringLiteral("POSSUI_CENTRO_CUSTO"))->AsInteger() != 1)
        return false;
    // The text shown on screen is tested as well as the stored code. With code 12 in the row but
    // an empty edit box, the cost object still counts as missing. Without an editor the row's own
    // text is used, and the second test then adds nothing to the first.
    const QString mostrado =
        l.Editor() ? l.Editor()->TextoDaEdicao(QStringLiteral("CODIGO_OBJETO_CUSTO_DIFAL"))
                   : l.Texto("CODIGO_OBJETO_CUSTO_DIFAL");
    return l.BrancoOuZero("CODIGO_OBJETO_CUSTO_DIFAL") || mostrado.trimmed().isEmpty();
}

// The reimbursement is off only when the column holds "N". Other texts, blank included, count as
// on and bring rules 65 to 73 into play.
bool RessarcimentoLigado(const LinhaParametros &l)
{
    return l.Texto("RESSARCIMENTO_AUTOMATICO").trimmed() != QStringLiteral("N");
}

// Narrows the reimbursement to collection type "CO", the one case where rules 69 and 70 demand a
// bank and a current account.
bool CobrancaEmCarteira(const LinhaParametros &l)
{
    return RessarcimentoLigado(l) &&
           l.Texto("TIPO_ESPECIE_COBRANCA").trimmed() == QStringLiteral("CO");
}

// Takes the caption from the screen, so that a message names the option as the user sees it. The
// fallback text is decoded as UTF-8 because it has accents, whereas column names are plain ASCII
// and go through Latin-1.
QString LegendaDifal(const LinhaParametros &l, const char *coluna, const char *padrao)
{
    return l.Editor() ? l.Editor()->LegendaDaCaixa(QString::fromLatin1(coluna))
                      : QString::fromUtf8(padrao);
}

// "Ao marcar a opção "<caption of the DIFAL title box>", " followed by the rest.
std::function<QString(const LinhaParametros &)> MensagemDifal(const QString &resto)
{
    // Returns a function and not a finished text, because the rules are built once, before any row
    // or editor is known. The caption is read only when the rule fails.
    return [resto](const LinhaParametros &l) {
        return QStringLiteral("Atenção! Ao marcar a opção \"") +
               LegendaDifal(l, "GERAR_TITULO_PAGAR_DIFAL",
                            "Gerar Titulo a Pagar para o Diferencial de Alíquota") +
               QStringLiteral("\", ") + resto;
    };
}

// The push order is the order of execution. Numero is only a label and is repeated where several
// rules share one number, as with 41, 42, 44 and 55. To put a rule in its place, move its
// push_back; changing its number has no effect on the sequence.
std::vector<RegraParametros> MontaRegras()
{
    // The type chosen here is handed to the dialog. It does not grade the consequence: a failing
    // Information rule stops the save just as an Error does.
    const Message E = Message::Error;
    const Message W = Message::Warning;
    const Message I = Message::Information;
    const AbaParametros DIFAL = AbaParametros::Difal;
    const AbaParametros RES = AbaParametros::Ressarcimento;
    std::vector<RegraParametros> r;

    // The message is left empty here and replaced below, since it has to quote the layout id of
    // the row being checked.
    RegraParametros layout = Verifica(
        1,
        [](const LinhaParametros &l) {
            // An empty layout id passes, and the short circuit avoids asking for the state of a
            // layout that was not chosen.
            return !l.Vazio("ID_LAYOUT_ETQ_MATERIAL") &&
                   LayoutExportacaoAtivo(l.Numero("ID_LAYOUT_ETQ_MATERIAL")) == 0;
        },
        QString(), E, "ID_LAYOUT_ETQ_MATERIAL");
    layout.Mensagem = [](const LinhaParametros &l) {
        return QStringLiteral("O Layout (") + l.Texto("ID_LAYOUT_ETQ_MATERIAL") +
               QStringLiteral(") encontra-se inativo! Por favor, verifique! ");
    };
    r.push_back(layout);

    // Brings the screen's company name and four displayed texts into the row. Without an editor
    // there is nothing to copy and the row keeps its own values.
    r.push_back(Define(2, [](LinhaParametros &l) {
        EditorParametros *editor = l.Editor();
        if (!editor)
            return;
        l.Define("RAZAO_SOCIAL", Variant(editor->EmpresaEscolhida().Nome));
        for (const char *coluna :
             {"REQUISICAO_SAIDA", "APLICACAO_DIRETA", "ENTRADA_BALANCO", "DEVOLUCAO_ENTRADA"})
            l.Campo(coluna)->SetAsString(editor->TextoDaEdicao(QString::fromLatin1(coluna)));
    }));

    // Six plain mandatory columns that differ only in number, column and text. They run in table
    // order, so a row lacking both the company and the printer port reports the company first.
    const struct {
        int numero;
        const char *coluna;
        const char *mensagem;
    } obrigatorias[] = {
        {3, "CODIGO_EMPRESA", "Empresa Deve Ser Informada !"},
        {4, "PORTA_IMPRESSAO_ETIQUETAS", "Porta Impressão Etiquetas Deve Ser Informado !"},
        {5, "DIAS_FUTUROS_ESTOQUE", "Dias Futuros Estoque Deve Ser Informado !"},
        {6, "TIPO_MOV_DEVOLUCAO_ENTRADA", "Devolução Nota Entrada Deve Ser Informado !"},
        {7, "TIPO_MOV_CANCEL_DEVOL_ENTRADA", "Cancelamento Dev. N. Entrada Deve Ser Informado !"},
        {8, "TIPO_MOV_CANCEL_DEVOL_SAIDA", "Cancelamento Dev. N. Saída Deve Ser Informado !"},
    };
    for (const auto &o : obrigatorias) {
        // The lambda captures this pointer and not the table entry. The table is a local that is
        // gone once MontaRegras returns, while the literal it points to remains. The other table
        // loops below do the same for the same reason.
        const char *coluna = o.coluna;
        r.push_back(Verifica(
            o.numero, [coluna](const LinhaParametros &l) { return l.Vazio(coluna); },
            QString::fromUtf8(o.mensagem), I, coluna));
    }

    // Must run before rule 12, which derives a default code from these four options and would
    // otherwise have none to pick.
    r.push_back(Verifica(
        9,
        [](const LinhaParametros &l) {
            return !l.Ligado("GERA_ADIANTAMENTO_DEVOLUCAO") &&
                   !l.Ligado("ABATIMENTO_TITULO_DEVOLUCAO") && !l.Ligado("GERAR_TITULO_RECEBER") &&
                   !l.Ligado("GERAR_OCORRENCIA");
        },
        QStringLiteral(
            "Atenção! É obrigatório marcar ao menos uma opção para Devolução Financeira. "
            "Por favor verifique."),
        E));
    // Rules 10 and 11 cover the case where the user may change the return option and so has to
    // supply both defaults. The opposite case is settled by rule 12, which fills them in.
    r.push_back(Verifica(
        10,
        [](const LinhaParametros &l) {
            return l.Ligado("PERMITE_ALTERAR_DEV_FINANCEIRA") &&
                   l.Vazio("DEVOLUCAO_FINANCEIRA_DEFAULT");
        },
        QStringLiteral(
            "Atenção! É obrigatório informar a Devolução Financeira Default Suprimentos. "
            "Por favor verifique."),
        E));
    r.push_back(Verifica(
        11,
        [](const LinhaParametros &l) {
            return l.Ligado("PERMITE_ALTERAR_DEV_FINANCEIRA") &&
                   l.Vazio("DEVOLUCAO_MT_PRIMA_DEFAULT");
        },
        QStringLiteral("Atenção! É obrigatório informar a Devolução Financeira Default "
                       "Matéria-Prima. Por favor verifique."),
        E));
    // When the user may not change the option, both defaults are overwritten with the code derived
    // from the options that are on. With only GERAR_TITULO_RECEBER on, both become "TR", whatever
    // the row held before.
    r.push_back(Define(12, [](LinhaParametros &l) {
        if (l.Ligado("PERMITE_ALTERAR_DEV_FINANCEIRA"))
            return;
        const Variant codigo = DevolucaoPadrao(l);
        l.Define("DEVOLUCAO_FINANCEIRA_DEFAULT", codigo);
        l.Define("DEVOLUCAO_MT_PRIMA_DEFAULT", codigo);
    }));
    // Drops the description of a settlement type whose code has been removed, so the two columns
    // do not disagree. It comes before the checks of the code itself.
    r.push_back(Define(13, [](LinhaParametros &l) {
        if (l.Valor("CODIGO_BAIXA_DEVOLUCAO").IsNull())
            l.Limpa("TIPO_BAIXA");
    }));
    // Validity is judged by the description: a null DESCRICAO for the code is taken as an invalid
    // type. A null code passes here, and rule 15 decides whether one is required.
    r.push_back(Verifica(
        14,
        [](const LinhaParametros &l) {
            return !l.Valor("CODIGO_BAIXA_DEVOLUCAO").IsNull() &&
                   BuscaValor(QStringLiteral("ORBEQ_FIN.TIPO_BAIXA"), QStringLiteral("DESCRICAO"),
                              QStringLiteral("CODIGO_TIPO_BAIXA"), QString(),
                              l.Valor("CODIGO_BAIXA_DEVOLUCAO"))
                       .IsNull();
        },
        QStringLiteral("Tipo Baixa Inválido !"), I, "CODIGO_BAIXA_DEVOLUCAO"));
    r.push_back(Verifica(
        15,
        [](const LinhaParametros &l) {
            return l.Ligado("ABATIMENTO_TITULO_DEVOLUCAO") &&
                   l.Valor("CODIGO_BAIXA_DEVOLUCAO").IsNull();
        },
        QStringLiteral("Tipo Baixa Deve Ser Informado !"), I, "CODIGO_BAIXA_DEVOLUCAO"));
    r.push_back(Verifica(
        16,
        [](const LinhaParametros &l) {
            // The limit is one whole day, so 0 and 0.5 both fail and 1 passes. Text that is not a
            // number is read as 0 by Numero and fails too.
            return l.Ligado("CANCELAR_REQUISICAO_AUTOMATIC") && l.Numero("DIAS_REQUISICAO") < 1;
        },
        QStringLiteral("Informe os dados corretamente ! Informe o campo \"Dias\" maior que zero "
                       "\"0\" !"),
        I, "DIAS_REQUISICAO"));
    r.push_back(Verifica(
        17,
        [](const LinhaParametros &l) {
            return l.Ligado("UTILIZA_NOTIFY_FOLLOW_UP") &&
                   l.Valor("ID_AUTO_TEXTO_FOLLOW_UP").IsNull();
        },
        QStringLiteral("Auto Texto para Follow-Up não foi informado!"), W,
        "ID_AUTO_TEXTO_FOLLOW_UP"));

    // Only a movement type whose OPERACAO is "S" is accepted. An unknown code and an existing type
    // with another operation get the same message, because the query returns no row for either.
    RegraParametros saidaBalanco = Verifica(
        18,
        [](const LinhaParametros &l) {
            return !l.Valor("SAIDA_BALANCO").IsNull() &&
                   !ExisteLinha(QStringLiteral("SELECT 1 FROM ORBEQ_MAT.TIPO_MOVIMENTACAO\n"
                                               " WHERE CODIGO_TIPO_MOVIMENTACAO = :CODIGO\n"
                                               "   AND OPERACAO = 'S'"),
                                l.Valor("SAIDA_BALANCO"));
        },
        QStringLiteral("Tipo de movimentação não permitido! Informe um tipo de movimentação de "
                       "saída!"),
        W);
    // Makes the runner use the message box with its own title in place of the standard dialog. The
    // row is stopped in both cases.
    saidaBalanco.CaixaAtencao = true;
    r.push_back(saidaBalanco);

    // Rules 19 to 23 both validate a code and refresh the columns that go with it, so the
    // descriptions saved in the row match the code even when the caller changed the code alone.
    r.push_back(Procura(19, "SEQUENCIAL_CATEGORIA_DEV",
                        QStringLiteral("SELECT DESCRICAO FROM ORBEQ_VEN.CATEGORIA_PEDIDO\n"
                                       " WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :CODIGO"),
                        {{"DESCRICAO", "DESCRICAO_CATEGORIA_DEV"}},
                        QStringLiteral("ATENÇÃO! Categoria Saída não localizada. Por favor "
                                       "verifique.")));
    r.push_back(Procura(20, "CODIGO_REPRESENTANTE_DEV",
                        QStringLiteral("SELECT RAZAO_SOCIAL FROM ORBEQ_FIN.REPRESENTANTE\n"
                                       " WHERE CODIGO_REPRESENTANTE = :CODIGO"),
                        {{"RAZAO_SOCIAL", "RAZAO_SOCIAL_AGENTE"}},
                        QStringLiteral("ATENÇÃO! Agente não encontrado. Por favor verifique.")));
    // The user's code is the table number, and the row also stores the table's sequential key.
    // Both targets are written from the same query row, which keeps key and description in step.
    r.push_back(Procura(21, "NUMERO_TABELA_DEV",
                        QStringLiteral("SELECT DESCRICAO, SEQUENCIAL_TABELA_PRECO\n"
                                       "  FROM ORBEQ_VEN.TABELA_PRECO\n"
                                       " WHERE NUMERO_TABELA = :CODIGO"),
                        {{"DESCRICAO", "DESC_TABELA_DEV"},
                         {"SEQUENCIAL_TABELA_PRECO", "SEQUENCIAL_TABELA_PRECO_DEV"}},
                        QStringLiteral("ATENÇÃO! Tabela Preço não localizada. Por favor "
                                       "verifique.")));
    r.push_back(Procura(22, "CODIGO_CONDICAO_PAGTO_DEV",
                        QStringLiteral("SELECT SEQUENCIAL_CONDICAO_PAGAMENTO, DESCRICAO\n"
                                       "  FROM ORBEQ_VEN.CONDICAO_PAGAMENTO\n"
                                       " WHERE CODIGO_CONDICAO_PAGAMENTO = :CODIGO"),
                        {{"SEQUENCIAL_CONDICAO_PAGAMENTO", "SEQUENCIAL_CONDICAO_PAGTO_DEV"},
                         {"DESCRICAO", "DESC_CONDICAO_PAGTO_DEV"}},
                        QStringLiteral("ATENÇÃO! Condição Pagamento não localizado. Por favor "
                                       "verifique.")));
    r.push_back(Procura(23, "ID_ESPECIE_COBRANCA_DEV",
                        QStringLiteral("SELECT DESCRICAO FROM ORBEQ_FIN.ESPECIE_COBRANCA\n"
                                       " WHERE ID_ESPECIE_COBRANCA = :CODIGO"),
                        {{"DESCRICAO", "DESC_ESPECIE_COBRANCA_DEV"}},
                        QStringLiteral("ATENÇÃO! Espécie Cobrança não localizado. Por favor "
                                       "verifique.")));

    // Built by hand because the function already answers "passes". Verifica expects a condition
    // that describes the fault and would invert the result.
    RegraParametros notaReferenciada;
    notaReferenciada.Numero = 24;
    notaReferenciada.Aplica = TipoNotaReferenciadaValido;
    notaReferenciada.Mensagem = [](const LinhaParametros &) {
        return QStringLiteral("É necessário informar um tipo de movimentação que na Espécie incida "
                              "valor no custo e a \"Operação\" seja de \"Entrada\" !");
    };
    notaReferenciada.Tipo = E;
    r.push_back(notaReferenciada);

    r.push_back(Verifica(
        25,
        [](const LinhaParametros &l) {
            return l.Ligado("UTILIZA_PROCESSO_WEB") &&
                   l.Valor("ID_AUTO_TEXTO_PROCESSO_WEB").IsNull();
        },
        QStringLiteral("Auto Texto para Processo WEB não foi informado!"), W,
        "ID_AUTO_TEXTO_PROCESSO_WEB"));
    r.push_back(Verifica(
        26,
        [](const LinhaParametros &l) {
            // An empty text means the chosen auto text was not accepted for this use. A null id
            // has already been reported by rule 25, so by this point the id is present and only
            // its text is lacking. With an editor the text on the screen decides, not the column.
            const QString mostrado = l.Editor() ? l.Editor()->TextoAutoTextoProcessoWeb()
                                                : l.Texto("DESC_AUTO_TEXTO_PROCESSO_WEB");
            return l.Ligado("UTILIZA_PROCESSO_WEB") && mostrado.isEmpty();
        },
        QStringLiteral("Auto Texto não é valido para o Processo WEB. Por favor verifique!"), W,
        "ID_AUTO_TEXTO_PROCESSO_WEB"));
    r.push_back(Verifica(
        27,
        [](const LinhaParametros &l) {
            return l.Ligado("UTILIZA_PROCESSO_WEB") && l.Vazio("URL_PROCESSO_WEB");
        },
        QStringLiteral("Link para Processo WEB não foi informado!"), W, "URL_PROCESSO_WEB"));
    r.push_back(Verifica(
        28,
        [](const LinhaParametros &l) {
            return l.Ligado("MONITORAR_PROCESSA_COMPRA") &&
                   l.Valor("ID_AUTO_TEXTO_MONITORAR").IsNull();
        },
        QStringLiteral("O campo Auto Texto não foi informado. Por favor, verifique."), W,
        "ID_AUTO_TEXTO_MONITORAR"));

    // These limits apply only while MONITORAR_PROCESSA_COMPRA is on. With it off, the hours may
    // hold anything, zero included.
    const struct {
        int numero;
        const char *coluna;
        const char *nome;
    } horas[] = {
        {29, "QTD_HORAS_SOLICITACAO_URGENTE", "Qtde. Horas Solicitação Urgente"},
        {30, "QTD_HORAS_SOLICITACAO_NORMAL", "Qtde. Horas Solicitação Normal"},
        {31, "QTD_HORAS_PROCESSO_COMPRA", "Qtde. Horas Processo Compra"},
        {32, "QTD_HORAS_REQUISICAO_MATERIAL", "Qtde. Horas Requisição Material"},
    };
    for (const auto &h : horas) {
        // Copied for the lambda because the table is local. The name h.nome needs no such care: it
        // is turned into the message text while the rule is being built.
        const char *coluna = h.coluna;
        r.push_back(Verifica(
            h.numero,
            [coluna](const LinhaParametros &l) {
                return l.Ligado("MONITORAR_PROCESSA_COMPRA") && l.Numero(coluna) < 1;
            },
            QStringLiteral("O campo ") + QString::fromUtf8(h.nome) +
                QStringLiteral(" não pode ser menor que 1. Por favor, verifique."),
            W, coluna));
    }
    r.push_back(Verifica(
        33,
        [](const LinhaParametros &l) {
            // The resend interval matters only when both monitoring and resending are on. Turning
            // off either one lifts the requirement.
            return l.Ligado("MONITORAR_PROCESSA_COMPRA") && l.Ligado("REENVIAR_MONITORAR") &&
                   l.Numero("QTD_HORAS_REENVIO_MONITORAR") < 1;
        },
        QStringLiteral("O campo Qtde. Horas Reenvio não pode ser menor que 1. Por favor, "
                       "verifique."),
        W, "QTD_HORAS_REENVIO_MONITORAR"));
    r.push_back(Verifica(
        34,
        [](const LinhaParametros &l) {
            return l.Ligado("MONITORAR_PROCESSA_COMPRA") && l.Vazio("EMAIL_DESTINATARIO");
        },
        QStringLiteral("O campo e-mail Destinatário deve estar preenchido. Por favor, verifique."),
        W, "EMAIL_DESTINATARIO"));

    // Rules 35 and 36 together accept a size above 0 and up to 100 inclusive: 0 fails the first,
    // 0.5 and 100 pass both, 101 fails the second. They are separate so that each end of the range
    // has its own message.
    RegraParametros anexoMinimo = Verifica(
        35, [](const LinhaParametros &l) { return l.Numero("TAMANHO_MAXIMO_ANEXO") <= 0; },
        QStringLiteral("Tamanho do anexo não pode ser menor ou igual a 0 Mb!"), W,
        "TAMANHO_MAXIMO_ANEXO");
    // Passed on to FocaColuna together with the column, unlike in the rules that only move the
    // focus.
    anexoMinimo.SelecionaTexto = true;
    r.push_back(anexoMinimo);
    RegraParametros anexoMaximo = Verifica(
        36, [](const LinhaParametros &l) { return l.Numero("TAMANHO_MAXIMO_ANEXO") > 100; },
        QStringLiteral("Tamanho do anexo não pode ser maior que 100 Mb!"), W,
        "TAMANHO_MAXIMO_ANEXO");
    anexoMaximo.SelecionaTexto = true;
    r.push_back(anexoMaximo);

    // One value column is derived from two alternatives. With type "P", a percentage of 5 and 10
    // days, it becomes 5; with another type it becomes 10. It is recomputed on each run, so a
    // value set by hand does not survive.
    r.push_back(Define(37, [](LinhaParametros &l) {
        l.Define("VALOR_TOLERANCIA_PRAZO_PAGTO",
                 l.Texto("TIPO_TOLERANCIA_PRAZO_PAGTO") == QStringLiteral("P")
                     ? l.Valor("PERC_TOLERANCIA_PRAZO_PAGTO")
                     : l.Valor("DIAS_TOLERANCIA_PRAZO_PAGTO"));
    }));

    // Rules 38 to 40 reject inactive people but accept an empty or zero code. The two agent rules
    // look in the same table and differ only in the column tested.
    r.push_back(Verifica(38,
                         EntidadeInativa("CODIGO_REPRESENTANTE_TIT", "ORBEQ_FIN.REPRESENTANTE",
                                         "CODIGO_REPRESENTANTE"),
                         MensagemEntidadeAgente, E));
    r.push_back(Verifica(39,
                         EntidadeInativa("CODIGO_REPRESENTANTE_DEV", "ORBEQ_FIN.REPRESENTANTE",
                                         "CODIGO_REPRESENTANTE"),
                         MensagemEntidadeAgente, E));
    r.push_back(Verifica(40,
                         EntidadeInativa("USUARIO_SOLICITACAO_AUTOMATICA", "ORBEQ_RH.FUNCIONARIO",
                                         "CODIGO_FUNCIONARIO"),
                         MensagemEntidadeFuncionario, E));

    const struct {
        const char *coluna;
        const char *nome;
    } titulo[] = {{"CODIGO_EMPRESA_LOCAL_TIT", "Empresa Local"},
                  {"CODIGO_INDICE_TIT", "Moeda"},
                  {"CODIGO_CONTA_CONTABIL_TIT", "Conta Contabil"},
                  {"ID_ESPECIE_COBRANCA_TIT", "Espécie de Cobrança"},
                  {"SEQUENCIAL_ESPECIE_TITULO_TIT", "Espécie Título"},
                  {"CODIGO_REPRESENTANTE_TIT", "Agente"}};
    // Each column gets its own rule under the shared number 41. The user sees the first missing
    // field in table order and has to save again to learn of the next.
    for (const auto &t : titulo) {
        const char *coluna = t.coluna;
        r.push_back(Verifica(
            41,
            [coluna](const LinhaParametros &l) {
                return l.Ligado("GERAR_TITULO_RECEBER") && l.Valor(coluna).IsNull();
            },
            QStringLiteral("Atenção! Ao marcar o campo Gerar Título Receber deve ser preenchido o "
                           "campo ") +
                QString::fromUtf8(t.nome) + QStringLiteral(". Verifique!"),
            E));
    }
    const struct {
        const char *coluna;
        const char *nome;
    } adiantamento[] = {{"CODIGO_EMPRESA_LOCAL_ADTO", "Empresa Local"},
                        {"CODIGO_ESPECIE_ADTO", "Espécie Título"},
                        {"CODIGO_TIPO_BAIXA_ADTO", "Tipo Baixa"},
                        {"CONTA_CONTABIL_ADTO", "Conta Conbábil"},
                        {"CODIGO_OBJETO_CUSTO_ADTO", "Objeto Custo"}};
    for (const auto &a : adiantamento) {
        const char *coluna = a.coluna;
        // Compares the characters and not the pointers. It is worked out once while building, so
        // the rule does not repeat the comparison for each row.
        const bool objetoCusto = QByteArray(coluna) == "CODIGO_OBJETO_CUSTO_ADTO";
        r.push_back(Verifica(
            42,
            [coluna, objetoCusto](const LinhaParametros &l) {
                if (!l.Ligado("GERA_ADIANTAMENTO_DEVOLUCAO") || !l.Valor(coluna).IsNull())
                    return false;
                // The cost object is the exception in this table: it is demanded only if
                // POSSUI_CENTRO_CUSTO_ADTO is 1. The other four columns are required as soon as
                // the option is on.
                return !objetoCusto || l.Numero("POSSUI_CENTRO_CUSTO_ADTO") == 1;
            },
            QStringLiteral("Atenção! Ao marcar o campo Gerar Adiantamento deve ser preenchido o "
                           "campo ") +
                QString::fromUtf8(a.nome) + QStringLiteral(". Verifique!"),
            E));
    }
    r.push_back(Verifica(
        43,
        [](const LinhaParametros &l) {
            return l.Ligado("GERAR_OCORRENCIA") && l.Valor("ID_OCORRENCIA_DEVOLUCAO").IsNull();
        },
        QStringLiteral("Atenção! Ao marcar o campo Gerar Ocorrência deve ser preenchido o campo "
                       "Ocorrência. Verifique!"),
        E));

    // Pairs each notification option with the auto text it needs. The five rules share number 44
    // and one message, so the focused column is what tells the user which text is missing.
    const struct {
        const char *opcao;
        const char *autoTexto;
    } notificacoes[] = {{"ENVIA_NOTIF_PRAZO_ENTREGA", "ID_AUTO_TEXTO_PRAZO_ENTREGA"},
                        {"NOTIF_SOLICITACAO_APROVADA", "ID_AUTO_TEXTO_SOL_APROVADA"},
                        {"NOTIF_PROCESSO_LIBERADO", "ID_AUTO_TEXTO_PROC_LIBERADO"},
                        {"NOTIF_COMPRA_APROVADA", "ID_AUTOTEXTO_COMPRAAPROVADA"},
                        {"NOTIF_NOTAENTRADA_FECHADA", "ID_AUTO_TEXTO_NOTA_FECHADA"}};
    for (const auto &n : notificacoes) {
        const char *opcao = n.opcao;
        const char *autoTexto = n.autoTexto;
        r.push_back(Verifica(
            44,
            [opcao, autoTexto](const LinhaParametros &l) {
                return l.Ligado(opcao) && l.Valor(autoTexto).IsNull();
            },
            QStringLiteral("Ao marcar opção de envio de notificação, o auto texto se torna "
                           "obrigatório!"),
            W, autoTexto));
    }
    r.push_back(Verifica(
        45,
        [](const LinhaParametros &l) {
            // An unfilled time may still carry its separator. A text such as "  :  " becomes four
            // spaces without the colon, trims to nothing and counts as empty, while "08:30"
            // becomes "0830" and passes.
            QString hora = l.Texto("HR_EXECUCAO_PRAZO_ENTREGA");
            hora.remove(QLatin1Char(':'));
            return l.Ligado("ENVIA_NOTIF_PRAZO_ENTREGA") && hora.trimmed().isEmpty();
        },
        QStringLiteral("Ao marcar opção de envio de \"Enviar Notificação Prazo Entrega\", o "
                       "Horário Execução torna-se obrigatório!"),
        W, "HR_EXECUCAO_PRAZO_ENTREGA"));
    // The test reads HR_EXECUCAO_CANCELAMENTO_REQ, while the focus goes to
    // DESC_HR_EXECUCAO_CANCELA_REQ. Both names have to be kept when either column is changed.
    r.push_back(Verifica(
        46,
        [](const LinhaParametros &l) {
            return l.Ligado("CANCELAR_REQUISICAO_AUTOMATIC") &&
                   l.Vazio("HR_EXECUCAO_CANCELAMENTO_REQ");
        },
        QStringLiteral("Ao marcar opção \"Cancelar Requisições Pendentes\", o Horário Execução "
                       "torna-se obrigatório!"),
        W, "DESC_HR_EXECUCAO_CANCELA_REQ"));
    // Runs after rules 16 and 46, so with the cancellation option on the days and the hour are
    // already known to be filled. It is called with the option off as well, and without a
    // scheduler it does nothing.
    r.push_back(Define(47, [](LinhaParametros &l) {
        if (AgendaJobsParametros *agenda = l.Agenda())
            agenda->AgendaJobCancelaRequisicao(l.Dados());
    }));
    r.push_back(Verifica(
        48,
        [](const LinhaParametros &l) {
            return l.Ligado("GERA_RESERVA_PREVENTIVA") && l.Valor("ALMOXARIFADO_RESERVA").IsNull();
        },
        QStringLiteral("Ao marcar a opção \"Gerar Reserva Materiais para Execução Preventivas\", o "
                       "Almoxarifado para Reservas torna-se obrigatório!"),
        W, "ALMOXARIFADO_RESERVA"));
    r.push_back(Verifica(
        49,
        [](const LinhaParametros &l) {
            // Zero days is a valid answer and only negative numbers are refused, so a missing
            // value needs its own test for null.
            return l.Ligado("GERA_RESERVA_PREVENTIVA") &&
                   (l.Valor("DIAS_EXECUCAO_RESERVA").IsNull() ||
                    l.Numero("DIAS_EXECUCAO_RESERVA") < 0);
        },
        QStringLiteral("Ao marcar a opção \"Gerar Reserva Materiais para Execução Preventivas\", o "
                       "campo de Dias para Reservas torna-se obrigatório!"),
        W, "DIAS_EXECUCAO_RESERVA"));
    r.push_back(Verifica(
        50,
        [](const LinhaParametros &l) {
            return l.Ligado("GERA_RESERVA_PREVENTIVA") && l.Valor("HR_EXECUCAO_RESERVA").IsNull();
        },
        QStringLiteral("Ao marcar a opção \"Gerar Reserva Materiais para Execução Preventivas\", o "
                       "Horário Execução torna-se obrigatório!"),
        W, "DESC_HR_EXECUCAO_JOB_RESERVA"));
    // Placed after rules 44, 45 and 48 to 50, which make sure the data of both jobs is there when
    // their options are on. As in rule 47, the scheduler is called whatever the options say, and
    // skipped if none was given.
    r.push_back(Define(51, [](LinhaParametros &l) {
        if (AgendaJobsParametros *agenda = l.Agenda()) {
            agenda->AgendaJobPrazoEntrega(l.Dados());
            agenda->AgendaJobReservaPreventiva(l.Dados());
        }
    }));

    // With the workflow off, the two reasons are cleared so the row keeps no leftovers of an
    // unused option. With it on they stay, and the rules that follow check them.
    r.push_back(Define(52, [](LinhaParametros &l) {
        if (l.Ligado("UTILIZA_WORKFLOW_PRODUTOS"))
            return;
        l.Limpa("ID_MOTIVO_INATIVAR_INCLUSAO");
        l.Limpa("ID_MOTIVO_INATIVAR_ALTERACAO");
    }));
    const struct {
        int numero;
        const char *coluna;
        const char *obrigatorio;
        const char *inexistente;
    } motivos[] = {
        {53, "ID_MOTIVO_INATIVAR_INCLUSAO",
         "Ao marcar a opção \"Utiliza Workflow para Produtos\", o Motivo Inativar Inclusão "
         "torna-se obrigatório",
         "Atenção! Motivo Bloqueio Inclusão não localizado. Por favor verifique!"},
        {55, "ID_MOTIVO_INATIVAR_ALTERACAO",
         "Ao marcar a opção \"Utiliza Workflow para Produtos\", o Motivo Inativar Alteração "
         "torna-se obrigatório",
         "Atenção! Motivo Bloqueio Alteração não localizado. Por favor verifique!"},
    };
    // Each reason produces two rules, pushed in this order: first that it is filled, then that it
    // exists. The second relies on the first, because it binds the value to a query without
    // testing it for null.
    for (const auto &m : motivos) {
        const char *coluna = m.coluna;
        r.push_back(Verifica(
            m.numero,
            [coluna](const LinhaParametros &l) {
                return l.Ligado("UTILIZA_WORKFLOW_PRODUTOS") && l.Valor(coluna).IsNull();
            },
            QString::fromUtf8(m.obrigatorio), W, coluna));
        r.push_back(Verifica(
            m.numero == 53 ? 54 : 55,
            [coluna](const LinhaParametros &l) {
                // The workflow option is tested first, so the database is not queried when it is
                // off. A reason that exists but is inactive, or whose TIPO is not "B", is reported
                // as not found.
                return l.Ligado("UTILIZA_WORKFLOW_PRODUTOS") &&
                       !ExisteLinha(
                           QStringLiteral("SELECT 1 FROM ORBEQ_MAT.MOTIVO_BLOQUEIO_MATERIAL\n"
                                          " WHERE ID_MOTIVO_BLOQUEIO_MATERIAL = :CODIGO\n"
                                          "   AND ATIVO = 1\n"
                                          "   AND TIPO = 'B'"),
                           l.Valor(coluna));
            },
            QString::fromUtf8(m.inexistente), W, coluna));
    }

    // Clears the sector and the reason along with their descriptions and codes, six columns in
    // all. They have to go together, or a description would remain without its key.
    r.push_back(Define(56, [](LinhaParametros &l) {
        if (l.Ligado("BRC_CONTROLE_QUALIDADE"))
            return;
        for (const char *coluna : {"BRC_BLOQUEIO_RECEPCAO_SETOR", "DESCRICAO_BRC_BLOQ_REC_SETOR",
                                   "CODIGO_BRC_BLOQ_REC_SETOR", "BRC_BLOQUEIO_RECEPCAO_MOTIVO",
                                   "DESCRICAO_BRC_BLOQ_REC_MOTIVO", "CODIGO_BRC_BLOQ_REC_MOTIVO"})
            l.Limpa(coluna);
    }));
    // Rules 57 and 58 give no column to focus. Their message names the tab and the group instead,
    // so the user can find the field.
    r.push_back(Verifica(
        57,
        [](const LinhaParametros &l) {
            return l.Ligado("BRC_CONTROLE_QUALIDADE") && l.Vazio("BRC_BLOQUEIO_RECEPCAO_SETOR");
        },
        QStringLiteral("Atenção! É obrigatório informar o Setor Responsável, aba Normativa BRC -> "
                       "Recepção de Materiais Rastreados. Por favor verifique!"),
        W));
    r.push_back(Verifica(
        58,
        [](const LinhaParametros &l) {
            return l.Ligado("BRC_CONTROLE_QUALIDADE") && l.Vazio("BRC_BLOQUEIO_RECEPCAO_MOTIVO");
        },
        QStringLiteral("Atenção! É obrigatório informar o Motivo Bloqueio, aba Normativa BRC -> "
                       "Recepção de Materiais Rastreados. Por favor verifique!"),
        W));

    RegraParametros fornecedorDifal = Verifica(
        59,
        [](const LinhaParametros &l) {
            // Tests with Branco and not for null, so a value made only of spaces is refused too.
            // The other mandatory DIFAL columns are tested the same way.
            return l.Ligado("GERAR_TITULO_PAGAR_DIFAL") && l.Branco("CODIGO_FORNECEDOR_DIFAL");
        },
        QString(), W, "CODIGO_FORNECEDOR_DIFAL", DIFAL);
    fornecedorDifal.Mensagem = MensagemDifal(QStringLiteral("o Fornecedor torna-se obrigatório!"));
    r.push_back(fornecedorDifal);
    RegraParametros contaDifal = Verifica(
        60,
        [](const LinhaParametros &l) {
            return l.Ligado("GERAR_TITULO_PAGAR_DIFAL") && l.Branco("CODIGO_CONTA_CONTABIL_DIFAL");
        },
        QString(), W, "CODIGO_CONTA_CONTABIL_DIFAL", DIFAL);
    contaDifal.Mensagem = MensagemDifal(QStringLiteral("a Conta Contábil torna-se obrigatória!"));
    r.push_back(contaDifal);
    // Comes after rule 60, so the account it looks up is known to be filled whenever the DIFAL
    // title is on.
    r.push_back(Verifica(61, ObjetoCustoDifalFaltando,
                         QStringLiteral("Atenção! É obrigatório informar um \"Objeto Custo\" para "
                                        "a \"Conta Contábil\"!"),
                         W, "CODIGO_OBJETO_CUSTO_DIFAL", DIFAL));
    // Counterpart of rule 61: with type "P" the cost object is not used, so a code left in the row
    // is removed with its description. If the code is already blank nothing is written.
    r.push_back(Define(62, [](LinhaParametros &l) {
        if (!l.Ligado("GERAR_TITULO_PAGAR_DIFAL") ||
            l.Texto("BUSCA_TIPO_IMPOSTO_DIFAL") != QStringLiteral("P") ||
            l.Branco("CODIGO_OBJETO_CUSTO_DIFAL"))
            return;
        l.Limpa("CODIGO_OBJETO_CUSTO_DIFAL");
        l.Limpa("DESCRICAO_OBJETO_CUSTO_DIFAL");
    }));
    RegraParametros prefixoDifal = Verifica(
        63,
        [](const LinhaParametros &l) {
            return l.Ligado("GERAR_TITULO_PAGAR_DIFAL") && l.Branco("PREFIXO_DOCUMENTO_DIFAL");
        },
        QString(), W, "PREFIXO_DOCUMENTO_DIFAL", DIFAL);
    prefixoDifal.Mensagem =
        MensagemDifal(QStringLiteral("o Prefixo Documento torna-se obrigatória!"));
    r.push_back(prefixoDifal);
    RegraParametros proximoMesDifal = Verifica(
        64,
        [](const LinhaParametros &l) {
            // The second option is not free once the first is on: a DIFAL title with
            // VENCIMENTO_PROXIMO_MES_DIFAL off is refused.
            return l.Ligado("GERAR_TITULO_PAGAR_DIFAL") &&
                   !l.Ligado("VENCIMENTO_PROXIMO_MES_DIFAL");
        },
        QString(), W, "VENCIMENTO_PROXIMO_MES_DIFAL", DIFAL);
    proximoMesDifal.Mensagem = [](const LinhaParametros &l) {
        // Builds the shared opening and runs it at once on this row, then appends the second
        // caption. Without an editor the end of the text reads: o Vencimento no Próximo Mês
        // torna-se obrigatório!
        return MensagemDifal(QStringLiteral("o "))(l) +
               LegendaDifal(l, "VENCIMENTO_PROXIMO_MES_DIFAL", "Vencimento no Próximo Mês") +
               QStringLiteral(" torna-se obrigatório!");
    };
    r.push_back(proximoMesDifal);

    const struct {
        int numero;
        const char *coluna;
        const char *mensagem;
    } ressarcimento[] = {
        {65, "CODIGO_EMPRESA_LOCAL", "É necessário informar a Empresa Local do Ressarcimento!"},
        {66, "CODIGO_ESPECIE_RESSARCIMENTO", "É necessário informar a Espécie do Ressarcimento!"},
        {67, "CONTA_CONTABIL", "É necessário informar a Conta Contábil do Ressarcimento!"},
        {68, "ID_ESPECIE_COBRANCA", "É necessário informar a Espécie Cobrança do Ressarcimento!"},
    };
    // Applies whenever the reimbursement is not "N". The tests use Branco, so a column holding
    // only spaces is treated as missing.
    for (const auto &o : ressarcimento) {
        const char *coluna = o.coluna;
        r.push_back(Verifica(
            o.numero,
            [coluna](const LinhaParametros &l) {
                return RessarcimentoLigado(l) && l.Branco(coluna);
            },
            QString::fromUtf8(o.mensagem), I, coluna, RES));
    }
    r.push_back(Verifica(
        69,
        [](const LinhaParametros &l) {
            return CobrancaEmCarteira(l) && l.BrancoOuZero("CODIGO_BANCO");
        },
        QStringLiteral("É necessário informar o Banco do Ressarcimento!"), I, "CODIGO_BANCO", RES));
    // The bank is tested again so this rule concerns only the account. A missing bank belongs to
    // rule 69, which runs first and has its own message.
    r.push_back(Verifica(
        70,
        [](const LinhaParametros &l) {
            return CobrancaEmCarteira(l) && !l.BrancoOuZero("CODIGO_BANCO") &&
                   l.TextoBrancoOuZero("NUMERO_CONTA_CORRENTE");
        },
        QStringLiteral("É necessário informar a Conta Corrente do Ressarcimento!"), I,
        "NUMERO_CONTA_CORRENTE", RES));
    r.push_back(Verifica(
        71,
        [](const LinhaParametros &l) {
            return RessarcimentoLigado(l) && l.Branco("CODIGO_INDICE");
        },
        QStringLiteral("É necessário informar a Moeda do Ressarcimento!"), I, "CODIGO_INDICE",
        RES));
    // Supplies a default instead of complaining, and only when the prefix is blank, so a prefix
    // typed by the user is kept.
    r.push_back(Define(72, [](LinhaParametros &l) {
        if (RessarcimentoLigado(l) && l.Branco("PREFIXO_DOCUMENTO"))
            l.Define("PREFIXO_DOCUMENTO", Variant(QStringLiteral("RESSARCIMENTO /")));
    }));
    r.push_back(Verifica(
        73,
        [](const LinhaParametros &l) {
            // Fails only on exactly 0. Text that cannot be read as a number also gives 0 and is
            // refused with the same message.
            return RessarcimentoLigado(l) && l.Numero("DIAS_VENCIMENTO") == 0;
        },
        QStringLiteral("É necessário informar o Dia Vencimento do Ressarcimento!"), I,
        "DIAS_VENCIMENTO", RES));
    return r;
}

} // namespace

// Editor and Agenda may both be null, as when a row is saved without a screen or without
// scheduling. Rules have to test them before use.
LinhaParametros::LinhaParametros(Dataset &Linha, EditorParametros *Editor,
                                 AgendaJobsParametros *Agenda)
    : linha_(Linha), editor_(Editor), agenda_(Agenda)
{
}

// The callers use the returned field without testing it, so the dataset must have a field for each
// column named in the rules, including the description columns that lookups write to.
Field *LinhaParametros::Campo(const char *Coluna) const
{
    return linha_.FieldByName(QString::fromLatin1(Coluna));
}

Variant LinhaParametros::Valor(const char *Coluna) const
{
    return Campo(Coluna)->Value();
}

// On means exactly 1. Null, empty, 0 and other numbers are all off, and the empty test comes first
// so that only a present value is converted.
bool LinhaParametros::Ligado(const char *Coluna) const
{
    const Variant valor = Valor(Coluna);
    return !valor.IsNullOrEmpty() && valor.AsFloat() == 1;
}

// Looks at the raw value without trimming. Use Branco where a text made of spaces must count as
// missing.
bool LinhaParametros::Vazio(const char *Coluna) const
{
    return Valor(Coluna).IsNullOrEmpty();
}

bool LinhaParametros::Branco(const char *Coluna) const
{
    return Texto(Coluna).trimmed().isEmpty();
}

// For numeric codes only. A text that does not parse gives 0 through Numero, so "abc" counts as
// zero as well.
bool LinhaParametros::BrancoOuZero(const char *Coluna) const
{
    return Branco(Coluna) || Numero(Coluna) == 0;
}

// Compares with the single character "0" after trimming, without converting to a number. "00" is
// therefore not zero here, though BrancoOuZero would take it as such.
bool LinhaParametros::TextoBrancoOuZero(const char *Coluna) const
{
    const QString texto = Texto(Coluna).trimmed();
    return texto.isEmpty() || texto == QStringLiteral("0");
}

QString LinhaParametros::Texto(const char *Coluna) const
{
    return Valor(Coluna).AsString();
}

double LinhaParametros::Numero(const char *Coluna) const
{
    const Variant valor = Valor(Coluna);
    if (valor.IsNumeric() || valor.IsNull())
        return valor.AsFloat();
    bool ok = false;
    const double numero = valor.AsString().trimmed().toDouble(&ok);
    return ok ? numero : 0;
}

// Const because the object itself does not change; the dataset row it wraps does. Inside the body,
// Valor is the parameter and hides the method of that name.
void LinhaParametros::Define(const char *Coluna, const Variant &Valor) const
{
    Campo(Coluna)->SetValue(Valor);
}

void LinhaParametros::Limpa(const char *Coluna) const
{
    Campo(Coluna)->Clear();
}

// The company chosen on the screen wins over the one stored in the row, which is used only when
// there is no editor.
Variant LinhaParametros::EmpresaEscolhida() const
{
    return editor_ ? editor_->EmpresaEscolhida().Codigo : Valor("CODIGO_EMPRESA");
}

const std::vector<RegraParametros> &RegrasParametros()
{
    // Built on the first call and shared afterwards. Rules must therefore hold no data of a
    // particular row or editor, and receive it through the LinhaParametros argument each time.
    static const std::vector<RegraParametros> regras = MontaRegras();
    return regras;
}

// Returning normally means that each rule passed and that the row holds the values they set.
// Dialogs are shown even without an editor; only the tab and focus steps depend on it.
void AplicaRegrasParametros(Dataset &Linha, EditorParametros *Editor, AgendaJobsParametros *Agenda)
{
    LinhaParametros linha(Linha, Editor, Agenda);
    for (const RegraParametros &regra : RegrasParametros()) {
        if (regra.Aplica(linha))
            continue;
        // Asked for only after the failure, so the text reflects the row and the captions as they
        // are at that moment.
        const QString mensagem = regra.Mensagem(linha);
        if (regra.CaixaAtencao)
            Dialogs().MessageBox(mensagem, QStringLiteral("Atenção"), regra.Tipo, Buttons::Ok);
        else
            Dialogs().MessageDlg(mensagem, regra.Tipo, Buttons::Ok);
        if (Editor) {
            // The tab is opened before the focus is moved, because a column on a hidden tab has to
            // be visible to take it.
            if (regra.Aba != AbaParametros::Nenhuma)
                Editor->AtivaAba(regra.Aba);
            if (!regra.Foco.isEmpty())
                Editor->FocaColuna(regra.Foco, regra.SelecionaTexto);
        }
        // No return follows, so stopping at the first failure rests on Abort leaving this
        // function. That is also what keeps the caller from going on to save the row.
        Abort();
    }
}
