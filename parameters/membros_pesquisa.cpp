/*
 * Builds, once per run, the list of definitions that tell each lookup field which search to show,
 * how to store the picked code and how to check a typed one. Small helper functions fill the parts
 * that a family of fields shares, and Monta calls them with the differences, adjusting a few
 * definitions by hand before storing them. It then passes the same vector to the reimbursement and
 * account modules, which append their own entries. MembrosPesquisa hands out the finished list by
 * reference. The definitions hold bare character pointers, so each text they name has to outlive
 * the list: literals do, and texts put together at run time are kept in a static container.
 */
#include "parameters/campo_pesquisa.h"
#include "parameters/membros_contas.h"
#include "parameters/membros_ressarcimento.h"

#include <deque>
#include <string>

namespace {

using G = GuardaPesquisa;
using S = SaidaPesquisa;
using V = GravacaoPesquisa;
using vex::platform::Message;

// The movement types, with the kind of stock where a condition names it.
DefinicaoPesquisa TipoMovimento(const char *coluna, const char *sql)
{
    // The base of the whole family: TipoConferido and TipoRestrito start from this definition and
    // then replace the exit, so a change here reaches them too.
    DefinicaoPesquisa d;
    d.coluna = coluna;
    d.sql = sql;
    d.gravacao = V::Numero;
    // No condition or message is set at this level. A caller that needs one adds it to the
    // returned copy, as SAIDA_BALANCO does.
    d.saida = S::K1;
    d.tabela = "ORBEQ_MAT.TIPO_MOVIMENTACAO";
    d.campoCodigo = "CODIGO_TIPO_MOVIMENTACAO";
    return d;
}

// A type whose classification, operation and species flags are compared with expected values, with
// divergente as the text for a mismatch. The values must agree with the conditions of the search
// in sql, or the list would offer types that the exit refuses. A flag is given as -1 where the
// search puts no condition on it: TIPO_MOV_AJUSTE_SAIDA passes 0 and -1, and its search tests
// INCIDE_VALOR_CUSTO = 0 but not ATRIBUIR_VALOR_ZERO.
DefinicaoPesquisa TipoConferido(const char *coluna, const char *sql, const char *classificacao,
                                const char *operacao, int incide, int atribuiZero,
                                const char *divergente, const char *inexistente = nullptr)
{
    DefinicaoPesquisa d = TipoMovimento(coluna, sql);
    d.saida = S::K3;
    d.classificacao = classificacao;
    d.operacao = operacao;
    d.incide = incide;
    d.atribuiZero = atribuiZero;
    d.mensagemDivergente = divergente;
    // Stays null unless the caller gives a separate text for a type that is not found; among the
    // callers here TIPO_MOV_NOTA_REFERENCIADA does.
    d.mensagem = inexistente;
    d.tipo = Message::Error;
    return d;
}

// A type that must be found among those of a condition.
DefinicaoPesquisa TipoRestrito(const char *coluna, const char *sql, const char *condicao,
                               const char *mensagem, bool sempre)
{
    // The condition goes with the bare table name kept in tabela, so it is written without the T.
    // prefix that the same test carries in the search text. Both have to be changed together.
    DefinicaoPesquisa d = TipoMovimento(coluna, sql);
    d.saida = S::K2;
    d.sempre = sempre;
    d.condicao = condicao;
    d.mensagem = mensagem;
    d.tipo = Message::Error;
    return d;
}

// The general form of a code checked against a table. A null condicao adds no restriction beyond
// the code itself. When the search filters its rows and condicao repeats that filter, a typed code
// is held to the same limits as a picked one. The two bool arguments are easily swapped: sempre
// sits in the middle, while foco comes last and is true when left out.
DefinicaoPesquisa Verificado(const char *coluna, G guarda, const char *sql, V gravacao, bool sempre,
                             const char *tabela, const char *campoDescricao,
                             const char *campoCodigo, const char *condicao, const char *mensagem,
                             bool foco = true)
{
    DefinicaoPesquisa d;
    d.coluna = coluna;
    d.guarda = guarda;
    d.sql = sql;
    d.gravacao = gravacao;
    d.saida = S::K2;
    d.sempre = sempre;
    d.tabela = tabela;
    d.campoDescricao = campoDescricao;
    d.campoCodigo = campoCodigo;
    d.condicao = condicao;
    d.mensagem = mensagem;
    d.foco = foco;
    return d;
}

// For fields where the user sees one code but the row also keeps another key. The row's key column
// is paired with the table's key field: CODIGO_ESPECIE_ADTO_OC shows CODIGO_ESPECIE, while
// ESPECIE_TITULO_ADTO_OC goes with SEQUENCIAL_ESPECIE_TITULO. The definition is taken by value, so
// the call can wrap Verificado directly and the caller has to use the result.
DefinicaoPesquisa ComChave(DefinicaoPesquisa d, const char *colunaChave, const char *campoChave)
{
    d.colunaChave = colunaChave;
    d.campoChave = campoChave;
    return d;
}

// The fields for automatic texts differ just in column, guard and the F3 flag; the search is the
// same for all of them. Table, code field and message stay unset, so this exit gets nothing from
// the definition to check with beyond its column and search.
DefinicaoPesquisa AutoTexto(const char *coluna, G guarda, bool f3)
{
    DefinicaoPesquisa d;
    d.coluna = coluna;
    d.guarda = guarda;
    d.sql = "SELECT ID_AUTO_TEXTO \"Código\", NOME \"Descrição\", ASSUNTO \"Assunto\"\n"
            "  FROM ORBEQ.AUTO_TEXTO\n"
            " WHERE ID_PROCESSO_NOTIFICACAO = 2\n"
            " ORDER BY ID_AUTO_TEXTO";
    d.f3 = f3;
    d.saida = S::K4;
    return d;
}

// Ends right after the alias T, with no WHERE or ORDER BY, because SqlTiposOnde appends a join and
// a condition to it. Adding either clause here would break the texts built from it.
const char *const SqlTipos = "SELECT T.CODIGO_TIPO_MOVIMENTACAO \"Código\", T.DESCRICAO "
                             "\"Descrição\", T.ESPECIE_RELACIONADA \"Espécie\"\n"
                             "  FROM ORBEQ_MAT.TIPO_MOVIMENTACAO T";
// The movement types' search under a condition, with the join of their species when asked. The
// texts live as long as the program, as the members that point at them.
const char *SqlTiposOnde(const char *condicao, bool comEspecie = false)
{
    // A deque does not move its elements when it grows at the end, so pointers handed out earlier
    // stay valid. In a vector, growth would relocate the strings and leave the definitions
    // pointing at freed memory. Each call adds an entry, even for a condition seen before, which
    // stays bounded because Monta runs once.
    static std::deque<std::string> textos;
    // The join is needed as soon as the condition names a column of E. Being an inner join, it
    // also drops movement types without a matching species.
    textos.push_back(std::string(SqlTipos) +
                     (comEspecie ? "\n INNER JOIN ORBEQ_MAT.ESPECIE E ON E.CODIGO_ESPECIE = "
                                   "T.CODIGO_ESPECIE"
                                 : "") +
                     "\n WHERE " + condicao);
    return textos.back().c_str();
}

const char *const DevolucaoMensagem =
    "É necessário informar um tipo de movimentação que a \"Classificação\" seja \"Devolução\" e "
    "a \"Operação\" de ";

const char *const SqlEmpresas = "SELECT CODIGO_EMPRESA \"Código\", RAZAO_SOCIAL \"Razão Social\"\n"
                                "  FROM ORBEQ_FIS.EMPRESA\n"
                                " ORDER BY CODIGO_EMPRESA";
const char *const SqlEspeciesTitulo = "SELECT CODIGO_ESPECIE \"Código\", DESCRICAO \"Descrição\"\n"
                                      "  FROM ORBEQ_FIN.ESPECIE_TITULO\n"
                                      " ORDER BY DESCRICAO";
// The CASE words the type for the list alone: 'CH' is shown as 'Cheque-Pré', and a code outside
// the four known ones appears as it is stored.
const char *const SqlEspeciesCobranca =
    "SELECT ID_ESPECIE_COBRANCA \"Código\", DESCRICAO \"Descrição\",\n"
    "       CASE TIPO WHEN 'CO' THEN 'Cobrança' WHEN 'CA' THEN 'Carteira'\n"
    "                 WHEN 'CH' THEN 'Cheque-Pré' WHEN 'AV' THEN 'À Vista' ELSE TIPO END \"Tipo\"\n"
    "  FROM ORBEQ_FIN.ESPECIE_COBRANCA\n"
    " ORDER BY DESCRICAO";
// The order follows the entity's trade name although the list shows the company name. The inner
// join leaves out representatives that have no entity.
const char *const SqlAgentes =
    "SELECT R.CODIGO_REPRESENTANTE \"Código\", R.RAZAO_SOCIAL \"Razão Social\"\n"
    "  FROM ORBEQ_FIN.REPRESENTANTE R\n"
    " INNER JOIN ORBEQ_VEN.V_ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE\n"
    " ORDER BY E.FANTASIA";
// Carries the %EMPRESA% mark, so a definition using this text must also say through its empresa
// member which company is meant.
const char *const SqlAlmoxarifados = "SELECT CODIGO_ALMOXARIFADO \"Código\", NOME \"Descrição\"\n"
                                     "  FROM ORBEQ_MAT.V_ALMOXARIFADO\n"
                                     " WHERE CODIGO_EMPRESA = %EMPRESA%";

// Definitions are stored by copy. A local one has to be complete before it is pushed, since later
// changes to the local would not reach the list.
std::vector<DefinicaoPesquisa> Monta()
{
    std::vector<DefinicaoPesquisa> m;
    // Takes the definition by value and appends it to m; it saves naming a local when nothing has
    // to be adjusted after Verificado.
    const auto K2 = [&m](DefinicaoPesquisa d) { m.push_back(d); };

    // Geral
    DefinicaoPesquisa layout;
    layout.coluna = "ID_LAYOUT_ETQ_MATERIAL";
    layout.sql = "SELECT ID_LAYOUT_EXP \"Código\", DESCRICAO \"Descrição\"\n"
                 "  FROM ORBEQ_VEN.LAYOUT_EXP\n"
                 " WHERE ATIVO = 1";
    // This exit has its own kind and gets no table, code field or message from the definition.
    layout.saida = S::Layout;
    m.push_back(layout);

    DefinicaoPesquisa especie;
    especie.coluna = "CODIGO_ESPECIE";
    especie.sql = "SELECT CODIGO_ESPECIE \"Código\", DESCRICAO \"Descrição\"\n"
                  "  FROM ORBEQ_FIN.ESPECIE_TITULO";
    // Unlike the plain movement types, this one names a key pair as well, so that the row can keep
    // SEQUENCIAL_ESPECIE_TITULO next to the visible species code.
    especie.saida = S::K1Chave;
    especie.tabela = "ORBEQ_FIN.ESPECIE_TITULO";
    especie.campoCodigo = "CODIGO_ESPECIE";
    especie.colunaChave = "SEQUENCIAL_ESPECIE_DEFAULT";
    especie.campoChave = "SEQUENCIAL_ESPECIE_TITULO";
    m.push_back(especie);

    // Shared by the two blocking reasons below. Its filter on active reasons of type 'B' is
    // repeated in their conditions, so a reason missing from the list is not accepted when typed.
    const char *const sqlMotivos =
        "SELECT ID_MOTIVO_BLOQUEIO_MATERIAL \"Código\", DESCRICAO \"Descrição\"\n"
        "  FROM ORBEQ_MAT.MOTIVO_BLOQUEIO_MATERIAL\n"
        " WHERE ATIVO = 1 AND TIPO = 'B'";
    K2(Verificado("ID_MOTIVO_INATIVAR_INCLUSAO", G::Nenhuma, sqlMotivos, V::ComoRetornado, true,
                  "ORBEQ_MAT.MOTIVO_BLOQUEIO_MATERIAL", "DESCRICAO", "ID_MOTIVO_BLOQUEIO_MATERIAL",
                  " ATIVO = 1 AND TIPO = 'B' ",
                  "Atenção! Motivo Bloqueio Inclusão não localizado. Por favor verifique!", false));
    K2(Verificado("ID_MOTIVO_INATIVAR_ALTERACAO", G::Nenhuma, sqlMotivos, V::ComoRetornado, true,
                  "ORBEQ_MAT.MOTIVO_BLOQUEIO_MATERIAL", "DESCRICAO", "ID_MOTIVO_BLOQUEIO_MATERIAL",
                  " ATIVO = 1 AND TIPO = 'B' ",
                  "Atenção! Motivo Bloqueio Alteração não localizado. Por favor verifique!",
                  false));

    // Tipo Movimentação Estoque
    m.push_back(TipoMovimento("REQUISICAO_SAIDA", SqlTipos));
    m.push_back(TipoMovimento("APLICACAO_DIRETA", SqlTipos));
    m.push_back(TipoMovimento("ENTRADA_BALANCO", SqlTiposOnde("T.OPERACAO = 'E'")));
    // Kept in a local because the shared helper sets no condition; the test is added before the
    // push and matches the one in the search.
    DefinicaoPesquisa saida = TipoMovimento("SAIDA_BALANCO", SqlTiposOnde("T.OPERACAO = 'S'"));
    saida.condicao = "operacao = 'S'";
    m.push_back(saida);
    m.push_back(TipoMovimento("DEVOLUCAO_ENTRADA", SqlTipos));
    // The direction is that of the stock: returning an entry takes goods out, hence 'S'.
    // Cancelling that return brings them back in, hence 'E' in the next one, and cancelling the
    // return of a sale sends them out again, hence 'S' in the third. The letters repeat the search
    // conditions, and the message names the same operation.
    m.push_back(TipoConferido(
        "TIPO_MOV_DEVOLUCAO_ENTRADA", SqlTiposOnde("T.CLASSIFICACAO = 'D' AND T.OPERACAO = 'S'"),
        "D", "S", -1, -1,
        "É necessário informar um tipo de movimentação que a \"Classificação\" seja \"Devolução\" "
        "e a \"Operação\" de \"Saída\" !"));
    m.push_back(TipoConferido(
        "TIPO_MOV_CANCEL_DEVOL_ENTRADA", SqlTiposOnde("T.CLASSIFICACAO = 'D' AND T.OPERACAO = 'E'"),
        "D", "E", -1, -1,
        "É necessário informar um tipo de movimentação que a \"Classificação\" seja \"Devolução\" "
        "e a \"Operação\" de \"Entrada\" !"));
    m.push_back(TipoConferido(
        "TIPO_MOV_CANCEL_DEVOL_SAIDA", SqlTiposOnde("T.CLASSIFICACAO = 'D' AND T.OPERACAO = 'S'"),
        "D", "S", -1, -1,
        "É necessário informar um tipo de movimentação que a \"Classificação\" seja \"Devolução\" "
        "e a \"Operação\" de \"Saída\" !"));
    m.push_back(TipoMovimento("TIPO_MOV_SAIDA_FATURAMENTO",
                              SqlTiposOnde("T.CLASSIFICACAO = 'V' AND T.OPERACAO = 'S'")));
    // The three searches below test species columns, so they ask for the join with true. Without
    // it the alias E would be unknown to the database.
    const char *const ajusteEntrada =
        SqlTiposOnde("E.INCIDE_VALOR_CUSTO = 1 AND E.ATRIBUIR_VALOR_ZERO = 1 AND T.OPERACAO = 'E' "
                     "AND T.CLASSIFICACAO = 'E'",
                     true);
    const char *const ajusteSaida = SqlTiposOnde(
        "E.INCIDE_VALOR_CUSTO = 0 AND T.OPERACAO = 'S' AND T.CLASSIFICACAO = 'S'", true);
    const char *const referenciada = SqlTiposOnde(
        "E.INCIDE_VALOR_CUSTO = 1 AND T.OPERACAO = 'E' AND T.CLASSIFICACAO = 'E'", true);
    // Both species flags are demanded here, as the search does: the cost flag is 1 and the
    // zero-value flag is 1.
    m.push_back(TipoConferido("TIPO_MOV_AJUSTE_ENTRADA", ajusteEntrada, "E", "E", 1, 1,
                              "É necessário informar um tipo de movimentação que na Espécie "
                              "incida valor no custo, atribua valor zero e a \"Operação\" seja de "
                              "\"Entrada\" !"));
    m.push_back(TipoConferido("TIPO_MOV_AJUSTE_SAIDA", ajusteSaida, "S", "S", 0, -1,
                              "É necessário informar um tipo de movimentação que na Espécie não "
                              "incida valor no custo e a \"Operação\" seja de \"Saída\" !"));
    // Differs from the entry adjustment in leaving the zero-value flag open with -1, and it brings
    // a second text for a type that is not found.
    m.push_back(TipoConferido("TIPO_MOV_NOTA_REFERENCIADA", referenciada, "E", "E", 1, -1,
                              "É necessário informar um tipo de movimentação que na Espécie "
                              "incida valor no custo e a \"Operação\" seja de \"Entrada\" !",
                              "É necessário informar um tipo de movimentação para Notas "
                              "Referenciadas!"));
    // Built once and used by both definitions below, which spares a second copy of the same text
    // in the static container.
    const char *const sqlEntradas = SqlTiposOnde("T.OPERACAO = 'E'");
    m.push_back(TipoRestrito(
        "TP_MOV_RETORNO_MATERIAL", sqlEntradas, "OPERACAO = 'E'",
        "Tipo de movimentação informado para o Retorno dos materiais da requisição inválido! Por "
        "favor verifique se o Tipo de Movimentação Informado é de Entrada!",
        false));
    m.push_back(TipoRestrito(
        "TP_MOV_ENTRADA_ALMOX_DESTINO", sqlEntradas, "OPERACAO = 'E'",
        "Tipo de movimentação informado para a entrada dos materiais da requisição no "
        "almoxarifado de destino inválido! Por favor verifique se o Tipo de Movimentação "
        "Informado é de Entrada!",
        false));
    // Here sempre is true, unlike the two entry types above. The three tests of the condition are
    // those of the search, without the alias, and the message lists the same three marks.
    m.push_back(TipoRestrito(
        "TP_MOV_OS_MANUT_INDUSTRIAL",
        SqlTiposOnde("T.OPERACAO = 'S' AND T.ORDEM_SERVICO = 'I' AND T.INFORMAR_ORDEM_SERVICO = 1"),
        "OPERACAO = 'S' AND ORDEM_SERVICO = 'I' AND INFORMAR_ORDEM_SERVICO = 1",
        "É Necessário Informar um Tipo de Movimentação que esteja marcado: \"Saída\", "
        "\"Manutenção Industrial\" e \"Informar Ordem de Serviço\"!",
        true));

    // Requisições and Normativa BRC
    for (const char *coluna : {"ALMOXARIFADO_RESERVA", "ALMOXARIFADO_RECEP_MATERIAL"}) {
        // Search and condition both contain the company mark, so the definition needs the company
        // choice set below before it is stored.
        DefinicaoPesquisa d = Verificado(
            coluna, G::Nenhuma, SqlAlmoxarifados, V::ComoRetornado, true,
            "ORBEQ_MAT.V_ALMOXARIFADO", "NOME", "CODIGO_ALMOXARIFADO", "CODIGO_EMPRESA = %EMPRESA%",
            "Atenção! Almoxarifado não localizado. Por favor verifique!", false);
        d.empresa = EmpresaPesquisa::Escolhida;
        m.push_back(d);
    }
    // The sector code is what the user types and reads, while ID_SETOR_INDUSTRIA is the key for
    // the other column. The reason lookup below is arranged in the same way.
    m.push_back(ComChave(
        Verificado("CODIGO_BRC_BLOQ_REC_SETOR", G::Nenhuma,
                   "SELECT CODIGO_SETOR \"Código\", DESCRICAO \"Descrição\"\n"
                   "  FROM ORBEQ_PCP.SETOR_INDUSTRIA\n"
                   " WHERE ATIVO = 1",
                   V::ComoRetornado, true, "ORBEQ_PCP.SETOR_INDUSTRIA", "DESCRICAO", "CODIGO_SETOR",
                   "ATIVO = 1", "Atenção! Setor Responsável não localizado. Por favor verifique!",
                   false),
        "BRC_BLOQUEIO_RECEPCAO_SETOR", "ID_SETOR_INDUSTRIA"));
    m.push_back(
        ComChave(Verificado("CODIGO_BRC_BLOQ_REC_MOTIVO", G::Nenhuma,
                            "SELECT CODIGO_MOTIVO_BLOQUEIO \"Código\", DESCRICAO \"Descrição\"\n"
                            "  FROM ORBEQ_PCP.MOTIVO_BLOQUEIO\n"
                            " WHERE ATIVO = 1 AND TIPO = 'B'",
                            V::ComoRetornado, true, "ORBEQ_PCP.MOTIVO_BLOQUEIO", "DESCRICAO",
                            "CODIGO_MOTIVO_BLOQUEIO", "ATIVO = 1 AND TIPO = 'B' ",
                            "Atenção! Motivo Bloqueio não localizado. Por favor verifique!", false),
                 "BRC_BLOQUEIO_RECEPCAO_MOTIVO", "ID_MOTIVO_BLOQUEIO"));

    // Compras: the advance on a purchase order and the auto texts
    K2(Verificado("EMPRESA_LOCAL_ADTO_OC", G::Botao, SqlEmpresas, V::Numero, false,
                  "ORBEQ_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", nullptr,
                  "ATENÇÃO! Empresa Local não encontrada. Por favor verifique."));
    // The species code is stored as text, with no extra condition, and the numeric-looking key
    // column is filled from a field of its own through ComChave.
    DefinicaoPesquisa especieAdtoOC = ComChave(
        Verificado("CODIGO_ESPECIE_ADTO_OC", G::Nenhuma, SqlEspeciesTitulo, V::Texto, false,
                   "ORBEQ_FIN.ESPECIE_TITULO", "DESCRICAO", "CODIGO_ESPECIE", nullptr,
                   "ATENÇÃO! Espécie Título não encontrada. Por favor verifique."),
        "ESPECIE_TITULO_ADTO_OC", "SEQUENCIAL_ESPECIE_TITULO");
    m.push_back(especieAdtoOC);
    // The guard and the F3 flag go together in these calls: the two texts for a refusal have
    // neither, and the remaining ones have a button or edit guard along with F3.
    m.push_back(AutoTexto("ID_AUTO_TEXTO_SOL_APROVADA", G::Botao, true));
    m.push_back(AutoTexto("ID_AUTO_TEXTO_SOL_REPROVADA", G::Nenhuma, false));
    m.push_back(AutoTexto("ID_AUTO_TEXTO_PROC_LIBERADO", G::Botao, true));
    m.push_back(AutoTexto("ID_AUTOTEXTO_COMPRAAPROVADA", G::Botao, true));
    m.push_back(AutoTexto("ID_AUTOTEXTO_COMPRAREPROVADA", G::Nenhuma, false));
    m.push_back(AutoTexto("ID_AUTO_TEXTO_NOTA_FECHADA", G::Botao, true));
    m.push_back(AutoTexto("ID_AUTO_TEXTO_COTACAO", G::Botao, true));
    DefinicaoPesquisa processoWeb = AutoTexto("ID_AUTO_TEXTO_PROCESSO_WEB", G::Botao, true);
    // The rule book refuses the row later; leaving the field is allowed.
    processoWeb.foco = false;
    processoWeb.aborta = false;
    m.push_back(processoWeb);
    m.push_back(AutoTexto("ID_AUTO_TEXTO_ORDEM_COMPRA", G::Edicao, true));
    m.push_back(AutoTexto("ID_AUTO_TEXTO_PRAZO_ENTREGA", G::Botao, true));
    m.push_back(AutoTexto("ID_AUTO_TEXTO_FOLLOW_UP", G::Botao, true));
    m.push_back(AutoTexto("ID_AUTO_TEXTO_MONITORAR", G::Edicao, true));

    // Devolução
    DefinicaoPesquisa tipoBaixa;
    // Filled by hand because Verificado would set the other exit and ask for a description field
    // and a message, which this lookup does not have.
    tipoBaixa.coluna = "CODIGO_BAIXA_DEVOLUCAO";
    tipoBaixa.sql = "SELECT CODIGO_TIPO_BAIXA \"Código\", DESCRICAO \"Descrição\"\n"
                    "  FROM ORBEQ_FIN.TIPO_BAIXA";
    tipoBaixa.gravacao = V::Numero;
    tipoBaixa.saida = S::K1;
    tipoBaixa.sempre = false;
    tipoBaixa.tabela = "ORBEQ_FIN.TIPO_BAIXA";
    tipoBaixa.campoCodigo = "CODIGO_TIPO_BAIXA";
    m.push_back(tipoBaixa);
    for (const char *coluna : {"CODIGO_EMPRESA_LOCAL_TIT", "CODIGO_EMPRESA_LOCAL_ADTO"})
        K2(Verificado(coluna, G::Botao, SqlEmpresas, V::Numero, false, "ORBEQ_FIS.EMPRESA",
                      "RAZAO_SOCIAL", "CODIGO_EMPRESA", nullptr,
                      "ATENÇÃO! Empresa Local não encontrada. Por favor verifique."));
    K2(Verificado("CODIGO_INDICE_TIT", G::Botao,
                  "SELECT CODIGO_INDICE \"Código\", DESCRICAO \"Descrição\"\n"
                  "  FROM ORBEQ_FIN.INDICE\n"
                  " ORDER BY CODIGO_INDICE",
                  V::Numero, false, "ORBEQ_FIN.INDICE", "DESCRICAO", "CODIGO_INDICE", nullptr,
                  "ATENÇÃO! Moeda não encontrada. Por favor verifique."));
    K2(Verificado("ID_ESPECIE_COBRANCA_TIT", G::Botao, SqlEspeciesCobranca, V::Numero, false,
                  "ORBEQ_FIN.ESPECIE_COBRANCA", "DESCRICAO", "ID_ESPECIE_COBRANCA", nullptr,
                  "ATENÇÃO! Espécie Cobrança não encontrada. Por favor verifique."));
    // Naming std::pair makes both elements pairs of const char pointers. The literals differ in
    // length, but they decay to pointers, so the list has a single element type and the loop can
    // run over it.
    for (const auto &[coluna, chave] :
         {std::pair{"CODIGO_ESPECIE_TITULO_TIT", "SEQUENCIAL_ESPECIE_TITULO_TIT"},
          std::pair{"CODIGO_ESPECIE_ADTO", "SEQUENCIAL_ESPECIE_TITULO_ADTO"}}) {
        DefinicaoPesquisa d =
            ComChave(Verificado(coluna, G::Botao, SqlEspeciesTitulo, V::Texto, false,
                                "ORBEQ_FIN.ESPECIE_TITULO", "DESCRICAO", "CODIGO_ESPECIE", nullptr,
                                "ATENÇÃO! Espécie Título não encontrada. Por favor verifique."),
                     chave, "SEQUENCIAL_ESPECIE_TITULO");
        m.push_back(d);
    }
    DefinicaoPesquisa agenteTitulo =
        Verificado("CODIGO_REPRESENTANTE_TIT", G::Botao, SqlAgentes, V::Numero, false,
                   "ORBEQ_FIN.REPRESENTANTE", "RAZAO_SOCIAL", "CODIGO_REPRESENTANTE", nullptr,
                   "ATENÇÃO! Agente não encontrado. Por favor verifique.");
    // Verificado has no argument for this mark, so it is set on the result; the agent of the
    // return below gets it as well.
    agenteTitulo.agente = true;
    m.push_back(agenteTitulo);
    // The search and the check are both limited to types with TIPO = 'N', so typing a code gives
    // no way around the list. The occurrence lookup below repeats its filter likewise.
    K2(Verificado("CODIGO_TIPO_BAIXA_ADTO", G::Botao,
                  "SELECT CODIGO_TIPO_BAIXA \"Código\", DESCRICAO \"Descrição\"\n"
                  "  FROM ORBEQ_FIN.TIPO_BAIXA\n"
                  " WHERE TIPO = 'N'\n"
                  " ORDER BY CODIGO_TIPO_BAIXA",
                  V::Numero, false, "ORBEQ_FIN.TIPO_BAIXA", "DESCRICAO", "CODIGO_TIPO_BAIXA",
                  "TIPO = 'N'", "ATENÇÃO! Tipo Baixa não encontrada. Por favor verifique."));
    K2(Verificado("ID_OCORRENCIA_DEVOLUCAO", G::Botao,
                  "SELECT ID_OCORRENCIA_PAGAR \"Código\", DESCRICAO \"Descrição\"\n"
                  "  FROM ORBEQ_FIN.OCORRENCIA_PAGAR\n"
                  " WHERE TIPO_MODIFICACAO = 'A'\n"
                  " ORDER BY DESCRICAO",
                  V::Numero, false, "ORBEQ_FIN.OCORRENCIA_PAGAR", "DESCRICAO",
                  "ID_OCORRENCIA_PAGAR", "TIPO_MODIFICACAO = 'A'",
                  "ATENÇÃO! Ocorrência não encontrada. Por favor verifique."));
    // From here to the end of the group sempre is true and foco is false, the reverse of the title
    // and advance fields above. The two values have to be considered together when a field moves
    // from one block to the other.
    K2(Verificado("SEQUENCIAL_CATEGORIA_DEV", G::Botao,
                  "SELECT SEQUENCIAL_CATEGORIA_PEDIDO \"Código\", DESCRICAO \"Descrição\"\n"
                  "  FROM ORBEQ_VEN.CATEGORIA_PEDIDO\n"
                  " WHERE ATIVA = 1 AND OPERACAO = 'D'\n"
                  " ORDER BY CATEGORIA_DEFAULT DESC",
                  V::Numero, true, "ORBEQ_VEN.CATEGORIA_PEDIDO", "DESCRICAO",
                  "SEQUENCIAL_CATEGORIA_PEDIDO", nullptr,
                  "ATENÇÃO! Categoria Saída não encontrada. Por favor verifique.", false));
    DefinicaoPesquisa agente = Verificado(
        "CODIGO_REPRESENTANTE_DEV", G::Botao,
        "SELECT R.CODIGO_REPRESENTANTE \"Código\", E.FANTASIA \"Nome Fantasia\"\n"
        "  FROM ORBEQ_FIN.REPRESENTANTE R\n"
        " INNER JOIN ORBEQ_VEN.V_ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE\n"
        " ORDER BY E.FANTASIA",
        V::Numero, true, "ORBEQ_FIN.REPRESENTANTE", "RAZAO_SOCIAL", "CODIGO_REPRESENTANTE", nullptr,
        "ATENÇÃO! Agente não encontrado. Por favor verifique.", false);
    agente.agente = true;
    m.push_back(agente);
    K2(Verificado("NUMERO_TABELA_DEV", G::Botao,
                  "SELECT NUMERO_TABELA \"Número\", DESCRICAO \"Descrição\"\n"
                  "  FROM ORBEQ_VEN.TABELA_PRECO\n"
                  " WHERE CANCELADO <> 1",
                  V::Numero, true, "ORBEQ_VEN.TABELA_PRECO", "DESCRICAO", "NUMERO_TABELA", nullptr,
                  "ATENÇÃO! Tabela Preço não encontrado. Por favor verifique.", false));
    // The payment condition code is stored as text, unlike its neighbours, which are stored as
    // numbers.
    K2(Verificado("CODIGO_CONDICAO_PAGTO_DEV", G::Botao,
                  "SELECT CODIGO_CONDICAO_PAGAMENTO \"Código\", DESCRICAO \"Descrição\"\n"
                  "  FROM ORBEQ_VEN.CONDICAO_PAGAMENTO\n"
                  " ORDER BY DESCRICAO",
                  V::Texto, true, "ORBEQ_VEN.CONDICAO_PAGAMENTO", "DESCRICAO",
                  "CODIGO_CONDICAO_PAGAMENTO", nullptr,
                  "ATENÇÃO! Condição Pagamento não encontrado. Por favor verifique.", false));
    K2(Verificado("ID_ESPECIE_COBRANCA_DEV", G::Botao, SqlEspeciesCobranca, V::Numero, true,
                  "ORBEQ_FIN.ESPECIE_COBRANCA", "DESCRICAO", "ID_ESPECIE_COBRANCA", nullptr,
                  "ATENÇÃO! Espécie Cobrança não encontrado. Por favor verifique.", false));
    // Both calls append to the same vector, so their entries follow those built above, in this
    // order.
    AcrescentaMembrosRessarcimento(m);
    AcrescentaMembrosContas(m);
    return m;
}

} // namespace

// Gives the one shared list. The reference stays valid until the program ends, and it is const, so
// a caller that needs a variation has to copy the definition first.
const std::vector<DefinicaoPesquisa> &MembrosPesquisa()
{
    // The first call runs Monta and later calls reuse the result; the language makes this
    // initialization happen once even with several threads. The static texts in SqlTiposOnde
    // finish construction during that run, before this list does, so they are destroyed after it
    // and the pointers hold to the end.
    static const std::vector<DefinicaoPesquisa> membros = Monta();
    return membros;
}
